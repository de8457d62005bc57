#pragma once
// What the ranged and throwing enemies let fly: the bandit's arrow and the harpy's feather
// (straight shots, taken from the scene's general pool, so the scene's pool list must hold them:
// see EnemyProjectilePrefabs), the crystal golem's shard and the imp's fireball (lobbed under
// gravity, created per throw).
#include <vector>

#include "engine/Prefab.h"

namespace content::units {

enum class EnemyProjectile { Arrow, Feather, Shard, Fireball };

/// The projectile's template (built once, shared).
const engine::PrefabRef& EnemyProjectilePrefab(EnemyProjectile kind);
/// The straight shots, for the general pool's preload list.
std::vector<engine::PrefabRef> EnemyProjectilePrefabs();

}  // namespace content::units
