#pragma once
// The second ability button's availability and cooldown.
#include "game/core/IEvent.h"

namespace game {

struct ChangeButtonOffAbilityInteractStatusEvent : IEvent {
    ChangeButtonOffAbilityInteractStatusEvent(bool isInteractible, float cooldownTime)
        : IsInteractible(isInteractible), CooldownTime(cooldownTime) {}

    const bool IsInteractible;
    const float CooldownTime;
};

}  // namespace game
