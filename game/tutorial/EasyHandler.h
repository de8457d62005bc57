#pragma once
// The tutorial's class-wide operations as the rest of the game calls them: whether a step is
// done, start a step on a target, finish a step, and report a tutorial event.
//
// A step is done when the tutorial manager has finished it (it saves the step's type in the
// save record's DoneEasySteps at once). Scenes without a manager read the record.
#include <string_view>

#include "engine/Object.h"
#include "engine/Transform.h"
#include "game/core/StepType.h"

namespace game {

class EasyTutorialManager;

class EasyHandler {
public:
    /// Remembers the manager whose step list the questions go to.
    static void GetSteps(EasyTutorialManager* manager);
    /// Throws std::out_of_range ("EasyHandler: step of type <n> wasn't found") for a type
    /// the manager's list lacks.
    static bool StepIsDone(StepType type);
    /// Whether the step has a target to point at yet (true without a manager): what waits for a
    /// step must not wait for one whose target has not appeared.
    static bool StepHasTarget(StepType type);
    /// Raises EasyStepAsignEvent, then has the game manager announce its state again.
    static void AsignAndCallStep(engine::Transform* targetT, StepType stepType);
    /// Raises EasyStepFinishEvent unless the step is done.
    static void FinishEasyStep(StepType stepType);
    /// Logs "Easy: Sending tutorial event for <name>" and reports it to analytics.
    static void SendTutorialEvent(std::string_view name);
    static void SendEvent(std::string_view eventName);

private:
    static inline engine::Ref<EasyTutorialManager> _manager;
};

}  // namespace game
