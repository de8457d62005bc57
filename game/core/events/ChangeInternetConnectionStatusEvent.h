#pragma once
// True when the network is reachable.
#include "game/core/IEvent.h"

namespace game {

struct ChangeInternetConnectionStatusEvent : IEvent {
    explicit ChangeInternetConnectionStatusEvent(bool currentConnectionStatus)
        : CurrentConnectionStatus(currentConnectionStatus) {}

    const bool CurrentConnectionStatus;
};

}  // namespace game
