#include "game/core/SaveManager.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "game/core/GameServices.h"
#include "game/core/GlobalValue.h"
#include "platform/PreferenceStore.h"

namespace game {

void SaveManager::Awake() {
    if (!engine::ClaimInstance(Instance, this, true)) return;
    _saveSystem = std::make_unique<JsonSaveSystem>(GameServices::persistentDataPath());

    const std::string saved = GlobalValue::savedVersion();
    if (saved.empty()) {
        _startKind = StartKind::FirstStart;
        StoreRunningVersion();
        JsonSaveSystem::Loaded loaded = _saveSystem->LoadWithSource();
        if (loaded.source == SaveSource::File || loaded.source == SaveSource::Backup) {
            engine::Debug::Log("Save: first start with a saved record; the record is kept");
            MyData = std::move(loaded.data);
            Save();
        } else {
            SetDefaultSaveData();
        }
    } else if (saved == GameServices::appVersion()) {
        _startKind = StartKind::SameVersion;
        MyData = _saveSystem->Load();
    } else {
        _startKind = StartKind::Update;
        StoreRunningVersion();
        Load();
    }
}

void SaveManager::StoreRunningVersion() { GlobalValue::SetsavedVersion(GameServices::appVersion()); }

void SaveManager::Save() {
    if (!_saveSystem) return;
    platform::Status s = _saveSystem->Save(MyData);
    if (!s) {
        engine::Debug::LogError("Save: the record could not be written ({}); it is kept in memory and written "
                                "again at the next save",
                                s.error());
    } else if (!_lastSaveSucceeded) {
        engine::Debug::Log("Save: the record was written again");
    }
    _lastSaveSucceeded = s.ok();
}

void SaveManager::Load() {
    if (!_saveSystem) return;
    MyData = _saveSystem->Load();
    Save();
}

void SaveManager::SetDefaultSaveData() {
    if (!_saveSystem) return;
    platform::Status s = _saveSystem->Save(_myDefaultData);
    if (!s) {
        // Reading the file back would bring the old record back: play on with the default one.
        engine::Debug::LogError("Save: the default record could not be written ({}); it is kept in memory", s.error());
        _lastSaveSucceeded = false;
        MyData = _myDefaultData;
        return;
    }
    Load();
}

}  // namespace game
