#pragma once
// The player values almost everything reads, over the save record of SaveManager::Instance: each
// setter stores the field and writes the whole record at once. Also the two preference-store
// keys and the two ways of wiping all progress.
#include <string>
#include <string_view>

namespace game {

struct SaveData;

class GlobalValue {
public:
    /// The level being played or about to be played (levels count from 1).
    static int levelPlaying();
    static void SetlevelPlaying(int value);
    static bool HasSound();
    static void SetHasSound(bool value);
    static bool HasMusic();
    static void SetHasMusic(bool value);
    /// The player's coins. Setting saves and raises CoinsPlayerChangedEvent with the new total.
    static int SavedCoins();
    static void SetSavedCoins(int value);
    /// Highest level completed, as the victory step keeps it.
    static int LevelPassed();
    static void SetLevelPassed(int value);
    /// Highest level ever completed: a smaller value is not stored, but the record is saved.
    static int MaxLevelPassed();
    static void SetMaxLevelPassed(int value);

    /// Set by the game manager the first time it starts in a session; cleared on quit
    /// and when a session starts (GameSession).
    static inline bool SessionStart = false;

    // The preference store.
    static constexpr std::string_view SavedVersionKey = "savedVersion";
    static constexpr std::string_view BiomIndexKey = "BiomIndex";
    /// The app version that last started with this store (empty when absent).
    static std::string savedVersion();
    static void SetsavedVersion(std::string_view version);
    /// The current biome 0..4 for the loading screen (0 when absent).
    static int BiomIndex();
    static void SetBiomIndex(int biome);

    /// The settings panel's reset: empties the preference store, writes and loads the default
    /// record, raises ResetEvent and loads the first scene, "Logo".
    static void ResetProgress();
    /// The debug panel's full reset: the same, without the scene load.
    static void DebugFullReset();

    /// The live record (a stand-in record, with a warning, while no save manager exists).
    static SaveData& Record();
};

}  // namespace game
