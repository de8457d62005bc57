#include "game/core/Stopwatch.h"

#include <cmath>

#include "engine/Time.h"

namespace game {

void Stopwatch::Start() {
    if (_running) return;
    _startedAt = engine::Time::realtimeSinceStartupAsDouble();
    _running = true;
}

void Stopwatch::Stop() {
    if (!_running) return;
    _accumulated += engine::Time::realtimeSinceStartupAsDouble() - _startedAt;
    _running = false;
}

int64_t Stopwatch::ElapsedMilliseconds() const {
    double seconds = _accumulated;
    if (_running) seconds += engine::Time::realtimeSinceStartupAsDouble() - _startedAt;
    // A hair of tolerance, so 61.999 s summed from frame lengths does not read as 61.998.
    return static_cast<int64_t>(std::floor(seconds * 1000.0 + 1e-6));
}

}  // namespace game
