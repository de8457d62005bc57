#pragma once
// A chest on the battle HUD, popped out of a dying enemy by ChestFromMobManager. It hops a little
// beside the enemy; a tap, or three seconds of game time, sends it along an arc to the chest
// counter and hands it to the manager (AddChest), once however often it is tapped. It hides its
// picture when the battle ends. Below the first chest level it does not show at all. The first
// chest of the first chest level is the target of the tutorial's chest step.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/Signal.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace game {

class Chest : public engine::Component {
public:
    static constexpr float AutoCollectSeconds = 3;
    static constexpr float PopJumpHeight = 30, PopSpread = 20, PopSeconds = 0.4f;
    static constexpr float FlightSeconds = 1;
    /// How long the first chest's tutorial message shows, in real time.
    static constexpr float TutorialMessageSeconds = 5;
    /// The first chest of the first chest level since the session started (GameSession) is the tutorial's.
    static inline bool isFirstOnTheLevel = true;

    engine::Ref<engine::GameObject> tutorialPointer;
    engine::Ref<engine::ui::RectTransform> destination;
    engine::Ref<engine::ui::Image> image;
    engine::Ref<engine::ui::Button> button;
    bool isCollected = false;

    /// Flies to the counter and adds the chest; later calls do nothing.
    void Collect();
    void Hide();
    void Show();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool BelowChestLevels() const;
    engine::Routine CollectLater();
    /// The first chest shows the tutorial's chest step, while the battle runs on.
    void StartTutorialStep();
    static engine::Routine TutorialMessage();

    engine::Coroutine _autoCollect;
    engine::Connection _gameEnd, _click;
};

}  // namespace game
