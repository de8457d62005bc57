/*
 * Finds enemy kinds in the skeleton list, by position or by id, and passes category and balance
 * requests on to the shared category tables.
 */
#include "game/combat/enemies/EnemySkeletonSO.h"

#include "game/balance/BalanceTables.h"

namespace game {

EnemySkeletonSO::EnemySkeletonSO() : EnemyCategorySO(&BalanceTables::Enemies()) {}

const EnemySkeletonData* EnemySkeletonSO::TryGetEnemyFromList(int idEnemy) const {
    if (idEnemy < 0 || static_cast<size_t>(idEnemy) >= _enemies.size()) return nullptr;
    // The pointer leads into _enemies itself, so it does not survive a change that reallocates the
    // list.
    return &_enemies[static_cast<size_t>(idEnemy)];
}

bool EnemySkeletonSO::TryGetTemplate(int id, int level, engine::PrefabRef& out) const {
    for (const EnemySkeletonData& entry : _enemies) {
        // Matches on EnemyID, where TryGetEnemyFromList goes by position. The first match decides;
        // a later entry with the same id is never reached.
        if (entry.EnemyID != id) continue;
        const int count = static_cast<int>(entry.SkeletonTemplates.size());
        if (level < count) return false;
        // Past the last template there is nothing to hand out.
        if (level < 1 || level > count) return false;
        out = entry.SkeletonTemplates[static_cast<size_t>(level - 1)];
        return true;
    }
    return false;
}

const game::EnemyCategorySO* EnemySkeletonSO::CategoryTable(const EnemySkeletonData& entry) const {
    return EnemyCategorySO ? EnemyCategorySO->Find(entry.EnemyLevelSO) : nullptr;
}

void EnemySkeletonSO::CheckEnemyBalance() {
    if (EnemyCategorySO) EnemyCategorySO->CheckEnemyBalance();
}

void EnemySkeletonSO::GetBossMultiplierRemote() { EnemyCategoryTables::GetBossMultiplierRemote(); }

}  // namespace game
