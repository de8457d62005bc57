/*
 * Checks the `loot` command through RunTool: the table of chances, a seeded simulation of draws,
 * and the refusal of unusable arguments. The tests that read numbers ask for --json and parse
 * stdout after the status has been checked.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/Cli.h"
#include "support/TempDir.h"
#include "support/ToolRun.h"

namespace {

using testing_support::ToolRun;

ToolRun Loot(const testing_support::TempDir& data, std::vector<std::string> args) {
    return testing_support::RunTool(data, "loot", std::move(args));
}

TEST(LootCommand, DrawsGivesTheRawChancesAndThePanelsTextsAsJson) {
    testing_support::TempDir data;
    ToolRun run = Loot(data, {"--draws", "18-19", "--json"});
    ASSERT_EQ(run.status, 0);
    const nlohmann::json rows = nlohmann::json::parse(run.out);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]["draws"], 18);
    EXPECT_EQ(rows[0]["gemChance"], 20.0);
    EXPECT_EQ(rows[0]["heroChance"], 0.5);
    // The row tells of the draw that follows the given count: after 19 draws comes the 20th, which
    // is certain to give gems.
    EXPECT_EQ(rows[1]["gemChance"], 100.0);
    EXPECT_EQ(rows[1]["heroChance"], 0.58823526);
    // A hero chance of 0.5 split over three heroes is about 0.167 each, shown as 0.2%. The rounded
    // texts therefore add up to 100.1.
    EXPECT_EQ(rows[0]["odds"], (nlohmann::json{"0.2%", "0.2%", "0.2%", "20.0%", "79.5%"}));
}

TEST(LootCommand, ASimulationKeepsTheCycleAndRaisesTheHeroesDrawCounts) {
    testing_support::TempDir data;
    ToolRun run = Loot(data, {"--simulate", "60", "--seed", "1", "--json"});
    ASSERT_EQ(run.status, 0) << run.out;
    const nlohmann::json report = nlohmann::json::parse(run.out);
    EXPECT_EQ(report["every20thGems"], "3/3");
    // Draws 20, 40 and 60 are the three gem draws. Draw 60 is a multiple of 30 too but counts as
    // gems, which leaves draw 30 as the one certain hero.
    EXPECT_EQ(report["every30thHero"], "1/1");
    EXPECT_EQ(report["forbidden"], 0);
    int heroDraws = 0;
    for (const char* hero : {"Spearman", "Swordsman", "Wizard"}) heroDraws += report["heroes"][hero]["draws"].get<int>();
    EXPECT_GE(heroDraws, 1);
}

TEST(LootCommand, WithoutDrawsOrSimulateItIsAUsageError) {
    testing_support::TempDir data;
    EXPECT_EQ(Loot(data, {}).status, app::kUsageError);
    EXPECT_EQ(Loot(data, {"--draws", "5-2"}).status, app::kUsageError);
}

}  // namespace
