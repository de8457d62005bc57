#pragma once
// The balance tables of the process: one archer table, one knight table, one fortress table and
// the five enemy category tables. They are made with the built-in table settings (50 archer,
// knight and fortress levels, 100 levels and a coin-drop spread of 0.2 / 0.3 for each enemy category) and take the
// designers' settings from the table assets when Load is called at start.
#include <filesystem>
#include <string>
#include <vector>

#include "game/balance/AchersUpgradeLevelSO.h"
#include "game/balance/EnemyCategoryTables.h"
#include "game/balance/FortressUpgradesSO.h"
#include "game/balance/KnightUpgradeLevelSO.h"

namespace game {

class BalanceTables {
public:
    static AchersUpgradeLevelSO& Archers();
    static KnightUpgradeLevelSO& Knights();
    static FortressUpgradesSO& Fortress();
    static EnemyCategoryTables& Enemies();

    /// Reads the table assets from `assetsDir`/tables. A bad file is logged as an error naming
    /// it and the problem, and its table keeps what it had. Returns the problems.
    static std::vector<std::string> Load(const std::filesystem::path& assetsDir);
    /// Puts every table back to the built-in settings with empty level lists (tests start here).
    static void ResetToDefaults();

    static AchersUpgradeLevelSO DefaultArcherTable();
    static KnightUpgradeLevelSO DefaultKnightTable();
    static FortressUpgradesSO DefaultFortressTable();
    static EnemyCategoryTables DefaultEnemyTables();
};

}  // namespace game
