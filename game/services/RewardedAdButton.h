#pragma once
// The look of a button that asks for a rewarded advert. While no rewarded advert is loaded (or
// the game has no ads controller) the button's subtree is dimmed and not interactable through its
// canvas group, and `unavailableMark` shows instead of `availableMark`; once an advert has
// loaded, the button comes back by itself. The button's own interactable flag stays its owner's
// (a reward taken once per showing), so the two never fight over it.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"

namespace game {

class RewardedAdButton : public engine::Component {
public:
    static constexpr float UnavailableAlpha = 0.55f;

    void Awake() override;
    void OnEnable() override { Refresh(); }
    void Update() override { Refresh(); }

    /// A rewarded advert is loaded.
    static bool Available();

    engine::Ref<engine::GameObject> availableMark;
    engine::Ref<engine::GameObject> unavailableMark;

private:
    void Refresh();

    engine::Ref<engine::ui::CanvasGroup> _group;
};

}  // namespace game
