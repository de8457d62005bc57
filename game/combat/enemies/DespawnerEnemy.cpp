/*
 * Marks a unit that enters the trigger as dead before switching it off, so that Enemy::OnEnable
 * resets it when the copy is activated again.
 */
#include "game/combat/enemies/DespawnerEnemy.h"

#include "engine/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "game/combat/enemies/Enemy.h"

namespace game {

void DespawnerEnemy::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other || !targetLayer.Contains(other->gameObject().layer())) return;
    Enemy* unit = other->GetComponentInParent<Enemy>();
    if (!unit) return;
    unit->SetEnemyState(ENEMYSTATE::DEATH);
    unit->gameObject().SetActive(false);
}

}  // namespace game
