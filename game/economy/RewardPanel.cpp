/*
 * Sells one more draw on the open panel: the keys are paid first, so a failed payment leaves the
 * current reward showing.
 */
#include "game/economy/RewardPanel.h"

#include "game/economy/LootboxHandler.h"
#include "game/services/ScreenHelpers.h"

namespace game {

void RewardPanel::OnPanelEnabled() { screens::SetShown(_eclipse, false); }

void RewardPanel::DrawAnotherReward() {
    if (!LootboxHandler::PayKeysForDraw(KeysForDraw)) return;
    HideElements();
    GetReward(false);
}

void RewardPanel::OnDisable() { _receivedRewards.clear(); }

}  // namespace game
