#pragma once
// The shared base of the balance tables (archer, knight, fortress, enemy category): the level
// list state, the formula family that turns a base, a step and a multiplier into a level's
// value, the gem-price and tier rules, and the balance check against the remote configuration.
//
// Every formula computes in double precision:
//   value = base + (level * step) ^ multiplier          (the multiplier is an exponent)
// the integer members take the ceiling, the float members narrow without rounding, and the
// attack interval subtracts instead, so it shrinks as the level grows.
//
// A table's parameters are class-wide (one set per table kind), loaded from the save record at
// the first check of an app run, compared with the remote values by their text form and, at the
// first difference, all replaced by the remote values and saved. The check runs once per app
// run: the save record's "...BalanceChecked" flag is set at its end and cleared when the app
// loses focus or quits.
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "game/balance/BalanceProperty.h"
#include "game/core/SaveData.h"

namespace game {

class BaseClassUpgradeLevelSO {
public:
    /// Tiers of look (template, skin, icon): levels 1-9, 10-19, 20-29, 30-39, 40 and above.
    static constexpr int TierCount = 5;

    virtual ~BaseClassUpgradeLevelSO() = default;

    /// True once the level list has been built in this app run.
    bool isLevelListReady = false;

    /// Number of levels the table builds (levels 1..MaxLevel); set by the table asset.
    int MaxLevel() const { return maxLevel; }
    void SetMaxLevel(int value) { maxLevel = value; }

    static int GetPriceFormula(int level, int baseValue, float stepValue, float multiplValue);
    /// 1, 2, 3, 4 gems at levels 10, 20, 30, 40; 0 at every other level.
    static int GetPriceGems(int level);
    static int GetDamageFormula(int level, int baseValue, int stepValue, float multiplValue);
    static int GetHealthFormula(int level, int baseValue, int stepValue, float multiplValue);
    static int GetHealthFormulaFloat(int level, int baseValue, float stepValue, float multiplValue);
    static float GetAttackSpeedFormula(int level, float baseValue, float stepValue, float multiplValue);
    static float GetCritChanceFormula(int level, float baseValue, float stepValue, float multiplValue);
    static float GetMoveSpeedFormula(int level, float baseValue, float stepValue, float multiplValue);
    /// The tier (0..4) whose look a level takes.
    static int TierOfLevel(int level);

    /// The remote value of `tagParam` as an int or a float by `type`; none while the remote
    /// configuration is missing or not ready, or when it holds no usable value for the key (the
    /// caller then keeps its saved value).
    static std::optional<BalanceNumber> GetValueRemote(std::string_view tagParam, BalanceValueType type);
    /// Whether the remote-configuration manager exists and is ready.
    static bool IsRemoteReady();

    /// Rebuilds the level list from the class-wide parameters and sets isLevelListReady.
    virtual void CalculateLevels() = 0;
    /// Empties the level list and clears isLevelListReady.
    virtual void ResetSO() = 0;
    /// Loads the saved parameters and builds the list, unless it is built already.
    void BuildFromSavedParameters();

protected:
    /// Copies the parameters (of `category`, for the enemy maps) from the save record into the
    /// class-wide copies and rebuilds the triples, keyed `keyPrefix` + name.
    static void LoadParameters(BalanceParameterList parameters, std::span<BalanceProperty> properties,
                               std::string_view keyPrefix, CategoryEnemy category = CategoryEnemy::Flying);
    /// Walks the triples in order; true at the first remote value whose text form differs from
    /// the current one. A key with no remote value counts as unchanged.
    static bool RemoteDiffers(std::span<const BalanceProperty> properties);
    /// Takes every remote value into its triple, its class-wide copy and its save-record field
    /// (a key with no remote value keeps its value). Does not save.
    static void TakeRemoteParameters(BalanceParameterList parameters, std::span<BalanceProperty> properties,
                                     CategoryEnemy category = CategoryEnemy::Flying);
    /// Writes the save record (when a save manager exists).
    static void SaveRecord();

    /// The check of one table: clear isLevelListReady, LoadParamSaveData, compare with the
    /// remote values when ready (OnPropertyChange at the first difference), then build the list
    /// if that did not.
    void RunBalanceCheck();
    /// RunBalanceCheck unless the save record's `checkedFlag` is set; then sets it and saves.
    /// With the flag set the list is still built from the saved parameters when this process
    /// has none yet (the flag survives in the save file when the app is killed before it can
    /// clear it, and a progress reset's ResetSO empties the list).
    void CheckOncePerRun(bool SaveData::*checkedFlag);

    virtual void LoadParamSaveData() = 0;
    virtual void OnPropertyChange() = 0;
    virtual std::span<const BalanceProperty> Properties() const = 0;

    /// The entry of a level's tier in a per-tier list; a default value when the list is short.
    template <class T>
    static T TierEntry(const std::vector<T>& list, int level) {
        auto tier = static_cast<size_t>(TierOfLevel(level));
        return tier < list.size() ? list[tier] : T{};
    }

    /// The record of `level` (element level-1); none for 0 and for levels the list lacks.
    template <class Record>
    static std::optional<Record> RecordOfLevel(const std::vector<Record>& list, int level) {
        if (level < 1 || static_cast<size_t>(level) > list.size()) return std::nullopt;
        return list[static_cast<size_t>(level - 1)];
    }

    int maxLevel = 0;
};

}  // namespace game
