/*
 * Turns the twelve archer balance parameters into a list of per-level records and answers lookups
 * by level from that list and from the per-tier lists. The parameter table binds each key to its
 * class-wide copy and save-record field, so the inherited load and remote steps can walk it
 * without knowing the archers. The formulas read only the class-wide copies, so these must be
 * filled before the levels are calculated. A property change therefore takes the remote values
 * first and rebuilds the list last.
 */
#include "game/balance/AchersUpgradeLevelSO.h"

#include <algorithm>

#include "engine/Log.h"

namespace game {

BalanceParameterList AchersUpgradeLevelSO::Parameters() {
    using S = AchersUpgradeLevelSO;
    // The array has static storage, so the returned span stays valid after the call.
    // BalanceParameter has no default constructor, so a missing row fails to compile just as an
    // extra one does.
    static const std::array<BalanceParameter, ParameterCount> parameters = {{
        {"archer_base_price", &S::archer_base_price, &SaveData::archer_base_price},
        {"archer_step_upgrade", &S::archer_step_upgrade, &SaveData::archer_step_upgrade},
        {"archer_multpl_upgrade", &S::archer_multpl_upgrade, &SaveData::archer_multpl_upgrade},
        {"archer_base_damage", &S::archer_base_damage, &SaveData::archer_base_damage},
        {"archer_base_attack_speed", &S::archer_base_attack_speed, &SaveData::archer_base_attack_speed},
        {"archer_base_crit_chance", &S::archer_base_crit_chance, &SaveData::archer_base_crit_chance},
        {"archer_step_damage", &S::archer_step_damage, &SaveData::archer_step_damage},
        {"archer_step_attack_speed", &S::archer_step_attack_speed, &SaveData::archer_step_attack_speed},
        {"archer_step_crit_chance", &S::archer_step_crit_chance, &SaveData::archer_step_crit_chance},
        {"archer_multpl_damage", &S::archer_multpl_damage, &SaveData::archer_multpl_damage},
        {"archer_multpl_attack_speed", &S::archer_multpl_attack_speed, &SaveData::archer_multpl_attack_speed},
        {"archer_multpl_crit_chance", &S::archer_multpl_crit_chance, &SaveData::archer_multpl_crit_chance},
    }};
    return parameters;
}

void AchersUpgradeLevelSO::CheckArchersLevel() { CheckOncePerRun(&SaveData::archerBalanceChecked); }

std::optional<AchersUpgradeLevel> AchersUpgradeLevelSO::GetInfoCurrentLevelArcher(int level) const {
    return RecordOfLevel(achersUpgradeLevel, level);
}

engine::PrefabRef AchersUpgradeLevelSO::GetUnitTemplate(int level) const {
    return TierEntry(achersUpgradeLevelPrebaf, level);
}
UnitGearSet AchersUpgradeLevelSO::GetSkinSetting(int level) const { return TierEntry(achersSkinLevel, level); }
std::string AchersUpgradeLevelSO::GetSpriteIconSetting(int level) const { return TierEntry(achersIconLevel, level); }
std::string AchersUpgradeLevelSO::GetUnitTemplateName(int level) const {
    return TierEntry(achersUpgradeLevelPrebafNames, level);
}

void AchersUpgradeLevelSO::LoadParamSaveData() { LoadParameters(Parameters(), archerProperties, ""); }

void AchersUpgradeLevelSO::SetNewBalanceParam() {
    TakeRemoteParameters(Parameters(), archerProperties);
    SaveRecord();
}

// The order matters: calculating first would build the records from the old class-wide values.
void AchersUpgradeLevelSO::OnPropertyChange() {
    engine::Debug::Log("OnPropertyChange");
    SetNewBalanceParam();
    CalculateLevels();
}

void AchersUpgradeLevelSO::CalculateLevels() {
    achersUpgradeLevel.clear();
    // A negative maxLevel is held at 0, because cast to size_t it would become a huge count and
    // reserve would throw.
    achersUpgradeLevel.reserve(static_cast<size_t>(std::max(maxLevel, 0)));
    for (int level = 1; level <= maxLevel; ++level) {
        // Levels are appended from 1 upwards without gaps, which keeps level n at index n-1.
        // Template, skin and icon are stored in the record, so a later change to the tier lists
        // shows only after a rebuild.
        achersUpgradeLevel.emplace_back(
            level, GetPriceFormula(level, archer_base_price, archer_step_upgrade, archer_multpl_upgrade),
            GetPriceGems(level), GetDamageFormula(level, archer_base_damage, archer_step_damage, archer_multpl_damage),
            GetAttackSpeedFormula(level, archer_base_attack_speed, archer_step_attack_speed, archer_multpl_attack_speed),
            GetCritChanceFormula(level, archer_base_crit_chance, archer_step_crit_chance, archer_multpl_crit_chance),
            GetUnitTemplate(level), GetSkinSetting(level), GetSpriteIconSetting(level));
    }
    isLevelListReady = true;
}

// Drops only the built records and the ready flag; the class-wide parameters and the tier lists
// keep their values.
void AchersUpgradeLevelSO::ResetSO() {
    achersUpgradeLevel.clear();
    isLevelListReady = false;
}

}  // namespace game
