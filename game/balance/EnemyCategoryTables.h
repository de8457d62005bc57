#pragma once
// The enemy category tables in list order, and the check of all of them at once together with
// the boss multiplier. The enemy skeleton table holds this list and forwards its
// CheckEnemyBalance and GetBossMultiplierRemote here; the wave spawner calls the check when it
// starts.
#include <vector>

#include "game/balance/EnemyCategorySO.h"
#include "game/core/CategoryEnemy.h"

namespace game {

class EnemyCategoryTables {
public:
    static constexpr std::string_view BossMultiplierKey = "BossMultiplier";

    /// The category tables, checked in this order.
    std::vector<game::EnemyCategorySO> EnemyCategorySO;

    /// The table of a category (the first one in the list), or null when the list has none.
    game::EnemyCategorySO* Find(CategoryEnemy category);
    const game::EnemyCategorySO* Find(CategoryEnemy category) const;

    /// Once per app run (the save record's enemysBalanceChecked): checks every category in list
    /// order, takes the boss multiplier from the remote configuration, sets the flag and saves.
    void CheckEnemyBalance();
    /// When the remote configuration is ready and holds "BossMultiplier", stores it in the save
    /// record's BossMultiplier (not saved here).
    static void GetBossMultiplierRemote();
};

}  // namespace game
