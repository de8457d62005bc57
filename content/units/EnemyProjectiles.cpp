/*
 * Supplies one prefab for each of the four enemy projectiles and paints the pictures for three of
 * them. EnemyProjectilePrefab fills a static table on its first call, and Build gives each entry a
 * recipe that assembles the game object. The recipe asks Picture for the sprite, which is painted
 * once and kept in a second table. Both tables and the name list are indexed by the enum's value,
 * so a new kind has to be added to each of them in the enum's order.
 */
#include "content/units/EnemyProjectiles.h"

#include <array>

#include "content/art/Painter.h"
#include "content/art/Palette.h"
#include "content/art/Sprites.h"
#include "engine/Layers.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/combat/projectiles/SimpleProjectile.h"

namespace content::units {

namespace {

using namespace content::art;
constexpr float kPpu = 100.f;
constexpr float kLine = 3.f;

engine::SpritePtr Bake(const char* name, int w, int h, const std::function<void(Painter&)>& paint) {
    engine::Bitmap b(w, h);
    Painter p(b);
    paint(p);
    return engine::Sprite::Create(name, std::move(b), kPpu);
}

/// Pictures point right (+x): projectiles turn their right axis along their flight.
engine::SpritePtr Paint(EnemyProjectile kind) {
    switch (kind) {
        case EnemyProjectile::Arrow: return Units().arrow;
        case EnemyProjectile::Feather:
            return Bake("feather", 44, 18, [](Painter& p) {
                p.FillOutlined(Polygon({{2, 9}, {14, 15}, {36, 13}, {42, 9}, {36, 5}, {14, 3}}), Color::Hex("#c8693a"), kOutline, kLine);
                p.Fill(Capsule({6, 9}, {38, 9}, 1.2f), Color::Hex("#f2d3a8"));
            });
        case EnemyProjectile::Shard:
            return Bake("shard", 36, 24, [](Painter& p) {
                p.FillOutlined(Polygon({{2, 12}, {14, 21}, {34, 12}, {14, 3}}), Color::Hex("#7fe0ff"), kOutline, kLine);
                p.Fill(Polygon({{8, 12}, {14, 16}, {24, 12}}), Color(1, 1, 1, 0.55f));
            });
        case EnemyProjectile::Fireball:
            return Bake("fireball", 40, 40, [](Painter& p) {
                // Drawn before the ball, so the ball of radius 11 covers the middle of the radius
                // 14 glow.
                p.Shadow(Circle({20, 20}, 14), 6, Color::Hex("#ff7a1a").WithAlpha(0.6f));
                p.FillOutlined(Circle({20, 20}, 11), Color::Hex("#ff7a1a"), kOutline, kLine);
                p.Fill(Circle({18, 22}, 6), Color::Hex("#ffe066"));
            });
    }
    // Reached only by a value outside the enum; the arrow gives that path a sprite to return as
    // well.
    return Units().arrow;
}

/// Each kind's picture, painted when a first copy is built and shared by all the others (a
/// level's pool builds dozens).
const engine::SpritePtr& Picture(EnemyProjectile kind) {
    static std::array<engine::SpritePtr, 4> pictures;
    engine::SpritePtr& picture = pictures[static_cast<size_t>(kind)];
    // The reference makes this assignment fill the table slot itself, so the next call finds it
    // set and skips the painting.
    if (!picture) picture = Paint(kind);
    return picture;
}

engine::PrefabRef Build(EnemyProjectile kind) {
    static constexpr std::array<const char*, 4> kNames{"EnemyArrow", "HarpyFeather", "CrystalShard", "ImpFireball"};
    const bool lobbed = kind == EnemyProjectile::Shard || kind == EnemyProjectile::Fireball;
    // kind and lobbed are captured by value so the recipe can run after this call has returned;
    // kNames is static and needs no capture.
    return engine::MakePrefab(kNames[static_cast<size_t>(kind)], [kind, lobbed] {
        using namespace engine;
        GameObject* o = GameObject::Create(kNames[static_cast<size_t>(kind)]);
        o->SetLayer(LayerMask::NameToLayer("Projectile"));
        o->AddComponent<SpriteRenderer>(Picture(kind))->SetSortingOrder(30);
        auto* body = o->AddComponent<Rigidbody2D>();
        // Lobbed shots need a dynamic body with gravity to fall in an arc; straight shots are
        // kinematic with zero gravity, so nothing pulls them off their line.
        body->SetBodyType(lobbed ? RigidbodyType2D::Dynamic : RigidbodyType2D::Kinematic);
        body->SetGravityScale(lobbed ? 1.f : 0.f);
        auto* collider = o->AddComponent<CircleCollider2D>();
        collider->SetIsTrigger(true);
        collider->SetRadius(lobbed ? 0.12f : 0.08f);
        auto* shot = o->AddComponent<game::SimpleProjectile>();
        shot->LayerCollision = LayerMask::GetMask({"Player", "Ground"});
        shot->Speed = kind == EnemyProjectile::Feather ? 5.f : 7.f;
        shot->Damage = 30;
        shot->timeToLive = lobbed ? 4.f : 2.5f;
        return o;
    });
}

}  // namespace

const engine::PrefabRef& EnemyProjectilePrefab(EnemyProjectile kind) {
    // The four prefabs are built together on the first call, and static storage keeps the returned
    // references valid afterwards.
    static const std::array<engine::PrefabRef, 4> prefabs{Build(EnemyProjectile::Arrow), Build(EnemyProjectile::Feather),
                                                          Build(EnemyProjectile::Shard), Build(EnemyProjectile::Fireball)};
    return prefabs[static_cast<size_t>(kind)];
}

std::vector<engine::PrefabRef> EnemyProjectilePrefabs() {
    return {EnemyProjectilePrefab(EnemyProjectile::Arrow), EnemyProjectilePrefab(EnemyProjectile::Feather)};
}

}  // namespace content::units
