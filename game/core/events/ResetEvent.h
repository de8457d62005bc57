#pragma once
// All progress has just been reset to defaults.
#include "game/core/IEvent.h"

namespace game {

struct ResetEvent : IEvent {
};

}  // namespace game
