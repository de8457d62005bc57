#pragma once
// The knight spawn point's pictures: the tent the knights come out of, and the knight's head of
// each tier as the point shows it (ids "knight_icon_1".."knight_icon_5", as the knight table
// names them).
#include <array>

#include "engine/render/Sprite.h"

namespace content::knights {

struct KnightSprites {
    engine::SpritePtr tent;  // feet at the pivot
    std::array<engine::SpritePtr, 5> headIcons;
};

/// Painted the first time it is asked for.
const KnightSprites& Sprites();

}  // namespace content::knights
