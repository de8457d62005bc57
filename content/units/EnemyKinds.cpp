/*
 * Turns rows of the enemy table into complete unit objects and keeps what is built for each kind.
 * A request for a prefab goes through a cache slot to a builder, which fetches the kind's skeleton
 * and controller from their own caches and assembles the object tree, components and settings. The
 * same assembly serves player-side units, which bring their own look and swap the layers. The
 * spawner's table is filled from these prefabs, and level data is checked against the same range
 * of ids.
 */
#include "content/units/EnemyKinds.h"

#include <fmt/format.h>


#include "content/art/Sprites.h"
#include "content/audio/Sounds.h"
#include "content/units/EffectIndicator.h"
#include "content/units/EnemyAnimator.h"
#include "content/units/EnemyProjectiles.h"
#include "content/units/EnemyRigs.h"
#include "content/units/SkeletonRenderer.h"
#include "content/units/UnitHealthBar.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/animation/Animator.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/combat/CheckTargetHelper.h"
#include "game/combat/enemies/DropChestWhenDie.h"
#include "game/combat/enemies/EnemyMeleeAttack.h"
#include "game/combat/enemies/EnemyRangeAttack.h"
#include "game/combat/enemies/EnemyThrowAttack.h"
#include "game/combat/enemies/GiveCoinWhenDie.h"
#include "game/combat/enemies/SkinChangerOnBiomes.h"
#include "game/combat/enemies/SmartEnemyGrounded.h"
#include "game/combat/movement/Controller2D.h"

namespace content {

namespace {

using engine::Vector2;
using game::ATTACKTYPE;
using game::CategoryEnemy;
namespace u = units;

bool Valid(int id) { return id >= 0 && id < kEnemyKindCount; }
size_t Index(int id) { return static_cast<size_t>(id); }

// Makes an empty child that serves as a position marker; it moves with the unit because its place
// is local to the root.
engine::Transform* Point(engine::GameObject& root, const char* name, Vector2 at) {
    engine::GameObject* o = engine::GameObject::Create(name, &root.transform());
    o->transform().SetLocalPosition(at);
    return &o->transform();
}

}  // namespace

engine::GameObject* BuildWalkingUnit(const EnemyKind& k, std::shared_ptr<const engine::SkeletonData> skeleton,
                                     std::shared_ptr<const engine::AnimatorController> controllerData, UnitSide side) {
    using namespace engine;
    // Decides the unit's own layer, the layer it targets, whether it can have biome skins and
    // loot, and which way it starts walking.
    const bool enemy = side == UnitSide::Enemy;
    // What the unit sees and strikes: the other side's layer.
    const int32_t player = LayerMask::GetMask({enemy ? "Player" : "Enemy"});
    GameObject* root = GameObject::Create(std::string(k.prefabName));
    root->SetLayer(LayerMask::NameToLayer(enemy ? "Enemy" : "Player"));

    // The look: the shadow on the ground line, the skeleton over it.
    GameObject* shadow = GameObject::Create("Shadow", &root->transform());
    const SpritePtr& shadowSprite = art::Units().shadow;
    // Dividing by the sprite's own width makes the result independent of the artwork's size. A
    // shadowWidth of 0.6 is drawn 0.75 units wide, the extra quarter coming from the 1.25.
    const float shadowScale = k.shadowWidth / shadowSprite->size().x * 1.25f;
    shadow->transform().SetLocalPosition({0, 0.01f, 0});
    shadow->transform().SetLocalScale({shadowScale, shadowScale * 0.9f, 1});
    shadow->AddComponent<SpriteRenderer>(shadowSprite)->SetSortingOrder(kUnitSortingOrder - 1);
    GameObject* view = GameObject::Create("Skeleton", &root->transform());
    // This has to be worked out before the next statement, which moves the skeleton pointer away.
    // Only a skin index above 0 counts, so skeletons without the biome skin get no skin changer.
    const bool biomeSkins = enemy && skeleton->FindSkin(game::SkinName(game::TypeSkinForBiomes::OneSide)) > 0;
    auto* skeletonAnimation = view->AddComponent<SkeletonAnimation>(std::move(skeleton));
    if (biomeSkins) root->AddComponent<game::SkinChangerOnBiomes>()->skeletonAnimation = skeletonAnimation;
    auto* renderer = view->AddComponent<SkeletonRenderer>();
    renderer->SetSortingOrder(kUnitSortingOrder);
    const float top = k.hover + k.bodySize.y;
    // The bounds are wider and taller than the body to leave room for limbs and weapons in motion.
    // For the bat, with a 0.45 by 0.4 body hovering at 1.4, they run from -1.05 to 1.05 across and
    // from -0.3 to 2.4 in height.
    renderer->SetLocalBounds({-k.bodySize.x - 0.6f, -0.3f, 2 * k.bodySize.x + 1.2f, top + 0.9f});

    // The body.
    auto* box = root->AddComponent<BoxCollider2D>();
    box->SetSize(k.bodySize);
    // The offset is the box's centre, so half the height is added to the hover: the bat's box is
    // centred at 1.6 and spans 1.4 to 1.8, while a walker's box stands on the ground line.
    box->SetOffset({0, k.hover + k.bodySize.y * 0.5f});
    root->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    auto* controller = root->AddComponent<game::Controller2D>();
    controller->collisionMask = LayerMask::GetMask({"Ground"});
    controller->boxcollider = box;
    auto* sight = root->AddComponent<game::CheckTargetHelper>();
    sight->targetLayer = player;
    // Looks from 60% of the body's height, raised by the hover: 0.48 for the goblin, 1.64 for the
    // bat.
    sight->checkPoint = Point(*root, "SightPoint", {0, k.hover + k.bodySize.y * 0.6f});
    sight->detectDistance = k.sight;
    sight->width = 3;

    auto* unit = root->AddComponent<game::SmartEnemyGrounded>();
    Transform* attackPoint = Point(*root, "AttackPoint", k.attackPoint);
    // Each case adds one attack component and stores it in the matching field of the unit. The
    // same reach value becomes a strike radius for melee and a detection distance for the other
    // two.
    switch (k.attackType) {
        case ATTACKTYPE::MELEE: {
            auto* melee = root->AddComponent<game::EnemyMeleeAttack>();
            melee->targetLayer = player;
            melee->checkPoint = attackPoint;
            melee->radiusCheck = k.reach;
            melee->soundAttacks = {audio::Library().hit};
            unit->meleeAttack = melee;
            break;
        }
        case ATTACKTYPE::RANGE: {
            auto* range = root->AddComponent<game::EnemyRangeAttack>();
            range->enemyLayer = player;
            // Detection starts at the middle of the body while the shot leaves from the attack
            // point. For the archer these are 0.625 and 0.86 above the feet.
            range->checkPoint = Point(*root, "RangePoint", {0, k.hover + k.bodySize.y * 0.5f});
            range->firePoint = attackPoint;
            range->detectDistance = k.reach;
            range->aimTarget = true;
            range->bullet = EnemyProjectilePrefab(k.shot);
            range->soundShoot = {audio::Library().arrowShot};
            range->multiShoot = k.multiShoot;
            unit->rangeAttack = range;
            break;
        }
        case ATTACKTYPE::THROW: {
            auto* thrower = root->AddComponent<game::EnemyThrowAttack>();
            thrower->targetPlayer = player;
            // The check is centred at a fixed height of 0.5, whatever the body's size, and k.reach
            // is the radius around it.
            thrower->checkPoint = Point(*root, "ThrowCheck", {0, 0.5f});
            thrower->throwPosition = attackPoint;
            thrower->radiusDetectPlayer = k.reach;
            thrower->throwRate = 2.5f;
            thrower->_throwObject = EnemyProjectilePrefab(k.shot);
            unit->throwAttack = thrower;
            break;
        }
        case ATTACKTYPE::NONE:
            break;
    }
    auto* animator = root->AddComponent<Animator>(std::move(controllerData));
    if (enemy) {
        root->AddComponent<game::GiveCoinWhenDie>();
        root->AddComponent<game::DropChestWhenDie>();
    } else {
        // Enemies keep the component's default start behaviour; only player-side units are told to
        // walk right.
        unit->startBehavior = game::STARTBEHAVIOR::WALK_RIGHT;
    }

    unit->attackType = k.attackType;
    // Hover alone separates fliers from walkers. The same test switches gravity off, which would
    // otherwise pull a hovering body down to the ground.
    unit->enemyType = k.hover > 0 ? game::ENEMYTYPE::FLY : game::ENEMYTYPE::ONGROUND;
    unit->useGravity = k.hover <= 0;
    // All three speeds start equal, so the unit has one consistent pace before anything changes
    // it.
    unit->walkSpeed = unit->defaultWalkSpeed = unit->moveSpeed = k.walkSpeed;
    unit->healthBarOffset = {0, k.healthBarHeight};
    unit->healthBar = u::AddHealthBar(*root, unit->healthBarOffset);
    // The icons are placed relative to the bar, so a kind's healthBarHeight moves both: the
    // goblin's bar at 1.2 puts its icons at 1.52.
    u::AddEffectIndicator(*root, {unit->healthBarOffset.x, unit->healthBarOffset.y + u::kEffectIconsAboveBar});
    unit->controller = controller;
    unit->checkTarget = sight;
    unit->anim = animator;
    unit->soundHit = {audio::Library().hit};
    unit->soundDie = {k.heavy ? audio::Library().bigDeath : audio::Library().death};
    return root;
}

namespace {
engine::GameObject* BuildUnit(const EnemyKind& k) {
    return BuildWalkingUnit(k, EnemySkeleton(k.EnemyID), EnemyController(k.EnemyID), UnitSide::Enemy);
}
}  // namespace

std::shared_ptr<const engine::SkeletonData> EnemySkeleton(int enemyID) {
    // An id outside the table gives null instead of indexing past the cache; the two lookups below
    // do the same.
    if (!Valid(enemyID)) return nullptr;
    static std::array<std::shared_ptr<const engine::SkeletonData>, kEnemyKindCount> cache;
    auto& slot = cache[Index(enemyID)];
    // The row's builder runs only while the slot is empty, so later calls hand out the same
    // skeleton.
    if (!slot) slot = kEnemyKinds[Index(enemyID)].buildSkeleton();
    return slot;
}

std::shared_ptr<const engine::AnimatorController> EnemyController(int enemyID) {
    if (!Valid(enemyID)) return nullptr;
    static std::array<std::shared_ptr<const engine::AnimatorController>, kEnemyKindCount> cache;
    auto& slot = cache[Index(enemyID)];
    if (!slot) {
        const EnemyKind& k = EnemyKinds()[Index(enemyID)];
        // The skeleton can be dereferenced because the id was checked above, provided the row's
        // builder returns one. Going through EnemySkeleton makes the controller use the same data
        // the unit displays.
        slot = units::BuildEnemyController(std::string(k.prefabName), *EnemySkeleton(enemyID), k.attackType, k.strikeTime);
    }
    return slot;
}

engine::PrefabRef EnemyPrefab(int enemyID) {
    if (!Valid(enemyID)) return nullptr;
    static std::array<engine::PrefabRef, kEnemyKindCount> cache;
    auto& slot = cache[Index(enemyID)];
    if (!slot) {
        const EnemyKind& k = EnemyKinds()[Index(enemyID)];
        // The lambda keeps a reference to the row. That holds because the rows are static and
        // outlive every prefab; a reference to a local copy would dangle once this function
        // returned.
        slot = engine::MakePrefab(std::string(k.prefabName), [&k] { return BuildUnit(k); });
    }
    return slot;
}

std::shared_ptr<game::EnemySkeletonSO> BuildEnemySkeletonSO() {
    auto table = std::make_shared<game::EnemySkeletonSO>();
    // Entries are added in row order, so entry n belongs to EnemyID n only while each row's
    // EnemyID equals its place in the table.
    for (const EnemyKind& k : EnemyKinds()) {
        game::EnemySkeletonData entry;
        entry.EnemyID = k.EnemyID;
        entry.SkeletonTemplates = {EnemyPrefab(k.EnemyID)};
        entry.EnemyLevelSO = k.category;
        table->_enemies.push_back(std::move(entry));
    }
    return table;
}

void CheckEnemyIDs(const game::LevelData& data, const std::string& file, std::vector<game::LevelFileProblem>& problems) {
    for (size_t k = 0; k < data.GameLevels.size(); ++k) {  // in level order, as the summary
        // Levels are looked up by number because text keys would sort "10" before "2". The keys
        // must therefore run from "0" to size - 1 without gaps.
        const game::GameLevel& level = data.GameLevels.at(std::to_string(k));
        for (size_t w = 0; w < level.Waves.size(); ++w) {
            const int id = level.Waves[w].EnemyID;
            if (id >= 0 && id < kEnemyKindCount) continue;
            // Level and wave are reported counting from 1, so key "2" with wave index 0 reads as
            // level 3, wave 1. Problems are appended and the loop goes on, so one run lists every
            // bad id.
            problems.push_back({file, static_cast<int>(k) + 1, static_cast<int>(w) + 1, "EnemyID",
                                fmt::format("no enemy kind has EnemyID {} (the enemy table knows 0 to {})", id,
                                            kEnemyKindCount - 1)});
        }
    }
}

}  // namespace content
