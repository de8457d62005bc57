#pragma once
// The chests from enemies in the main scene: the chest counter on the battle HUD with the
// battle's ChestFromMobManager and the flying chest's template (in the general pool), the
// chests on the village's three slots with their ChestsPanel, the chest reward panel, and the
// victory screen's chest row.
#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace game {
class ChestFromMobManager;
class ChestsPanel;
class MobChestRewardPanel;
class SpawnSystemHelper;
}  // namespace game

namespace content {

struct Village;
struct VictoryUi;

/// Copies of the flying chest in the pool: more than can fly at once.
inline constexpr int kChestCopies = 4;
/// Chests dropped in one battle.
inline constexpr int kChestsPerLevel = 2;

/// The counter in the HUD's top left corner, the manager, and the dying enemies' drop hook.
game::ChestFromMobManager* BuildChestDrops(engine::GameObject* hud, game::SpawnSystemHelper* pool);
/// The chest reward panel on `canvas`, hidden.
game::MobChestRewardPanel* BuildMobChestRewardPanel(engine::Transform* canvas);
/// The victory screen's row of the three chest slots, full ones showing their chest.
void BuildVictoryChestRow(const VictoryUi& victory);
/// The chests on the village's slots, opened in `rewardPanel`.
game::ChestsPanel* BuildVillageChests(const Village& village, game::MobChestRewardPanel* rewardPanel);

}  // namespace content
