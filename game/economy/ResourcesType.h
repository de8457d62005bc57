#pragma once
// The three currencies (and none).
#include <cstdint>

namespace game {

enum class ResourcesType : int32_t { None = 0, Coin = 1, Gem = 2, Key = 3 };

}  // namespace game
