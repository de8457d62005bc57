#include "game/balance/EnemyCategoryTables.h"

#include <algorithm>

#include "game/core/GlobalValue.h"
#include "game/core/SaveManager.h"

namespace game {

namespace {
template <class List>
auto FindIn(List& list, CategoryEnemy category) -> decltype(&list.front()) {
    auto it = std::find_if(list.begin(), list.end(),
                           [category](const game::EnemyCategorySO& table) { return table.categoryEnemy == category; });
    return it == list.end() ? nullptr : &*it;
}
}  // namespace

game::EnemyCategorySO* EnemyCategoryTables::Find(CategoryEnemy category) { return FindIn(EnemyCategorySO, category); }

const game::EnemyCategorySO* EnemyCategoryTables::Find(CategoryEnemy category) const {
    return FindIn(EnemyCategorySO, category);
}

void EnemyCategoryTables::CheckEnemyBalance() {
    if (GlobalValue::Record().enemysBalanceChecked) {
        // Checked in this run already; a list this process has not built yet (the flag was left
        // set by an app that was killed) comes from the saved parameters.
        for (game::EnemyCategorySO& table : EnemyCategorySO) {
            if (table.isLevelListReady) continue;
            table.InitIdEnemy();
            table.BuildFromSavedParameters();
        }
        return;
    }
    for (game::EnemyCategorySO& table : EnemyCategorySO) table.CheckEnemyLevel();
    GetBossMultiplierRemote();
    GlobalValue::Record().enemysBalanceChecked = true;
    SaveManager::MarkInstanceDirty();
}

void EnemyCategoryTables::GetBossMultiplierRemote() {
    auto value = BaseClassUpgradeLevelSO::GetValueRemote(BossMultiplierKey, BalanceValueType::Int);
    if (value) GlobalValue::Record().BossMultiplier = std::get<int>(*value);
}

}  // namespace game
