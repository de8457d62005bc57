#include "game/balance/EnemyCategoryTables.h"

#include <algorithm>

#include "game/core/GlobalValue.h"
#include "game/core/SaveManager.h"

namespace game {

game::EnemyCategorySO* EnemyCategoryTables::Find(CategoryEnemy category) {
    auto it = std::find_if(EnemyCategorySO.begin(), EnemyCategorySO.end(),
                           [category](const game::EnemyCategorySO& table) { return table.categoryEnemy == category; });
    return it == EnemyCategorySO.end() ? nullptr : &*it;
}

const game::EnemyCategorySO* EnemyCategoryTables::Find(CategoryEnemy category) const {
    return const_cast<EnemyCategoryTables*>(this)->Find(category);
}

void EnemyCategoryTables::CheckEnemyBalance() {
    if (GlobalValue::Record().enemysBalanceChecked) return;
    for (game::EnemyCategorySO& table : EnemyCategorySO) table.CheckEnemyLevel();
    GetBossMultiplierRemote();
    GlobalValue::Record().enemysBalanceChecked = true;
    if (SaveManager* manager = SaveManager::Instance.get()) manager->Save();
}

void EnemyCategoryTables::GetBossMultiplierRemote() {
    auto value = BaseClassUpgradeLevelSO::GetValueRemote(BossMultiplierKey, BalanceValueType::Int);
    if (value) GlobalValue::Record().BossMultiplier = std::get<int>(*value);
}

}  // namespace game
