/*
 * Follows the save record to disk and back. Save writes one line of JSON and keeps earlier copies
 * as numbered backups, bak1 being the newest; loading reads the main file, falls back to a backup
 * when that file is missing or unusable, and reports which source it used. The tests plant files
 * by hand or save several times, then compare the loaded record, the raw files and the log. Every
 * test works in its own temporary folder, and time is passed in as a function where backup
 * intervals matter.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <vector>
#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "game/core/JsonSaveSystem.h"
#include "platform/Files.h"
#include "support/ReplacementCounter.h"
#include "support/TempDir.h"

using namespace game;
using testing_support::ReplacementCounter;
using testing_support::TempDir;
namespace fs = std::filesystem;

namespace {

// The folder is declared before the save system because the system takes its path during
// construction.
class SaveFileTest : public ::testing::Test {
protected:
    TempDir dir;
    JsonSaveSystem system{dir.path()};
    engine::LogCapture log;
    fs::path file() const { return dir / "Save.json"; }
    bool Logged(std::string_view part) const {
        for (const auto& t : log.texts())
            if (t.find(part) != std::string::npos) return true;
        return false;
    }
    /// The contents of every copy kept aside ("Save.json.corrupt-...").
    std::vector<std::string> KeptAside() const {
        // Directory iteration has no fixed order, so comparing the result with a list is reliable
        // only while at most one copy is expected.
        std::vector<std::string> contents;
        for (const auto& e : fs::directory_iterator(dir.path()))
            if (e.path().filename().string().rfind("Save.json.corrupt-", 0) == 0)
                contents.push_back(dir.Read(e.path().filename().string()));
        return contents;
    }
    static SaveData WithCoins(int coins) {
        SaveData data;
        data.Coins = coins;
        return data;
    }
    // Reads the file afresh on each call. Text that is not JSON, or an object without the member,
    // makes the JSON library throw, so a bad copy fails the test instead of counting as 0 coins.
    int CoinsIn(const std::string& name) const { return nlohmann::json::parse(dir.Read(name))["Coins"]; }
};

TEST_F(SaveFileTest, WritesOneObjectOnOneLineWithoutTheEnemyMaps) {
    SaveData data;
    data.Coins = 480;
    data.CurrentBiom = Biomes::Winter;
    data.DoneEasySteps = {1, 2, 9};
    data.archer_multpl_upgrade = 1.1f;
    ASSERT_TRUE(system.Save(data).ok());

    std::string text = dir.Read("Save.json");
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n');
    // The first line break is also the last character, which proves that the record takes exactly
    // one line.
    EXPECT_EQ(text.find('\n'), text.size() - 1);
    auto doc = nlohmann::json::parse(text);
    EXPECT_EQ(doc["Coins"], 480);
    EXPECT_EQ(doc["CurrentBiom"], 3);
    EXPECT_EQ(doc["DoneEasySteps"], nlohmann::json({1, 2, 9}));
    EXPECT_EQ(doc["HasSound"], true);
    EXPECT_EQ(doc["_fortress_base_hp"], 300);
    // Searches the raw text because parsing would hide the difference: 1.1f widened to double
    // would be written with a long tail of digits.
    EXPECT_NE(text.find("\"archer_multpl_upgrade\":1.1,"), std::string::npos);  // floats as written
    // Counts the members written. Adding or removing a saved field changes this number and the
    // same count in the SaveManager update test.
    EXPECT_EQ(doc.size(), 87u);
    // Searching backwards from position 0 can match only at the start of the key, so this rejects
    // the prefix and not the word elsewhere.
    for (const auto& [key, value] : doc.items()) EXPECT_EQ(key.rfind("enemy_", 0), std::string::npos) << key;
}

TEST_F(SaveFileTest, RoundTripKeepsEveryFieldAndResetsTheEnemyMaps) {
    SaveData data;
    data.Coins = 1;
    data.Keys = 7;
    data.LastCoinCollect = "01/02/2026 03:04:05";
    data.ArchersCurrentLevel = {4, 3, 2, 1, 0};
    data.knight_multpl_speed = 0.35f;
    data.archerBalanceChecked = true;
    data.enemy_base_hp[CategoryEnemy::Golem] = 1;  // never written, so not read back
    ASSERT_TRUE(system.Save(data).ok());

    SaveData loaded = system.Load();
    EXPECT_EQ(loaded.enemy_base_hp[CategoryEnemy::Golem], 200);
    // The map came back with its initial 200 instead of the 1 set above. Putting 200 into the
    // original too lets the whole records be compared, which covers all the other fields at once.
    data.enemy_base_hp[CategoryEnemy::Golem] = 200;
    EXPECT_EQ(loaded, data);
}

TEST_F(SaveFileTest, MissingMembersKeepTheirInitialValues) {
    // Spread over several lines, unlike what Save writes, so reading must not depend on the
    // layout.
    dir.Write("Save.json", "{\"Coins\": 12,\n \"KeysCurrentProbability\": 40,\n \"LevelPlaying\": 6}\n");
    JsonSaveSystem::Loaded loaded = system.LoadWithSource();
    EXPECT_EQ(loaded.source, SaveSource::File);
    EXPECT_EQ(loaded.data.Coins, 12);
    EXPECT_EQ(loaded.data.Keys, 0);
    EXPECT_EQ(loaded.data.KeysCurrentProbability, 40);
    EXPECT_EQ(loaded.data.LevelPlaying, 6);
    EXPECT_EQ(loaded.data.ArchersCurrentLevel, std::vector<int>(5, 0));
    EXPECT_EQ(loaded.data.BossMultiplier, 3);
}

TEST_F(SaveFileTest, AMemberOfTheWrongTypeKeepsItsInitialValueWithAWarning) {
    // Each member tests one rule. 9 is not a known biome, 0 is not accepted as a bool, and 2.5 is
    // not a whole number while 3.0 counts as 3. One bad element rejects the whole list, so the
    // valid 1 in front of it is dropped as well.
    dir.Write("Save.json", R"({"Coins": "many", "Gems": 4, "CurrentBiom": 9, "ArchersCurrentLevel": [1, "x"],
                              "HasMusic": 0, "Keys": 2.5, "LevelReached": 3.0})");
    SaveData loaded = system.Load();
    EXPECT_EQ(loaded.Coins, 75);
    EXPECT_EQ(loaded.Gems, 4);
    EXPECT_EQ(loaded.CurrentBiom, Biomes::Summer);
    EXPECT_EQ(loaded.ArchersCurrentLevel, std::vector<int>(5, 0));
    EXPECT_TRUE(loaded.HasMusic);
    EXPECT_EQ(loaded.Keys, 0);
    EXPECT_EQ(loaded.LevelReached, 3);
    EXPECT_TRUE(Logged("member \"Coins\""));
    EXPECT_TRUE(Logged("member \"CurrentBiom\""));
}

TEST_F(SaveFileTest, AMissingFileGivesANewRecordAndAnEmptyFile) {
    JsonSaveSystem::Loaded loaded = system.LoadWithSource();
    EXPECT_EQ(loaded.source, SaveSource::Missing);
    EXPECT_EQ(loaded.data.Coins, 75);
    // Loading has a side effect here: it leaves a file holding only a line break, which is why the
    // second load reports Empty and no longer Missing.
    EXPECT_EQ(dir.Read("Save.json"), "\n");
    EXPECT_EQ(system.LoadWithSource().source, SaveSource::Empty);
}

TEST_F(SaveFileTest, AFileThatDoesNotParseIsMovedAsideAndTheLastGoodCopyIsUsed) {
    SaveData first;
    first.Coins = 100;
    ASSERT_TRUE(system.Save(first).ok());
    SaveData second;
    second.Coins = 200;
    // This save overwrites the file with 100 coins, which is what puts that copy among the
    // backups.
    ASSERT_TRUE(system.Save(second).ok());  // the first is now the newest backup
    dir.Write("Save.json", "{\"Coins\": 3");  // damaged by hand or by the disk

    JsonSaveSystem::Loaded loaded = system.LoadWithSource();
    EXPECT_EQ(loaded.source, SaveSource::Backup);
    EXPECT_EQ(loaded.data.Coins, 100);
    // The damaged file is moved and not copied, so nothing is left under the main name for a later
    // save to take as a backup.
    EXPECT_FALSE(fs::exists(file()));
    bool keptAside = false;
    for (const auto& e : fs::directory_iterator(dir.path()))
        if (e.path().filename().string().rfind("Save.json.corrupt-", 0) == 0) {
            keptAside = true;
            EXPECT_EQ(dir.Read(e.path().filename().string()), "{\"Coins\": 3");
            EXPECT_TRUE(Logged(e.path().string()));
        }
    EXPECT_TRUE(keptAside);
    EXPECT_TRUE(Logged("The save file " + file().string() + " does not parse"));
}

TEST_F(SaveFileTest, AnUnusableOrMissingFileNextToGoodBackupsIsRestoredFromTheNewest) {
    struct Case {
        const char* name;
        std::optional<std::string> contents;  // none: the file is gone
    };
    // The last two cases parse without error but hold no known member. They count as unusable too,
    // since accepting them would silently replace the player's progress with initial values. Both
    // backups are good, so 300 coins rather than 200 shows that the newest one wins.
    for (const Case& c : {Case{"missing", std::nullopt}, Case{"0 bytes", ""}, Case{"an empty line", "\n"},
                          Case{"an empty object", "{}\n"}, Case{"no member of the record", "{\"Foo\": 1}\n"}}) {
        SCOPED_TRACE(c.name);
        TempDir folder;
        JsonSaveSystem saves{folder.path()};
        folder.Write("Save.json.bak1", JsonSaveSystem::ToJson(WithCoins(300)) + "\n");
        folder.Write("Save.json.bak2", JsonSaveSystem::ToJson(WithCoins(200)) + "\n");
        if (c.contents) folder.Write("Save.json", *c.contents);
        log.Clear();

        JsonSaveSystem::Loaded loaded = saves.LoadWithSource();
        EXPECT_EQ(loaded.source, SaveSource::Backup);
        EXPECT_EQ(loaded.data.Coins, 300);
        EXPECT_TRUE(Logged("restored from the backup " + (folder / "Save.json.bak1").string()));
        // The good copies are still there for the next start.
        EXPECT_EQ(nlohmann::json::parse(folder.Read("Save.json.bak1"))["Coins"], 300);
    }
}

TEST_F(SaveFileTest, AFileWithAMemberOfTheWrongTypeIsKeptAsideBeforeItIsWrittenOver) {
    const std::string original = R"({"Coins": "many", "Gems": 4})";
    dir.Write("Save.json", original + "\n");
    SaveData loaded = system.Load();
    EXPECT_EQ(loaded.Gems, 4);
    // The loaded record has lost the text "many" and carries the initial coins, so this save would
    // destroy the only trace of the original. The exact bytes must therefore be in a copy kept
    // aside.
    ASSERT_TRUE(system.Save(loaded).ok());
    EXPECT_EQ(KeptAside(), std::vector<std::string>{original + "\n"});
    EXPECT_TRUE(Logged("has members of the wrong type; copied it to"));
}

TEST_F(SaveFileTest, BackupsAreKeptOncePerRunAndThenOnceAnHour) {
    double now = 0;
    // Each call makes a new system on the same folder, which stands for a new run of the game. All
    // of them read the same variable as their clock, so raising it moves time on for each.
    auto run = [&] { return JsonSaveSystem(dir.path(), [&now] { return now; }); };
    JsonSaveSystem first = run();
    for (int coins = 1; coins <= 5; ++coins) ASSERT_TRUE(first.Save(WithCoins(coins)).ok());
    // Only the copy from before the run's first overwrite is kept, however often it saves.
    EXPECT_EQ(CoinsIn("Save.json"), 5);
    EXPECT_EQ(CoinsIn("Save.json.bak1"), 1);
    EXPECT_FALSE(fs::exists(platform::BackupPath(file(), 2)));

    JsonSaveSystem second = run();
    // The save of 6 is the first overwrite of this run: it pushes the copy with 1 to bak2 and
    // keeps 5 as bak1. The saves of 7 and 8 keep nothing.
    for (int coins = 6; coins <= 8; ++coins) ASSERT_TRUE(second.Save(WithCoins(coins)).ok());
    EXPECT_EQ(CoinsIn("Save.json.bak1"), 5);
    EXPECT_EQ(CoinsIn("Save.json.bak2"), 1);

    // One second short of the interval no backup is made, so 8 is overwritten without a copy. At
    // exactly the full interval the next save keeps 9.
    now += JsonSaveSystem::kBackupIntervalSeconds - 1;
    ASSERT_TRUE(second.Save(WithCoins(9)).ok());
    EXPECT_EQ(CoinsIn("Save.json.bak1"), 5);
    now += 1;
    ASSERT_TRUE(second.Save(WithCoins(10)).ok());
    EXPECT_EQ(CoinsIn("Save.json.bak1"), 9);
    EXPECT_EQ(CoinsIn("Save.json.bak2"), 5);
}

TEST_F(SaveFileTest, AnUnchangedRecordIsNotWrittenAgainAndTheHourlyBackupWaitsForAChange) {
    double now = 0;
    JsonSaveSystem saves(dir.path(), [&now] { return now; });
    ASSERT_TRUE(saves.Save(WithCoins(1)).ok());
    ASSERT_TRUE(saves.Save(WithCoins(2)).ok());
    EXPECT_EQ(CoinsIn("Save.json.bak1"), 1);

    // Installed only now, so the two saves that set up the files are not counted.
    ReplacementCounter counter;
    ASSERT_TRUE(saves.Save(WithCoins(2)).ok());
    now += JsonSaveSystem::kBackupIntervalSeconds;
    ASSERT_TRUE(saves.Save(WithCoins(2)).ok());
    EXPECT_EQ(counter.replacements, 0);
    EXPECT_EQ(CoinsIn("Save.json.bak1"), 1);
    EXPECT_FALSE(fs::exists(platform::BackupPath(file(), 2)));

    // The hour's backup is the copy the next change replaces.
    ASSERT_TRUE(saves.Save(WithCoins(3)).ok());
    ASSERT_TRUE(saves.Save(WithCoins(4)).ok());
    EXPECT_EQ(counter.replacements, 2);
    EXPECT_EQ(CoinsIn("Save.json"), 4);
    EXPECT_EQ(CoinsIn("Save.json.bak1"), 2);
    EXPECT_EQ(CoinsIn("Save.json.bak2"), 1);
}

TEST_F(SaveFileTest, WithoutAGoodCopyTheGameGoesOnFromANewRecord) {
    // Valid JSON, but an array and not an object, so it cannot hold a record and is treated like a
    // damaged file.
    dir.Write("Save.json", "[1, 2, 3]\n");
    JsonSaveSystem::Loaded loaded = system.LoadWithSource();
    EXPECT_EQ(loaded.source, SaveSource::Unusable);
    EXPECT_EQ(loaded.data.Coins, 75);
    EXPECT_FALSE(fs::exists(file()));
}

TEST_F(SaveFileTest, AFailedWriteLeavesThePreviousFileInPlace) {
    SaveData data;
    data.Coins = 10;
    ASSERT_TRUE(system.Save(data).ok());
    // Returning true makes the replacement fail. The hook is global and has to be taken off again,
    // or later saves would fail as well.
    platform::testing_hooks::SetReplaceFault([](platform::ReplaceStage, const fs::path&) { return true; });
    data.Coins = 20;
    platform::Status failed = system.Save(data);
    platform::testing_hooks::SetReplaceFault(nullptr);
    EXPECT_FALSE(failed.ok());
    EXPECT_EQ(system.Load().Coins, 10);
}

TEST(SaveFileWithoutFolderTest, KeepsNothingOnDisk) {
    // With an empty path saving still reports success, so callers need no special case for a game
    // without a save folder.
    JsonSaveSystem system{fs::path()};
    EXPECT_TRUE(system.filePath().empty());
    EXPECT_TRUE(system.Save(SaveData()).ok());
    EXPECT_EQ(system.LoadWithSource().source, SaveSource::Missing);
}

}  // namespace
