#pragma once
// Time windows over looping clips, shared by the animator and the skeleton tracks.
#include <cmath>

namespace engine::detail {

/// Loops handled in one update at most (a huge step on a tiny clip must not spin).
inline constexpr int kMaxLoopsPerUpdate = 64;

/// Calls fn(loopStart) for every loop of a clip of `length` seconds that overlaps the unwrapped
/// window [from, to), in order; a non-looping (or empty) clip has the single loop starting at 0.
/// The caller tests its own times t with loopStart + t in [from, to).
template <class F>
void ForEachLoopIn(double from, double to, double length, bool loop, F&& fn) {
    if (to <= from) return;
    if (!loop || length <= 0) {
        fn(0.0);
        return;
    }
    const double first = std::floor(from / length);
    const double last = std::floor(to / length);
    for (double k = first; k <= last && k - first < kMaxLoopsPerUpdate; k += 1) fn(k * length);
}

/// Clip ends passed in the window (from, to]: loops completed, or 1 when a non-looping clip
/// reaches its end.
inline int CompletionsIn(double from, double to, double length, bool loop) {
    if (to <= from) return 0;
    if (length <= 0) return from <= 0 ? 1 : 0;
    if (!loop) return (from < length && to >= length) ? 1 : 0;
    double n = std::floor(to / length) - std::floor(from / length);
    if (n > kMaxLoopsPerUpdate) n = kMaxLoopsPerUpdate;
    return n > 0 ? static_cast<int>(n) : 0;
}

}  // namespace engine::detail
