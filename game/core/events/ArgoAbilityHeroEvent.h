#pragma once
// An enemy is taunted towards a target, and later released.
#include <utility>

#include "engine/GameObject.h"
#include "game/core/IEvent.h"

namespace game {

struct ArgoAbilityHeroEvent : IEvent {
    ArgoAbilityHeroEvent(engine::Ref<engine::GameObject> target, engine::Ref<engine::GameObject> enemyAgring)
        : Target(std::move(target)), EnemyAgring(std::move(enemyAgring)) {}

    engine::Ref<engine::GameObject> Target;
    engine::Ref<engine::GameObject> EnemyAgring;
};

}  // namespace game
