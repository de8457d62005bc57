#pragma once
// Start a tutorial step pointing at the target.
#include <utility>

#include "engine/Transform.h"
#include "game/core/IEvent.h"
#include "game/core/StepType.h"

namespace game {

struct EasyStepAsignEvent : IEvent {
    EasyStepAsignEvent(engine::Ref<engine::Transform> targetT, game::StepType stepType)
        : TargetT(std::move(targetT)), StepType(stepType) {}

    engine::Ref<engine::Transform> TargetT;
    game::StepType StepType;
};

}  // namespace game
