#pragma once
// Conversions from the formulas' doubles to the records' ints. A value beyond the int range
// (a remote multiplier far too large) is held at the nearest end of the range, and a value that
// is not a number (a negative step raised to a fractional power) gives 0, rather than the
// undefined result of a plain conversion.
#include <cmath>
#include <limits>

namespace game::BalanceArithmetic {

inline int ToInt(double value) {
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

}  // namespace game::BalanceArithmetic
