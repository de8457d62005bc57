/*
 * Derives a boss record from an ordinary enemy level as a new object, leaving the level's own
 * record unchanged.
 */
#include "game/balance/EnemyUpgradeLevel.h"

#include "game/balance/BalanceArithmetic.h"

namespace game {

EnemyUpgradeLevel EnemyUpgradeLevel::WithBossMultiplier(int bossMultiplier) const {
    // Multiplies in double, because an int product such as 2000000000 x 2 would overflow before
    // ToInt could limit it.
    auto times = [bossMultiplier](int value) {
        return BalanceArithmetic::ToInt(static_cast<double>(value) * static_cast<double>(bossMultiplier));
    };
    return EnemyUpgradeLevel(_level, times(_dropCoinMin), times(_dropCoinMax), times(_damage), times(_health),
                             _attackSpeed, _moveSpeed, _critChance * static_cast<float>(bossMultiplier),
                             _enemyTemplate);
}

}  // namespace game
