#pragma once
// One level of a knight, built by the knight table with all its values at once and never
// changed afterwards.
#include <string>

#include "engine/Prefab.h"
#include "game/balance/UnitGearSet.h"

namespace game {

class KnightUpgradeLevel {
public:
    KnightUpgradeLevel(int level, int priceCoin, int priceGem, int damage, int health, float attackSpeed,
                       float moveSpeed, float critChance, engine::PrefabRef unitTemplate, UnitGearSet skinSetting,
                       std::string spriteIcon)
        : _level(level),
          _priceCoin(priceCoin),
          _priceGem(priceGem),
          _damage(damage),
          _health(health),
          _attackSpeed(attackSpeed),
          _moveSpeed(moveSpeed),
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
    /// Damage of one blow.
    int damage() const { return _damage; }
    /// Hit points.
    int health() const { return _health; }
    /// Seconds between blows (not clamped: the default step takes it below 0 from level 10).
    float attackSpeed() const { return _attackSpeed; }
    /// Walking speed, rounded to hundredths.
    float moveSpeed() const { return _moveSpeed; }
    /// Crit chance as a fraction; the knight crits with 100 x this value, truncated, percent.
    float critChance() const { return _critChance; }
    /// The knight's template object for this level's tier (empty until content binds it).
    const engine::PrefabRef& unitTemplate() const { return _unitTemplate; }
    /// The skin gear set for this level's tier.
    const UnitGearSet& skinSetting() const { return _skinSetting; }
    /// The id of the icon shown on the spawn point for this level's tier.
    const std::string& spriteIcon() const { return _spriteIcon; }

private:
    int _level;
    int _priceCoin;
    int _priceGem;
    int _damage;
    int _health;
    float _attackSpeed;
    float _moveSpeed;
    float _critChance;
    engine::PrefabRef _unitTemplate;
    UnitGearSet _skinSetting;
    std::string _spriteIcon;
};

}  // namespace game
