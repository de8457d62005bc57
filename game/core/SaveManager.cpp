/*
 * Keeps one record in memory and decides when it goes to disk. Awake picks a start-up path by
 * comparing the stored version with the running one. Afterwards the dirty flag gates the automatic
 * writes, since Flush does nothing while it is clear. LateUpdate, the application callbacks, a
 * scene load and destruction all go through Flush; Save alone clears the flag, and only after a
 * successful write.
 */
#include "game/core/SaveManager.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "game/core/GameServices.h"
#include "game/core/GlobalValue.h"
#include "platform/PreferenceStore.h"

namespace game {

void SaveManager::Awake() {
    // When the claim fails, _saveSystem stays null; Save, Load and SetDefaultSaveData test for
    // that and do nothing.
    if (!engine::ClaimInstance(Instance, this, true)) return;
    _saveSystem = std::make_unique<JsonSaveSystem>(GameServices::persistentDataPath());
    _sceneLoaded = engine::SceneManager::sceneLoaded().Connect([this](engine::Scene&) { Flush(); });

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
        JsonSaveSystem::Loaded loaded = _saveSystem->LoadWithSource();
        MyData = std::move(loaded.data);
        // A restored record goes back into the file at the next flush.
        if (loaded.source == SaveSource::Backup) MarkDirty();
    } else {
        _startKind = StartKind::Update;
        StoreRunningVersion();
        Load();
    }
}

void SaveManager::StoreRunningVersion() { GlobalValue::SetsavedVersion(GameServices::appVersion()); }

void SaveManager::LateUpdate() {
    // A request made after a write in frame 100 waits for LateUpdate of frame 101, so requests
    // cost at most one write a frame.
    if (_saveRequested && _writtenInFrame != engine::Time::frameCount()) Flush();
}

// The app may be stopped without another frame after any of these.
void SaveManager::OnApplicationPause(bool paused) {
    if (paused) Flush();
}
void SaveManager::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) Flush();
}
void SaveManager::OnApplicationQuit() { Flush(); }
void SaveManager::OnDestroy() { Flush(); }

void SaveManager::RequestSave() {
    // Both flags are needed: without _dirty, the Flush in LateUpdate would skip the write.
    _dirty = true;
    _saveRequested = true;
}

void SaveManager::MarkInstanceDirty() {
    if (SaveManager* manager = Instance.get()) manager->MarkDirty();
}

void SaveManager::RequestInstanceSave() {
    if (SaveManager* manager = Instance.get()) manager->RequestSave();
}

void SaveManager::Flush() {
    if (_dirty) Save();
}

void SaveManager::Save() {
    if (!_saveSystem) return;
    platform::Status s = _saveSystem->Save(MyData);
    _writtenInFrame = engine::Time::frameCount();
    // The request is dropped even when the write fails, so LateUpdate does not retry every frame;
    // _dirty stays set and the next Flush tries again.
    _saveRequested = false;
    _dirty = !s.ok();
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
    // MyData is replaced outright, so changes not yet saved are lost here.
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
