#pragma once
// How the result screens read the fortress: its current health divided by its maximum, read
// anew at each test. The screens bind the scene's fortress themselves (HealthOf) unless their
// scene object was given a source.
#include <functional>

namespace game {

class TheFortrest;

using FortressHealth = std::function<float()>;

/// The fraction of a health source, 0 when none is bound.
inline float HealthFraction(const FortressHealth& source) { return source ? source() : 0.f; }

/// The fortress's current health over its maximum; 0 once it is gone or while it has no maximum.
FortressHealth HealthOf(TheFortrest* fortress);

}  // namespace game
