#pragma once
// The new number of keys.
#include "game/core/IEvent.h"

namespace game {

struct ChangeKeysCountEvent : IEvent {
    explicit ChangeKeysCountEvent(int currentCountKeys)
        : CurrentCountKeys(currentCountKeys) {}

    const int CurrentCountKeys;
};

}  // namespace game
