#pragma once
// A tutorial step was finished.
#include "game/core/IEvent.h"
#include "game/core/StepType.h"

namespace game {

struct EasyStepFinishEvent : IEvent {
    explicit EasyStepFinishEvent(game::StepType stepType)
        : StepType(stepType) {}

    const game::StepType StepType;
};

}  // namespace game
