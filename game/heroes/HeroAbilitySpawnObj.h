#pragma once
// A hero's flying projectile (the thrown spear, the fireball). It flies along its own up axis
// (the throwing abilities turn it toward the enemies), hurts every enemy that enters it once per
// entry and flies on; it ends after a fixed distance (countPushZone zones of sizeOneZone), or,
// with MoveToAllZone, after timeToDespawn seconds of game time. Where it hurts it leaves a copy
// of `impactTemplate` (the fireball's blast), when it has one.
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Prefab.h"
#include "engine/Routine.h"
#include "engine/physics/Collider2D.h"

namespace game {

class HeroAbilitySpawnObj : public engine::Component {
public:
    std::string nameObject;
    float moveSpeed = 4;
    float timeToDespawn = 5;
    bool MoveToAllZone = false;
    int countPushZone = 1;
    int damage = 0;
    float sizeOneZone = 2.1f;
    engine::Vector3 finishPos;
    engine::PrefabRef impactTemplate;

    const std::string& NameObject() const { return nameObject; }
    float TimeToDespawn() const { return timeToDespawn; }
    int CountPushZone() const { return countPushZone; }
    int Damage() const { return damage; }

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

private:
    engine::Routine Despawn();
    bool HurtsOnContact() const { return nameObject == "Spear" || nameObject == "FireBall"; }
};

}  // namespace game
