/*
 * Passes a button press on to the pop-up as a rating, and lets the pop-up set the star's filled
 * look.
 */
#include "game/flow/FeedbackStar.h"

#include "engine/ui/Selectable.h"
#include "game/flow/FeedbackPopUp.h"

namespace game {

void FeedbackStar::SetFilled(bool filled) {
    if (_fullStar) _fullStar->SetActive(filled);
}

void FeedbackStar::Awake() {
    if (auto* button = GetComponent<engine::ui::Button>())
        _click = button->onClick.Connect([this] {
            if (_popUp) _popUp->ShowStarReaction(true, _index);
        });
}

}  // namespace game
