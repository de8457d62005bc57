#pragma once
// What the battle's units report to the analytics manager. Their owners (the speed button, the
// knight spawn points, the archer slots) sit above the services, so the counts and the
// notification live down here where both sides can reach them.
#include "engine/Signal.h"

namespace game {

struct BattleReports {
    /// Knights sent out; counted by the knight spawn points.
    static inline int KnightsSpawned = 0;
    /// Presses of the speed button in the current battle scene; reset by the button.
    static inline int SpeedChanges = 0;
    /// An archer was upgraded; the new level (raised by the archer slots).
    static inline engine::Signal<int> onArcherUpgrade;
};

}  // namespace game
