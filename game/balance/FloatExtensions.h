#pragma once
// Rounding helpers of the balance tables.
#include <cmath>

namespace game::FloatExtensions {

/// `value` to two decimals, computed in single precision: a hundredfold value that lies exactly
/// half-way goes to the even neighbour, so 1.785 gives 1.78 and 1.795 gives 1.80.
inline float RoundToHundredth(float value) {
    const float hundredfold = value * 100.0f;
    // std::nearbyint rounds halves to even under the default rounding mode.
    return std::nearbyint(hundredfold) / 100.0f;
}

}  // namespace game::FloatExtensions
