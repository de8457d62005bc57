/*
 * Runs the tables command through the RunTool helper and checks its text and JSON output against
 * known balance values, with the defaults and with remote overrides. Remote values change
 * game::BalanceTables, whose state is shared across the process, so it must be reset between runs
 * or one run's overrides would show in the next.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/Cli.h"
#include "game/balance/BalanceTables.h"
#include "support/TempDir.h"
#include "support/ToolRun.h"

namespace {

using testing_support::ToolRun;

ToolRun Tables(const testing_support::TempDir& data, std::vector<std::string> args) {
    return testing_support::RunTool(data, "tables", std::move(args));
}

class TablesCommandTest : public ::testing::Test {
protected:
    // Each run is a fresh app run for the tables.
    void TearDown() override { game::BalanceTables::ResetToDefaults(); }
    // Serves both as the tool's data folder and as the place for the remote files; each test gets
    // a new one.
    testing_support::TempDir data;
};

TEST_F(TablesCommandTest, PrintsTheArcherLevelsUnderTheRecordsFieldNames) {
    ToolRun run = Tables(data, {"archer", "--levels", "9-10"});
    ASSERT_EQ(run.status, 0);
    // The header is the text before the first line break. A column is as wide as its longest cell
    // plus two spaces: archer_icon_2 has 13 characters, so spriteIcon is padded to 15.
    EXPECT_EQ(run.out.substr(0, run.out.find('\n')),
              "level  priceCoin  priceGem  damage  attackSpeed  critChance  unitTemplate  spriteIcon     skinSetting");
    // The leading line break ties the match to the start of the row for level 10.
    EXPECT_NE(run.out.find("\n10     99         1         23      0.9          1.0         Archer_2      archer_icon_2  "),
              std::string::npos)
        << run.out;
}

TEST_F(TablesCommandTest, RemoteValuesRunTheRealCheckAndJsonGivesOneArray) {
    data.Write("remote.json", R"({"_Golem_enemy_base_damage": 40, "CoinDropMaxDifferenceEnemy": 0.5})");
    ToolRun run = Tables(data, {"enemy", "--category", "Golem", "--levels", "1-2", "--remote",
                            (data / "remote.json").string(), "--json"});
    ASSERT_EQ(run.status, 0);
    nlohmann::json rows = nlohmann::json::parse(run.out);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]["category"], "Golem");
    EXPECT_EQ(rows[0]["level"], 1);
    EXPECT_EQ(rows[0]["c"], 58);
    // The remote base damage of 40 comes out as 41 at level 1, which shows that the override
    // reached the table.
    EXPECT_EQ(rows[0]["damage"], 41);
    EXPECT_EQ(rows[0]["dropCoinMin"], 46);
    EXPECT_EQ(rows[0]["dropCoinMax"], 87);
    // An exact comparison: a float 0.85 widened to double would print as about 0.85000002 and
    // fail.
    EXPECT_EQ(rows[0]["moveSpeed"], 0.85);
}

TEST_F(TablesCommandTest, TheKnightTableShowsItsEdgeValuesWithDefaultsAndWithRemoteValues) {
    ToolRun run = Tables(data, {"knight", "--levels", "1-10", "--json"});
    ASSERT_EQ(run.status, 0);
    nlohmann::json rows = nlohmann::json::parse(run.out);
    ASSERT_EQ(rows.size(), 10u);
    EXPECT_EQ(rows[0]["moveSpeed"], 1.79);
    EXPECT_EQ(rows[0]["health"], 101);
    EXPECT_EQ(rows[0]["unitTemplate"], "Knight_1");
    // Rows start at level 1, so index 9 is level 10.
    EXPECT_EQ(rows[9]["priceGem"], 1);
    EXPECT_EQ(rows[9]["spriteIcon"], "knight_icon_2");
    // The interval formula reaches 0 at level 10; the table stops at the floor.
    EXPECT_EQ(rows[9]["attackSpeed"], 0.5);

    // A remote price step changes the coin prices; the other edge values stay.
    game::BalanceTables::ResetToDefaults();
    data.Write("remote.json", R"({"knight_step_upgrade": 10})");
    run = Tables(data, {"knight", "--levels", "1-10", "--remote", (data / "remote.json").string()});
    ASSERT_EQ(run.status, 0);
    // The first 78 characters end exactly after critChance; the columns beyond it are not checked
    // here.
    EXPECT_EQ(run.out.substr(0, run.out.find('\n')).substr(0, 78),
              "level  priceCoin  priceGem  damage  health  attackSpeed  moveSpeed  critChance");
    EXPECT_NE(run.out.find("\n1      23         0         21      101     0.9          1.79       0.1"), std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("\n10     169        1         33      110     0.5          2.0"), std::string::npos)
        << run.out;
}

// Mistakes on the command line, such as a level out of range, a reversed range or a category for a
// table without one, give status 2. A remote file that is not a JSON object gives 1.
TEST_F(TablesCommandTest, BadArgumentsAndBadRemoteFilesFailWithAStatus) {
    EXPECT_EQ(Tables(data, {"fortress", "--levels", "45-51"}).status, 2);
    EXPECT_EQ(Tables(data, {"archer", "--levels", "3-1"}).status, 2);
    EXPECT_EQ(Tables(data, {"fortress", "--category", "Golem"}).status, 2);
    data.Write("bad.json", "[1, 2]");
    EXPECT_EQ(Tables(data, {"archer", "--remote", (data / "bad.json").string()}).status, 1);
}

}  // namespace
