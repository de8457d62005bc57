/*
 * Plain value event: the constructor copies its four arguments unchanged into public, non-const
 * fields, so code holding a mutable event can still alter them.
 */
#pragma once
// The hero's health-and-spawn buff on or off.
#include "game/core/IEvent.h"

namespace game {

struct BoostShieldHeroEvent : IEvent {
    BoostShieldHeroEvent(bool isActiveBoost, int valueAddHealth, float knightSpawnDelay, bool isTripleSpawnActivate)
        : IsActiveBoost(isActiveBoost), ValueAddHealth(valueAddHealth), KnightSpawnDelay(knightSpawnDelay), IsTripleSpawnActivate(isTripleSpawnActivate) {}

    bool IsActiveBoost;
    int ValueAddHealth;
    float KnightSpawnDelay;
    bool IsTripleSpawnActivate;
};

}  // namespace game
