#pragma once
// One level of an archer, built by the archer table with all its values at once and never
// changed afterwards.
#include <string>

#include "engine/Prefab.h"
#include "game/balance/UnitGearSet.h"

namespace game {

class AchersUpgradeLevel {
public:
    AchersUpgradeLevel(int level, int priceCoin, int priceGem, int damage, float attackSpeed, float critChance,
                       engine::PrefabRef unitTemplate, UnitGearSet skinSetting, std::string spriteIcon)
        : _level(level),
          _priceCoin(priceCoin),
          _priceGem(priceGem),
          _damage(damage),
          _attackSpeed(attackSpeed),
          _critChance(critChance),
          _unitTemplate(std::move(unitTemplate)),
          _skinSetting(skinSetting),
          _spriteIcon(std::move(spriteIcon)) {}

    /// The level, from 1.
    int level() const { return _level; }
    /// Coins to reach this level.
    int priceCoin() const { return _priceCoin; }
    /// Gems to reach this level; 0 at all levels but 10, 20, 30 and 40.
    int priceGem() const { return _priceGem; }
    /// Damage of one arrow.
    int damage() const { return _damage; }
    /// Seconds between two shots (smaller is faster).
    float attackSpeed() const { return _attackSpeed; }
    /// Chance of a critical hit in percent.
    float critChance() const { return _critChance; }
    /// The archer's template object for this level's tier (empty until content binds it).
    const engine::PrefabRef& unitTemplate() const { return _unitTemplate; }
    /// The skin gear set for this level's tier.
    const UnitGearSet& skinSetting() const { return _skinSetting; }
    /// The id of the head icon shown on the slot for this level's tier.
    const std::string& spriteIcon() const { return _spriteIcon; }

private:
    int _level;
    int _priceCoin;
    int _priceGem;
    int _damage;
    float _attackSpeed;
    float _critChance;
    engine::PrefabRef _unitTemplate;
    UnitGearSet _skinSetting;
    std::string _spriteIcon;
};

}  // namespace game
