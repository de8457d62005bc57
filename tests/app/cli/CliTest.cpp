/*
 * Runs the fortline program with whole command lines and checks what someone at a shell relies on:
 * the exit status, the split between stdout and stderr, and the help texts. Each test passes
 * arguments to Fortline and judges the status, out and err that come back, mostly on a data folder
 * of the test's own. The last test parses the JSON that the tools print and passes it, with the
 * matching help text, to ExpectKeysExplained.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/Fortline.h"
#include "support/TempDir.h"

namespace {

using testing_support::Fortline;

class CliTest : public ::testing::Test {
protected:
    // The final 1 makes setenv replace a value that is already set, so assets named in the
    // caller's shell cannot leak into the tests.
    void SetUp() override { setenv("FORTLINE_ASSETS_DIR", FORTLINE_SOURCE_DIR "/assets", 1); }
    testing_support::TempDir data;
};

TEST_F(CliTest, AUsageErrorExitsTwoNamingTheCommandWithAHint) {
    struct Case {
        std::vector<std::string> args;
        std::string command;  // how the message starts and which help the hint names
    };
    const Case cases[] = {
        {{"--bogus"}, "fortline"},
        {{"sim", "--level", "1", "--campaign", "1-2"}, "fortline sim"},
        {{"sim"}, "fortline sim"},
        {{"sim", "--level", "x"}, "fortline sim"},
        {{"tables", "fortress", "--category", "Golem"}, "fortline tables"},
        {{"tables", "enemy", "--levels", "5-2"}, "fortline tables"},
        {{"shot", "--scene", "NoSuchScene", "--out", "x.png"}, "fortline shot"},
        {{"shot", "--scene", "Menu", "--size", "5x5", "--out", "x.png"}, "fortline shot"},
        {{"play", "--size", "wide"}, "fortline play"},
        {{"levels"}, "fortline levels"},
    };
    for (const Case& c : cases) {
        // --data-dir belongs to the program and not to a command, so it goes in front: the case
        // {"sim"} runs as --data-dir DIR sim.
        std::vector<std::string> args = {"--data-dir", data.str()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        SCOPED_TRACE(testing::PrintToString(c.args));
        testing_support::FortlineRun run = Fortline(args);
        EXPECT_EQ(run.status, 2);
        // Searching backwards from position 0 can match only at position 0, which makes this a
        // starts-with test. The ": " matters too: without it a message of "fortline sim" would
        // pass for "fortline".
        EXPECT_EQ(run.err.rfind(c.command + ": ", 0), 0u) << run.err;
        EXPECT_NE(run.err.find("Run '" + c.command + " --help'"), std::string::npos) << run.err;
    }
}

TEST_F(CliTest, TheUsageNamesTheProgramNotTheFolderItWasStartedFrom) {
    for (const char* command : {"sim", "tables", "shot", "levels", "play", "loot"}) {
        testing_support::FortlineRun run = Fortline({command, "--help"});
        EXPECT_EQ(run.status, 0);
        EXPECT_NE(run.out.find(std::string("Usage: fortline ") + command), std::string::npos) << run.out;
        EXPECT_EQ(run.out.find("/some/build/folder"), std::string::npos) << run.out;
    }
}

TEST_F(CliTest, ToolsAreQuietOnTheConsoleUnlessAskedWithVerbose) {
    const std::string out = (data / "x.png").string();
    testing_support::FortlineRun quiet = Fortline({"--data-dir", data.str(), "shot", "--scene", "Menu", "--frames", "1", "--out", out});
    ASSERT_EQ(quiet.status, 0) << quiet.err;
    EXPECT_EQ(quiet.err, "");
    testing_support::FortlineRun verbose =
        Fortline({"--data-dir", data.str(), "-v", "shot", "--scene", "Menu", "--frames", "1", "--out", out});
    ASSERT_EQ(verbose.status, 0) << verbose.err;
    // The spaces on both sides match the log level as a word of its own, not as a part of some
    // longer word.
    EXPECT_NE(verbose.err.find(" debug "), std::string::npos) << verbose.err;
}

/// Every key a tool prints under --json is explained in its --help.
void ExpectKeysExplained(const nlohmann::json& object, const std::string& help) {
    for (const auto& [key, value] : object.items()) {
        SCOPED_TRACE(key);
        // A key counts only as a whole word, with a space or bracket before it and a listed
        // delimiter after it. So "level" is not explained by a help text that merely says
        // "levels".
        EXPECT_TRUE(help.find(" " + key + " ") != std::string::npos || help.find(" " + key + ",") != std::string::npos ||
                    help.find(" " + key + ";") != std::string::npos || help.find(" " + key + ")") != std::string::npos ||
                    help.find(" " + key + ".") != std::string::npos || help.find("(" + key + ")") != std::string::npos ||
                    help.find(" " + key + "\n") != std::string::npos)
            << help;
        // Only the first object of an array is entered, so the rows are taken to share their keys.
        // An object that is a direct value has its own key checked but not the keys inside it.
        if (value.is_array() && !value.empty() && value.front().is_object()) ExpectKeysExplained(value.front(), help);
    }
}

TEST_F(CliTest, EveryJsonKeyOfTheToolsIsExplainedInTheirHelp) {
    for (const char* table : {"archer", "enemy", "fortress"}) {
        testing_support::FortlineRun run = Fortline({"--data-dir", data.str(), "tables", table, "--levels", "1", "--json"});
        ASSERT_EQ(run.status, 0) << run.err;
        // at(0) throws on an empty array, so a table without rows fails the test instead of
        // passing with nothing checked.
        ExpectKeysExplained(nlohmann::json::parse(run.out).at(0), Fortline({"tables", "--help"}).out);
    }
    testing_support::FortlineRun sim = Fortline({"--data-dir", data.str(), "sim", "--level", "1", "--bot", "idle", "--json"});
    ASSERT_EQ(sim.status, 0) << sim.err;
    ExpectKeysExplained(nlohmann::json::parse(sim.out), Fortline({"sim", "--help"}).out);
    testing_support::FortlineRun levels =
        Fortline({"levels", "check", FORTLINE_SOURCE_DIR "/assets/Resources/LevelData.json", "--json"});
    ASSERT_EQ(levels.status, 0) << levels.err;
    ExpectKeysExplained(nlohmann::json::parse(levels.out), Fortline({"levels", "check", "--help"}).out);
    // The first element spells out its type because the list's element type cannot be deduced from
    // bare braces. Each pass works on a copy, as the elements of the list are const.
    for (std::vector<std::string> args : {std::vector<std::string>{"--draws", "0"}, {"--simulate", "2"}}) {
        args.insert(args.begin(), {"--data-dir", data.str(), "loot"});
        args.push_back("--json");
        testing_support::FortlineRun loot = Fortline(args);
        ASSERT_EQ(loot.status, 0) << loot.err;
        const nlohmann::json report = nlohmann::json::parse(loot.out);
        // --draws prints an array of rows and --simulate a single object, so the first row stands
        // for the array.
        ExpectKeysExplained(report.is_array() ? report.at(0) : report, Fortline({"loot", "--help"}).out);
    }
}

}  // namespace
