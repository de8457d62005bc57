#pragma once
// A hero's horn effect starts or stops for the listed targets.
#include <string>
#include <utility>
#include <vector>

#include "game/core/IEvent.h"

namespace game {

struct ChangeAbilityHornStatusEvent : IEvent {
    ChangeAbilityHornStatusEvent(int valueBoost, int valueDebaffEnemy, float timeBoost, std::vector<std::string> targetBoost, bool currentStatus)
        : ValueBoost(valueBoost), ValueDebaffEnemy(valueDebaffEnemy), TimeBoost(timeBoost), TargetBoost(std::move(targetBoost)), CurrentStatus(currentStatus) {}

    const int ValueBoost;
    const int ValueDebaffEnemy;
    const float TimeBoost;
    const std::vector<std::string> TargetBoost;
    const bool CurrentStatus;
};

}  // namespace game
