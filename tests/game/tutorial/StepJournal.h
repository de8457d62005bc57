#pragma once
// The tutorial's two events as a test sees them: the steps given a target and the steps
// reported done, in order. Without a tutorial manager a finish is only this report.
#include <algorithm>
#include <vector>

#include "game/core/EventBus.h"
#include "game/core/events/EasyStepAsignEvent.h"
#include "game/core/events/EasyStepFinishEvent.h"

namespace tutorial_test {

class StepJournal : public game::IEventSubscriber<game::EasyStepAsignEvent>,
                    public game::IEventSubscriber<game::EasyStepFinishEvent> {
public:
    StepJournal() {
        game::EventBus::RegisterTo<game::EasyStepAsignEvent>(this);
        game::EventBus::RegisterTo<game::EasyStepFinishEvent>(this);
    }
    ~StepJournal() override {
        game::EventBus::UnregisterFrom<game::EasyStepAsignEvent>(this);
        game::EventBus::UnregisterFrom<game::EasyStepFinishEvent>(this);
    }
    void OnEvent(game::EasyStepAsignEvent e) override { steps.push_back(e.StepType); }
    void OnEvent(game::EasyStepFinishEvent e) override { finished.push_back(e.StepType); }
    bool Finished(game::StepType type) const { return std::find(finished.begin(), finished.end(), type) != finished.end(); }

    std::vector<game::StepType> steps;
    std::vector<game::StepType> finished;
};

}  // namespace tutorial_test
