/*
 * Pairs current with maximum health, both fixed at construction; the constructor neither clamps
 * nor compares them.
 */
#pragma once
// The fortress's health.
#include "game/core/IEvent.h"

namespace game {

struct ChangeHealthFortressEvent : IEvent {
    ChangeHealthFortressEvent(float currentHealth, float maxHealth)
        : CurrentHealth(currentHealth), MaxHealth(maxHealth) {}

    const float CurrentHealth;
    const float MaxHealth;
};

}  // namespace game
