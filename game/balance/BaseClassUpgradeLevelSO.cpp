/*
 * Computes level values from a base, a step and a multiplier, and keeps a table's parameters in
 * step between the save record, the class-wide copies and the remote configuration. A check first
 * loads the saved values, then compares them with the remote ones, and lets the derived table take
 * the remote values and rebuild if they differ. The derived table supplies the loading, the change
 * handling and the list building through virtual methods. The class-wide copies must be loaded
 * before a list is built, and isLevelListReady tells the steps whether building is still to be
 * done.
 */
#include "game/balance/BaseClassUpgradeLevelSO.h"

#include <cmath>
#include <limits>

#include "game/balance/BalanceArithmetic.h"
#include "game/core/GlobalValue.h"
#include "game/core/SaveManager.h"
#include "game/services/RemoteConfigManager.h"

namespace game {

namespace {
// The step is scaled by the level before the power is taken: level 4, step 2.5, multiplier 2 gives
// 10 ^ 2 = 100. A multiplier of 0 gives 1 whatever the step, not 0.
double Grown(int level, double stepValue, double multiplValue) {
    return std::pow(static_cast<double>(level) * stepValue, multiplValue);
}
// Only the finished sum is rounded up: base 10, level 3, step 1.5, multiplier 1 gives 14.5, so 15.
int CeilingFormula(int level, double baseValue, double stepValue, double multiplValue) {
    return BalanceArithmetic::ToInt(std::ceil(baseValue + Grown(level, stepValue, multiplValue)));
}
float FloatFormula(int level, double baseValue, double stepValue, double multiplValue) {
    return static_cast<float>(baseValue + Grown(level, stepValue, multiplValue));
}
}  // namespace

int BaseClassUpgradeLevelSO::GetPriceFormula(int level, int baseValue, float stepValue, float multiplValue) {
    return CeilingFormula(level, baseValue, stepValue, multiplValue);
}

int BaseClassUpgradeLevelSO::GetPriceGems(int level) {
    switch (level) {
        case 10: return 1;
        case 20: return 2;
        case 30: return 3;
        case 40: return 4;
        default: return 0;
    }
}

int BaseClassUpgradeLevelSO::GetDamageFormula(int level, int baseValue, int stepValue, float multiplValue) {
    return CeilingFormula(level, baseValue, stepValue, multiplValue);
}

int BaseClassUpgradeLevelSO::GetHealthFormula(int level, int baseValue, int stepValue, float multiplValue) {
    return CeilingFormula(level, baseValue, stepValue, multiplValue);
}

// "Float" refers to the step alone; the result is still a whole number, rounded up. Base 100,
// level 3, step 2.5, multiplier 1 gives 107.5, so 108.
int BaseClassUpgradeLevelSO::GetHealthFormulaFloat(int level, int baseValue, float stepValue, float multiplValue) {
    return CeilingFormula(level, baseValue, stepValue, multiplValue);
}

// Base 2, level 2, step 0.5, multiplier 1 gives 2 - 1 = 1.
float BaseClassUpgradeLevelSO::GetAttackSpeedFormula(int level, float baseValue, float stepValue, float multiplValue) {
    return static_cast<float>(static_cast<double>(baseValue) - Grown(level, stepValue, multiplValue));
}

float BaseClassUpgradeLevelSO::GetCritChanceFormula(int level, float baseValue, float stepValue, float multiplValue) {
    return FloatFormula(level, baseValue, stepValue, multiplValue);
}

float BaseClassUpgradeLevelSO::GetMoveSpeedFormula(int level, float baseValue, float stepValue, float multiplValue) {
    return FloatFormula(level, baseValue, stepValue, multiplValue);
}

int BaseClassUpgradeLevelSO::TierOfLevel(int level) {
    if (level >= 1 && level <= 9) return 0;
    if (level >= 10 && level <= 19) return 1;
    if (level >= 20 && level <= 29) return 2;
    if (level >= 30 && level <= 39) return 3;
    // Takes whatever the ranges above miss: 40 and up, but also 0 and negative levels, so a
    // meaningful level starts at 1.
    return 4;
}

bool BaseClassUpgradeLevelSO::IsRemoteReady() {
    RemoteConfigManager* remote = RemoteConfigManager::Instance.get();
    return remote && remote->IsReady();
}

std::optional<BalanceNumber> BaseClassUpgradeLevelSO::GetValueRemote(std::string_view tagParam, BalanceValueType type) {
    RemoteConfigManager* remote = RemoteConfigManager::Instance.get();
    // Checked here as well as in RunBalanceCheck, because list building can ask for remote values
    // without having tested readiness first.
    if (!remote || !remote->IsReady()) return std::nullopt;
    if (type == BalanceValueType::Int) {
        if (std::optional<int> value = remote->GetRemoteInt(tagParam)) return BalanceNumber(*value);
        return std::nullopt;
    }
    // Narrowed to float so that the value has the same precision as the float parameters it is
    // compared with and stored into.
    if (std::optional<double> value = remote->GetRemoteDouble(tagParam)) return BalanceNumber(static_cast<float>(*value));
    return std::nullopt;
}

void BaseClassUpgradeLevelSO::LoadParameters(BalanceParameterList parameters, std::span<BalanceProperty> properties,
                                             std::string_view keyPrefix, CategoryEnemy category) {
    const SaveData& record = GlobalValue::Record();
    for (size_t i = 0; i < parameters.size() && i < properties.size(); ++i) {
        const BalanceParameter& parameter = parameters[i];
        BalanceNumber value = parameter.Saved(record, category);
        // The class-wide copy is overwritten on every load, so for the enemy tables a category's
        // list has to be built before the next category is loaded.
        parameter.SetClassWide(value);
        properties[i] = BalanceProperty{std::string(keyPrefix) + std::string(parameter.name()), parameter.type(), value};
    }
}

bool BaseClassUpgradeLevelSO::RemoteDiffers(std::span<const BalanceProperty> properties) {
    for (const BalanceProperty& property : properties) {
        std::optional<BalanceNumber> remote = GetValueRemote(property.key, property.type);
        // Two numbers that print alike count as equal. One difference is enough to stop, since the
        // taking step goes through all parameters anyway.
        if (remote && BalanceNumberText(*remote) != BalanceNumberText(property.value)) return true;
    }
    return false;
}

// Looks values up by the keys in the triples, so LoadParameters must have filled them first.
void BaseClassUpgradeLevelSO::TakeRemoteParameters(BalanceParameterList parameters,
                                                   std::span<BalanceProperty> properties, CategoryEnemy category) {
    SaveData& record = GlobalValue::Record();
    for (size_t i = 0; i < parameters.size() && i < properties.size(); ++i) {
        std::optional<BalanceNumber> remote = GetValueRemote(properties[i].key, properties[i].type);
        if (!remote) continue;
        properties[i].value = *remote;
        parameters[i].SetClassWide(*remote);
        parameters[i].SetSaved(record, category, *remote);
    }
}

void BaseClassUpgradeLevelSO::SaveRecord() {
    SaveManager::MarkInstanceDirty();
}

void BaseClassUpgradeLevelSO::RunBalanceCheck() {
    // Cleared first, so that the last line of this method can tell whether OnPropertyChange has
    // already built the list.
    isLevelListReady = false;
    LoadParamSaveData();
    if (IsRemoteReady() && RemoteDiffers(Properties())) OnPropertyChange();
    if (!isLevelListReady) CalculateLevels();
}

void BaseClassUpgradeLevelSO::BuildFromSavedParameters() {
    if (isLevelListReady) return;
    // Loading comes first because the class-wide copies may still be at their initial values, or
    // hold another category's.
    LoadParamSaveData();
    CalculateLevels();
}

// The member pointer lets each kind of table pass its own flag in the save record.
void BaseClassUpgradeLevelSO::CheckOncePerRun(bool SaveData::*checkedFlag) {
    if (GlobalValue::Record().*checkedFlag) {
        BuildFromSavedParameters();
        return;
    }
    RunBalanceCheck();
    // Set only after the check has finished, and before SaveRecord so that the flag is part of
    // what is saved.
    GlobalValue::Record().*checkedFlag = true;
    SaveRecord();
}

}  // namespace game
