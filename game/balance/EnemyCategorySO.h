#pragma once
// The table of one enemy category: eighteen parameters (shared by all categories, reloaded for
// each one before its list is built) turned into one record per enemy level: coin-drop range,
// damage, health, attack interval, move speed and crit chance. The remote keys are
// "_" + category name + suffix ("_Humanoid_enemy_base_damage"); the save record keeps the
// values in per-category maps named by the suffix without its leading "_".
// EnemyCategoryTables runs the check of all categories at once.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/balance/BaseClassUpgradeLevelSO.h"
#include "game/balance/EnemyUpgradeLevel.h"
#include "game/core/CategoryEnemy.h"

namespace game {

/// "Flying", "Humanoid", "Golem", "Animal" or "Other".
std::string_view CategoryEnemyName(CategoryEnemy category);
/// The category of a name as CategoryEnemyName writes it.
std::optional<CategoryEnemy> CategoryEnemyFromName(std::string_view name);

class EnemyCategorySO : public BaseClassUpgradeLevelSO {
public:
    static constexpr size_t ParameterCount = 18;
    static constexpr std::string_view CoinDropMinDifferenceKey = "CoinDropMinDifferenceEnemy";
    static constexpr std::string_view CoinDropMaxDifferenceKey = "CoinDropMaxDifferenceEnemy";

    explicit EnemyCategorySO(CategoryEnemy category = CategoryEnemy::Flying) : categoryEnemy(category) {}

    CategoryEnemy categoryEnemy;
    /// Fraction taken off the coin value for the lowest drop; set by the asset, replaced by the
    /// remote value when the remote configuration is ready.
    float CoinDropMinDifference = 0;
    /// Fraction added to the coin value for the highest drop; the same.
    float CoinDropMaxDifference = 0;
    /// Element i is level i+1.
    std::vector<EnemyUpgradeLevel> enemyUpgradeLevel;
    std::array<BalanceProperty, ParameterCount> enemyProperties;

    /// The name of the category being processed.
    static inline std::string stringCategoryEnemy;
    // The class-wide parameters, named by the key suffixes.
    static inline int enemy_base_damage = 0;
    static inline int enemy_base_hp = 0;
    static inline float enemy_base_speed = 0;
    static inline float enemy_base_attack_speed = 0;
    static inline float enemy_base_crit_chance = 0;
    static inline int enemy_coin_drop = 0;
    static inline int enemy_step_damage = 0;
    static inline float enemy_step_hp = 0;
    static inline float enemy_step_speed = 0;
    static inline float enemy_step_attack_speed = 0;
    static inline float enemy_step_crit_chance = 0;
    static inline int enemy_step_coin_drop = 0;
    static inline float enemy_multpl_damage = 0;
    static inline float enemy_multpl_hp = 0;
    static inline float enemy_multpl_speed = 0;
    static inline float enemy_multpl_attack_speed = 0;
    static inline float enemy_multpl_crit_chance = 0;
    static inline float enemy_multpl_coin_drop = 0;
    static BalanceParameterList Parameters();
    /// The remote key of a parameter of a category: "_" + category name + "_" + name.
    static std::string RemoteKey(CategoryEnemy category, std::string_view parameterName);

    /// The check of this category (the caller, EnemyCategoryTables, guards it once per run).
    void CheckEnemyLevel();
    void InitIdEnemy();
    /// The record of `level`; none for 0 and for levels the list does not hold.
    std::optional<EnemyUpgradeLevel> GetInfoCurrentLevelEnemy(int level) const;

    /// The coin value both ends of the drop range start from: the ceiling of
    /// base + (level * step) ^ multiplier.
    static int GetCoinDropFormula(int level, int baseValue, int stepValue, float multiplValue);
    static int GetDropCoinMinFormula(int level, int baseValue, int stepValue, float multiplValue, float differenceMin);
    static int GetDropCoinMaxFormula(int level, int baseValue, int stepValue, float multiplValue, float differenceMax);
    /// The coin value of `level` with this category's current parameters.
    int CoinDropValue(int level) const;

    void LoadParamSaveData() override;
    void SetNewBalanceParam();
    /// SetNewBalanceParam, then CalculateLevels.
    void OnPropertyChange() override;
    /// Replaces the two coin-drop differences by the remote values when ready.
    void GetCoinDropDifference();
    void CalculateLevels() override;
    void ResetSO() override;

protected:
    std::span<const BalanceProperty> Properties() const override { return enemyProperties; }
};

}  // namespace game
