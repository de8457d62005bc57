/*
 * Builds the knight's level list from eighteen class-wide parameters plus the per-tier templates,
 * skins and icons held by the table. Loading or a remote change fills the parameters, then
 * CalculateLevels computes every record afresh, and callers receive copies looked up by level. The
 * parameters are static and so shared by all tables of this class, while the list, its ready flag
 * and the tier entries belong to one table.
 */
#include "game/balance/KnightUpgradeLevelSO.h"

#include <algorithm>

#include "engine/Log.h"
#include "game/balance/FloatExtensions.h"

namespace game {

BalanceParameterList KnightUpgradeLevelSO::Parameters() {
    using S = KnightUpgradeLevelSO;
    // Each row holds the address of a class-wide variable, not its value, so the rows are built
    // once and still lead to the current numbers after a parameter changes.
    static const std::array<BalanceParameter, ParameterCount> parameters = {{
        {"knight_base_price", &S::knight_base_price, &SaveData::knight_base_price},
        {"knight_base_damage", &S::knight_base_damage, &SaveData::knight_base_damage},
        {"knight_base_hp", &S::knight_base_hp, &SaveData::knight_base_hp},
        {"knight_base_speed", &S::knight_base_speed, &SaveData::knight_base_speed},
        {"knight_base_attack_speed", &S::knight_base_attack_speed, &SaveData::knight_base_attack_speed},
        {"knight_base_crit_chance", &S::knight_base_crit_chance, &SaveData::knight_base_crit_chance},
        {"knight_step_upgrade", &S::knight_step_upgrade, &SaveData::knight_step_upgrade},
        {"knight_step_damage", &S::knight_step_damage, &SaveData::knight_step_damage},
        {"knight_step_hp", &S::knight_step_hp, &SaveData::knight_step_hp},
        {"knight_step_speed", &S::knight_step_speed, &SaveData::knight_step_speed},
        {"knight_step_attack_speed", &S::knight_step_attack_speed, &SaveData::knight_step_attack_speed},
        {"knight_step_crit_chance", &S::knight_step_crit_chance, &SaveData::knight_step_crit_chance},
        {"knight_multpl_upgrade", &S::knight_multpl_upgrade, &SaveData::knight_multpl_upgrade},
        {"knight_multpl_damage", &S::knight_multpl_damage, &SaveData::knight_multpl_damage},
        {"knight_multpl_hp", &S::knight_multpl_hp, &SaveData::knight_multpl_hp},
        {"knight_multpl_speed", &S::knight_multpl_speed, &SaveData::knight_multpl_speed},
        {"knight_multpl_attack_speed", &S::knight_multpl_attack_speed, &SaveData::knight_multpl_attack_speed},
        {"knight_multpl_crit_chance", &S::knight_multpl_crit_chance, &SaveData::knight_multpl_crit_chance},
    }};
    return parameters;
}

void KnightUpgradeLevelSO::CheckKnightLevel() { CheckOncePerRun(&SaveData::knightBalanceChecked); }

// Takes a level counted from 1, not a list position. The caller gets a copy, which outlasts
// ResetSO but keeps its old numbers when the list is rebuilt.
std::optional<KnightUpgradeLevel> KnightUpgradeLevelSO::GetInfoCurrentLevelKnight(int level) const {
    return RecordOfLevel(knightUpgradeLevel, level);
}

// Reads the tier list as it is now, whereas a built record keeps the template that was bound when
// CalculateLevels ran; templates bound later reach the records at the next rebuild.
engine::PrefabRef KnightUpgradeLevelSO::GetUnitTemplate(int level) const {
    return TierEntry(knightUpgradeLevelPrebaf, level);
}
UnitGearSet KnightUpgradeLevelSO::GetSkinSetting(int level) const { return TierEntry(knightSkinLevel, level); }
std::string KnightUpgradeLevelSO::GetSpriteIconSetting(int level) const { return TierEntry(knightIconLevel, level); }
std::string KnightUpgradeLevelSO::GetUnitTemplateName(int level) const {
    return TierEntry(knightUpgradeLevelPrebafNames, level);
}

void KnightUpgradeLevelSO::LoadParamSaveData() { LoadParameters(Parameters(), knightProperties, ""); }

void KnightUpgradeLevelSO::SetNewBalanceParam() {
    // Saving comes second so that the record is written with the values just taken.
    TakeRemoteParameters(Parameters(), knightProperties);
    SaveRecord();
}

void KnightUpgradeLevelSO::OnPropertyChange() {
    engine::Debug::Log("OnPropertyChange");
    // Refreshes the parameters before the rebuild; in the opposite order the list would still show
    // the old balance.
    SetNewBalanceParam();
    CalculateLevels();
}

void KnightUpgradeLevelSO::CalculateLevels() {
    knightUpgradeLevel.clear();
    // The lower bound of 0 keeps a negative maxLevel from becoming an enormous reserve size.
    knightUpgradeLevel.reserve(static_cast<size_t>(std::max(maxLevel, 0)));
    for (int level = 1; level <= maxLevel; ++level) {
        // The attack interval is floored after its formula: a result of 0 at level 10 is stored as
        // 0.5, while 0.8 stays 0.8. Damage, health and crit chance are stored as their formulas
        // return them, and move speed is rounded to two decimals. The arguments must follow the
        // constructor's order, since neighbouring ints or floats swapped by mistake would still
        // compile.
        knightUpgradeLevel.emplace_back(
            level,
            GetPriceFormula(level, knight_base_price, static_cast<float>(knight_step_upgrade), knight_multpl_upgrade),
            GetPriceGems(level), GetDamageFormula(level, knight_base_damage, knight_step_damage, knight_multpl_damage),
            GetHealthFormula(level, knight_base_hp, knight_step_hp, knight_multpl_hp),
            std::max(MinAttackInterval, GetAttackSpeedFormula(level, knight_base_attack_speed, knight_step_attack_speed,
                                                               knight_multpl_attack_speed)),
            FloatExtensions::RoundToHundredth(
                GetMoveSpeedFormula(level, knight_base_speed, knight_step_speed, knight_multpl_speed)),
            GetCritChanceFormula(level, knight_base_crit_chance, knight_step_crit_chance, knight_multpl_crit_chance),
            GetUnitTemplate(level), GetSkinSetting(level), GetSpriteIconSetting(level));
    }
    isLevelListReady = true;
}

void KnightUpgradeLevelSO::ResetSO() {
    // Clears the records and the ready flag together, so an empty list is not taken for a built
    // one. Parameters and tier entries stay for the next build.
    knightUpgradeLevel.clear();
    isLevelListReady = false;
}

}  // namespace game
