#pragma once
// The fortress on the battlefield, as builders a scene calls:
//
//   content::fortress::FortressParts parts = content::fortress::BuildFortress(scene, anchor);
//
// builds, under the battlefield's "FortressAnchor" (its feet on the walking line):
//   "Fortress"        TheFortrest with the five tiers of four pictures, a trigger body on the
//                     "Player" layer (enemies see and hit it), the energy shield (hidden) and
//                     the right side's war banner (RightSide);
//     "ArcherSlot0..4" AddAndUpgradePlayer each: a touch area (trigger on "Ignore Raycast"), the
//                     hide and normal points, the archer, the battle pennant (archerObj), the
//                     add icon with its price, the upgrade icon with the tier's head, the level
//                     text and the coin and gem prices (UI labels that follow the icons).
// and a screen canvas "FortressLabels" for the labels. The archers shoot pooled arrows: the
// arrow template is added to the scene's general pool (a new "FortressPool" when none is given).
//
// Call it from a scene builder (inside the scene's build scope), before the scene's first frame.
// The scene needs a GameManager (its layerEnemy names the enemies' layer), a SaveManager and the
// main camera; GetTouchListener delivers the touches (AddTouchListener adds one).
#include <optional>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Prefab.h"
#include "engine/Scene.h"
#include "game/combat/archers/AddAndUpgradePlayer.h"
#include "game/combat/archers/Player_Archer.h"
#include "game/combat/fortress/TheFortrest.h"
#include "game/core/pools/SpawnSystemHelper.h"

namespace content::fortress {

inline constexpr int kArcherSlots = 5;
inline constexpr int kFortressSortingOrder = 5;
/// Archers stand behind the battlements: drawn just below the fortress.
inline constexpr int kArcherSortingOrder = 4;
/// How far ahead of itself an archer sees when no sight end is given.
inline constexpr float kArcherReach = 15;
inline constexpr int kShieldSortingOrder = 30;

struct FortressOptions {
    /// The general pool that gets the arrow template (a new one when null).
    game::SpawnSystemHelper* pool = nullptr;
    /// Arrows kept in the pool.
    int arrowCopies = 24;
    /// Where on the field every archer's sight ends (world x), so a scene can keep the fight in
    /// its camera's view; unset, each archer sees kArcherReach ahead of itself.
    std::optional<float> archerSightEndX;
};

struct FortressParts {
    engine::GameObject* root = nullptr;
    game::TheFortrest* fortress = nullptr;
    std::vector<game::AddAndUpgradePlayer*> slots;
    /// The slots' common parent: the pre-battle panel hides it while the castle lies in ruins.
    engine::GameObject* archerSlots = nullptr;
    engine::GameObject* labels = nullptr;
};

FortressParts BuildFortress(engine::Scene& scene, engine::Transform* anchor, const FortressOptions& options = {});
/// The archers' arrow: a dynamic body with ArrowProjectile (hits "Enemy"), its "head" child at
/// the tip, and the arrow picture. Shared: pools key on it.
engine::PrefabRef ArrowPrefab();
/// One archer (facing right, the skeleton with every tier's gear, sensor, body, animator), under
/// `parent` at its local origin, seeing `reach` ahead of itself.
game::Player_Archer* BuildArcher(engine::Transform* parent, float reach = kArcherReach);
/// The scene's touch listener.
engine::GameObject* AddTouchListener();

}  // namespace content::fortress
