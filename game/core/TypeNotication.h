#pragma once
// Kinds of local notification.
#include <cstdint>

namespace game {

enum class TypeNotication : int32_t { Time = 0, DailyReward = 1, Default = 2 };

}  // namespace game
