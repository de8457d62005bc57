#pragma once
// The knights of the main scene, as builders a scene calls:
//
//   content::knights::BuildKnightPoints(scene, generalPool);
//
// builds "CharacterManager" with the three knight spawn points (up, middle, bottom) on the
// walking line in front of the fortress, right of the menu's start button and below the HUD's
// top bar, each a KnightSpawnPoint with its tent, touch area, model knight, add and upgrade
// icons with the tier's head, the "LV. n" text, the coin and gem prices and the countdown
// (labels on a screen canvas "KnightLabels"). The knight template goes into the general pool and
// the knight table's tier templates are bound to the knight prefabs.
#include <vector>

#include "engine/GameObject.h"
#include "engine/Prefab.h"
#include "engine/Scene.h"
#include "game/combat/knights/CharacterManager.h"
#include "game/combat/knights/KnightSpawnPoint.h"
#include "game/core/pools/SpawnSystemHelper.h"

namespace content::knights {

inline constexpr int kKnightPoints = 3;
/// Copies of the knight in the general pool: one fighting and one lying per point, and a spare.
inline constexpr int kKnightCopies = 7;

struct KnightPointsParts {
    game::CharacterManager* manager = nullptr;
    std::vector<game::KnightSpawnPoint*> points;
};

/// The knight of a tier (1..5) in that tier's gear: a walking unit on "Player" that walks right
/// and fights with a sword swing. Shared per tier: pools key on it.
engine::PrefabRef KnightPrefab(int tier);
KnightPointsParts BuildKnightPoints(engine::Scene& scene, game::SpawnSystemHelper* pool);

}  // namespace content::knights
