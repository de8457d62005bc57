/*
 * Flies a launched projectile along its up axis and hurts the enemies it enters. Start fixes the
 * end of the flight from the numbers the ability has set, Update moves the object and checks that
 * end, and the trigger callback deals the damage without stopping the flight.
 */
#include "game/heroes/HeroAbilitySpawnObj.h"

#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "game/core/ICanTakeDamage.h"
#include "game/heroes/FieldSide.h"

namespace game {

void HeroAbilitySpawnObj::Start() {
    engine::Debug::Log("Spawn 111");
    // With this flag the timer alone ends the flight; Update then ignores finishPos.
    if (MoveToAllZone) StartCoroutine(Despawn());
    // On the first frame, so the per-level values the ability set are in place.
    const float xOffset = sizeOneZone * static_cast<float>(countPushZone);
    const engine::Vector3 current = transform().position();
    // Three zones of 2.1 put the end 6.3 units toward the enemies from the start point.
    finishPos = {current.x + FieldSide::TowardEnemies * xOffset, current.y, current.z};
    engine::Debug::Log("CalculateTargetPosition  xOffset={} ///currentPos={},{}////newPosition={},{}", xOffset,
                       current.x, current.y, finishPos.x, finishPos.y);
}

void HeroAbilitySpawnObj::Update() {
    engine::Transform& t = transform();
    t.SetPosition(t.position() + t.up() * (moveSpeed * engine::Time::deltaTime()));
    // Multiplying by the side's sign makes a positive result mean "beyond the end" whichever way
    // the enemies stand.
    const bool passedEnd = FieldSide::TowardEnemies * (t.position().x - finishPos.x) > 0;
    if (!MoveToAllZone && passedEnd) engine::Destroy(&gameObject());
}

engine::Routine HeroAbilitySpawnObj::Despawn() {
    co_await engine::WaitForSeconds(timeToDespawn);
    engine::Destroy(&gameObject());
}

void HeroAbilitySpawnObj::OnTriggerEnter2D(engine::Collider2D* other) {
    engine::GameObject& enemy = other->gameObject();
    if (enemy.layer() != engine::LayerMask::NameToLayer("Enemy")) return;
    engine::Debug::Log("{}: hit {}", nameObject, enemy.name());
    if (!HurtsOnContact()) return;
    ICanTakeDamage* receiver = enemy.GetComponent<ICanTakeDamage>();
    // An object on the enemy layer that cannot take damage gets neither a hit nor an impact copy.
    if (!receiver) return;
    const engine::Vector3 at = enemy.transform().position();
    const WeaponEffect none{};
    if (impactTemplate) engine::Instantiate(impactTemplate, transform().position(), engine::Quaternion::identity());
    receiver->TakeDamage(static_cast<float>(damage), {0, 0}, {at.x, at.y}, &enemy, BODYPART::NONE, 0.5f, &none,
                         WEAPON_EFFECT::NONE);
}

}  // namespace game
