/*
 * Trigger entries add living enemies to a list and a sweep in Update removes the fallen, so
 * listeners hear only the list's changes between empty and non-empty.
 */
#include "game/heroes/HeroTrigger.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/Log.h"
#include "game/core/IFightingUnit.h"

namespace game {

namespace {
bool HasFallen(const engine::Ref<engine::GameObject>& enemy) {
    if (!enemy || !enemy->activeInHierarchy()) return true;
    const IFightingUnit* unit = enemy->GetComponent<IFightingUnit>();
    return !unit || unit->IsDead();
}
}  // namespace

void HeroTrigger::Awake() { _enemyLayer = engine::LayerMask::NameToLayer("Enemy"); }

void HeroTrigger::OnTriggerEnter2D(engine::Collider2D* other) {
    engine::GameObject& object = other->gameObject();
    IFightingUnit* unit = object.GetComponent<IFightingUnit>();
    engine::Debug::Log("Hero: trigger {}: is enemy {}, own LAYER {}, TARGET LAYER {}", object.name(), unit != nullptr,
                       object.layer(), _enemyLayer);
    if (!unit || object.layer() != _enemyLayer || unit->IsDead()) return;
    engine::Ref<engine::GameObject> enemy(&object);
    // An enemy that steps out stays listed, so its second entry must not add it again.
    if (std::find(_enemyList.begin(), _enemyList.end(), enemy) != _enemyList.end()) return;
    engine::Debug::Log("Hero: enemy is confirmed {}", object.name());
    const bool wasEmpty = _enemyList.empty();
    // Added before the signal, so a listener that asks CannotMove() already gets true.
    _enemyList.push_back(enemy);
    if (wasEmpty) OnEnemyContact.Invoke(true);
}

void HeroTrigger::Update() {
    // Walks backwards because Forget erases in place: the entries that shift down have already
    // been checked.
    for (size_t i = _enemyList.size(); i-- > 0;)
        if (HasFallen(_enemyList[i])) Forget(i);
}

void HeroTrigger::Forget(size_t index) {
    _enemyList.erase(_enemyList.begin() + static_cast<std::ptrdiff_t>(index));
    if (_enemyList.empty()) OnEnemyContact.Invoke(false);
}

// Clears without signalling false; the next enemy to enter counts as the first again.
void HeroTrigger::OnDisable() { _enemyList.clear(); }

}  // namespace game
