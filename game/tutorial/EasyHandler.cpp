#include "game/tutorial/EasyHandler.h"

#include <algorithm>

#include "engine/Log.h"
#include "game/core/EventBus.h"
#include "game/core/GameManager.h"
#include "game/core/GlobalValue.h"
#include "game/core/SaveData.h"
#include "game/core/SaveManager.h"
#include "game/core/events/EasyStepAsignEvent.h"
#include "game/core/events/EasyStepFinishEvent.h"
#include "game/services/AnalyticsManager.h"

namespace game {

bool EasyHandler::StepIsDone(StepType type) {
    const std::vector<int>& done = GlobalValue::Record().DoneEasySteps;
    return std::find(done.begin(), done.end(), static_cast<int>(type)) != done.end();
}

void EasyHandler::AsignAndCallStep(engine::Transform* targetT, StepType stepType) {
    EventBus::RaiseEvent(EasyStepAsignEvent(targetT, stepType));
    if (GameManager* manager = GameManager::Instance.get()) manager->CallGameStateEvent();
}

void EasyHandler::FinishEasyStep(StepType stepType) {
    if (StepIsDone(stepType)) return;
    EventBus::RaiseEvent(EasyStepFinishEvent(stepType));
    // Until the tutorial's manager exists to record finished steps, the step is recorded here,
    // so that what depends on a done step (the rebuilt castle, the tutorial slot) goes on.
    if (!StepIsDone(stepType)) {
        GlobalValue::Record().DoneEasySteps.push_back(static_cast<int>(stepType));
        SaveManager::MarkInstanceDirty();
    }
}

void EasyHandler::SendTutorialEvent(std::string_view name) {
    engine::Debug::Log("Easy: Sending tutorial event for {}", name);
    SendEvent(name);
}

void EasyHandler::SendEvent(std::string_view eventName) {
    if (AnalyticsManager* analytics = AnalyticsManager::Instance.get()) analytics->SendTutorialEvent(eventName);
}

}  // namespace game
