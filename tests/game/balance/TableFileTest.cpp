/*
 * Checks how balance tables are read from JSON files. BalanceTables::Load goes through the table
 * files under a folder, replaces the settings of each table whose file is good, and returns and
 * logs the problems of the others. The Parse functions of BalanceTableLoader do the work for one
 * text: they either fill the given table or return a list of problems and leave it as it was. The
 * shipped assets are also compared with the built-in defaults, so the two have to be edited
 * together.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "game/balance/BalanceTableLoader.h"
#include "game/balance/BalanceTables.h"
#include "support/TempDir.h"

using namespace game;

namespace {

class TableFileTest : public ::testing::Test {
protected:
    // The tables are shared by the whole process, so whatever a test loads or sets would otherwise
    // carry over into the next one.
    void TearDown() override { BalanceTables::ResetToDefaults(); }
    engine::LogCapture log;
};

TEST_F(TableFileTest, TheShippedAssetsLoadWithoutProblems) {
    // The built-in maximum is 50 as well, so without this change the check for 50 below would pass
    // even if the file were never read.
    BalanceTables::Archers().SetMaxLevel(3);
    EXPECT_TRUE(BalanceTables::Load(std::filesystem::path(FORTLINE_SOURCE_DIR) / "assets").empty());
    const AchersUpgradeLevelSO& archers = BalanceTables::Archers();
    EXPECT_EQ(archers.MaxLevel(), 50);
    EXPECT_EQ(archers.achersUpgradeLevelPrebafNames.size(), 5u);
    EXPECT_EQ(archers.AchersIconLevel().at(4), "archer_icon_5");
    EXPECT_EQ(archers.achersSkinLevel.at(2).Get(engine::GearPart::Quiver), 3);
    const KnightUpgradeLevelSO& knights = BalanceTables::Knights();
    EXPECT_EQ(knights.MaxLevel(), 50);
    EXPECT_EQ(knights.KnightIconLevel().at(4), "knight_icon_5");
    EXPECT_EQ(knights.knightUpgradeLevelPrebafNames.at(0), "Knight_1");
    EXPECT_EQ(BalanceTables::Fortress().MaxLevel(), 50);
    const EnemyCategoryTables& enemies = BalanceTables::Enemies();
    ASSERT_EQ(enemies.EnemyCategorySO.size(), 5u);
    // Position matters as well as content: the loaded categories must stand in the order of
    // AllCategoryEnemy.
    for (size_t i = 0; i < AllCategoryEnemy.size(); ++i) {
        const EnemyCategorySO& table = enemies.EnemyCategorySO[i];
        EXPECT_EQ(table.categoryEnemy, AllCategoryEnemy[i]);
        EXPECT_EQ(table.MaxLevel(), 100);
        EXPECT_FLOAT_EQ(table.CoinDropMinDifference, 0.2f);
        EXPECT_FLOAT_EQ(table.CoinDropMaxDifference, 0.3f);
    }
    // The built-in settings agree with the shipped assets.
    EXPECT_EQ(archers.achersSkinLevel, BalanceTables::DefaultArcherTable().achersSkinLevel);
    // Changing the gear in the asset files without the defaults, or the reverse, fails here.
    EXPECT_EQ(knights.knightSkinLevel, BalanceTables::DefaultKnightTable().knightSkinLevel);
}

TEST_F(TableFileTest, ABadFileChangesNothingAndEachProblemNamesTheFileAndTheMember) {
    struct Case {
        const char* text;
        const char* problem;
    };
    // Each text is wrong in its own way, and the expected message gives the file, the member and,
    // inside a list, the index counted from 0. The last one has two faults, a number among the
    // icons and an unknown member; the unknown member must be reported first.
    const Case archerCases[] = {
        {"{", "a.json: not valid JSON"},
        {"[]", "a.json: expected an object, found []"},
        {R"({"maxLevel": 0, "achersUpgradeLevelPrebaf": ["a","b","c","d","e"], "achersSkinLevel": [{},{},{},{},{}],
             "achersIconLevel": ["a","b","c","d","e"]})",
         "a.json: \"maxLevel\": expected a whole number from 1 to 1000, found 0"},
        {R"({"maxLevel": 5, "achersUpgradeLevelPrebaf": ["a","b","c","d"], "achersSkinLevel": [{},{},{},{},{}],
             "achersIconLevel": ["a","b","c","d","e"]})",
         "a.json: \"achersUpgradeLevelPrebaf\": expected a list of at least 5 entries, found 4 entries"},
        {R"({"maxLevel": 5, "achersUpgradeLevelPrebaf": ["a","b","c","d","e"], "achersSkinLevel": [{},{},{"bow": 1},{},{}],
             "achersIconLevel": ["a","b","c","d","e"]})",
         "a.json: \"achersSkinLevel\"[2], \"bow\": not a gear part (arm, armour, weapon, shoulder, face, feet, hair, "
         "helmet, shield, quiver)"},
        {R"({"maxLevel": 5, "achersUpgradeLevelPrebaf": ["a","b","c","d","e"], "achersSkinLevel": [{},{},{},{},{}],
             "achersIconLevel": ["a","b","c","d",7], "maxLvl": 3})",
         "a.json: \"maxLvl\": unknown member"},
    };
    for (const Case& c : archerCases) {
        AchersUpgradeLevelSO table = BalanceTables::DefaultArcherTable();
        std::vector<std::string> problems = BalanceTableLoader::ParseArcherTable(c.text, "a.json", table);
        // Stops before front() is called, which is undefined on an empty vector.
        ASSERT_FALSE(problems.empty()) << c.text;
        EXPECT_EQ(problems.front(), c.problem);
        // Most of the texts carry a valid maxLevel of 5. Finding 50 afterwards proves that a table
        // is taken over whole or not at all, even when the good member comes before the bad one.
        EXPECT_EQ(table.MaxLevel(), 50);
        EXPECT_EQ(table.achersIconLevel, BalanceTables::DefaultArcherTable().achersIconLevel);
    }

    // The knight file has the same shape under its own member names.
    KnightUpgradeLevelSO knights = BalanceTables::DefaultKnightTable();
    std::vector<std::string> knightProblems = BalanceTableLoader::ParseKnightTable(
        R"({"maxLevel": 5, "knightUpgradeLevelPrebaf": ["a","b","c","d","e"], "knightSkinLevel": [{},{},{},{},{}],
            "achersIconLevel": ["a","b","c","d","e"]})",
        "k.json", knights);
    // A member name from the archer file yields two problems: it is unknown here, and the knight's
    // own member is missing. Unknown members come first in the list.
    ASSERT_EQ(knightProblems.size(), 2u);
    EXPECT_EQ(knightProblems[0], "k.json: \"achersIconLevel\": unknown member");
    EXPECT_EQ(knightProblems[1], "k.json: \"knightIconLevel\": missing");
    EXPECT_EQ(knights.MaxLevel(), 50);

    // Every category has to appear, and only once. The first text is too short; the second has the
    // right length but repeats Flying, and the message points at the second occurrence, index 1.
    const Case enemyCases[] = {
        {R"({"EnemyCategorySO": [{"categoryEnemy": "Flying", "maxLevel": 10, "CoinDropMinDifference": 0.2,
             "CoinDropMaxDifference": 0.3}]})",
         "e.json: \"EnemyCategorySO\": expected a list of at least 5 entries, found 1 entry"},
        {R"({"EnemyCategorySO": [
             {"categoryEnemy": "Flying", "maxLevel": 10, "CoinDropMinDifference": 0.2, "CoinDropMaxDifference": 0.3},
             {"categoryEnemy": "Flying", "maxLevel": 10, "CoinDropMinDifference": 0.2, "CoinDropMaxDifference": 0.3},
             {"categoryEnemy": "Golem", "maxLevel": 10, "CoinDropMinDifference": 0.2, "CoinDropMaxDifference": 0.3},
             {"categoryEnemy": "Animal", "maxLevel": 10, "CoinDropMinDifference": 0.2, "CoinDropMaxDifference": 0.3},
             {"categoryEnemy": "Other", "maxLevel": 10, "CoinDropMinDifference": 1.5, "CoinDropMaxDifference": 0.3}]})",
         "e.json: \"EnemyCategorySO\"[1], \"categoryEnemy\": Flying is listed twice"},
    };
    for (const Case& c : enemyCases) {
        EnemyCategoryTables tables = BalanceTables::DefaultEnemyTables();
        std::vector<std::string> problems = BalanceTableLoader::ParseEnemyCategories(c.text, "e.json", tables);
        ASSERT_FALSE(problems.empty()) << c.text;
        EXPECT_EQ(problems.front(), c.problem);
        ASSERT_EQ(tables.EnemyCategorySO.size(), 5u);
        // The texts ask for 10 levels, so 100 means that the first category was not overwritten
        // before the fault was found.
        EXPECT_EQ(tables.EnemyCategorySO[0].MaxLevel(), 100);
    }
}

TEST_F(TableFileTest, AMissingOrBadFileIsLoggedAndTheOthersStillLoad) {
    testing_support::TempDir dir;
    // Files are looked up in a tables folder below the given path. The archer and knight files are
    // left out on purpose, and the fortress file needs nothing but maxLevel.
    dir.Write("tables/FortressUpgrades.json", R"({"maxLevel": 7})");
    dir.Write("tables/EnemyCategories.json", R"({"EnemyCategorySO": 3})");
    std::vector<std::string> problems = BalanceTables::Load(dir.path());
    // Two missing files and one malformed one; the good fortress file adds nothing. An ASSERT,
    // since the lines below index the list.
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_NE(problems[0].find("ArcherUpgrades.json"), std::string::npos) << problems[0];
    EXPECT_NE(problems[1].find("KnightUpgrades.json"), std::string::npos) << problems[1];
    EXPECT_NE(problems[2].find("EnemyCategories.json: \"EnemyCategorySO\": expected a list"), std::string::npos)
        << problems[2];
    // The fortress file took effect although other files failed, and those tables keep their
    // defaults.
    EXPECT_EQ(BalanceTables::Fortress().MaxLevel(), 7);
    EXPECT_EQ(BalanceTables::Archers().MaxLevel(), 50);
    EXPECT_EQ(BalanceTables::Enemies().EnemyCategorySO.size(), 5u);
    // The returned problem also reaches the log exactly once, with a note on what happens to the
    // table.
    EXPECT_EQ(log.Count("Balance tables: " + problems[2] + "; the table keeps its settings"), 1u);
}

}  // namespace
