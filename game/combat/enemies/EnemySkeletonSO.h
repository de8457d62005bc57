#pragma once
// The enemy skeleton table: maps an enemy kind (the level file's EnemyID) to its unit templates
// and its balance category. The entry for EnemyID n is the n-th element of _enemies; the wave
// spawner takes the first template of an entry. The category tables themselves live with the
// balance tables (BalanceTables::Enemies by default); this table forwards the balance check to
// them.
#include <vector>

#include "engine/Prefab.h"
#include "game/balance/EnemyCategorySO.h"
#include "game/balance/EnemyCategoryTables.h"
#include "game/core/CategoryEnemy.h"

namespace game {

struct EnemySkeletonData {
    int EnemyID = 0;
    std::vector<engine::PrefabRef> SkeletonTemplates;
    /// The kind's category: its table is EnemySkeletonSO::CategoryTable of this entry.
    CategoryEnemy EnemyLevelSO = CategoryEnemy::Humanoid;
};

class EnemySkeletonSO {
public:
    /// The enemy category tables (process-wide; the balance tables' by default).
    EnemyCategoryTables* EnemyCategorySO = nullptr;
    std::vector<EnemySkeletonData> _enemies;

    EnemySkeletonSO();

    /// The entry for the kind: the idEnemy-th element, or null outside the list.
    const EnemySkeletonData* TryGetEnemyFromList(int idEnemy) const;
    /// The entry whose EnemyID is `id`: false when there is none or when `level` is below the
    /// number of its templates; otherwise the template at level - 1 (false when there is no
    /// such template).
    bool TryGetTemplate(int id, int level, engine::PrefabRef& out) const;
    /// The category table of an entry, or null.
    const game::EnemyCategorySO* CategoryTable(const EnemySkeletonData& entry) const;
    void CheckEnemyBalance();
    void GetBossMultiplierRemote();
};

}  // namespace game
