#pragma once
// One star of the rating prompt: a touch on it rates the game `_index` (1..5); `_fullStar` is
// shown while the star is filled.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Signal.h"

namespace game {

class FeedbackPopUp;

class FeedbackStar : public engine::Component {
public:
    engine::Ref<FeedbackPopUp> _popUp;
    engine::Ref<engine::GameObject> _fullStar;
    int _index = 1;

    void SetFilled(bool filled);

    void Awake() override;

private:
    engine::Connection _click;
};

}  // namespace game
