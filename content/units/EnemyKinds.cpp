#include "content/units/EnemyKinds.h"


#include "content/art/Sprites.h"
#include "content/audio/Sounds.h"
#include "content/units/EnemyAnimator.h"
#include "content/units/EnemyProjectiles.h"
#include "content/units/EnemyRigs.h"
#include "content/units/SkeletonRenderer.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/animation/Animator.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/combat/CheckTargetHelper.h"
#include "game/combat/movement/Controller2D.h"
#include "game/combat/enemies/DropChestWhenDie.h"
#include "game/combat/enemies/EnemyMeleeAttack.h"
#include "game/combat/enemies/EnemyRangeAttack.h"
#include "game/combat/enemies/EnemyThrowAttack.h"
#include "game/combat/enemies/GiveCoinWhenDie.h"
#include "game/combat/enemies/SmartEnemyGrounded.h"

namespace content {

namespace {

using engine::Vector2;
using game::ATTACKTYPE;
using game::CategoryEnemy;
namespace u = units;

using SkeletonBuilder = u::SkeletonPtr (*)();
constexpr std::array<SkeletonBuilder, kEnemyKindCount> kBuilders{
    u::BuildGoblin, u::BuildArcherBandit, u::BuildWolf,  u::BuildBoar,  u::BuildStoneGolem,
    u::BuildCrystalGolem, u::BuildBat,    u::BuildHarpy, u::BuildSlime, u::BuildImpShaman};

EnemyKind Kind(int id, std::string_view name, std::string_view prefab, CategoryEnemy category, ATTACKTYPE attack,
               float strike) {
    EnemyKind k;
    k.EnemyID = id;
    k.name = name;
    k.prefabName = prefab;
    k.category = category;
    k.attackType = attack;
    k.strikeTime = strike;
    return k;
}

std::array<EnemyKind, kEnemyKindCount> MakeKinds() {
    std::array<EnemyKind, kEnemyKindCount> kinds{
        Kind(0, "goblin", "Goblin", CategoryEnemy::Humanoid, ATTACKTYPE::MELEE, u::kGoblinStrike),
        Kind(1, "archer-bandit", "ArcherBandit", CategoryEnemy::Humanoid, ATTACKTYPE::RANGE, u::kBanditStrike),
        Kind(2, "wolf", "Wolf", CategoryEnemy::Animal, ATTACKTYPE::MELEE, u::kWolfStrike),
        Kind(3, "boar", "Boar", CategoryEnemy::Animal, ATTACKTYPE::MELEE, u::kBoarStrike),
        Kind(4, "stone golem", "StoneGolem", CategoryEnemy::Golem, ATTACKTYPE::MELEE, u::kStoneGolemStrike),
        Kind(5, "crystal golem", "CrystalGolem", CategoryEnemy::Golem, ATTACKTYPE::THROW, u::kCrystalGolemStrike),
        Kind(6, "bat", "Bat", CategoryEnemy::Flying, ATTACKTYPE::MELEE, u::kBatStrike),
        Kind(7, "harpy", "Harpy", CategoryEnemy::Flying, ATTACKTYPE::RANGE, u::kHarpyStrike),
        Kind(8, "slime", "Slime", CategoryEnemy::Other, ATTACKTYPE::MELEE, u::kSlimeStrike),
        Kind(9, "imp shaman", "ImpShaman", CategoryEnemy::Other, ATTACKTYPE::THROW, u::kImpShamanStrike),
    };
    struct Body {
        Vector2 size;
        float hover, walk;
        Vector2 attackPoint;
        float reach, sight, healthBar, shadow;
    };
    constexpr std::array<Body, kEnemyKindCount> bodies{{
        {{0.5f, 0.8f}, 0, 1.2f, {-0.45f, 0.4f}, 0.45f, 3, 1.2f, 0.6f},        // goblin
        {{0.45f, 1.25f}, 0, 1.0f, {-0.42f, 0.86f}, 6, 6, 1.6f, 0.55f},        // archer-bandit
        {{1.0f, 0.7f}, 0, 1.8f, {-0.65f, 0.45f}, 0.5f, 3, 1.05f, 1.0f},       // wolf
        {{1.1f, 0.8f}, 0, 1.4f, {-0.7f, 0.4f}, 0.55f, 3, 1.2f, 1.1f},         // boar
        {{1.1f, 1.5f}, 0, 0.6f, {-0.8f, 0.6f}, 0.7f, 3, 1.95f, 1.4f},         // stone golem
        {{0.95f, 1.4f}, 0, 0.7f, {-0.5f, 1.25f}, 6, 6, 1.85f, 1.2f},          // crystal golem
        {{0.45f, 0.4f}, 1.4f, 1.6f, {-0.35f, 1.25f}, 0.6f, 3, 2.25f, 0.55f},  // bat
        {{0.6f, 0.85f}, 0.9f, 1.3f, {-0.3f, 1.45f}, 6, 6, 2.3f, 0.65f},       // harpy
        {{0.75f, 0.5f}, 0, 0.9f, {-0.5f, 0.25f}, 0.45f, 3, 0.85f, 0.9f},      // slime
        {{0.45f, 0.85f}, 0, 1.1f, {-0.3f, 0.75f}, 6, 6, 1.5f, 0.55f},         // imp shaman
    }};
    for (size_t i = 0; i < kinds.size(); ++i) {
        const Body& b = bodies[i];
        EnemyKind& k = kinds[i];
        k.bodySize = b.size;
        k.hover = b.hover;
        k.walkSpeed = b.walk;
        k.attackPoint = b.attackPoint;
        k.reach = b.reach;
        k.sight = b.sight;
        k.healthBarHeight = b.healthBar;
        k.shadowWidth = b.shadow;
    }
    return kinds;
}

bool Valid(int id) { return id >= 0 && id < kEnemyKindCount; }
size_t Index(int id) { return static_cast<size_t>(id); }

engine::Transform* Point(engine::GameObject& root, const char* name, Vector2 at) {
    engine::GameObject* o = engine::GameObject::Create(name, &root.transform());
    o->transform().SetLocalPosition(at);
    return &o->transform();
}

bool Heavy(const EnemyKind& k) { return k.category == CategoryEnemy::Golem || k.EnemyID == 3; }

engine::GameObject* BuildUnit(const EnemyKind& k) {
    using namespace engine;
    const int32_t player = LayerMask::GetMask({"Player"});
    GameObject* root = GameObject::Create(std::string(k.prefabName));
    root->SetLayer(LayerMask::NameToLayer("Enemy"));

    // The look: the shadow on the ground line, the skeleton over it.
    GameObject* shadow = GameObject::Create("Shadow", &root->transform());
    const SpritePtr& shadowSprite = art::Units().shadow;
    const float shadowScale = k.shadowWidth / shadowSprite->size().x * 1.25f;
    shadow->transform().SetLocalPosition({0, 0.01f, 0});
    shadow->transform().SetLocalScale({shadowScale, shadowScale * 0.9f, 1});
    shadow->AddComponent<SpriteRenderer>(shadowSprite)->SetSortingOrder(kUnitSortingOrder - 1);
    GameObject* view = GameObject::Create("Skeleton", &root->transform());
    view->AddComponent<SkeletonAnimation>(EnemySkeleton(k.EnemyID));
    auto* renderer = view->AddComponent<SkeletonRenderer>();
    renderer->SetSortingOrder(kUnitSortingOrder);
    const float top = k.hover + k.bodySize.y;
    renderer->SetLocalBounds({-k.bodySize.x - 0.6f, -0.3f, 2 * k.bodySize.x + 1.2f, top + 0.9f});

    // The body.
    auto* box = root->AddComponent<BoxCollider2D>();
    box->SetSize(k.bodySize);
    box->SetOffset({0, k.hover + k.bodySize.y * 0.5f});
    root->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    auto* controller = root->AddComponent<game::Controller2D>();
    controller->collisionMask = LayerMask::GetMask({"Ground"});
    controller->boxcollider = box;
    auto* sight = root->AddComponent<game::CheckTargetHelper>();
    sight->targetLayer = player;
    sight->checkPoint = Point(*root, "SightPoint", {0, k.hover + k.bodySize.y * 0.6f});
    sight->detectDistance = k.sight;
    sight->width = 3;

    auto* unit = root->AddComponent<game::SmartEnemyGrounded>();
    Transform* attackPoint = Point(*root, "AttackPoint", k.attackPoint);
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
            range->checkPoint = Point(*root, "RangePoint", {0, k.hover + k.bodySize.y * 0.5f});
            range->firePoint = attackPoint;
            range->detectDistance = k.reach;
            range->aimTarget = true;
            range->bullet =
                EnemyProjectilePrefab(k.EnemyID == 1 ? units::EnemyProjectile::Arrow : units::EnemyProjectile::Feather);
            range->soundShoot = {audio::Library().arrowShot};
            if (k.EnemyID == 7) range->multiShoot = 2;
            unit->rangeAttack = range;
            break;
        }
        case ATTACKTYPE::THROW: {
            auto* thrower = root->AddComponent<game::EnemyThrowAttack>();
            thrower->targetPlayer = player;
            thrower->checkPoint = Point(*root, "ThrowCheck", {0, 0.5f});
            thrower->throwPosition = attackPoint;
            thrower->radiusDetectPlayer = k.reach;
            thrower->throwRate = 2.5f;
            thrower->_throwObject =
                EnemyProjectilePrefab(k.EnemyID == 5 ? units::EnemyProjectile::Shard : units::EnemyProjectile::Fireball);
            unit->throwAttack = thrower;
            break;
        }
        case ATTACKTYPE::NONE:
            break;
    }
    auto* animator = root->AddComponent<Animator>(EnemyController(k.EnemyID));
    root->AddComponent<game::GiveCoinWhenDie>();
    root->AddComponent<game::DropChestWhenDie>();

    unit->attackType = k.attackType;
    unit->enemyType = k.hover > 0 ? game::ENEMYTYPE::FLY : game::ENEMYTYPE::ONGROUND;
    unit->useGravity = k.hover <= 0;
    unit->walkSpeed = unit->defaultWalkSpeed = unit->moveSpeed = k.walkSpeed;
    unit->healthBarOffset = {0, k.healthBarHeight};
    unit->controller = controller;
    unit->checkTarget = sight;
    unit->anim = animator;
    unit->soundHit = {audio::Library().hit};
    unit->soundDie = {Heavy(k) ? audio::Library().bigDeath : audio::Library().death};
    return root;
}

}  // namespace

const std::array<EnemyKind, kEnemyKindCount>& EnemyKinds() {
    static const std::array<EnemyKind, kEnemyKindCount> kinds = MakeKinds();
    return kinds;
}

std::shared_ptr<const engine::SkeletonData> EnemySkeleton(int enemyID) {
    if (!Valid(enemyID)) return nullptr;
    static std::array<std::shared_ptr<const engine::SkeletonData>, kEnemyKindCount> cache;
    auto& slot = cache[Index(enemyID)];
    if (!slot) slot = kBuilders[Index(enemyID)]();
    return slot;
}

std::shared_ptr<const engine::AnimatorController> EnemyController(int enemyID) {
    if (!Valid(enemyID)) return nullptr;
    static std::array<std::shared_ptr<const engine::AnimatorController>, kEnemyKindCount> cache;
    auto& slot = cache[Index(enemyID)];
    if (!slot) {
        const EnemyKind& k = EnemyKinds()[Index(enemyID)];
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
        slot = engine::MakePrefab(std::string(k.prefabName), [&k] { return BuildUnit(k); });
    }
    return slot;
}

std::shared_ptr<game::EnemySkeletonSO> BuildEnemySkeletonSO() {
    auto table = std::make_shared<game::EnemySkeletonSO>();
    for (const EnemyKind& k : EnemyKinds()) {
        game::EnemySkeletonData entry;
        entry.EnemyID = k.EnemyID;
        entry.SkeletonTemplates = {EnemyPrefab(k.EnemyID)};
        entry.EnemyLevelSO = k.category;
        table->_enemies.push_back(std::move(entry));
    }
    return table;
}

}  // namespace content
