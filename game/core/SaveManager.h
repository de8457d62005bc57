#pragma once
// Owner of the save record: loads it once when the first scene starts, and is the one place
// that decides when it is written. Kept across scene loads.
//
// Writes coalesce. A change only marks the record dirty (MarkDirty: coins of a kill, a balance
// value); it reaches the disk at the next moment that matters: when someone asks for it
// (RequestSave: a purchase, the battle's end, a pause), which writes at the end of that frame,
// at most once a frame however many ask; when the app is paused, loses focus or quits; when a
// scene has been switched; and when the manager goes. Save() writes at once.
//
// Start-up, by the preference-store key "savedVersion" against the running app's version:
//  - absent (a first start, or the first start after a progress reset): the version is stored;
//    a save file that exists and holds a record is kept and loaded (the progress reset already
//    wrote the default record, and what was played since must not be lost); otherwise the
//    default record is written and loaded;
//  - the same version: the record is loaded;
//  - another version (an update): the version is stored and the record is carried over as it is
//    (members it lacks take their initial values) and written back in the current format.
#include <memory>

#include "engine/Component.h"
#include "engine/Signal.h"
#include "game/core/JsonSaveSystem.h"
#include "game/core/SaveData.h"

namespace game {

class SaveManager : public engine::Component {
public:
    static inline engine::Ref<SaveManager> Instance;

    enum class StartKind { None, FirstStart, SameVersion, Update };

    /// `defaultData` is the record written on a first start and by a progress reset.
    explicit SaveManager(SaveData defaultData = SaveData()) : _myDefaultData(std::move(defaultData)) {}

    /// The live record.
    SaveData MyData;

    const SaveData& MyDefaultData() const { return _myDefaultData; }
    void SetMyDefaultData(SaveData data) { _myDefaultData = std::move(data); }
    /// Time-scale factor applied at the start of each battle; not saved.
    float GameSpeed_Multiplier() const { return _gameSpeedMultiplier; }
    void SetGameSpeed_Multiplier(float value) { _gameSpeedMultiplier = value; }
    /// Time-scale factor of the speed-up button; not saved.
    float GameSpeed_x2_Multiplier() const { return _gameSpeedX2Multiplier; }
    void SetGameSpeed_x2_Multiplier(float value) { _gameSpeedX2Multiplier = value; }

    void Awake() override;
    void LateUpdate() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

    /// The record changed; it is written at the next moment that matters.
    void MarkDirty() { _dirty = true; }
    /// The record changed at a moment that matters: it is written at the end of this frame
    /// (or of the next one, when it was written this frame already).
    void RequestSave();
    /// The same two through Instance, for the record's users; nothing happens without a manager.
    static void MarkInstanceDirty();
    static void RequestInstanceSave();
    /// Writes the record now when it has changes that are not on disk.
    void Flush();
    bool isDirty() const { return _dirty; }

    /// Writes MyData now. A failed write is logged; the record stays dirty and the next flush
    /// writes it again.
    void Save();
    /// Reads the record into MyData, then writes it back at once.
    void Load();
    /// Writes the default record, then Load().
    void SetDefaultSaveData();

    StartKind startKind() const { return _startKind; }
    /// False after a write failed, until a write succeeds again.
    bool lastSaveSucceeded() const { return _lastSaveSucceeded; }
    ISaveSystem* saveSystem() const { return _saveSystem.get(); }

private:
    void StoreRunningVersion();

    std::unique_ptr<JsonSaveSystem> _saveSystem;
    SaveData _myDefaultData;
    float _gameSpeedMultiplier = 0;
    float _gameSpeedX2Multiplier = 0;
    StartKind _startKind = StartKind::None;
    bool _lastSaveSucceeded = true;
    bool _dirty = false;
    bool _saveRequested = false;
    int _writtenInFrame = -1;
    engine::Connection _sceneLoaded;
};

}  // namespace game
