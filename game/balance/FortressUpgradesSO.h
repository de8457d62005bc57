#pragma once
// The fortress table: six balance parameters turned into one record per fortress level (coin
// price, gem price, hit points). The fortress calls CheckFortressLevel when it starts, reads its
// records by position and calls ResetSO on ResetEvent.
#include <array>
#include <vector>

#include "game/balance/BaseClassUpgradeLevelSO.h"

namespace game {

class FortressUpgradesSO : public BaseClassUpgradeLevelSO {
public:
    static constexpr size_t ParameterCount = 6;

    /// One fortress level, built with all its values at once and never changed afterwards.
    class FortressUpgradeLevel {
    public:
        FortressUpgradeLevel() = default;
        FortressUpgradeLevel(int level, int priceCoin, int priceGem, int hp)
            : _level(level), _priceCoin(priceCoin), _priceGem(priceGem), _hp(hp) {}
        int Level() const { return _level; }
        int PriceCoin() const { return _priceCoin; }
        /// Levels 10, 20, 30 and 40 only.
        int PriceGem() const { return _priceGem; }
        int HP() const { return _hp; }

    private:
        int _level = 0;
        int _priceCoin = 0;
        int _priceGem = 0;
        int _hp = 0;
    };

    /// The built list; element i is level i+1.
    std::vector<FortressUpgradeLevel> _fortressUpgradeLevels;
    std::array<BalanceProperty, ParameterCount> _fortressProperties;

    // The class-wide parameters; the remote keys are these names without the leading "_".
    static inline int _fortress_base_price = 0;
    static inline float _fortress_step_upgrade = 0;
    static inline float _fortress_multpl_upgrade = 0;
    static inline int _fortress_base_hp = 0;
    static inline int _fortress_step_hp = 0;
    static inline float _fortress_multpl_hp = 0;
    static BalanceParameterList Parameters();

    void CheckFortressLevel();
    /// The record at position `levelIndex` (0 is level 1) and true; a position outside the list
    /// is logged and gives false, leaving `upgradeLevelObject` as it was.
    bool GetInfoCurrentLevelFortress(int levelIndex, FortressUpgradeLevel& upgradeLevelObject) const;

    void LoadParamSaveData() override;
    void SetNewBalanceParams();
    /// SetNewBalanceParams, then CalculateLevels.
    void OnPropertyChange() override;
    void CalculateLevels() override;
    void ResetSO() override;

protected:
    std::span<const BalanceProperty> Properties() const override { return _fortressProperties; }
};

using FortressUpgradeLevel = FortressUpgradesSO::FortressUpgradeLevel;

}  // namespace game
