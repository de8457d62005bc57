/*
 * Runs `fortline sim` as a whole program and checks its reports, its analytics logs, its refusals
 * and the greedy bot's spending. Many tests follow one path: prepare data/Save.json in a temporary
 * folder, run one battle with --json, then compare the printed result with the save left behind.
 * The fixture's record helpers serve that path, and tests with several cases often use a new
 * folder for each so that no save carries over. Some tests first assert that the battle took the
 * course they need, since their later checks mean nothing otherwise. The last test serves remote
 * configuration from a local HTTP server.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fmt/format.h>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "platform/online/TestServer.h"
#include "support/Fortline.h"
#include "support/TempDir.h"

namespace {

using Outcome = testing_support::FortlineRun;
using testing_support::Fortline;

class SimCommandTest : public ::testing::Test {
protected:
    // Set again before each test because one test points the variable at other folders, and the
    // change would otherwise last into the tests that follow.
    void SetUp() override { setenv("FORTLINE_ASSETS_DIR", FORTLINE_SOURCE_DIR "/assets", 1); }

    /// The save record a first level played by the idle bot leaves: a fixture's starting point.
    nlohmann::json PlayedRecord() {
        // A fatal ASSERT cannot be used in a function that returns a value, so a failed run is
        // noted here and the reading goes on. The run plays on the fixture's own folder, which
        // gives a complete record with every member the game saves.
        EXPECT_EQ(Fortline({"--data-dir", data.str(), "sim", "--level", "1", "--bot", "idle"}).status, 0);
        return SavedRecord();
    }
    // Parsing throws on text that is not JSON, so a damaged save fails the test that asked for it.
    nlohmann::json SavedRecord() { return nlohmann::json::parse(data.Read("data/Save.json")); }
    // Replaces the whole save. Callers first take a record from PlayedRecord, whose run has
    // already made the data folder; tests that skip it create the folder themselves.
    void WriteRecord(const nlohmann::json& record) { data.Write("data/Save.json", record.dump()); }

    testing_support::TempDir data;
};

TEST_F(SimCommandTest, ACampaignOfTheFirstLevelsIsWonOnOneSaveAndReportedAsJsonLines) {
    Outcome o = Fortline({"--data-dir", data.str(), "sim", "--campaign", "1-2", "--bot", "greedy", "--json"});
    ASSERT_EQ(o.status, 0) << o.out;
    std::istringstream lines(o.out);
    std::vector<nlohmann::json> battles;
    for (std::string line; std::getline(lines, line);)
        if (!line.empty()) battles.push_back(nlohmann::json::parse(line));
    // A level that is lost is tried again and prints another line, so exactly two lines mean that
    // both levels were won at the first try.
    ASSERT_EQ(battles.size(), 2u) << o.out;
    for (size_t i = 0; i < battles.size(); ++i) {
        const auto& b = battles[i];
        EXPECT_EQ(b["level"], static_cast<int>(i) + 1);
        EXPECT_EQ(b["result"], "victory") << b.dump();
        EXPECT_GE(b["stars"].get<int>(), 1);
        EXPECT_GT(b["coinsGot"].get<int>(), 0);
        // All enemies of the level were sent, so the victory was not declared while waves were
        // still to come.
        EXPECT_EQ(b["enemiesSent"], b["totalEnemy"]);
        EXPECT_GT(b["fortressHealth"].get<double>(), 0);
        EXPECT_GT(b["gameSeconds"].get<double>(), 5);
    }
    // The run played on its own folder: the save record is there.
    EXPECT_FALSE(data.Read("data/Save.json").empty());
}

/// The events of one analytics log, one JSON object a line.
std::vector<nlohmann::json> LoggedEvents(const std::string& text) {
    std::vector<nlohmann::json> events;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty()) events.push_back(nlohmann::json::parse(line));
    return events;
}

// Gives the first event of that name, or null when there is none. The pointer leads into the
// caller's vector, so that vector must outlive it and stay unchanged; a temporary list would leave
// it dangling.
const nlohmann::json* FindEvent(const std::vector<nlohmann::json>& events, const std::string& name) {
    for (const auto& e : events)
        if (e["event"] == name) return &e;
    return nullptr;
}

TEST_F(SimCommandTest, EachLevelOfACampaignIsStartedAndEndedInBothAnalyticsLogs) {
    ASSERT_EQ(Fortline({"--data-dir", data.str(), "sim", "--campaign", "1-3", "--bot", "greedy"}).status, 0);
    const auto first = LoggedEvents(data.Read("data/analytics/analytics.jsonl"));
    const auto second = LoggedEvents(data.Read("data/analytics/metrics.jsonl"));
    for (int level = 1; level <= 3; ++level) {
        SCOPED_TRACE(level);
        // The level is padded with zeros to four digits: level 1 is logged as start_level_0001 and
        // win_level_0001.
        const std::string start = fmt::format("start_level_{:04}", level), win = fmt::format("win_level_{:04}", level);
        for (const auto* log : {&first, &second}) {
            EXPECT_TRUE(FindEvent(*log, start));
            const nlohmann::json* won = FindEvent(*log, win);
            // Stops the test on a missing event before the pointer is followed below.
            ASSERT_TRUE(won);
            for (const char* parameter : {"Level_number_knight", "time_seconds", "Level_speed"})
                EXPECT_TRUE((*won)["params"].contains(parameter)) << parameter;
        }
        EXPECT_TRUE((*FindEvent(second, start))["params"].contains("Player_money"));
        // The two logs write the same duration in different types, text in the first and a number
        // in the second, so a reader of one cannot be pointed at the other unchanged.
        EXPECT_TRUE((*FindEvent(first, win))["params"]["time_seconds"].is_string());
        EXPECT_TRUE((*FindEvent(second, win))["params"]["time_seconds"].is_number());
    }
}

TEST_F(SimCommandTest, BadArgumentsAreRefusedWithoutPlaying) {
    // A range that runs backwards and a call without any level are both usage errors, with status
    // 2 and not the 1 of a battle that fails.
    EXPECT_EQ(Fortline({"--data-dir", data.str(), "sim", "--campaign", "5-2"}).status, 2);
    EXPECT_EQ(Fortline({"--data-dir", data.str(), "sim"}).status, 2);
    // Ranges beyond what a level number holds are refused, not wrapped round.
    for (const char* range : {"1-99999999999", "99999999999", "1-2147483648", "-1-3", "1-2x", "1 - 2"}) {
        SCOPED_TRACE(range);
        Outcome o = Fortline({"--data-dir", data.str(), "sim", "--campaign", range, "--json"});
        EXPECT_EQ(o.status, 2);
        // With --json even a usage error puts an object on stdout, so a script reading the output
        // finds the refusal there.
        EXPECT_EQ(nlohmann::json::parse(o.out)["result"], "error") << o.out;
    }
}

TEST_F(SimCommandTest, ABattleThatCannotBePlayedFailsWithItsReason) {
    // A copy of the game's data whose level file the game refuses.
    testing_support::TempDir assets;
    // A copy is needed because the next step overwrites the level file, which must not happen in
    // the source tree.
    std::filesystem::copy(FORTLINE_SOURCE_DIR "/assets", assets.path(), std::filesystem::copy_options::recursive);
    assets.Write("Resources/LevelData.json",
                 R"({"GameLevels": {"0": {"Waves": [{"EnemyID": 0, "NumberSpawn": 2, "Rate": -1}]}}})");
    struct Case {
        const char* name;
        // Owns its text, since some of these paths are built at run time and a plain pointer to
        // such a temporary would dangle.
        std::string assetsDir;
        const char* level;
        std::string reason;  // found in the error
    };
    // 999 is past the last shipped level, so the first case fails although its assets are good.
    // The other two fail because of the assets themselves, even though level 1 is asked for.
    const std::vector<Case> cases = {
        {"no such level", FORTLINE_SOURCE_DIR "/assets", "999", "no level 999"},
        {"a bad level file", assets.str(), "1",
         "level 1, wave 1, \"Rate\": -1 s is negative; the spawner waits 0 s or more"},
        {"missing assets", (data / "no-assets").string(), "1", (data / "no-assets").string() + " does not exist"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The program finds its assets through this variable, so it has to be set before both runs
        // of the case.
        setenv("FORTLINE_ASSETS_DIR", c.assetsDir.c_str(), 1);
        Outcome json = Fortline({"--data-dir", data.str(), "sim", "--level", c.level, "--json"});
        EXPECT_EQ(json.status, 1);
        nlohmann::json result = nlohmann::json::parse(json.out);
        EXPECT_EQ(result["result"], "error") << json.out;
        EXPECT_NE(result.value("error", "").find(c.reason), std::string::npos) << json.out;

        // The same failure without --json: the reason moves to stderr under the command's name and
        // stdout stays empty, so a pipe gets no half result.
        Outcome text = Fortline({"--data-dir", data.str(), "sim", "--level", c.level});
        EXPECT_EQ(text.status, 1);
        EXPECT_EQ(text.out, "");
        EXPECT_NE(text.err.find("fortline sim: "), std::string::npos) << text.err;
        EXPECT_NE(text.err.find(c.reason), std::string::npos) << text.err;
    }
}

TEST_F(SimCommandTest, AnEmptyDataFolderIsAnErrorNotTheUsersFolders) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // The two spellings fail at different places. An empty argument of its own counts as a value
    // and is refused for being empty, while "--data-dir=" counts as no value at all, which is why
    // the messages differ.
    const Case cases[] = {
        {{"--data-dir", "", "sim", "--level", "1"}, "--data-dir: must name a folder, not be empty"},
        {{"--data-dir="}, "--data-dir: 1 required DIR missing"},
    };
    for (const Case& c : cases) {
        Outcome o = Fortline(c.args);
        EXPECT_NE(o.status, 0);
        EXPECT_EQ(o.out, "");
        EXPECT_NE(o.err.find(c.message), std::string::npos) << o.err;
    }
}

TEST_F(SimCommandTest, FromLevelTwelveTheGreedyBotBuysEachBoostWithSpareGemsAndUsesThemAndTheZones) {
    std::filesystem::create_directories(data / "data");
    {
        // The inner block closes the stream, so the save is fully on disk before the program reads
        // it.
        std::ofstream save(data / "data/Save.json");
        save << R"({"LevelPlaying": 13, "MaxLevelReached": 12, "Gems": 500})";
    }
    Outcome o = Fortline({"--data-dir", data.str(), "sim", "--level", "13", "--bot", "greedy", "--json"});
    ASSERT_EQ(o.status, 0) << o.out;
    const nlohmann::json b = nlohmann::json::parse(o.out);
    // 500 gems buy one of each kind (30 + 60 + 90 + 120), and each is used once.
    EXPECT_EQ(b["boostsUsed"], nlohmann::json({{"BlastWave", 1}, {"EnergyShield", 1}, {"SpawnHelp", 1}, {"Universal", 1}}))
        << b.dump();
    // value() falls back to 0 for a spell that was never used, so a missing key fails the
    // comparison with a clear message instead of an exception.
    for (const char* spell : {"Lighting", "Frozen", "Poison"}) EXPECT_GT(b["zonesUsed"].value(spell, 0), 0) << spell;
}

TEST_F(SimCommandTest, WithNothingLeftToBuyForCoinsAndTheWallUntouchedTheGreedyBotKeepsItsGemsBoostsAndHero) {
    nlohmann::json record = PlayedRecord();
    record["LevelPlaying"] = 13;
    record["ArchersCurrentLevel"] = {50, 50, 50, 50, 50};  // the tables' top level: nothing more to buy
    record["KnightsCurrentLevel"] = {50, 50, 50};
    // The fortress level is stored counting from 0, so 49 is level 50, the same top as the 50s of
    // the archers and knights.
    record["FortressCurrentLevel"] = 49;
    record["Gems"] = 25;  // a coin pouch's price, below every boost's
    for (const char* boost : {"BoostEnergyShield", "BoostSpawnHelp", "BoostBlastWave", "BoostUniversal"}) record[boost] = 1;
    // With a card in hand and 25 gems against a price of 10 for a call, the bot could call the
    // wizard. Not doing so is therefore its choice and not a lack of means.
    record["Wizard_Hero_Count"] = 1;
    WriteRecord(record);
    Outcome o = Fortline({"--data-dir", data.str(), "sim", "--level", "13", "--bot", "greedy", "--json"});
    ASSERT_EQ(o.status, 0) << o.out;
    const nlohmann::json b = nlohmann::json::parse(o.out);
    // The test rests on this: had the wall been hit, using boosts or a hero would be right and the
    // checks below would say nothing.
    ASSERT_EQ(b["fortressHealth"], b["fortressMaxHealth"]) << "the fixture's army keeps every enemy off the wall";
    const nlohmann::json after = SavedRecord();
    EXPECT_EQ(after["Gems"], 25) << "coins bought with gems would only lie unspent";
    // Kinds that were not used are left out of the report, so a battle without boosts gives an
    // empty object and not a list of zeros.
    EXPECT_EQ(b["boostsUsed"], nlohmann::json::object()) << "a boost fired while nothing strikes the wall is wasted";
    EXPECT_EQ(b["heroesCalled"], 0) << "a hero called into a battle that goes well is wasted gems";
}

TEST_F(SimCommandTest, OnABossLevelTheGreedyBotCallsTheHeroItOwnsMostCardsOfOnceTheWallIsHit) {
    nlohmann::json record = PlayedRecord();
    record["LevelPlaying"] = 15;
    // Enough for two calls at 10 gems each, with 5 left over.
    record["Gems"] = 25;
    record["Spearman_Hero_Count"] = 1;
    // Two wizard cards against one spearman card decide which hero the bot must call.
    record["Wizard_Hero_Count"] = 2;
    WriteRecord(record);
    Outcome o = Fortline({"--data-dir", data.str(), "sim", "--level", "15", "--bot", "greedy", "--json"});
    ASSERT_EQ(o.status, 0) << o.out;
    const nlohmann::json b = nlohmann::json::parse(o.out);
    // The opposite condition to the test before: the bot calls a hero only when the wall suffers,
    // so an untouched wall would leave nothing to check.
    ASSERT_LT(b["fortressHealth"], b["fortressMaxHealth"]) << "the fixture's bare walls are hit";
    const int called = b["heroesCalled"];
    EXPECT_GE(called, 1);
    // The number of calls is taken from the report and not fixed: one call leaves 15 gems and two
    // leave 5.
    EXPECT_EQ(SavedRecord()["Gems"], 25 - 10 * called) << "10 gems a call";
    const std::string log = data.Read("state/fortline.log");
    EXPECT_NE(log.find("Init Hero with param = name=Wizard"), std::string::npos)
        << "the wizard, placed by hand at a spawn point, entered the battle";
    int heroes = 0;
    // Searching on from one character past each match finds the next one, and npos ends the count.
    for (size_t at = log.find("Init Hero with param"); at != std::string::npos; at = log.find("Init Hero with param", at + 1))
        ++heroes;
    EXPECT_EQ(heroes, called) << "one hero at a time: a call only after the last one fell";
}

TEST_F(SimCommandTest, TheGreedyBotBuysTheKeysOfTheNextCertainHeroDrawWhenItsSavedGemsPayForThem) {
    struct Case {
        int level, drawsMade, gems;
        // Becomes one spearman card or none in the save, which decides whether the bot still needs
        // a certain hero draw.
        bool ownsAHero;
        int keysBought;
        const char* why;
    };
    // With 20 draws made, ten are missing to the 30th, and 80 gems cover the pack of ten at 70.
    // With 27 made, three keys are enough. With 10 made, twenty keys would take two such packs,
    // 140 gems.
    const Case cases[] = {
        {16, 20, 80, false, 10, "the 30th draw gives a hero: ten keys, one pack of 10 (70 gems, not four of 3)"},
        {16, 27, 80, false, 3, "two keys missing: a pack of 3"},
        {16, 10, 80, false, 0, "twenty keys missing cost more than the bot saves up for"},
        {16, 20, 80, true, 0, "a hero card is owned already"},
        {14, 20, 80, false, 0, "heroes are not called before level 15"},
    };
    for (const Case& c : cases) {
        // Each case gets its own folder, so keys bought in one case cannot be counted in the next.
        testing_support::TempDir dir;
        std::filesystem::create_directories(dir / "data");
        // The record names only the members that matter here and the rest start at their initial
        // values, so the count in Keys comes from this run's purchases alone.
        nlohmann::json record = {{"LevelPlaying", c.level}, {"LevelReached", c.level - 1}, {"Gems", c.gems},
                                 {"LootRewardCount", c.drawsMade}, {"Spearman_Hero_Count", c.ownsAHero ? 1 : 0}};
        dir.Write("data/Save.json", record.dump());
        Outcome o = Fortline({"--data-dir", dir.str(), "sim", "--level", std::to_string(c.level), "--bot", "greedy", "--json"});
        ASSERT_EQ(o.status, 0) << o.out;
        // The keys are drawn at the altar before the next battle.
        EXPECT_EQ(nlohmann::json::parse(dir.Read("data/Save.json"))["Keys"], c.keysBought) << c.why;
    }
}

TEST_F(SimCommandTest, TheGreedyBotSpendsItsKeysAtTheAltarASetThenSingleDraws) {
    // A record that leaves out a member starts it at its initial value.
    std::filesystem::create_directories(data / "data");
    data.Write("data/Save.json", R"({"LevelPlaying": 1, "LevelReached": 3, "Keys": 7})");
    Outcome o = Fortline({"--data-dir", data.str(), "sim", "--level", "1", "--bot", "greedy", "--json"});
    ASSERT_EQ(o.status, 0) << o.out;
    EXPECT_EQ(nlohmann::json::parse(o.out)["lootDraws"], 7) << o.out;
    // One key pays for one draw: seven keys go down to 0, and the draw counter, left out of the
    // save and so starting at 0, ends at 7.
    const nlohmann::json saved = SavedRecord();
    EXPECT_EQ(saved["Keys"], 0);
    EXPECT_EQ(saved["LootRewardCount"], 7);
}

TEST_F(SimCommandTest, TheGreedyBotSpendsGemsOnTheGemLevelsOfArchersKnightsAndTheFortress) {
    nlohmann::json record = PlayedRecord();
    record["LevelPlaying"] = 11;
    record["ArchersCurrentLevel"] = {9, 9, 9, 9, 9};
    record["KnightsCurrentLevel"] = {9, 9, 9};
    record["FortressCurrentLevel"] = 8;  // level 9: the next level costs a gem
    // One gem for each unit: five archers, three knights and the fortress make nine, so a single
    // gem spent elsewhere would leave one of them behind.
    record["Gems"] = 9;
    WriteRecord(record);
    Outcome o = Fortline({"--data-dir", data.str(), "sim", "--level", "11", "--bot", "greedy", "--json"});
    ASSERT_EQ(o.status, 0) << o.out;
    // Nine gems buy the level 10 of each: then coins take them further.
    const nlohmann::json after = SavedRecord();
    // Only lower bounds are checked, because the coins won in the game decide how far the levels
    // go beyond the gem level.
    for (const char* units : {"ArchersCurrentLevel", "KnightsCurrentLevel"})
        for (const nlohmann::json& level : after[units]) EXPECT_GE(level.get<int>(), 10) << units << after[units];
    // Stored counting from 0, so 9 here is the fortress's level 10, the same step as for the
    // others.
    EXPECT_GE(after["FortressCurrentLevel"].get<int>(), 9);
}

TEST_F(SimCommandTest, TheGreedyBotPaysAGemLevelOutOfItsHeroGemsOnlyWhileItsCoinsWouldLieIdleBehindIt) {
    struct Case {
        int coins;
        bool opened;
        const char* why;
    };
    // Both cases start with the same 10 gems and a wizard card, so the coins alone decide. Four
    // gems are within reach in either case, but only 60000 coins can buy the levels behind the gem
    // level.
    const Case cases[] = {
        {60000, true, "every unit waits at a gem level with sixty thousand coins behind it: the hero's gems open them"},
        {500, false, "the coins would not pay for a level behind the gem level: the gems stay for a hero call"},
    };
    // Built once from a run in the fixture's folder. The loop changes only Coins and plays each
    // case in a folder of its own.
    nlohmann::json record = PlayedRecord();
    record["LevelPlaying"] = 16;
    record["LevelReached"] = 15;
    record["ArchersCurrentLevel"] = {39, 39, 39, 39, 39};  // level 40 costs four gems
    record["KnightsCurrentLevel"] = {39, 39, 39};
    record["FortressCurrentLevel"] = 38;  // level 39: the next level costs gems too
    record["Gems"] = 10;                  // a hero call's price
    record["Wizard_Hero_Count"] = 1;
    record["ChestsCollected"] = 0;  // no chest's coins before the shopping
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        testing_support::TempDir dir;
        std::filesystem::create_directories(dir / "data");
        record["Coins"] = c.coins;
        dir.Write("data/Save.json", record.dump());
        Outcome o = Fortline({"--data-dir", dir.str(), "sim", "--level", "16", "--bot", "greedy", "--json"});
        ASSERT_EQ(o.status, 0) << o.out;
        const nlohmann::json after = nlohmann::json::parse(dir.Read("data/Save.json"));
        // The highest level of any archer or knight. All start at 39, so 39 afterwards means that
        // none was raised, while more than 40 means that a gem level was opened and coins bought
        // at least one level past it.
        int top = 0;
        for (const char* units : {"ArchersCurrentLevel", "KnightsCurrentLevel"})
            for (const nlohmann::json& level : after[units]) top = std::max(top, level.get<int>());
        if (c.opened) {
            EXPECT_GT(top, 40) << "the coins went on past the gem level: " << after.dump();
        } else {
            EXPECT_EQ(top, 39) << after.dump();
            // The fortress counts from 0 and is left out of top, so it needs a check of its own to
            // show that no gems went there.
            EXPECT_EQ(after["FortressCurrentLevel"], 38);
        }
    }
}

TEST_F(SimCommandTest, ANamedPipeInTheSavesPlaceIsMovedAsideAndTheRunGoesOn) {
    std::filesystem::create_directories(data / "data");
    // Opening a pipe to read normally waits until someone opens it to write. Nobody does here, so
    // a program that simply opened its save would hang and never return a status.
    ASSERT_EQ(::mkfifo((data / "data/Save.json").c_str(), 0600), 0);
    Outcome o = Fortline({"--data-dir", data.str(), "sim", "--level", "1", "--bot", "greedy", "--json"});
    ASSERT_EQ(o.status, 0) << o.out;
    EXPECT_EQ(nlohmann::json::parse(o.out)["result"], "victory") << o.out;
    // The path must hold an ordinary file again, which shows that the run could also write its
    // save after the pipe was out of the way.
    EXPECT_TRUE(std::filesystem::is_regular_file(data / "data/Save.json"));
}

}  // namespace

namespace {

TEST_F(SimCommandTest, ARemoteConfigurationServedOverHttpChangesTheArchersInTheBattle) {
    // The loading scene waits for the answer in wall-clock time while the simulator's frames run
    // far faster than that; the archers then hit with the served damage.
    testing_support::TestServer server([](httplib::Server& s) {
        // The two documents differ only in the archers' base damage, 1 against 100, so a
        // difference between the battles comes from the served value.
        s.Get("/weak.json", [](const httplib::Request&, httplib::Response& r) {
            r.set_content(R"({"archer_base_damage": 1})", "application/json");
        });
        s.Get("/strong.json", [](const httplib::Request&, httplib::Response& r) {
            r.set_content(R"({"archer_base_damage": 100})", "application/json");
        });
    });
    // Each battle plays in a new folder, so the second does not start from the progress of the
    // first. The server is captured by reference and has to stay alive during both runs.
    auto battle = [&](const char* document) {
        testing_support::TempDir own;
        Outcome o = Fortline({"--data-dir", own.str(), "--set", "remoteConfigUrl=" + server.url(document), "sim",
                              "--level", "1", "--bot", "greedy", "--json"});
        // Not an ASSERT, because the lambda returns a value. After a failed run the parse below
        // still goes ahead and throws if stdout holds no JSON.
        EXPECT_EQ(o.status, 0) << o.out;
        return nlohmann::json::parse(o.out);
    };
    nlohmann::json weak = battle("/weak.json"), strong = battle("/strong.json");
    // Weak arrows let the goblins reach the walls and take longer to kill them.
    EXPECT_LT(weak["fortressHealth"].get<double>(), weak["fortressMaxHealth"].get<double>()) << weak.dump();
    // Exact equality is meant: with strong arrows no enemy may take any health from the fortress.
    EXPECT_EQ(strong["fortressHealth"], strong["fortressMaxHealth"]) << strong.dump();
    // The margin of ten game seconds keeps a small difference between the two battles from passing
    // as the effect of the served damage.
    EXPECT_GT(weak["gameSeconds"].get<double>(), strong["gameSeconds"].get<double>() + 10);
}

}  // namespace
