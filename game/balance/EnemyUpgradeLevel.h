#pragma once
// One enemy level of a category, built by the category table with all its values at once and
// never changed afterwards.
#include "engine/Prefab.h"

namespace game {

class EnemyUpgradeLevel {
public:
    EnemyUpgradeLevel(int level, int dropCoinMin, int dropCoinMax, int damage, int health, float attackSpeed,
                      float moveSpeed, float critChance, engine::PrefabRef enemyTemplate = nullptr)
        : _level(level),
          _dropCoinMin(dropCoinMin),
          _dropCoinMax(dropCoinMax),
          _damage(damage),
          _health(health),
          _attackSpeed(attackSpeed),
          _moveSpeed(moveSpeed),
          _critChance(critChance),
          _enemyTemplate(std::move(enemyTemplate)) {}

    int level() const { return _level; }
    int dropCoinMin() const { return _dropCoinMin; }
    int dropCoinMax() const { return _dropCoinMax; }
    /// Damage of one hit.
    int damage() const { return _damage; }
    /// Hit points.
    int health() const { return _health; }
    /// Seconds between attacks.
    float attackSpeed() const { return _attackSpeed; }
    float moveSpeed() const { return _moveSpeed; }
    float critChance() const { return _critChance; }
    /// Left empty by the table.
    const engine::PrefabRef& enemyTemplate() const { return _enemyTemplate; }

    /// The record of a boss wave: damage, health, crit chance and both ends of the coin-drop
    /// range multiplied by `bossMultiplier` (held at the int range's ends).
    EnemyUpgradeLevel WithBossMultiplier(int bossMultiplier) const;

private:
    int _level;
    int _dropCoinMin;
    int _dropCoinMax;
    int _damage;
    int _health;
    float _attackSpeed;
    float _moveSpeed;
    float _critChance;
    engine::PrefabRef _enemyTemplate;
};

}  // namespace game
