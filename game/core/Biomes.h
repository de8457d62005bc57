#pragma once
// The five biomes of the battlefield, in the order the player reaches them.
#include <cstdint>

namespace game {

enum class Biomes : int32_t { Summer = 0, Ocean = 1, Desert = 2, Winter = 3, LavaMountains = 4 };

}  // namespace game
