#pragma once
// The defeat screen, shown 1.5 s after a defeat: it plays its sound and hides the pause
// section of the resource bar.
#include "engine/Component.h"

namespace game {

class FailScreen : public engine::Component {
public:
    void OnEnable() override;
};

}  // namespace game
