/*
 * Holds one lazily made set of the four balance tables and hands out references to it, so a change
 * made through one accessor is seen by every later caller. The set starts from the Default
 * functions, which makes it usable before Load has run. Load then passes each live table to the
 * loader together with its asset file, collecting the problems of all four files instead of
 * stopping at the first. ResetToDefaults assigns fresh defaults into the same objects.
 */
#include "game/balance/BalanceTables.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/Log.h"
#include "game/balance/BalanceTableLoader.h"

namespace game {

namespace {
// The member initialisers run the Default functions, so no table is ever seen half filled.
struct Tables {
    AchersUpgradeLevelSO archers = BalanceTables::DefaultArcherTable();
    KnightUpgradeLevelSO knights = BalanceTables::DefaultKnightTable();
    FortressUpgradesSO fortress = BalanceTables::DefaultFortressTable();
    EnemyCategoryTables enemies = BalanceTables::DefaultEnemyTables();
};
// The function-local static is built on the first call, whichever accessor makes it, so the tables
// do not depend on the initialisation order of other globals.
Tables& TheTables() {
    static Tables tables;
    return tables;
}
}  // namespace

AchersUpgradeLevelSO& BalanceTables::Archers() { return TheTables().archers; }
KnightUpgradeLevelSO& BalanceTables::Knights() { return TheTables().knights; }
FortressUpgradesSO& BalanceTables::Fortress() { return TheTables().fortress; }
EnemyCategoryTables& BalanceTables::Enemies() { return TheTables().enemies; }

AchersUpgradeLevelSO BalanceTables::DefaultArcherTable() {
    AchersUpgradeLevelSO table;
    table.SetMaxLevel(50);
    // Entry tier-1 of each of the three lists belongs to the same tier, which is how TierEntry
    // reads them: level 10 gives index 1, the entry made here for tier 2, "Archer_2". The lists
    // must stay equally long and in tier order.
    for (int tier = 1; tier <= BaseClassUpgradeLevelSO::TierCount; ++tier) {
        table.achersUpgradeLevelPrebafNames.push_back(fmt::format("Archer_{}", tier));
        table.achersIconLevel.push_back(fmt::format("archer_icon_{}", tier));
        // The same looks as the shipped asset: more gear shows as the tiers rise.
        UnitGearSet gear;
        for (engine::GearPart part : {engine::GearPart::Arm, engine::GearPart::Armour, engine::GearPart::Weapon,
                                      engine::GearPart::Face, engine::GearPart::Feet, engine::GearPart::Hair,
                                      engine::GearPart::Quiver})
            gear.Set(part, tier);
        // Runs one variant behind the other parts: 0 at tier 1, 4 at tier 5.
        gear.Set(engine::GearPart::Shoulder, tier - 1);
        // Two variants behind, held at 0 because tier 1 would give -1: tiers 1 to 5 get 0, 0, 1,
        // 2, 3.
        gear.Set(engine::GearPart::Helmet, std::max(tier - 2, 0));
        table.achersSkinLevel.push_back(gear);
    }
    return table;
}

KnightUpgradeLevelSO BalanceTables::DefaultKnightTable() {
    KnightUpgradeLevelSO table;
    table.SetMaxLevel(50);
    for (int tier = 1; tier <= BaseClassUpgradeLevelSO::TierCount; ++tier) {
        table.knightUpgradeLevelPrebafNames.push_back(fmt::format("Knight_{}", tier));
        table.knightIconLevel.push_back(fmt::format("knight_icon_{}", tier));
        // The same looks as the shipped asset: a sword and shield from the start, more plate
        // as the tiers rise.
        UnitGearSet gear;
        for (engine::GearPart part : {engine::GearPart::Arm, engine::GearPart::Armour, engine::GearPart::Weapon,
                                      engine::GearPart::Shield, engine::GearPart::Face, engine::GearPart::Feet,
                                      engine::GearPart::Hair, engine::GearPart::Helmet})
            gear.Set(part, tier);
        gear.Set(engine::GearPart::Shoulder, tier - 1);
        table.knightSkinLevel.push_back(gear);
    }
    return table;
}

FortressUpgradesSO BalanceTables::DefaultFortressTable() {
    FortressUpgradesSO table;
    table.SetMaxLevel(50);
    return table;
}

EnemyCategoryTables BalanceTables::DefaultEnemyTables() {
    EnemyCategoryTables tables;
    for (CategoryEnemy category : AllCategoryEnemy) {
        // The reference is used only within its own turn of the loop, before the next emplace_back
        // can move the elements.
        EnemyCategorySO& table = tables.EnemyCategorySO.emplace_back(category);
        table.SetMaxLevel(100);
        table.CoinDropMinDifference = 0.2f;
        table.CoinDropMaxDifference = 0.3f;
    }
    return tables;
}

std::vector<std::string> BalanceTables::Load(const std::filesystem::path& assetsDir) {
    const std::filesystem::path folder = assetsDir / "tables";
    std::vector<std::string> problems;
    auto take = [&problems](std::vector<std::string> found) {
        for (std::string& problem : found) {
            // Log before the move on the next line, which leaves the string without its text.
            engine::Debug::LogError("Balance tables: {}; the table keeps its settings", problem);
            problems.push_back(std::move(problem));
        }
    };
    take(BalanceTableLoader::LoadFile(folder / BalanceTableLoader::ArcherFile, Archers(),
                                      &BalanceTableLoader::ParseArcherTable));
    take(BalanceTableLoader::LoadFile(folder / BalanceTableLoader::KnightFile, Knights(),
                                      &BalanceTableLoader::ParseKnightTable));
    take(BalanceTableLoader::LoadFile(folder / BalanceTableLoader::FortressFile, Fortress(),
                                      &BalanceTableLoader::ParseFortressTable));
    take(BalanceTableLoader::LoadFile(folder / BalanceTableLoader::EnemyFile, Enemies(),
                                      &BalanceTableLoader::ParseEnemyCategories));
    return problems;
}

// References from the accessors stay valid because the objects are assigned, not replaced, but a
// reference to a single category's table inside Enemies() must not be kept across this call. The
// class-wide enemy parameters are static members and are not touched.
void BalanceTables::ResetToDefaults() {
    Archers() = DefaultArcherTable();
    Knights() = DefaultKnightTable();
    Fortress() = DefaultFortressTable();
    Enemies() = DefaultEnemyTables();
}

}  // namespace game
