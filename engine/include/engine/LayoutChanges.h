#pragma once
// Counts of the changes the UI layout reads: the pose, parent, order, activity, components and
// destruction of the objects it visited, and the settings of its own components. Each root
// canvas has a slot (1..254) whose count its objects move; slot kEverything (the objects above
// a root canvas, the canvases' order) moves the count of all. A canvas is laid out again only
// when its count moved since its last layout (or the screen changed): laying out an unchanged
// tree gives the same result, so what it placed last time is still exact.
#include <cstdint>

namespace engine::layout_changes {

inline constexpr uint8_t kUntracked = 0;
inline constexpr uint8_t kEverything = 255;

inline uint64_t everything = 0;
inline uint64_t slots[256] = {};

inline void Note(uint8_t slot) {
    if (slot == kUntracked) return;
    if (slot == kEverything) ++everything;
    else ++slots[slot];
}

}  // namespace engine::layout_changes
