#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/Cli.h"
#include "support/TempDir.h"

namespace {

struct Outcome {
    int status;
    std::string out;
};

Outcome Levels(std::vector<std::string> args) {
    args.insert(args.begin(), {"fortline", "levels", "check"});
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    testing::internal::CaptureStdout();
    int status = app::RunCommandLine(static_cast<int>(argv.size()), argv.data());
    return {status, testing::internal::GetCapturedStdout()};
}

const char* kLevels = R"({"GameLevels": {
  "0": {"StartWait": 2, "Waves": [{"Wait": 1, "EnemyID": 0, "NumberSpawn": 3, "LevelEnemy": 1, "Rate": 1.5, "IsBoss": 0}]},
  "1": {"StartWait": 1.5, "Waves": [{"Wait": 0.5, "EnemyID": 1, "NumberSpawn": 4, "Rate": 1},
                                    {"Wait": 3, "EnemyID": 2, "NumberSpawn": 1, "LevelEnemy": 5, "IsBoss": 1}]}}})";

TEST(LevelsCommandTest, SummarisesAGoodFile) {
    testing_support::TempDir dir;
    auto file = dir.Write("LevelData.json", kLevels).string();
    Outcome text = Levels({file});
    EXPECT_EQ(text.status, 0);
    EXPECT_EQ(text.out, file + ": 2 levels\n"
                               "level 1: 1 wave, 3 enemies, 0 boss waves, 7.8 s\n"
                               "level 2: 2 waves, 5 enemies, 1 boss wave, 9.5 s\n");

    Outcome json = Levels({file, "--json"});
    EXPECT_EQ(json.status, 0);
    auto doc = nlohmann::json::parse(json.out);
    EXPECT_EQ(doc["ok"], true);
    EXPECT_EQ(doc["file"], file);
    EXPECT_EQ(doc["levels"], 2);
    EXPECT_TRUE(doc["errors"].empty());
    EXPECT_EQ(doc["summary"][1], nlohmann::json({{"level", 2}, {"waves", 2}, {"enemies", 5}, {"bossWaves", 1},
                                                 {"seconds", 9.5}}));
}

TEST(LevelsCommandTest, ListsEveryProblemWithItsPlace) {
    testing_support::TempDir dir;
    auto file = dir.Write("bad.json", R"({"GameLevels": {"0": {"Waves": [{"Rate": "fast"}]}, "1": {}}})").string();
    Outcome text = Levels({file});
    EXPECT_EQ(text.status, 1);
    EXPECT_EQ(text.out, file + ": level \"0\", wave 0, \"Rate\": expected a number, found string\n" + file +
                            ": level \"1\", \"Waves\": missing: a level must have \"Waves\"\n" + file + ": 2 problems\n");

    Outcome json = Levels({file, "--json"});
    EXPECT_EQ(json.status, 1);
    auto doc = nlohmann::json::parse(json.out);
    EXPECT_EQ(doc["ok"], false);
    EXPECT_EQ(doc["levels"], 2);
    ASSERT_EQ(doc["errors"].size(), 2u);
    EXPECT_EQ(doc["errors"][0], nlohmann::json({{"level", "0"}, {"wave", 0}, {"member", "Rate"},
                                                {"message", "expected a number, found string"}}));
    EXPECT_TRUE(doc["errors"][1]["wave"].is_null());
    EXPECT_TRUE(doc["summary"].empty());

    Outcome missing = Levels({(dir / "none.json").string(), "--json"});
    EXPECT_EQ(missing.status, 1);
    auto none = nlohmann::json::parse(missing.out);
    EXPECT_TRUE(none["errors"][0]["level"].is_null());
    EXPECT_EQ(none["errors"][0]["message"], "no such file");
}

TEST(LevelsCommandTest, ReportsEnemyIDsTheEnemyTableDoesNotKnow) {
    testing_support::TempDir dir;
    // Kinds 0 and 9 exist; 10 is one past the table and -1 before it.
    auto file = dir.Write("ids.json", R"({"GameLevels": {
      "0": {"Waves": [{"EnemyID": 0, "NumberSpawn": 1}, {"EnemyID": 10, "NumberSpawn": 1}]},
      "1": {"Waves": [{"EnemyID": 9, "NumberSpawn": 1}, {"EnemyID": 3, "NumberSpawn": 1},
                      {"EnemyID": -1, "NumberSpawn": 1}]}}})")
                    .string();
    Outcome text = Levels({file});
    EXPECT_EQ(text.status, 1);
    EXPECT_EQ(text.out, file + ": level \"0\", wave 1, \"EnemyID\": no enemy kind has EnemyID 10 (the enemy table "
                               "knows 0 to 9)\n" +
                            file + ": level \"1\", wave 2, \"EnemyID\": no enemy kind has EnemyID -1 (the enemy "
                                   "table knows 0 to 9)\n" +
                            file + ": 2 problems\n");

    Outcome json = Levels({file, "--json"});
    EXPECT_EQ(json.status, 1);
    auto doc = nlohmann::json::parse(json.out);
    ASSERT_EQ(doc["errors"].size(), 2u);
    EXPECT_EQ(doc["errors"][0], nlohmann::json({{"level", "0"}, {"wave", 1}, {"member", "EnemyID"},
                                                {"message", "no enemy kind has EnemyID 10 (the enemy table knows 0 to 9)"}}));
    EXPECT_TRUE(doc["summary"].empty());
}

}  // namespace
