#pragma once
// The daily rewards panel of the main scene: seven day cards with their rewards (the day to take
// next highlighted, taken days ticked, later days locked), the collect button on the next day's
// card, the countdown to the next day and a close button; and the DailyRewardSystem that runs
// the streak and opens the panel by itself once a day is due.
#include <vector>

#include "engine/GameObject.h"

namespace game {
class DailyRewardSlot;
class DailyRewardSystem;
}  // namespace game

namespace content {

struct DailyRewardUi {
    engine::GameObject* root = nullptr;  // the dimmed screen with the panel (hidden)
    game::DailyRewardSystem* system = nullptr;
    std::vector<game::DailyRewardSlot*> slots;
};

/// Builds the panel on `canvas` and the system that runs it.
DailyRewardUi BuildDailyRewardPanel(engine::Transform* canvas);

/// For a village building's tap: opens the daily rewards panel (nothing when the scene has none).
void OpenDailyRewardPanel();

}  // namespace content
