#pragma once
// The tutorial's class-wide operations as the rest of the game calls them: whether a step is
// done, start a step on a target, finish a step, and report a tutorial event.
//
// A step is done when its type is in the save record's DoneEasySteps (the tutorial manager
// appends it there when it finishes the step).
#include <string_view>

#include "engine/Transform.h"
#include "game/core/StepType.h"

namespace game {

class EasyHandler {
public:
    static bool StepIsDone(StepType type);
    /// Raises EasyStepAsignEvent, then has the game manager announce its state again.
    static void AsignAndCallStep(engine::Transform* targetT, StepType stepType);
    /// Raises EasyStepFinishEvent unless the step is done, and records the step as done.
    static void FinishEasyStep(StepType stepType);
    /// Logs "Easy: Sending tutorial event for <name>" and reports it to analytics.
    static void SendTutorialEvent(std::string_view name);
    static void SendEvent(std::string_view eventName);
};

}  // namespace game
