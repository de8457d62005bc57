#pragma once
// Counts of the changes the UI layout reads: the pose, parent, order, activity, components and
// destruction of the objects it visited, and the settings of its own components. Each root
// canvas has a slot (1..254) whose count its objects move; slot kEverything (the objects above
// a root canvas, the canvases' order) moves the count of all. A canvas is laid out again only
// when its count moved since its last layout (or the screen changed): laying out an unchanged
// tree gives the same result, so what it placed last time is still exact.
#include <cstddef>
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

// A change of one element's own pose or rectangle (its transform's local position, turn or
// scale; its rect transform's anchors, pivot, size or anchored position), or of its group's
// alpha, changes only that element and what is under it (a slider's fill, a pulsing button, every
// frame): it counts in its slot as any change, and is listed here too, so that a canvas whose
// every change since its layout is on the list may lay out just those elements. Counted per slot
// (geometrySlots), so a change of any other kind in the same canvas shows as a difference of the
// two counts. The layout empties the list.
struct GeometryChange {
    uint8_t slot;
    const void* transform;  // the element's Transform, only read while the list is consumed
};
inline constexpr size_t kMostGeometryChanges = 32;
inline uint64_t geometrySlots[256] = {};
inline GeometryChange geometryChanges[kMostGeometryChanges] = {};
inline size_t geometryChangeCount = 0;

inline void NoteGeometry(uint8_t slot, const void* transform) {
    if (slot == kUntracked || slot == kEverything) return Note(slot);
    ++slots[slot];
    const bool again = geometryChangeCount > 0 && geometryChanges[geometryChangeCount - 1].transform == transform;
    if (!again && geometryChangeCount == kMostGeometryChanges) return;  // a full layout then
    if (!again) geometryChanges[geometryChangeCount++] = {slot, transform};
    ++geometrySlots[slot];
}

}  // namespace engine::layout_changes
