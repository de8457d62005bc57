#pragma once
// Reads the balance table assets (assets/tables/*.json): what a designer sets on each table,
// its number of levels, the per-tier looks and the enemy coin-drop spread. A file is checked
// completely before anything is taken from it: a file that is missing, does not parse or holds a
// bad value changes nothing, and each problem names the file, the member and what is wrong.
//
//   ArcherUpgrades.json    {"maxLevel": 50,
//                           "achersUpgradeLevelPrebaf": ["Archer_1", ... one template name per tier],
//                           "achersSkinLevel": [{"arm": 1, "weapon": 1, ...}, ... one gear set per tier],
//                           "achersIconLevel": ["archer_icon_1", ... one icon id per tier]}
//   KnightUpgrades.json    the same members as the archer file, named knightUpgradeLevelPrebaf,
//                           knightSkinLevel and knightIconLevel
//   FortressUpgrades.json  {"maxLevel": 50}
//   EnemyCategories.json   {"EnemyCategorySO": [{"categoryEnemy": "Flying", "maxLevel": 100,
//                           "CoinDropMinDifference": 0.2, "CoinDropMaxDifference": 0.3}, ...]}
//                           (each of the five categories once, in the order they are checked)
// Gear-set members are the gear part names (arm, armour, weapon, shoulder, face, feet, hair,
// helmet, shield, quiver) with variant numbers; a part left out shows nothing.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "game/balance/AchersUpgradeLevelSO.h"
#include "game/balance/EnemyCategoryTables.h"
#include "game/balance/FortressUpgradesSO.h"
#include "game/balance/KnightUpgradeLevelSO.h"

namespace game {

class BalanceTableLoader {
public:
    static constexpr std::string_view ArcherFile = "ArcherUpgrades.json";
    static constexpr std::string_view KnightFile = "KnightUpgrades.json";
    static constexpr std::string_view FortressFile = "FortressUpgrades.json";
    static constexpr std::string_view EnemyFile = "EnemyCategories.json";
    static constexpr int MaxLevelLimit = 1000;

    /// Each returns the problems found ("file: member: what is wrong"), empty when the table
    /// took the file's values. `file` names the text in the problems.
    static std::vector<std::string> ParseArcherTable(std::string_view text, std::string_view file,
                                                     AchersUpgradeLevelSO& table);
    static std::vector<std::string> ParseKnightTable(std::string_view text, std::string_view file,
                                                     KnightUpgradeLevelSO& table);
    static std::vector<std::string> ParseFortressTable(std::string_view text, std::string_view file,
                                                       FortressUpgradesSO& table);
    static std::vector<std::string> ParseEnemyCategories(std::string_view text, std::string_view file,
                                                         EnemyCategoryTables& tables);

    /// Reads `path` and parses it with one of the above.
    template <class Table>
    static std::vector<std::string> LoadFile(const std::filesystem::path& path, Table& table,
                                             std::vector<std::string> (*parse)(std::string_view, std::string_view,
                                                                               Table&)) {
        std::string text;
        if (auto problem = ReadText(path, text); !problem.empty()) return {problem};
        return parse(text, path.string(), table);
    }

private:
    /// Empty on success, else the problem.
    static std::string ReadText(const std::filesystem::path& path, std::string& text);
};

}  // namespace game
