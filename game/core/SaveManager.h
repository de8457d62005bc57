#pragma once
// Owner of the save record: loads it once when the first scene starts, and writes it whenever
// someone asks (every change of a field is followed by Save()). Kept across scene loads.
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

    /// Writes MyData. A failed write is logged; the record stays in memory and the next save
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
};

}  // namespace game
