#pragma once
// How the result screens read the fortress: its current health divided by its maximum, read
// anew at each test. The scene builder binds it to the scene's fortress.
#include <functional>

namespace game {

using FortressHealth = std::function<float()>;

/// The fraction of a health source, 0 when none is bound.
inline float HealthFraction(const FortressHealth& source) { return source ? source() : 0.f; }

}  // namespace game
