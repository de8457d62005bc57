#pragma once
// The main ability button's availability and cooldown.
#include "game/core/IEvent.h"

namespace game {

struct ChangeButtonMainAbilityInteractStatusEvent : IEvent {
    ChangeButtonMainAbilityInteractStatusEvent(bool isInteractible, float cooldownTime)
        : IsInteractible(isInteractible), CooldownTime(cooldownTime) {}

    const bool IsInteractible;
    const float CooldownTime;
};

}  // namespace game
