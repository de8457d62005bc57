#pragma once
// The pictures of one tier of ten fortress levels, from intact to destroyed (at least four: the
// tutorial shows the fourth of tier 0, the ruin).
#include <vector>

#include "engine/render/Sprite.h"

namespace game {

struct FortrestLevel {
    /// Carried setting; the fortress's health comes from the fortress table.
    float maxHealth = 0;
    std::vector<engine::SpritePtr> stateFortrestSprites;
};

}  // namespace game
