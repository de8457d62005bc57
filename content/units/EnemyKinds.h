#pragma once
// The ten enemy kinds of assets/tables/enemy_kinds.json, as content: their looks (skeleton and
// animator), bodies and attacks, the prefab of each, and the enemy skeleton table the wave
// spawner reads (EnemyID n -> the n-th entry).
//
// A unit prefab:
//   "<Kind>"        layer "Enemy": SmartEnemyGrounded, BoxCollider2D (solid body), a kinematic
//                   Rigidbody2D, Controller2D (ground: "Ground"), CheckTargetHelper (sees
//                   "Player"), its one attack, Animator, GiveCoinWhenDie, DropChestWhenDie
//     "Skeleton"    SkeletonAnimation + SkeletonRenderer (sorting order kUnitSortingOrder)
//     "Shadow"      the soft shadow ellipse on the ground line
//     "SightPoint", "AttackPoint"   where the sensor looks from and the attack reaches or leaves
// The root sits at the feet; fliers hover above it (no gravity), their shadow stays below.
#include <array>
#include <memory>
#include <string_view>

#include "engine/Math.h"
#include "engine/Prefab.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/SkeletonData.h"
#include "game/combat/CombatTypes.h"
#include "game/combat/enemies/EnemySkeletonSO.h"
#include "game/core/CategoryEnemy.h"

namespace content {

inline constexpr int kEnemyKindCount = 10;
inline constexpr int kUnitSortingOrder = 10;

struct EnemyKind {
    int EnemyID = 0;
    std::string_view name;        // as in enemy_kinds.json
    std::string_view prefabName;  // the unit object's name
    game::CategoryEnemy category = game::CategoryEnemy::Humanoid;
    game::ATTACKTYPE attackType = game::ATTACKTYPE::MELEE;
    float strikeTime = 0.3f;       // seconds into "attack"
    engine::Vector2 bodySize;      // the box collider
    float hover = 0;               // height of the body's bottom above the feet (fliers)
    float walkSpeed = 1;           // until the spawner sets the level's speed
    engine::Vector2 attackPoint;   // melee reach centre, or where shots and throws leave (facing left)
    float reach = 0.5f;            // melee reach radius, or the ranged / throw detection radius
    float sight = 3;               // how far ahead the sensor looks
    float healthBarHeight = 1.5f;
    float shadowWidth = 1;         // in world units
};

/// The ten kinds, by EnemyID.
const std::array<EnemyKind, kEnemyKindCount>& EnemyKinds();
/// The kind's skeleton and animator controller (built on first use, then shared).
std::shared_ptr<const engine::SkeletonData> EnemySkeleton(int enemyID);
std::shared_ptr<const engine::AnimatorController> EnemyController(int enemyID);
/// The kind's unit prefab (built on first use, then shared: pools key on it). Null outside 0..9.
engine::PrefabRef EnemyPrefab(int enemyID);
/// The enemy skeleton table: one entry per kind with its prefab and category.
std::shared_ptr<game::EnemySkeletonSO> BuildEnemySkeletonSO();

}  // namespace content
