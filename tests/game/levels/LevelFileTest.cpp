/*
 * Checks the way of level data from JSON text to the game's catalogue. The reader turns text into
 * either levels or a list of problems that name their place, the rule checks refuse values the
 * spawner cannot play, and the converter loads a file into the catalogue and records its version.
 * The catalogue then answers requests by level number, in most cases a frame later. Throughout,
 * input that is refused must leave the earlier levels and version untouched. Keys in a file count
 * from 0, while requests and problem texts count levels and waves from 1.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/MainThread.h"
#include "game/core/GameServices.h"
#include "game/core/SaveManager.h"
#include "game/levels/ConverterJSONLevels.h"
#include "game/levels/LevelFileReader.h"
#include "support/TempDir.h"

using namespace game;
using testing_support::TempDir;

namespace {

// Shared by the reader and converter tests. The two levels differ in start wait and in number of
// waves, so mixing them up would show.
const char* kTwoLevels = R"({"GameLevels": {
  "0": {"StartWait": 2, "Waves": [{"Wait": 1, "EnemyID": 0, "NumberSpawn": 3, "LevelEnemy": 1, "Rate": 1.5, "IsBoss": 0}]},
  "1": {"StartWait": 1.5, "Waves": [
         {"Wait": 0.5, "EnemyID": 1, "NumberSpawn": 4, "LevelEnemy": 2, "Rate": 1, "IsBoss": 0},
         {"Wait": 3, "EnemyID": 2, "NumberSpawn": 1, "LevelEnemy": 5, "Rate": 0, "IsBoss": 1}]}
}})";

TEST(LevelFileReaderTest, ReadsLevelsAndWavesMatchingNamesWithoutRegardToCase) {
    LevelFileReport report = LevelFileReader::Parse(kTwoLevels, "LevelData.json");
    ASSERT_TRUE(report.ok()) << report.Summary();
    const auto& levels = report.data->GameLevels;
    ASSERT_EQ(levels.size(), 2u);
    // Key "1" is the second level. The wave's arguments follow the order of the members in the
    // text: wait, enemy kind, number, enemy level, rate, boss flag.
    EXPECT_EQ(levels.at("1"), GameLevel(1.5f, {GameLevelWave(0.5f, 1, 4, 2, 1.f, 0), GameLevelWave(3.f, 2, 1, 5, 0.f, 1)}));

    // Lower case, other members, missing numbers and lines joined without separators.
    const char* lower = "{\"gamelevels\": {\"0\": {\"waves\": [{\"wait\": 0.5, \"enemyid\": 1,\n"
                        "\"NUMBERSPAWN\": 4, \"levelenemy\": 2, \"rate\": 1, \"note\": \"x\"}], \"Extra\": 1}}}";
    // StartWait and IsBoss are left out of this text and come out as 0, while the extra members
    // "note" and "Extra" are ignored without a problem.
    LevelFileReport lowerReport = LevelFileReader::Parse(lower, "lower.json");
    ASSERT_TRUE(lowerReport.ok()) << lowerReport.Summary();
    EXPECT_EQ(lowerReport.data->GameLevels.at("0"), GameLevel(0.f, {GameLevelWave(0.5f, 1, 4, 2, 1.f, 0)}));

    // Line breaks are dropped before the text is parsed, so the digits 1 and 2 on separate lines
    // join into 12. In ordinary JSON this text would be an error.
    LevelFileReport joined = LevelFileReader::Parse("{\"GameLevels\": {\"0\": {\"Waves\": [], \"StartWait\": 1\n2}}}", "j");
    ASSERT_TRUE(joined.ok()) << joined.Summary();
    EXPECT_EQ(joined.data->GameLevels.at("0").StartWait, 12.f);
}

// One faulty text with the place its problem must name. An empty optional means the problem must
// leave that part unset, so a level or wave reported where none applies also fails.
struct BadFile {
    const char* name;
    const char* text;
    std::optional<int> level;  // numbered from 1, as the waves
    std::optional<int> wave;
    std::optional<std::string> member;
    // Compared as a prefix, so the rest of the wording may change freely.
    const char* messageStart;
};

TEST(LevelFileReaderTest, NamesTheFileAndThePlaceOfEveryProblem) {
    // Each text holds a single fault, because the loop expects exactly one problem. Places count
    // from 1: with keys "0", "1" and "3" the absent key "2" is level 3, and a fault in the second
    // element of Waves is wave 2. Names are given in their standard spelling, so "waves" beside
    // "Waves" is reported as "Waves".
    const std::vector<BadFile> cases = {
        {"empty text", "", {}, {}, {}, "the file is empty"},
        {"not JSON", "{\"GameLevels\": {", {}, {}, {}, "not valid JSON"},
        {"not an object", "[1]", {}, {}, {}, "expected a JSON object"},
        {"no GameLevels", "{\"Levels\": {}}", {}, {}, "GameLevels", "no \"GameLevels\""},
        {"GameLevels of the wrong kind", "{\"GameLevels\": []}", {}, {}, "GameLevels", "\"GameLevels\" must be"},
        {"a gap in the keys", "{\"GameLevels\": {\"0\": {\"Waves\": []}, \"1\": {\"Waves\": []}, \"3\": {\"Waves\": []}}}",
         3, {}, {}, "missing: no key \"2\""},
        {"a level without Waves", "{\"GameLevels\": {\"0\": {\"StartWait\": 1}}}", 1, {}, "Waves", "missing"},
        {"Waves not a list", "{\"GameLevels\": {\"0\": {\"Waves\": {}}}}", 1, {}, "Waves", "expected an array"},
        {"a wave that is not an object", "{\"GameLevels\": {\"0\": {\"Waves\": [{\"NumberSpawn\": 1}, 3]}}}", 1, 2, {},
         "a wave must be"},
        {"a fraction for a whole number", "{\"GameLevels\": {\"0\": {\"Waves\": [{\"NumberSpawn\": 2.5}]}}}", 1, 1,
         "NumberSpawn", "expected a whole number"},
        {"text for a number", "{\"GameLevels\": {\"0\": {\"Waves\": [{\"Rate\": \"1\"}]}}}", 1, 1, "Rate",
         "expected a number, found string"},
        {"null for a whole number", "{\"GameLevels\": {\"0\": {\"Waves\": [{\"IsBoss\": null}]}}}", 1, 1, "IsBoss",
         "expected a whole number, found null"},
        {"a whole number beyond 32 bits", "{\"GameLevels\": {\"0\": {\"Waves\": [{\"EnemyID\": 4294967296}]}}}", 1, 1,
         "EnemyID", "the number does not fit"},
        {"a level that is not an object", "{\"GameLevels\": {\"0\": 7}}", 1, {}, {}, "a level must be"},
        {"StartWait of the wrong type", "{\"GameLevels\": {\"0\": {\"StartWait\": true, \"Waves\": []}}}", 1, {},
         "StartWait", "expected a number"},
        {"a wave without members", "{\"GameLevels\": {\"0\": {\"Waves\": [{\"NumberSpawn\": 1}, {}]}}}", 1, 2, {},
         "the wave has no members"},
        {"a member given twice", "{\"GameLevels\": {\"0\": {\"Waves\": [{\"Rate\": 1, \"Rate\": 2}]}}}", 1, 1, "Rate",
         "given more than once"},
        {"a member given twice in two cases", "{\"GameLevels\": {\"0\": {\"waves\": [], \"Waves\": []}}}", 1, {},
         "Waves", "given more than once"},
        {"a level given twice", "{\"GameLevels\": {\"0\": {\"Waves\": []}, \"0\": {\"Waves\": []}}}", 1, {}, {},
         "given more than once"},
        {"GameLevels given twice", "{\"GameLevels\": {}, \"GameLevels\": {}}", {}, {}, "GameLevels",
         "given more than once"},
        {"a negative rate", "{\"GameLevels\": {\"0\": {\"Waves\": [{\"NumberSpawn\": 1, \"Rate\": -1}]}}}", 1, 1,
         "Rate", "-1 s is negative"},
        {"too many in one wave", "{\"GameLevels\": {\"0\": {\"Waves\": [{\"NumberSpawn\": 1001}]}}}", 1, 1,
         "NumberSpawn", "1001 is more than the 1000"},
    };
    for (const auto& c : cases) {
        // Adds the case's name to a failure, since all the cases share the same checks.
        SCOPED_TRACE(c.name);
        LevelFileReport report = LevelFileReader::Parse(c.text, "bad.json");
        EXPECT_FALSE(report.ok());
        // Fatal, because front() below must not be called on an empty list.
        ASSERT_EQ(report.problems.size(), 1u) << report.Summary();
        const LevelFileProblem& p = report.problems.front();
        EXPECT_EQ(p.file, "bad.json");
        EXPECT_EQ(p.level, c.level);
        EXPECT_EQ(p.wave, c.wave);
        EXPECT_EQ(p.member, c.member);
        // Searching backwards from position 0 can match only at the start, so a result of 0 means
        // the message begins with the expected words.
        EXPECT_EQ(p.message.rfind(c.messageStart, 0), 0u) << p.message;
        EXPECT_EQ(p.Describe().rfind("bad.json: ", 0), 0u) << p.Describe();
    }
    // The parts run from file to level, wave and member. A part that is empty or unset is left out
    // together with its separator, as the second check shows.
    LevelFileProblem located{"f.json", 3, 1, "Rate", "expected a number, found string"};
    EXPECT_EQ(located.Describe(), "f.json: level 3, wave 1, \"Rate\": expected a number, found string");
    EXPECT_EQ(LevelFileProblem({"", 3, {}, {}, "no waves"}).Describe(), "level 3: no waves");
}

// The reader goes on after a fault: the text for Rate, the array for Wait and the second level
// without Waves make three problems. The summary prints the first in full and counts the other
// two.
TEST(LevelFileReaderTest, ReportsEveryProblemAtOnce) {
    LevelFileReport report = LevelFileReader::Parse(
        R"({"GameLevels": {"0": {"Waves": [{"Rate": "x", "Wait": []}]}, "1": {}}})", "two.json");
    ASSERT_EQ(report.problems.size(), 3u);
    EXPECT_EQ(report.Summary(), report.problems.front().Describe() + " (and 2 more problems)");
}

// Levels made in code reach the catalogue without a file; it keeps the same rules.
TEST(LevelRulesTest, TheCatalogueRefusesLevelsTheSpawnerCannotPlay) {
    engine::LogCapture log;
    const GameLevel good(1.f, {GameLevelWave(0.f, 0, 3, 1, 1.f, 0)});
    GameLevelSO catalogue({good}, true);
    struct Case {
        const char* name;
        GameLevel level;
        const char* problem;
    };
    // JSON has no way to write NaN or infinity, so these values can come only from levels built in
    // code.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<Case> cases = {
        {"NaN wait", GameLevel(0.f, {good.Waves[0], GameLevelWave(nan, 0, 1, 1, 0.f, 0)}),
         "level 2, wave 2, \"Wait\": not a number"},
        {"infinite rate", GameLevel(0.f, {GameLevelWave(0.f, 0, 1, 1, std::numeric_limits<float>::infinity(), 0)}),
         "level 2, wave 1, \"Rate\": infinite"},
        {"NaN start", GameLevel(nan, {}), "level 2, \"StartWait\": not a number"},
        {"negative count", GameLevel(0.f, {GameLevelWave(0.f, 0, -1, 1, 0.f, 0)}),
         "level 2, wave 1, \"NumberSpawn\": -1 is negative; a wave sends 0 enemies or more"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, a line logged by an earlier case could satisfy the check for the current
        // one.
        log.Clear();
        LevelData data;
        // The faulty level follows a good one, so its problems say level 2. The set is refused as
        // a whole, and the valid first level does not get in either: the catalogue still holds
        // just the level it was made with.
        data.GameLevels = {{"0", good}, {"1", c.level}};
        EXPECT_FALSE(catalogue.AddLevels(data, 2));
        EXPECT_TRUE(log.Contains(std::string("Levels: ") + c.problem)) << c.problem;
        EXPECT_EQ(catalogue.GameLevels(), std::vector<GameLevel>{good});
    }
}

TEST(LevelRulesTest, ALevelSendingMoreEnemiesThanAnIntHoldsIsRefused) {
    // Every wave within the bound, the sum just past what the spawner's count can hold.
    const size_t waves = static_cast<size_t>(std::numeric_limits<int>::max()) / kMaxNumberSpawn + 1;
    GameLevel level(0.f, std::vector<GameLevelWave>(waves, GameLevelWave(0.f, 0, kMaxNumberSpawn, 1, 0.f, 0)));
    std::vector<LevelFileProblem> problems;
    // The number 7 only labels the problem; the level stands alone here.
    CheckLevelRules(level, 7, "many.json", problems);
    ASSERT_EQ(problems.size(), 1u);
    // The problem belongs to the level as a whole, so it names the member but no wave. The product
    // is taken as size_t, because it would overflow an int.
    EXPECT_EQ(problems[0].Describe(),
              fmt::format("many.json: level 7, \"NumberSpawn\": the waves send {} enemies in all, more than the "
                          "spawner can count (2147483647)",
                          waves * kMaxNumberSpawn));
    // One wave fewer sends 2147483000 enemies, which fits again, so the limit is tested from both
    // sides.
    level.Waves.pop_back();
    // The list still holds the problem from the first check, which would make the next expectation
    // fail.
    problems.clear();
    CheckLevelRules(level, 7, "many.json", problems);
    EXPECT_TRUE(problems.empty());
}

// Puts a save manager and a converter on one object, with a fresh catalogue and a temporary data
// folder for each test. Tests write a file into the folder, load it through the converter, and
// then look at the catalogue, the log and the recorded version.
class ConverterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The data folder is set before the save manager is added, so the save record belongs to
        // this test's temporary folder.
        GameServices::SetPersistentDataPath(dir.path());
        catalogue = std::make_shared<GameLevelSO>();
        engine::GameObject* o = engine::GameObject::Create("Levels");
        saveManager = o->AddComponent<SaveManager>();
        converter = o->AddComponent<ConverterJSONLevels>();
        converter->SetGameLevelSO(catalogue);
    }
    void TearDown() override { GameServices::Reset(); }

    // Sends a request, checks that it is still open, runs one frame and returns the answer, which
    // is empty when there is no such level. The checks are non-fatal because a function with a
    // return value cannot use ASSERT. Level 0 must not be asked for here, as it is answered at
    // once and would fail the first check.
    std::optional<GameLevel> Ask(int level) {
        auto request = catalogue->GetInfoGameLevel(level);
        EXPECT_FALSE(request->isDone());  // always answered later, on the main thread
        engine.Step(1);
        EXPECT_TRUE(request->isDone());
        return request->result();
    }

    // Declared first and so destroyed last, after the engine and the catalogue that are used with
    // files in it.
    TempDir dir;
    engine::Engine engine;
    engine::LogCapture log;
    std::shared_ptr<GameLevelSO> catalogue;
    // Plain pointers to components on the object made in SetUp; the fixture does not delete them.
    SaveManager* saveManager = nullptr;
    ConverterJSONLevels* converter = nullptr;
};

TEST_F(ConverterTest, LoadsTwoLevelsAndAnswersByLevelNumber) {
    auto file = dir.Write("LevelData.json", kTwoLevels);
    // Loading works on the spot: the catalogue is ready right after the call, without a frame in
    // between. Only the answers to requests need one.
    ASSERT_TRUE(converter->LoadLevels(file.string(), 0).ok());
    EXPECT_TRUE(catalogue->IsReady());
    EXPECT_EQ(catalogue->GameLevels().size(), 2u);
    EXPECT_TRUE(log.Contains("ConverterJSONLevels 2"));
    EXPECT_EQ(converter->DataFile, file.string());
    EXPECT_EQ(saveManager->MyData.currentVersionBalanceGameLevels, 0);

    std::optional<GameLevel> second = Ask(2);
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(second->StartWait, 1.5f);
    // Two levels are loaded, so 3 is just past the end. It and -1 are answered with nothing, but
    // still a frame later, as valid numbers are.
    EXPECT_FALSE(Ask(3).has_value());
    EXPECT_FALSE(Ask(-1).has_value());
    ASSERT_TRUE(Ask(1).has_value());
    // Level 0 is the exception: its request is already done, and empty, when the call returns.
    auto zero = catalogue->GetInfoGameLevel(0);
    EXPECT_TRUE(zero->isDone());
    EXPECT_FALSE(zero->result().has_value());
}

// The first file has two levels and the second has one, so a merge would leave two. The version
// follows each successful load, from 3 to 4.
TEST_F(ConverterTest, ASecondFileReplacesAllLevelsAndRecordsItsVersion) {
    ASSERT_TRUE(converter->LoadLevels(dir.Write("a.json", kTwoLevels).string(), 3).ok());
    EXPECT_EQ(saveManager->MyData.currentVersionBalanceGameLevels, 3);
    auto b = dir.Write("b.json", "{\"GameLevels\": {\"0\": {\"StartWait\": 9, \"Waves\": []}}}");
    ASSERT_TRUE(converter->LoadLevels(b.string(), 4).ok());
    ASSERT_EQ(catalogue->GameLevels().size(), 1u);
    EXPECT_EQ(catalogue->GameLevels()[0].StartWait, 9.f);
    EXPECT_EQ(saveManager->MyData.currentVersionBalanceGameLevels, 4);
}

TEST_F(ConverterTest, ABadFileLeavesTheCatalogueAsItWas) {
    // Version 5 is the mark to watch: the faulty loads below pass 9, so a version written before
    // the file was checked would show up.
    ASSERT_TRUE(converter->LoadLevels(dir.Write("good.json", kTwoLevels).string(), 5).ok());
    const std::vector<GameLevel> before = catalogue->GameLevels();
    struct Case {
        const char* name;
        std::string path;
        const char* problem;
    };
    // The files are written while this list is built, and each path is kept because the error must
    // name it. The faults cover the stages of loading: finding the file, parsing it, its
    // structure, and the rules for values. With keys "0" and "2", the problem names the absent key
    // "1".
    const std::vector<Case> cases = {
        {"no file", (dir / "missing.json").string(), "no such file"},
        {"empty", dir.Write("empty.json", "").string(), "the file is empty"},
        {"not JSON", dir.Write("broken.json", "{\"GameLevels\": ").string(), "not valid JSON"},
        {"no GameLevels", dir.Write("other.json", "{}").string(), "no \"GameLevels\""},
        {"a gap", dir.Write("gap.json", "{\"GameLevels\": {\"0\": {\"Waves\": []}, \"2\": {\"Waves\": []}}}").string(),
         "missing: no key \"1\""},
        {"no Waves", dir.Write("nowaves.json", "{\"GameLevels\": {\"0\": {}}}").string(), "missing"},
        {"a negative wait", dir.Write("wait.json", "{\"GameLevels\": {\"0\": {\"Waves\": [{\"Wait\": -1}]}}}").string(),
         "level 1, wave 1, \"Wait\": -1 s is negative"},
        {"a member given twice",
         dir.Write("twice.json", "{\"GameLevels\": {\"0\": {\"Waves\": [{\"NumberSpawn\": 1, \"NumberSpawn\": 2}]}}}")
             .string(),
         "level 1, wave 1, \"NumberSpawn\": given more than once"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        platform::Status s = converter->LoadLevels(c.path, 9);
        EXPECT_FALSE(s.ok());
        // The error must name both the file and the fault, as the caller gets nothing else to tell
        // which load went wrong.
        EXPECT_NE(s.error().find(c.path), std::string::npos) << s.error();
        EXPECT_NE(s.error().find(c.problem), std::string::npos) << s.error();
        EXPECT_EQ(catalogue->GameLevels(), before);
        // A failed load must not make the catalogue unready, since it still holds the earlier
        // levels.
        EXPECT_TRUE(catalogue->IsReady());
        EXPECT_EQ(saveManager->MyData.currentVersionBalanceGameLevels, 5);
        EXPECT_TRUE(log.Contains("Levels: " + c.path + " was not loaded; the catalogue keeps its levels"));
    }
    // An empty path is refused with a log line of its own, different from that for a file that
    // does not exist.
    EXPECT_FALSE(converter->LoadLevels("", 1).ok());
    EXPECT_TRUE(log.Contains("Level data file is not assigned!"));
}

TEST_F(ConverterTest, AnEmptyFileLogsTheNotCompleteLine) {
    // A file holding just a line break counts as empty. The result is not checked here; the log
    // line is what matters.
    converter->LoadLevels(dir.Write("empty.json", "\n").string(), 0).ok();
    EXPECT_TRUE(log.Contains("Load NOT COMPLETE / JSON file IsNullOrEmpty"));
}

TEST_F(ConverterTest, AnAnswerAfterTheCatalogueIsGoneIsNone) {
    auto request = catalogue->GetInfoGameLevel(1);
    // The fixture and the converter both hold the catalogue, so both must let go before it is
    // destroyed with the request still open. The request is held separately, and the next frame
    // must complete it with no level instead of reaching into the destroyed catalogue.
    catalogue.reset();
    converter->SetGameLevelSO(nullptr);
    bool called = false;
    engine.Step(1);
    EXPECT_TRUE(request->isDone());
    EXPECT_FALSE(request->result().has_value());
    // The counterpart, with a catalogue that stays alive: here the callback form must deliver
    // level 1 after one frame.
    auto other = std::make_shared<GameLevelSO>(std::vector<GameLevel>{GameLevel(1.f, {})}, true);
    // The callback writes to a local variable by reference, so the frame that delivers the answer
    // has to run before the test ends.
    other->GetInfoGameLevel(1, [&](const std::optional<GameLevel>& level) { called = level.has_value(); });
    engine.Step(1);
    EXPECT_TRUE(called);
}

}  // namespace
