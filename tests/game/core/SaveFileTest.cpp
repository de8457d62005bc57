#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "game/core/JsonSaveSystem.h"
#include "platform/Files.h"
#include "support/TempDir.h"

using namespace game;
using testing_support::TempDir;
namespace fs = std::filesystem;

namespace {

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
    EXPECT_EQ(text.find('\n'), text.size() - 1);
    auto doc = nlohmann::json::parse(text);
    EXPECT_EQ(doc["Coins"], 480);
    EXPECT_EQ(doc["CurrentBiom"], 3);
    EXPECT_EQ(doc["DoneEasySteps"], nlohmann::json({1, 2, 9}));
    EXPECT_EQ(doc["HasSound"], true);
    EXPECT_EQ(doc["_fortress_base_hp"], 300);
    EXPECT_NE(text.find("\"archer_multpl_upgrade\":1.1,"), std::string::npos);  // floats as written
    EXPECT_EQ(doc.size(), 86u);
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
    data.enemy_base_hp[CategoryEnemy::Golem] = 200;
    EXPECT_EQ(loaded, data);
}

TEST_F(SaveFileTest, MissingMembersKeepTheirInitialValues) {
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
    EXPECT_EQ(dir.Read("Save.json"), "\n");
    EXPECT_EQ(system.LoadWithSource().source, SaveSource::Empty);
}

TEST_F(SaveFileTest, AFileThatDoesNotParseIsMovedAsideAndTheLastGoodCopyIsUsed) {
    SaveData first;
    first.Coins = 100;
    ASSERT_TRUE(system.Save(first).ok());
    SaveData second;
    second.Coins = 200;
    ASSERT_TRUE(system.Save(second).ok());  // the first is now the newest backup
    dir.Write("Save.json", "{\"Coins\": 3");  // damaged by hand or by the disk

    JsonSaveSystem::Loaded loaded = system.LoadWithSource();
    EXPECT_EQ(loaded.source, SaveSource::Backup);
    EXPECT_EQ(loaded.data.Coins, 100);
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

TEST_F(SaveFileTest, WithoutAGoodCopyTheGameGoesOnFromANewRecord) {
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
    platform::testing_hooks::SetReplaceFault([](platform::ReplaceStage, const fs::path&) { return true; });
    data.Coins = 20;
    platform::Status failed = system.Save(data);
    platform::testing_hooks::SetReplaceFault(nullptr);
    EXPECT_FALSE(failed.ok());
    EXPECT_EQ(system.Load().Coins, 10);
}

TEST(SaveFileWithoutFolderTest, KeepsNothingOnDisk) {
    JsonSaveSystem system{fs::path()};
    EXPECT_TRUE(system.filePath().empty());
    EXPECT_TRUE(system.Save(SaveData()).ok());
    EXPECT_EQ(system.LoadWithSource().source, SaveSource::Missing);
}

}  // namespace
