#pragma once
// The enemy kinds, one row each in kEnemyKinds: the level file's EnemyID (the row's place), its
// looks (skeleton builder and animator), body, attack and flags, from which each kind's prefab and
// the enemy skeleton table the wave spawner reads (EnemyID n -> the n-th entry) are built. Adding
// a kind is one row here and one skeleton builder in EnemyRigs.h.
//
// A unit prefab:
//   "<Kind>"        layer "Enemy": SmartEnemyGrounded, BoxCollider2D (solid body), a kinematic
//                   Rigidbody2D, Controller2D (ground: "Ground"), CheckTargetHelper (sees
//                   "Player"), its one attack, Animator, GiveCoinWhenDie, DropChestWhenDie
//     "Skeleton"    SkeletonAnimation + SkeletonRenderer (sorting order kUnitSortingOrder)
//     "Shadow"      the soft shadow ellipse on the ground line
//     "SightPoint", "AttackPoint"   where the sensor looks from and the attack reaches or leaves
//     "HealthBar"   HealthBarEnemyNew at healthBarHeight (UnitHealthBar.h), shown after each hit
// The root sits at the feet; fliers hover above it (no gravity), their shadow stays below.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/units/EnemyProjectiles.h"
#include "content/units/EnemyRigs.h"
#include "engine/Math.h"
#include "engine/Prefab.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/SkeletonData.h"
#include "game/combat/enemies/EnemySkeletonSO.h"
#include "game/core/CategoryEnemy.h"
#include "game/core/CombatTypes.h"
#include "game/levels/LevelData.h"
#include "game/levels/LevelRules.h"

namespace content {

inline constexpr int kUnitSortingOrder = 10;

struct EnemyKind {
    int EnemyID = 0;
    std::string_view name;        // for designers and logs ("stone golem")
    std::string_view prefabName;  // the unit object's name
    game::CategoryEnemy category = game::CategoryEnemy::Humanoid;
    game::ATTACKTYPE attackType = game::ATTACKTYPE::MELEE;
    units::SkeletonPtr (*buildSkeleton)() = nullptr;
    float strikeTime = 0.3f;       // seconds into "attack", matching the skeleton's picture
    engine::Vector2 bodySize;      // the box collider
    float hover = 0;               // height of the body's bottom above the feet (fliers)
    float walkSpeed = 1;           // until the spawner sets the level's speed
    engine::Vector2 attackPoint;   // melee reach centre, or where shots and throws leave (facing left)
    float reach = 0.5f;            // melee reach radius, or the ranged / throw detection radius
    float sight = 3;               // how far ahead the sensor looks
    float healthBarHeight = 1.5f;
    float shadowWidth = 1;         // in world units
    units::EnemyProjectile shot = units::EnemyProjectile::Arrow;  // ranged and throwing kinds
    int multiShoot = 1;            // projectiles per volley (ranged kinds)
    bool heavy = false;            // dies with the big crunch
};

namespace enemy_kind_rows {
using game::ATTACKTYPE;
using game::CategoryEnemy;
using units::EnemyProjectile;

// clang-format off
inline constexpr auto kRows = std::to_array<EnemyKind>({
    {.EnemyID = 0, .name = "goblin", .prefabName = "Goblin", .category = CategoryEnemy::Humanoid,
     .attackType = ATTACKTYPE::MELEE, .buildSkeleton = units::BuildGoblin, .strikeTime = units::kGoblinStrike,
     .bodySize = {0.5f, 0.8f}, .walkSpeed = 1.2f, .attackPoint = {-0.45f, 0.4f}, .reach = 0.45f, .sight = 3,
     .healthBarHeight = 1.2f, .shadowWidth = 0.6f},
    {.EnemyID = 1, .name = "archer-bandit", .prefabName = "ArcherBandit", .category = CategoryEnemy::Humanoid,
     .attackType = ATTACKTYPE::RANGE, .buildSkeleton = units::BuildArcherBandit, .strikeTime = units::kBanditStrike,
     .bodySize = {0.45f, 1.25f}, .walkSpeed = 1.0f, .attackPoint = {-0.42f, 0.86f}, .reach = 6, .sight = 6,
     .healthBarHeight = 1.6f, .shadowWidth = 0.55f, .shot = EnemyProjectile::Arrow},
    {.EnemyID = 2, .name = "wolf", .prefabName = "Wolf", .category = CategoryEnemy::Animal,
     .attackType = ATTACKTYPE::MELEE, .buildSkeleton = units::BuildWolf, .strikeTime = units::kWolfStrike,
     .bodySize = {1.0f, 0.7f}, .walkSpeed = 1.8f, .attackPoint = {-0.65f, 0.45f}, .reach = 0.5f, .sight = 3,
     .healthBarHeight = 1.05f, .shadowWidth = 1.0f},
    {.EnemyID = 3, .name = "boar", .prefabName = "Boar", .category = CategoryEnemy::Animal,
     .attackType = ATTACKTYPE::MELEE, .buildSkeleton = units::BuildBoar, .strikeTime = units::kBoarStrike,
     .bodySize = {1.1f, 0.8f}, .walkSpeed = 1.4f, .attackPoint = {-0.7f, 0.4f}, .reach = 0.55f, .sight = 3,
     .healthBarHeight = 1.2f, .shadowWidth = 1.1f, .heavy = true},
    {.EnemyID = 4, .name = "stone golem", .prefabName = "StoneGolem", .category = CategoryEnemy::Golem,
     .attackType = ATTACKTYPE::MELEE, .buildSkeleton = units::BuildStoneGolem, .strikeTime = units::kStoneGolemStrike,
     .bodySize = {1.1f, 1.5f}, .walkSpeed = 0.6f, .attackPoint = {-0.8f, 0.6f}, .reach = 0.7f, .sight = 3,
     .healthBarHeight = 1.95f, .shadowWidth = 1.4f, .heavy = true},
    {.EnemyID = 5, .name = "crystal golem", .prefabName = "CrystalGolem", .category = CategoryEnemy::Golem,
     .attackType = ATTACKTYPE::THROW, .buildSkeleton = units::BuildCrystalGolem,
     .strikeTime = units::kCrystalGolemStrike, .bodySize = {0.95f, 1.4f}, .walkSpeed = 0.7f,
     .attackPoint = {-0.5f, 1.25f}, .reach = 6, .sight = 6, .healthBarHeight = 1.85f, .shadowWidth = 1.2f,
     .shot = EnemyProjectile::Shard, .heavy = true},
    {.EnemyID = 6, .name = "bat", .prefabName = "Bat", .category = CategoryEnemy::Flying,
     .attackType = ATTACKTYPE::MELEE, .buildSkeleton = units::BuildBat, .strikeTime = units::kBatStrike,
     .bodySize = {0.45f, 0.4f}, .hover = 1.4f, .walkSpeed = 1.6f, .attackPoint = {-0.35f, 1.25f}, .reach = 0.6f,
     .sight = 3, .healthBarHeight = 2.25f, .shadowWidth = 0.55f},
    {.EnemyID = 7, .name = "harpy", .prefabName = "Harpy", .category = CategoryEnemy::Flying,
     .attackType = ATTACKTYPE::RANGE, .buildSkeleton = units::BuildHarpy, .strikeTime = units::kHarpyStrike,
     .bodySize = {0.6f, 0.85f}, .hover = 0.9f, .walkSpeed = 1.3f, .attackPoint = {-0.3f, 1.45f}, .reach = 6,
     .sight = 6, .healthBarHeight = 2.3f, .shadowWidth = 0.65f, .shot = EnemyProjectile::Feather, .multiShoot = 2},
    {.EnemyID = 8, .name = "slime", .prefabName = "Slime", .category = CategoryEnemy::Other,
     .attackType = ATTACKTYPE::MELEE, .buildSkeleton = units::BuildSlime, .strikeTime = units::kSlimeStrike,
     .bodySize = {0.75f, 0.5f}, .walkSpeed = 0.9f, .attackPoint = {-0.5f, 0.25f}, .reach = 0.45f, .sight = 3,
     .healthBarHeight = 0.85f, .shadowWidth = 0.9f},
    {.EnemyID = 9, .name = "imp shaman", .prefabName = "ImpShaman", .category = CategoryEnemy::Other,
     .attackType = ATTACKTYPE::THROW, .buildSkeleton = units::BuildImpShaman, .strikeTime = units::kImpShamanStrike,
     .bodySize = {0.45f, 0.85f}, .walkSpeed = 1.1f, .attackPoint = {-0.3f, 0.75f}, .reach = 6, .sight = 6,
     .healthBarHeight = 1.5f, .shadowWidth = 0.55f, .shot = EnemyProjectile::Fireball},
});
// clang-format on
}  // namespace enemy_kind_rows

/// Every kind, by EnemyID.
inline constexpr const auto& kEnemyKinds = enemy_kind_rows::kRows;

inline constexpr int kEnemyKindCount = static_cast<int>(kEnemyKinds.size());

/// The kinds, by EnemyID.
constexpr const std::array<EnemyKind, kEnemyKindCount>& EnemyKinds() { return kEnemyKinds; }
/// The kind's skeleton and animator controller (built on first use, then shared).
std::shared_ptr<const engine::SkeletonData> EnemySkeleton(int enemyID);
/// The level-file check that needs the kinds: every wave's EnemyID must name a row (the spawner
/// sends nothing for any other id). Used by `fortline levels check` and the game's level loader.
void CheckEnemyIDs(const game::LevelData& data, const std::string& file, std::vector<game::LevelFileProblem>& problems);
std::shared_ptr<const engine::AnimatorController> EnemyController(int enemyID);
/// The kind's unit prefab (built on first use, then shared: pools key on it). Null for an id
/// that is no kind's.
engine::PrefabRef EnemyPrefab(int enemyID);
/// Which side a walking unit fights on.
enum class UnitSide { Enemy, Player };
/// A walking unit of the kind's body and attack with the given look. Enemies (layer "Enemy") walk
/// left at "Player" targets and pay coins and chests; player units (knights, layer "Player") walk
/// right at "Enemy" targets.
engine::GameObject* BuildWalkingUnit(const EnemyKind& k, std::shared_ptr<const engine::SkeletonData> skeleton,
                                     std::shared_ptr<const engine::AnimatorController> controller, UnitSide side);
/// The enemy skeleton table: one entry per kind with its prefab and category.
std::shared_ptr<game::EnemySkeletonSO> BuildEnemySkeletonSO();

}  // namespace content
