#pragma once
// The universal boost starts (with its values and duration) or stops (all values 0).
#include "game/core/IEvent.h"

namespace game {

struct ChangeBoostUniversalStatusEvent : IEvent {
    ChangeBoostUniversalStatusEvent(int valueBoostDamage, int valueBoostAttackSpeed, int valueBoostmoveSpeed, float timeBoost, bool currentStatus)
        : ValueBoostDamage(valueBoostDamage), ValueBoostAttackSpeed(valueBoostAttackSpeed), ValueBoostmoveSpeed(valueBoostmoveSpeed), TimeBoost(timeBoost), CurrentStatus(currentStatus) {}

    const int ValueBoostDamage;
    const int ValueBoostAttackSpeed;
    const int ValueBoostmoveSpeed;
    const float TimeBoost;
    const bool CurrentStatus;
};

}  // namespace game
