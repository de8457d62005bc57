#pragma once
// The number of mob-chest slots.
#include "game/core/IEvent.h"

namespace game {

struct ChangeCountChestSlotsEvent : IEvent {
    explicit ChangeCountChestSlotsEvent(int countChestSlots)
        : CountChestSlots(countChestSlots) {}

    const int CountChestSlots;
};

}  // namespace game
