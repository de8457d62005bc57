#pragma once
// Switch the attention marker of the named source on or off.
#include <string>
#include <utility>

#include "game/core/IEvent.h"

namespace game {

struct NewAttantionVillageEvent : IEvent {
    NewAttantionVillageEvent(std::string signalSource, bool status)
        : SignalSource(std::move(signalSource)), Status(status) {}

    const std::string SignalSource;
    const bool Status;
};

}  // namespace game
