#pragma once
// The tutorial's overlay: the pointing hand that glides to its target and pulses, the message
// boxes (smallest first, one chosen by the message's length), and the dimmed screen with the
// target cut out while a step freezes the game. EasyTutorialManager drives it; content/ui
// builds its pictures. It runs on unscaled time, so it moves while the game is frozen.
#include <array>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/tutorial/EasyStep.h"

namespace game {

class ToolsCanvas : public engine::Component {
public:
    /// Messages shorter than this use the smallest box; up to MaxMediumMessage the middle one.
    static constexpr int MinMediumMessage = 40;
    static constexpr int MaxMediumMessage = 54;
    /// Room kept around the target in the dimmed screen, in screen pixels.
    static constexpr float CutOutMargin = 12;

    engine::Ref<engine::GameObject> _tutorialTools;
    engine::Ref<engine::Transform> _pointer;
    /// The hand's picture under _pointer: turned over for targets near the top of the screen.
    engine::Ref<engine::Transform> _pointerImage;
    std::vector<engine::Ref<engine::GameObject>> _messages;
    std::vector<engine::Ref<engine::ui::Text>> _messageTexts;
    engine::Vector2 _pointerCentralPos;
    engine::Ref<engine::GameObject> _pauseButton;
    engine::Ref<engine::GameObject> _resourcesPanel;
    /// The dimmed screen around the cut-out: above, below, left and right of the target.
    std::array<engine::Ref<engine::ui::RectTransform>, 4> _shades;
    /// An invisible button over the cut-out: in a frozen game whatever lies over the target (a
    /// chest that popped out there) cannot move away, so a tap in the hole presses the target.
    engine::Ref<engine::ui::Button> _cutOut;
    int _messageIndex = 0;

    /// The box for a message of that many characters: fewer than 40 the first, 40 to 54 the
    /// second, longer the last.
    static int SetUpMessage(int numberOfSymbols, int boxes = 3);

    bool ToolsAreReady() const;
    /// Shows the step (pointer at `targetPos` in screen pixels, its message, the dimmed screen
    /// around `targetRect` when it freezes) or, with activate false or no step, hides it all.
    void SetUpTools(bool activate, const EasyStep* currentStep, engine::Vector3 targetPos, engine::Rect targetRect = {});
    /// The pointer's goal; it glides there.
    void SetUpPointer(const EasyStep& step, engine::Vector3 finalPos);
    void HidePauseButton();

    /// Where the pointer points (its goal) and whether it shows: what a player taps.
    engine::Vector2 pointerGoal() const { return _pointerGoal; }
    bool pointerShown() const;
    bool dimmed() const;
    const engine::GameObject* shownMessage() const;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ShowDimmer(bool show, engine::Rect around);
    /// Puts the shown message box on screen `rise` canvas units above `from` (below when
    /// negative), or beside the hand at that height: to the right for `side` 1, the left for -1.
    void PlaceMessage(engine::Vector2 from, float rise, float side);

    engine::Vector2 _pointerGoal;
    engine::Ref<engine::Transform> _cutOutTarget;
    engine::Connection _cutOutClick;
};

}  // namespace game
