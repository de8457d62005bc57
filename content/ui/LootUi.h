#pragma once
// The loot draws in the main scene: the reward pictures, the single and multiple reward panels
// (also used by the tavern), the heroes' altar screen with its draw panel, hero upgrade panel and
// odds panel, and the altar building's touch.
#include <memory>

#include "engine/Transform.h"
#include "game/economy/MultiRewardPanel.h"
#include "game/economy/RewardPanel.h"
#include "game/economy/RewardSpritesSO.h"

namespace game {
class HeroesController;
class LootboxCanvas;
}  // namespace game

namespace content {

struct Village;

/// The pictures of every loot reward, by the names the reward table uses.
const game::RewardSpritesSO& RewardSprites();

struct RewardPanelsUi {
    game::RewardPanel* single = nullptr;
    game::MultiRewardPanel* multi = nullptr;
};
/// Both reward panels on `canvas`, hidden.
RewardPanelsUi BuildRewardPanels(engine::Transform* canvas);

/// The altar screen on `canvas` (its panels hidden) with the heroes of `controller`.
game::LootboxCanvas* BuildAltarScreen(engine::Transform* canvas, std::shared_ptr<game::HeroesController> controller);
/// The village's altar building opens `screen` when touched.
void BuildAltarTouch(const Village& village, game::LootboxCanvas* screen);

}  // namespace content
