#pragma once
// The single reward panel: one draw at a time; draw again costs one key.
#include "game/economy/BaseRewardPanel.h"

namespace game {

class RewardPanel : public BaseRewardPanel {
public:
    static constexpr int KeysForDraw = 1;

    void DrawAnotherReward() override;
    void OnDisable() override;

protected:
    void OnPanelEnabled() override;
};

}  // namespace game
