/*
 * Drives the tutorial from announcements of the game state. Awake subscribes to the bus and marks
 * the steps already in the save record; Start connects to the game manager and makes a first
 * check. CheckForStep then picks a step and ActivateStep shows it, Update keeps the pointer on its
 * target, and a finish event leads to FinishStep, which saves and checks again. A freezing step
 * keeps the earlier time scale in _lastTimeScale, to be put back when the step leaves the screen.
 */
#include "game/tutorial/EasyTutorialManager.h"

#include <algorithm>
#include <fmt/format.h>

#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/core/EventBus.h"
#include "game/core/GameManager.h"
#include "game/core/GlobalValue.h"
#include "game/core/SaveManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/tutorial/EasyHandler.h"
#include "game/tutorial/StepTypeNames.h"

namespace game {
namespace {

void ReportStep(const EasyStep& step, const char* what) {
    if (AnalyticsManager* analytics = AnalyticsManager::Instance.get())
        analytics->SendEasyStepEvent(fmt::format("easy_step_{}_{}", StepTypeName(step.StepType), what));
}

// A target that exists but is inactive, itself or through a parent, counts as missing, so its step
// waits.
bool TargetShows(const EasyStep& step) {
    const engine::Transform* target = step.TargetT.get();
    return target && target->gameObject().activeInHierarchy();
}

}  // namespace

void EasyTutorialManager::Awake() {
    Instance = this;
    EventBus::RegisterTo<EasyStepAsignEvent>(this);
    EventBus::RegisterTo<EasyStepFinishEvent>(this);
    EasyHandler::GetSteps(this);
    LoadProgress();
}

void EasyTutorialManager::Start() {
    if (ToolsCanvas* tools = _toolsCanvas.get(); !tools || !tools->ToolsAreReady())
        engine::Debug::LogWarning("Tutorial: tutorial tools are disabled");
    if (GameManager* manager = GameManager::Instance.get()) {
        _stateChange = manager->OnGameStateChange.Connect([this](GameState state) { CheckForStep(state); });
        // The signal reports only later announcements, so the state already in force is checked by
        // hand.
        CheckForStep(manager->State());
    }
}

void EasyTutorialManager::OnDestroy() {
    EventBus::UnregisterFrom<EasyStepAsignEvent>(this);
    EventBus::UnregisterFrom<EasyStepFinishEvent>(this);
    _stateChange.Disconnect();
    OnStepInProgress.Clear();
    // A frozen step must not leave the next scene frozen.
    if (const EasyStep* step = currentStep(); step && step->ShouldFreeze) engine::Time::SetTimeScale(_lastTimeScale);
    _stepIsInProgress = false;
    // Another manager may have taken over Instance in its own Awake; only the manager still
    // registered clears it.
    if (Instance.get() == this) Instance = nullptr;
}

void EasyTutorialManager::LoadProgress() {
    const std::vector<int>& done = GlobalValue::Record().DoneEasySteps;
    for (EasyStep& step : _easySteps)
        step.IsFinished = std::find(done.begin(), done.end(), static_cast<int>(step.StepType)) != done.end();
    // all_of is true for an empty list, so a manager without steps counts as done.
    IsDone = std::all_of(_easySteps.begin(), _easySteps.end(), [](const EasyStep& s) { return s.IsFinished; });
    if (GlobalValue::Record().IsTutorialCompleted != IsDone) {
        GlobalValue::Record().IsTutorialCompleted = IsDone;
        SaveManager::MarkInstanceDirty();
    }
}

const EasyStep* EasyTutorialManager::currentStep() const {
    // -1 stands for no step. The bounds test comes before the cast result is used as an index.
    if (_currentStep < 0 || static_cast<size_t>(_currentStep) >= _easySteps.size()) return nullptr;
    const EasyStep& step = _easySteps[static_cast<size_t>(_currentStep)];
    return step.IsActivated && !step.IsFinished ? &step : nullptr;
}

std::optional<engine::Vector2> EasyTutorialManager::PointedAt() const {
    const ToolsCanvas* tools = _toolsCanvas.get();
    if (!currentStep() || !tools || !tools->pointerShown()) return std::nullopt;
    return tools->pointerGoal();
}

void EasyTutorialManager::CheckForStep(GameState state) {
    const int level = GlobalValue::levelPlaying();
    if (level > _lastTutLevel) return;
    const EasyStep* shown = currentStep();
    int found = -1;
    for (size_t i = 0; i < _easySteps.size(); ++i) {
        const EasyStep& s = _easySteps[i];
        // The level must match exactly, not merely be reached. The search ends at the first match
        // even if its target is missing, so a later step never overtakes a waiting one.
        if (s.StartAtLvl == level && s.RequiredState == state && !s.IsFinished) {
            found = static_cast<int>(i);
            break;
        }
    }
    if (found >= 0 && TargetShows(_easySteps[static_cast<size_t>(found)])) {
        // The step on show stays as it is (its freeze already taken).
        if (shown && found == _currentStep) return;
        // The old step's freeze is lifted before the new step stores the scale. Going from one
        // freezing step to another at scale 1, ActivateStep would otherwise store 0, and finishing
        // the second step would leave the game frozen.
        if (shown && shown->ShouldFreeze) engine::Time::SetTimeScale(_lastTimeScale);
        _currentStep = found;
        ActivateStep();
        return;
    }
    if (found >= 0) {
        EasyStep& waiting = _easySteps[static_cast<size_t>(found)];
        if (!waiting.MissingTargetReported) {
            waiting.MissingTargetReported = true;
            engine::Debug::Log("Tutorial: step {} has no target in the scene yet; it waits", StepTypeName(waiting.StepType));
        }
    }
    // shown was taken at the top and points into _easySteps, so it stays usable after _currentStep
    // is reset; listeners are told only if a step really left the screen.
    if (shown && shown->ShouldFreeze) engine::Time::SetTimeScale(_lastTimeScale);
    HideTools();
    _currentStep = -1;
    if (shown) UpdateManagerState(false);
}

void EasyTutorialManager::ActivateStep() {
    EasyStep& step = _easySteps[static_cast<size_t>(_currentStep)];
    if (step.ShouldFreeze) {
        _lastTimeScale = engine::Time::timeScale();
        engine::Time::SetTimeScale(0);
    }
    if (!step.NoVisuals) {
        if (ToolsCanvas* tools = _toolsCanvas.get()) {
            engine::Transform* target = step.TargetT.get();
            tools->SetUpTools(true, &step, GetTargetPosition(target, step.IsUI), GetTargetRect(target, step.IsUI));
        }
    } else {
        HideTools();
    }
    // From here on currentStep() returns this step, which is what lets Update move the pointer and
    // the finish event reach FinishStep.
    step.IsActivated = true;
    ReportStep(step, "starting");
    UpdateManagerState(true);
}

void EasyTutorialManager::Update() {
    // Targets move: world ones on screen while the camera glides, a chest as it hops.
    const EasyStep* step = currentStep();
    ToolsCanvas* tools = _toolsCanvas.get();
    if (!step || step->NoVisuals || step->SkipPointer || !tools) return;
    if (engine::Transform* target = step->TargetT.get()) tools->SetUpPointer(*step, GetTargetPosition(target, step->IsUI));
}

void EasyTutorialManager::OnEvent(EasyStepAsignEvent e) {
    for (EasyStep& step : _easySteps)
        if (step.StepType == e.StepType) {
            step.TargetT = e.TargetT;
            return;
        }
}

void EasyTutorialManager::OnEvent(EasyStepFinishEvent e) {
    for (EasyStep& step : _easySteps) {
        if (step.StepType != e.StepType) continue;
        // A step that was never activated is only reported; it stays unfinished and nothing is
        // saved for it.
        if (!step.IsActivated) ReportStep(step, "not_activated");
        else if (!step.IsFinished) FinishStep(step);
    }
}

void EasyTutorialManager::FinishStep(EasyStep& step) {
    // Must be worked out before IsFinished is set, since currentStep() returns null for a finished
    // step and the overlay would then stay up.
    const bool shownNow = &step == currentStep();
    ReportStep(step, "finishing");
    step.IsFinished = true;
    SaveData& record = GlobalValue::Record();
    // A type with two steps (one per game state) is recorded once.
    if (std::find(record.DoneEasySteps.begin(), record.DoneEasySteps.end(), static_cast<int>(step.StepType)) == record.DoneEasySteps.end())
        record.DoneEasySteps.push_back(static_cast<int>(step.StepType));
    IsDone = std::all_of(_easySteps.begin(), _easySteps.end(), [](const EasyStep& s) { return s.IsFinished; });
    record.IsTutorialCompleted = IsDone;
    if (SaveManager* save = SaveManager::Instance.get()) save->Save();
    if (shownNow) {
        HideTools();
        // The scale is restored before the check at the end, so that a freezing next step stores
        // the running scale and not 0.
        if (step.ShouldFreeze) engine::Time::SetTimeScale(_lastTimeScale);
        _currentStep = -1;
    }
    if (step.EventName.empty())
        engine::Debug::LogWarning("Easy: step {} doesn't have an event", StepTypeName(step.StepType));
    else
        EasyHandler::SendTutorialEvent(step.EventName);
    // Sent before the next check, so when another step follows at once listeners hear false and
    // then true.
    UpdateManagerState(false);
    // The next step of this level and state shows at once, not at the next announcement.
    if (const GameManager* manager = GameManager::Instance.get()) CheckForStep(manager->State());
}

void EasyTutorialManager::UpdateManagerState(bool inProgress) {
    _stepIsInProgress = inProgress;
    OnStepInProgress(inProgress);
}

void EasyTutorialManager::HideTools() {
    if (ToolsCanvas* tools = _toolsCanvas.get()) tools->SetUpTools(false, nullptr, {});
}

engine::Vector3 EasyTutorialManager::GetTargetPosition(engine::Transform* target, bool isUI) {
    if (!target) return {};
    if (isUI) {
        const engine::Rect r = GetTargetRect(target, true);
        return {r.center().x, r.center().y, 0};
    }
    const engine::Camera* camera = engine::Camera::main();
    // Without a main camera the world position is passed on unconverted.
    return camera ? camera->WorldToScreenPoint(target->position()) : target->position();
}

engine::Rect EasyTutorialManager::GetTargetRect(engine::Transform* target, bool isUI) {
    if (!target) return {};
    if (isUI) {
        if (const auto* rect = target->gameObject().GetComponent<engine::ui::RectTransform>()) {
            const auto corners = rect->GetWorldCorners();
            // Corners 0 and 2 are opposite ones: (100, 200) and (300, 260) give a rectangle at
            // (100, 200), 200 wide and 60 high, whose centre (200, 230) is where the pointer goes.
            return {corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
        }
        const engine::Vector3 p = target->position();
        // With no RectTransform the rectangle has no size, so its centre is the position itself.
        return {p.x, p.y, 0, 0};
    }
    const engine::Vector3 p = GetTargetPosition(target, false);
    // The square is centred on the point: (400, 300) on screen gives a corner at (320, 220) and
    // sides of 160.
    return {p.x - WorldTargetSize / 2, p.y - WorldTargetSize / 2, WorldTargetSize, WorldTargetSize};
}

}  // namespace game
