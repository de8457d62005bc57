/*
 * Checks the `levels check` command by calling the command line's entry function inside the test
 * process and reading what it prints. Most tests write a small level file to a temporary folder
 * and run the command on it as text and again with --json. Whole texts are mostly compared, so
 * wording, order and plurals are all fixed here. The files key their levels from "0", while the
 * output counts levels and waves from 1. The status is 0 for a good file and 1 when a problem is
 * found.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/Cli.h"
#include "support/TempDir.h"

namespace {

// Holds only the status and stdout, because stderr is not captured: a message sent there would not
// show up in a test's comparison.
struct Outcome {
    int status;
    std::string out;
};

Outcome Levels(std::vector<std::string> args) {
    args.insert(args.begin(), {"fortline", "levels", "check"});
    // The pointers lead into the strings of args, so args must be complete before this loop and
    // stay unchanged until the command returns. Inserting the leading words afterwards could move
    // the strings and leave the pointers dangling.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    // The capture has to start before the command runs, and GetCapturedStdout ends it. Googletest
    // allows one stdout capture at a time, so calls of this function cannot be nested.
    testing::internal::CaptureStdout();
    int status = app::RunCommandLine(static_cast<int>(argv.size()), argv.data());
    return {status, testing::internal::GetCapturedStdout()};
}

// The waves leave out different members on purpose: one has no LevelEnemy or IsBoss and another no
// Rate. A good file may therefore rely on defaults for these.
const char* kLevels = R"({"GameLevels": {
  "0": {"StartWait": 2, "Waves": [{"Wait": 1, "EnemyID": 0, "NumberSpawn": 3, "LevelEnemy": 1, "Rate": 1.5, "IsBoss": 0}]},
  "1": {"StartWait": 1.5, "Waves": [{"Wait": 0.5, "EnemyID": 1, "NumberSpawn": 4, "Rate": 1},
                                    {"Wait": 3, "EnemyID": 2, "NumberSpawn": 1, "LevelEnemy": 5, "IsBoss": 1}]}}})";

TEST(LevelsCommandTest, SummarisesAGoodFile) {
    testing_support::TempDir dir;
    auto file = dir.Write("LevelData.json", kLevels).string();
    Outcome text = Levels({file});
    EXPECT_EQ(text.status, 0);
    // The expected text also fixes the plurals: "1 wave" but "2 waves", and "0 boss waves" but "1
    // boss wave".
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
    // The summary array counts from 0, so entry 1 is level 2: its waves send 4 + 1 = 5 enemies,
    // and one of them has IsBoss set.
    EXPECT_EQ(doc["summary"][1], nlohmann::json({{"level", 2}, {"waves", 2}, {"enemies", 5}, {"bossWaves", 1},
                                                 {"seconds", 9.5}}));
}

TEST(LevelsCommandTest, ListsEveryProblemWithItsPlace) {
    testing_support::TempDir dir;
    // Two separate faults, a Rate of the wrong type in level 1 and a level 2 without Waves, show
    // that checking goes on after the first problem.
    auto file = dir.Write("bad.json", R"({"GameLevels": {"0": {"Waves": [{"Rate": "fast"}]}, "1": {}}})").string();
    Outcome text = Levels({file});
    EXPECT_EQ(text.status, 1);
    EXPECT_EQ(text.out, file + ": level 1, wave 1, \"Rate\": expected a number, found string\n" + file +
                            ": level 2, \"Waves\": missing: a level must have \"Waves\"\n" + file + ": 2 problems\n");

    Outcome json = Levels({file, "--json"});
    EXPECT_EQ(json.status, 1);
    auto doc = nlohmann::json::parse(json.out);
    EXPECT_EQ(doc["ok"], false);
    // The levels are counted even when both of them are faulty.
    EXPECT_EQ(doc["levels"], 2);
    ASSERT_EQ(doc["errors"].size(), 2u);
    EXPECT_EQ(doc["errors"][0], nlohmann::json({{"level", 1}, {"wave", 1}, {"member", "Rate"},
                                                {"message", "expected a number, found string"}}));
    // A problem of a whole level belongs to no wave. As doc is not const, operator[] gives null
    // for an absent key as well, so this holds whether "wave" is null or left out.
    EXPECT_TRUE(doc["errors"][1]["wave"].is_null());
    EXPECT_TRUE(doc["summary"].empty());

    // A file that cannot be found still yields a JSON document with an errors array, so a script
    // can read this failure in the same way as the others.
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
    // Good waves stand before the bad ones, so the reported numbers must count every wave: -1 is
    // in the third wave of level 2, after 9 and 3, which are accepted.
    Outcome text = Levels({file});
    EXPECT_EQ(text.status, 1);
    EXPECT_EQ(text.out, file + ": level 1, wave 2, \"EnemyID\": no enemy kind has EnemyID 10 (the enemy table "
                               "knows 0 to 9)\n" +
                            file + ": level 2, wave 3, \"EnemyID\": no enemy kind has EnemyID -1 (the enemy "
                                   "table knows 0 to 9)\n" +
                            file + ": 2 problems\n");

    Outcome json = Levels({file, "--json"});
    EXPECT_EQ(json.status, 1);
    auto doc = nlohmann::json::parse(json.out);
    ASSERT_EQ(doc["errors"].size(), 2u);
    EXPECT_EQ(doc["errors"][0], nlohmann::json({{"level", 1}, {"wave", 2}, {"member", "EnemyID"},
                                                {"message", "no enemy kind has EnemyID 10 (the enemy table knows 0 to 9)"}}));
    EXPECT_TRUE(doc["summary"].empty());
}

// Level 1 is good; level 2's second wave (or level 2 itself) holds the fault.
TEST(LevelsCommandTest, RefusesLevelsTheGameCannotPlayNamingLevelAndWaveFromOne) {
    struct Case {
        const char* name;
        // When this is not empty it is pasted in as it stands, so it can also close level 2 and
        // add another key after it. That is how the case of the level given twice gets two "1"
        // keys.
        const char* level2;      // the text after "1":
        // Null in the rows that give level2, so it may be read only when level2 is empty.
        const char* wave2;       // the second wave of level 2, when level2 is empty
        const char* problem;     // the line after "FILE: "
        // A JSON value rather than an int, because the faults of a whole level expect null here.
        nlohmann::json wave;     // in the JSON error
    };
    // 2147483647 is the greatest 32-bit int, so adding the 1 enemy of level 2's first wave would
    // overflow a sum kept in an int. Member names are matched without regard to case: "rate" and
    // "RATE" are both Rate, and the message names "RATE" first although the file has it second.
    const std::vector<Case> cases = {
        {"negative NumberSpawn", "", R"({"EnemyID": 0, "NumberSpawn": -3})",
         "level 2, wave 2, \"NumberSpawn\": -3 is negative; a wave sends 0 enemies or more", 2},
        {"a billion spawns", "", R"({"EnemyID": 0, "NumberSpawn": 1000000000})",
         "level 2, wave 2, \"NumberSpawn\": 1000000000 is more than the 1000 enemies a wave may send", 2},
        {"waves whose sum overflows", "", R"({"EnemyID": 0, "NumberSpawn": 2147483647})",
         "level 2, wave 2, \"NumberSpawn\": 2147483647 is more than the 1000 enemies a wave may send", 2},
        {"negative Rate", "", R"({"EnemyID": 0, "NumberSpawn": 1, "Rate": -0.5})",
         "level 2, wave 2, \"Rate\": -0.5 s is negative; the spawner waits 0 s or more", 2},
        {"negative Wait", "", R"({"EnemyID": 0, "NumberSpawn": 1, "Wait": -2})",
         "level 2, wave 2, \"Wait\": -2 s is negative; the spawner waits 0 s or more", 2},
        {"a wave without members", "", "{}",
         "level 2, wave 2: the wave has no members, so it names no enemy and sends none", 2},
        {"a member given twice", "", R"({"EnemyID": 0, "NumberSpawn": 1, "NumberSpawn": 900})",
         "level 2, wave 2, \"NumberSpawn\": given more than once; the game would read only one of them", 2},
        {"a member given twice in two cases", "", R"({"EnemyID": 0, "NumberSpawn": 1, "rate": 1, "RATE": 2})",
         "level 2, wave 2, \"Rate\": given more than once; the game would read only one of them (as \"RATE\" and "
         "\"rate\")",
         2},
        {"negative StartWait", R"({"StartWait": -1, "Waves": []})",
         nullptr, "level 2, \"StartWait\": -1 s is negative; the spawner waits 0 s or more", nullptr},
        {"a level given twice", R"({"Waves": []}, "1": {"Waves": []})", nullptr,
         "level 2: given more than once; the game would read only one of them", nullptr},
    };
    testing_support::TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty level2 begins with the terminating zero, which selects the built text. For the
        // wave "{}" that gives {"Waves": [{"EnemyID": 1, "NumberSpawn": 1}, {}]}, which puts the
        // fault in wave 2.
        const std::string level2 =
            *c.level2 ? c.level2 : std::string(R"({"Waves": [{"EnemyID": 1, "NumberSpawn": 1}, )") + c.wave2 + "]}";
        const std::string file =
            dir.Write("bad.json", R"({"GameLevels": {"0": {"Waves": [{"EnemyID": 0, "NumberSpawn": 2}]}, "1": )" +
                                      level2 + "}}")
                .string();
        Outcome text = Levels({file});
        EXPECT_EQ(text.status, 1);
        // Comparing the whole output also proves that one fault gives one message, with no
        // follow-up complaints about the same wave or level.
        EXPECT_EQ(text.out, file + ": " + c.problem + "\n" + file + ": 1 problem\n");

        Outcome json = Levels({file, "--json"});
        EXPECT_EQ(json.status, 1);
        auto doc = nlohmann::json::parse(json.out);
        ASSERT_EQ(doc["errors"].size(), 1u) << json.out;
        EXPECT_EQ(doc["errors"][0]["level"], 2);
        EXPECT_EQ(doc["errors"][0]["wave"], c.wave);
        // Level 1 is good here, yet it is not summarised either: a single problem anywhere empties
        // the summary.
        EXPECT_TRUE(doc["summary"].empty());
    }
}

TEST(LevelsCommandTest, AWaveOfTheMostEnemiesAllowedPassesAndTheHelpGivesTheBound) {
    testing_support::TempDir dir;
    // Both ends of the range are inside it: 1000 enemies pass, and so do 0 enemies, a Rate of 0
    // and a Wait of 0. The total stays at 1000 + 0 = 1000.
    auto file = dir.Write("big.json", R"({"GameLevels": {"0": {"Waves": [{"EnemyID": 0, "NumberSpawn": 1000},
                                          {"EnemyID": 0, "NumberSpawn": 0, "Rate": 0, "Wait": 0}]}}})")
                    .string();
    Outcome text = Levels({file});
    EXPECT_EQ(text.status, 0) << text.out;
    EXPECT_NE(text.out.find("level 1: 2 waves, 1000 enemies"), std::string::npos) << text.out;

    Outcome help = Levels({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("a wave sends 0 to 1000 enemies (NumberSpawn)"), std::string::npos) << help.out;
    EXPECT_NE(help.out.find("numbered from 1"), std::string::npos) << help.out;
}

}  // namespace
