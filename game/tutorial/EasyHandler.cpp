/*
 * Gives the game a static way into the tutorial. Questions about a step are answered from the
 * registered manager's live list, while assigning and finishing travel as events on the bus, so
 * callers need no manager at hand.
 */
#include "game/tutorial/EasyHandler.h"

#include <algorithm>
#include <fmt/format.h>
#include <stdexcept>

#include "engine/Log.h"
#include "game/core/EventBus.h"
#include "game/core/GameManager.h"
#include "game/core/GlobalValue.h"
#include "game/core/SaveData.h"
#include "game/core/events/EasyStepAsignEvent.h"
#include "game/core/events/EasyStepFinishEvent.h"
#include "game/services/AnalyticsManager.h"
#include "game/tutorial/EasyTutorialManager.h"

namespace game {

void EasyHandler::GetSteps(EasyTutorialManager* manager) { _manager = manager; }

bool EasyHandler::StepIsDone(StepType type) {
    if (const EasyTutorialManager* manager = _manager.get()) {
        for (const EasyStep& step : manager->steps())
            if (step.StepType == type) return step.IsFinished;
        // Reached only with a manager registered. Without one, an unlisted type does not throw: it
        // reads as not done unless the record holds its number.
        throw std::out_of_range(fmt::format("EasyHandler: step of type {} wasn't found", static_cast<int>(type)));
    }
    const std::vector<int>& done = GlobalValue::Record().DoneEasySteps;
    return std::find(done.begin(), done.end(), static_cast<int>(type)) != done.end();
}

bool EasyHandler::StepHasTarget(StepType type) {
    const EasyTutorialManager* manager = _manager.get();
    if (!manager) return true;
    for (const EasyStep& step : manager->steps())
        if (step.StepType == type) return step.TargetT.get() != nullptr;
    return false;
}

void EasyHandler::AsignAndCallStep(engine::Transform* targetT, StepType stepType) {
    // The target has to be assigned before the state is announced, because the manager's check on
    // that announcement shows only a step whose target is present and active.
    EventBus::RaiseEvent(EasyStepAsignEvent(targetT, stepType));
    if (GameManager* manager = GameManager::Instance.get()) manager->CallGameStateEvent();
}

void EasyHandler::FinishEasyStep(StepType stepType) {
    if (!StepIsDone(stepType)) EventBus::RaiseEvent(EasyStepFinishEvent(stepType));
}

void EasyHandler::SendTutorialEvent(std::string_view name) {
    engine::Debug::Log("Easy: Sending tutorial event for {}", name);
    SendEvent(name);
}

void EasyHandler::SendEvent(std::string_view eventName) {
    if (AnalyticsManager* analytics = AnalyticsManager::Instance.get()) analytics->SendTutorialEvent(eventName);
}

}  // namespace game
