#pragma once
// One tutorial step: at a level and a game state it points at a target, shows a message, may
// freeze the game, and waits until the game reports the step done. The list of steps is data
// (assets/tutorial/EasySteps.json, read by EasyStepList); the scene binds the named targets,
// and the game assigns the others at run time (EasyHandler::AsignAndCallStep).
#include <string>

#include "engine/Object.h"
#include "engine/Transform.h"
#include "game/core/GameState.h"
#include "game/core/StepType.h"

namespace game {

struct EasyStep {
    game::StepType StepType = StepType::None;
    engine::Ref<engine::Transform> TargetT;
    /// The scene object the scene binds as the target ("" when the game assigns it at run time).
    std::string Target;
    std::string Message;
    bool IsUI = false;
    bool NoVisuals = false;
    bool SkipPointer = false;
    bool ShouldFreeze = false;
    int StartAtLvl = 0;
    GameState RequiredState = GameState::Menu;
    std::string EventName;
    bool IsFinished = false;
    bool IsActivated = false;
    /// The step was due but its target was missing, and that has been logged (once per run).
    bool MissingTargetReported = false;
};

}  // namespace game
