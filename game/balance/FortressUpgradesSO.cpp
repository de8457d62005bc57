/*
 * Turns the six class-wide fortress parameters into one record per level, from 1 to maxLevel. The
 * parameters are filled from saved or remote values, CalculateLevels rebuilds the whole list from
 * them, and readers fetch records by position. The list starts empty and is empty again after
 * ResetSO, so a read before the next build finds no level.
 */
#include "game/balance/FortressUpgradesSO.h"

#include <algorithm>

#include "engine/Log.h"

namespace game {

BalanceParameterList FortressUpgradesSO::Parameters() {
    using S = FortressUpgradesSO;
    static const std::array<BalanceParameter, ParameterCount> parameters = {{
        {"fortress_base_price", &S::_fortress_base_price, &SaveData::_fortress_base_price},
        {"fortress_step_upgrade", &S::_fortress_step_upgrade, &SaveData::_fortress_step_upgrade},
        {"fortress_multpl_upgrade", &S::_fortress_multpl_upgrade, &SaveData::_fortress_multpl_upgrade},
        {"fortress_base_hp", &S::_fortress_base_hp, &SaveData::_fortress_base_hp},
        {"fortress_step_hp", &S::_fortress_step_hp, &SaveData::_fortress_step_hp},
        {"fortress_multpl_hp", &S::_fortress_multpl_hp, &SaveData::_fortress_multpl_hp},
    }};
    return parameters;
}

void FortressUpgradesSO::CheckFortressLevel() { CheckOncePerRun(&SaveData::fortressBalanceChecked); }

bool FortressUpgradesSO::GetInfoCurrentLevelFortress(int levelIndex, FortressUpgradeLevel& upgradeLevelObject) const {
    // Positions run one behind levels: level 10 is at position 9, and position maxLevel is already
    // outside a full list.
    if (levelIndex < 0 || static_cast<size_t>(levelIndex) >= _fortressUpgradeLevels.size()) {
        engine::Debug::LogError("Fortress table: no level at position {} (the table holds {})", levelIndex,
                                _fortressUpgradeLevels.size());
        return false;
    }
    upgradeLevelObject = _fortressUpgradeLevels[static_cast<size_t>(levelIndex)];
    return true;
}

void FortressUpgradesSO::LoadParamSaveData() { LoadParameters(Parameters(), _fortressProperties, ""); }

void FortressUpgradesSO::SetNewBalanceParams() {
    TakeRemoteParameters(Parameters(), _fortressProperties);
    SaveRecord();
}

void FortressUpgradesSO::OnPropertyChange() {
    // The new parameters must be in place first, because CalculateLevels reads the class-wide
    // values.
    SetNewBalanceParams();
    CalculateLevels();
}

void FortressUpgradesSO::CalculateLevels() {
    _fortressUpgradeLevels.clear();
    // A negative maxLevel would turn into a huge size_t and make reserve throw; with 0 the loop is
    // skipped and the list is empty but still marked ready.
    _fortressUpgradeLevels.reserve(static_cast<size_t>(std::max(maxLevel, 0)));
    for (int level = 1; level <= maxLevel; ++level) {
        _fortressUpgradeLevels.emplace_back(
            level, GetPriceFormula(level, _fortress_base_price, _fortress_step_upgrade, _fortress_multpl_upgrade),
            GetPriceGems(level), GetHealthFormula(level, _fortress_base_hp, _fortress_step_hp, _fortress_multpl_hp));
    }
    isLevelListReady = true;
}

void FortressUpgradesSO::ResetSO() {
    // Drops just the built records; the class-wide parameters keep their values.
    _fortressUpgradeLevels.clear();
    isLevelListReady = false;
}

}  // namespace game
