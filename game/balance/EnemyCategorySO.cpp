/*
 * Turns the eighteen parameters of one enemy category into a list of level records, with a
 * coin-drop range around each level's coin value. Loading copies the category's saved values into
 * static members shared by all categories and into the table's own triples; CalculateLevels reads
 * the static members, so it must run before another category is loaded. When remote values differ,
 * they are taken and saved before the list is built from them. The two coin-drop differences take
 * a separate path: they are refreshed from the remote configuration at every build and do not go
 * into the save record.
 */
#include "game/balance/EnemyCategorySO.h"

#include <algorithm>
#include <cmath>

#include "game/balance/BalanceArithmetic.h"

namespace game {

namespace {
// Indexed by the enum's numeric value, so the order must follow CategoryEnemy. The names are also
// part of the remote keys, so renaming one changes which remote values are found.
constexpr std::array<std::string_view, 5> CategoryNames = {"Flying", "Humanoid", "Golem", "Animal", "Other"};

// Positions of the coin-drop parameters in the parameter list.
constexpr size_t CoinDropIndex = 5;
// The list is three groups of six, base, step and multiplier, with the coin drop last in each: 5,
// 5 + 6 = 11, 5 + 12 = 17. Reordering Parameters() means changing these too.
constexpr size_t StepCoinDropIndex = 11;
constexpr size_t MultplCoinDropIndex = 17;

template <class T>
T ValueOf(const BalanceProperty& property) {
    // A triple holding the other number type yields 0 instead of an exception, so T has to match
    // the parameter's declared type.
    const T* value = std::get_if<T>(&property.value);
    return value ? *value : T{};
}

// The spread is taken in single precision, the precision of the differences, so that a round
// fraction of a round value stays whole (50 less 20 % is 40, not 39.999...).
int Spread(int coinValue, float factor) {
    return BalanceArithmetic::ToInt(static_cast<double>(static_cast<float>(coinValue) * factor));
}
}  // namespace

std::string_view CategoryEnemyName(CategoryEnemy category) {
    auto index = static_cast<size_t>(category);
    // A value outside the enum's five falls back to "Other" rather than reading past the array.
    return index < CategoryNames.size() ? CategoryNames[index] : std::string_view("Other");
}

// The match is exact, including case: "Golem" is found, "golem" gives none.
std::optional<CategoryEnemy> CategoryEnemyFromName(std::string_view name) {
    for (CategoryEnemy category : AllCategoryEnemy)
        if (CategoryEnemyName(category) == name) return category;
    return std::nullopt;
}

BalanceParameterList EnemyCategorySO::Parameters() {
    using S = EnemyCategorySO;
    // Each row ties a name to its class-wide member and its save-record map. The row number is
    // also the index into enemyProperties, so a new row needs ParameterCount raised and the index
    // constants above checked.
    static const std::array<BalanceParameter, ParameterCount> parameters = {{
        {"enemy_base_damage", &S::enemy_base_damage, &SaveData::enemy_base_damage},
        {"enemy_base_hp", &S::enemy_base_hp, &SaveData::enemy_base_hp},
        {"enemy_base_speed", &S::enemy_base_speed, &SaveData::enemy_base_speed},
        {"enemy_base_attack_speed", &S::enemy_base_attack_speed, &SaveData::enemy_base_attack_speed},
        {"enemy_base_crit_chance", &S::enemy_base_crit_chance, &SaveData::enemy_base_crit_chance},
        {"enemy_coin_drop", &S::enemy_coin_drop, &SaveData::enemy_coin_drop},
        {"enemy_step_damage", &S::enemy_step_damage, &SaveData::enemy_step_damage},
        {"enemy_step_hp", &S::enemy_step_hp, &SaveData::enemy_step_hp},
        {"enemy_step_speed", &S::enemy_step_speed, &SaveData::enemy_step_speed},
        {"enemy_step_attack_speed", &S::enemy_step_attack_speed, &SaveData::enemy_step_attack_speed},
        {"enemy_step_crit_chance", &S::enemy_step_crit_chance, &SaveData::enemy_step_crit_chance},
        {"enemy_step_coin_drop", &S::enemy_step_coin_drop, &SaveData::enemy_step_coin_drop},
        {"enemy_multpl_damage", &S::enemy_multpl_damage, &SaveData::enemy_multpl_damage},
        {"enemy_multpl_hp", &S::enemy_multpl_hp, &SaveData::enemy_multpl_hp},
        {"enemy_multpl_speed", &S::enemy_multpl_speed, &SaveData::enemy_multpl_speed},
        {"enemy_multpl_attack_speed", &S::enemy_multpl_attack_speed, &SaveData::enemy_multpl_attack_speed},
        {"enemy_multpl_crit_chance", &S::enemy_multpl_crit_chance, &SaveData::enemy_multpl_crit_chance},
        {"enemy_multpl_coin_drop", &S::enemy_multpl_coin_drop, &SaveData::enemy_multpl_coin_drop},
    }};
    return parameters;
}

// An empty name gives just the prefix, "_Golem_" for Golem, which LoadParamSaveData puts in front
// of every parameter name.
std::string EnemyCategorySO::RemoteKey(CategoryEnemy category, std::string_view parameterName) {
    std::string key = "_";
    key += CategoryEnemyName(category);
    key += "_";
    key += parameterName;
    return key;
}

void EnemyCategorySO::CheckEnemyLevel() {
    InitIdEnemy();
    RunBalanceCheck();
}

void EnemyCategorySO::InitIdEnemy() { stringCategoryEnemy = std::string(CategoryEnemyName(categoryEnemy)); }

std::optional<EnemyUpgradeLevel> EnemyCategorySO::GetInfoCurrentLevelEnemy(int level) const {
    return RecordOfLevel(enemyUpgradeLevel, level);
}

// Shares the damage formula: base 10, level 5, step 2, multiplier 1 gives 20.
int EnemyCategorySO::GetCoinDropFormula(int level, int baseValue, int stepValue, float multiplValue) {
    return GetDamageFormula(level, baseValue, stepValue, multiplValue);
}

// A coin value of 20 with a difference of 0.25 gives 20 * 0.75 = 15. The coin value is already
// rounded up before the fraction is applied.
int EnemyCategorySO::GetDropCoinMinFormula(int level, int baseValue, int stepValue, float multiplValue,
                                           float differenceMin) {
    return Spread(GetCoinDropFormula(level, baseValue, stepValue, multiplValue), 1.f - differenceMin);
}

// The same coin value of 20 with a difference of 0.25 gives 20 * 1.25 = 25.
int EnemyCategorySO::GetDropCoinMaxFormula(int level, int baseValue, int stepValue, float multiplValue,
                                           float differenceMax) {
    return Spread(GetCoinDropFormula(level, baseValue, stepValue, multiplValue), 1.f + differenceMax);
}

// Reads this table's own triples, not the class-wide members, which hold the values of whichever
// category was loaded last.
int EnemyCategorySO::CoinDropValue(int level) const {
    return GetCoinDropFormula(level, ValueOf<int>(enemyProperties[CoinDropIndex]),
                              ValueOf<int>(enemyProperties[StepCoinDropIndex]),
                              ValueOf<float>(enemyProperties[MultplCoinDropIndex]));
}

void EnemyCategorySO::LoadParamSaveData() {
    LoadParameters(Parameters(), enemyProperties, RemoteKey(categoryEnemy, ""), categoryEnemy);
}

void EnemyCategorySO::SetNewBalanceParam() {
    TakeRemoteParameters(Parameters(), enemyProperties, categoryEnemy);
    // Comes after the new values are in the record, so that they are the ones saved.
    SaveRecord();
}

// CalculateLevels must follow, as it reads the class-wide values just taken. It also sets
// isLevelListReady, which keeps RunBalanceCheck from building the list a second time.
void EnemyCategorySO::OnPropertyChange() {
    SetNewBalanceParam();
    CalculateLevels();
}

// The keys carry no category name, so one remote pair applies to all categories. Each difference
// is replaced on its own; one without a remote value keeps what it had.
void EnemyCategorySO::GetCoinDropDifference() {
    if (auto value = GetValueRemote(CoinDropMinDifferenceKey, BalanceValueType::Float))
        CoinDropMinDifference = std::get<float>(*value);
    if (auto value = GetValueRemote(CoinDropMaxDifferenceKey, BalanceValueType::Float))
        CoinDropMaxDifference = std::get<float>(*value);
}

void EnemyCategorySO::CalculateLevels() {
    // Must run before the loop, which uses both differences for every level.
    GetCoinDropDifference();
    enemyUpgradeLevel.clear();
    // A negative maxLevel would turn into a huge size_t, hence the floor of 0; the loop then adds
    // nothing.
    enemyUpgradeLevel.reserve(static_cast<size_t>(std::max(maxLevel, 0)));
    for (int level = 1; level <= maxLevel; ++level) {
        // Levels are added in order from 1, so level n lands at element n-1, where RecordOfLevel
        // looks for it.
        enemyUpgradeLevel.emplace_back(
            level,
            GetDropCoinMinFormula(level, enemy_coin_drop, enemy_step_coin_drop, enemy_multpl_coin_drop,
                                  CoinDropMinDifference),
            GetDropCoinMaxFormula(level, enemy_coin_drop, enemy_step_coin_drop, enemy_multpl_coin_drop,
                                  CoinDropMaxDifference),
            GetDamageFormula(level, enemy_base_damage, enemy_step_damage, enemy_multpl_damage),
            GetHealthFormulaFloat(level, enemy_base_hp, enemy_step_hp, enemy_multpl_hp),
            GetAttackSpeedFormula(level, enemy_base_attack_speed, enemy_step_attack_speed, enemy_multpl_attack_speed),
            GetMoveSpeedFormula(level, enemy_base_speed, enemy_step_speed, enemy_multpl_speed),
            GetCritChanceFormula(level, enemy_base_crit_chance, enemy_step_crit_chance, enemy_multpl_crit_chance));
    }
    // Set even when maxLevel is 0 and the list is empty, so ready means built, not filled.
    isLevelListReady = true;
}

// Leaves the parameters and the coin-drop differences alone; with the flag cleared,
// BuildFromSavedParameters will load and build again.
void EnemyCategorySO::ResetSO() {
    enemyUpgradeLevel.clear();
    isLevelListReady = false;
}

}  // namespace game
