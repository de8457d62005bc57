#pragma once
// The tutorial's conductor in the main scene. At every announcement of the game state it looks
// for the first unfinished step of the level being played and the current state, and shows it
// on the overlay once its target is in the scene; when the game reports the step done it saves
// it at once and hides the overlay. A step whose target never appears is logged once and waits
// for a later announcement: it never blocks the game. Steps are reported to analytics as they
// start, finish, or are finished without having been shown.
#include <optional>
#include <vector>

#include "engine/Component.h"
#include "engine/Signal.h"
#include "game/core/GameState.h"
#include "game/core/IEventSubscriber.h"
#include "game/core/events/EasyStepAsignEvent.h"
#include "game/core/events/EasyStepFinishEvent.h"
#include "game/tutorial/EasyStep.h"
#include "game/tutorial/ToolsCanvas.h"

namespace game {

class EasyTutorialManager : public engine::Component,
                            public IEventSubscriber<EasyStepAsignEvent>,
                            public IEventSubscriber<EasyStepFinishEvent> {
public:
    static inline engine::Ref<EasyTutorialManager> Instance;
    /// Every step of the list is finished.
    static inline bool IsDone = false;
    static bool StepIsInProgress() { return _stepIsInProgress; }
    static inline engine::Signal<bool> OnStepInProgress;

    /// A world target's cut-out, in screen pixels around its point.
    static constexpr float WorldTargetSize = 160;

    engine::Ref<ToolsCanvas> _toolsCanvas;
    /// No step is looked for on levels above it.
    int _lastTutLevel = 0;
    /// In priority order.
    std::vector<EasyStep> _easySteps;
    float _lastTimeScale = 1;

    /// The step shown now, if any.
    const EasyStep* currentStep() const;
    const std::vector<EasyStep>& steps() const { return _easySteps; }
    /// The screen point the pointer shows now, if it shows: where a player taps.
    std::optional<engine::Vector2> PointedAt() const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnEvent(EasyStepAsignEvent e) override;
    void OnEvent(EasyStepFinishEvent e) override;

    void CheckForStep(GameState state);
    /// Where the pointer goes for a target: a UI element's centre, or a world point on screen.
    static engine::Vector3 GetTargetPosition(engine::Transform* target, bool isUI);
    /// The target's rectangle on screen: a UI element's own, a square around a world point.
    static engine::Rect GetTargetRect(engine::Transform* target, bool isUI);

private:
    void ActivateStep();
    void FinishStep(EasyStep& step);
    void UpdateManagerState(bool inProgress);
    void HideTools();
    void LoadProgress();

    static inline bool _stepIsInProgress = false;
    int _currentStep = -1;
    engine::Connection _stateChange;
};

}  // namespace game
