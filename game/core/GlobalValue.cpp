/*
 * Gives the game named access to player values held in two places. Sound, music, coins and level
 * progress live in the save manager's record, whose setters here write the field and then mark the
 * record dirty. The saved version and the biome index live in the preference store, whose setters
 * save at once. Both resets clear the two places and then raise ResetEvent.
 */
#include "game/core/GlobalValue.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "game/core/EventBus.h"
#include "game/core/GameServices.h"
#include "game/core/SaveManager.h"
#include "game/core/events/CoinsPlayerChangedEvent.h"
#include "game/core/events/ResetEvent.h"
#include "platform/PreferenceStore.h"

namespace game {

namespace {

void SaveRecord() {
    SaveManager::MarkInstanceDirty();
}

// A failed save ends here as a log entry; the setters return nothing, so their callers are not
// told.
void SavePreferences(platform::PreferenceStore& store) {
    if (platform::Status s = store.Save(); !s) engine::Debug::LogError("Preferences not saved: {}", s.error());
}

// ResetEvent goes last, so its listeners read the values as they are after the wipe. A missing
// store or save manager skips its own step, and the event is still raised.
void WipeEverything() {
    if (platform::PreferenceStore* store = GameServices::preferences()) {
        store->DeleteAll();
        SavePreferences(*store);
    }
    if (SaveManager* manager = SaveManager::Instance.get()) manager->SetDefaultSaveData();
    EventBus::RaiseEvent(ResetEvent());
}

}  // namespace

// Returns a live reference, so writing through it changes the record without marking it dirty;
// callers that bypass the setters must ask for the save themselves.
SaveData& GlobalValue::Record() {
    if (SaveManager* manager = SaveManager::Instance.get()) return manager->MyData;
    // Nothing should read the values before the save manager exists; if something does, it gets
    // a fresh record rather than a crash.
    static SaveData standIn;
    // Values may be read many times before the manager exists, so the warning is logged once per
    // process.
    static bool warned = false;
    if (!warned) {
        warned = true;
        engine::Debug::LogWarning("Player values were used before the save manager exists; using a new record");
    }
    return standIn;
}

int GlobalValue::levelPlaying() { return Record().LevelPlaying; }
void GlobalValue::SetlevelPlaying(int value) {
    Record().LevelPlaying = value;
    SaveRecord();
}
bool GlobalValue::HasSound() { return Record().HasSound; }
void GlobalValue::SetHasSound(bool value) {
    Record().HasSound = value;
    SaveRecord();
}
bool GlobalValue::HasMusic() { return Record().HasMusic; }
void GlobalValue::SetHasMusic(bool value) {
    Record().HasMusic = value;
    SaveRecord();
}
int GlobalValue::SavedCoins() { return Record().Coins; }
void GlobalValue::SetSavedCoins(int value) {
    Record().Coins = value;
    SaveRecord();
    // Raised after the record is written, so a listener that reads SavedCoins gets the same
    // number. It is raised even when the amount is unchanged.
    EventBus::RaiseEvent(CoinsPlayerChangedEvent(value));
}
int GlobalValue::LevelPassed() { return Record().LevelReached; }
void GlobalValue::SetLevelPassed(int value) {
    Record().LevelReached = value;
    SaveRecord();
}
int GlobalValue::MaxLevelPassed() { return Record().MaxLevelReached; }
void GlobalValue::SetMaxLevelPassed(int value) {
    SaveData& record = Record();
    // The maximum never goes down here: with 7 stored, 5 leaves 7 and 8 replaces it.
    // SetLevelPassed has no such check.
    if (value > record.MaxLevelReached) record.MaxLevelReached = value;
    SaveRecord();
}

std::string GlobalValue::savedVersion() {
    platform::PreferenceStore* store = GameServices::preferences();
    return store ? store->GetString(SavedVersionKey) : std::string();
}
void GlobalValue::SetsavedVersion(std::string_view version) {
    platform::PreferenceStore* store = GameServices::preferences();
    // Without a store the value is dropped, and savedVersion goes on returning an empty text.
    if (!store) return;
    store->SetString(SavedVersionKey, version);
    SavePreferences(*store);
}
int GlobalValue::BiomIndex() {
    platform::PreferenceStore* store = GameServices::preferences();
    // Biome 0 stands both for a missing store and for a key that was never written.
    return store ? store->GetInt(BiomIndexKey, 0) : 0;
}
void GlobalValue::SetBiomIndex(int biome) {
    platform::PreferenceStore* store = GameServices::preferences();
    if (!store) return;
    store->SetInt(BiomIndexKey, biome);
    SavePreferences(*store);
}

void GlobalValue::ResetProgress() {
    WipeEverything();
    // The scene is loaded after the wipe, so it starts from the reset values. Without a running
    // engine or a "Logo" scene the wipe still stands, just with no scene change.
    if (engine::Engine::HasCurrent() && engine::SceneManager::HasScene("Logo")) engine::SceneManager::LoadScene("Logo");
}

void GlobalValue::DebugFullReset() { WipeEverything(); }

}  // namespace game
