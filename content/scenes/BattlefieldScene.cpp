/*
 * Builds the field the battle is fought on: a layered backdrop, one solid ground box, spawn
 * points, the fortress anchor, a trigger that catches enemies on the far left, and a camera to
 * view it. BuildBattlefield comes first and returns raw pointers to what it made, including the
 * backdrop's renderers sorted by layer. AddBiomController takes those lists and pairs each with a
 * way to find its sprite, so the biome can change without rebuilding the scene. The sky refits
 * itself to the main camera every frame.
 */
#include "content/scenes/BattlefieldScene.h"

#include <string>
#include <utility>
#include <vector>

#include "content/art/Sprites.h"
#include "engine/Layers.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/combat/enemies/DespawnerEnemy.h"

namespace content {

namespace {

using namespace engine;

constexpr float kFieldLeft = -16.f, kFieldRight = 18.f;
// The sky and the ground reach on under the village, which stands left of the field.
constexpr float kBackdropLeft = -38.f;
// Used only for the sky's first height, kCameraY + 1 = 4; SkyFillsView then follows the real
// camera.
constexpr float kCameraY = 3.f;
// The near-ground strip's top edge lies a little behind the walking line, so units stand on
// the path rather than on its far edge.
constexpr float kStripTop = kGroundY + 0.4f;
constexpr int kSpawnPoints = 4;
constexpr float kSpawnSpacing = 0.8f;

/// The painted sky reaches this far past the top and bottom of the view (the camera shakes).
constexpr float kSkyMargin = 1.f;

// Converts by number, so both enums must list the biomes in the same order.
art::BiomeStyle Style(game::Biomes biome) { return static_cast<art::BiomeStyle>(static_cast<int>(biome)); }

GameObject* Picture(const char* name, Transform* parent, const SpritePtr& sprite, Vector3 at, int order,
                    Vector2 scale = {1, 1}, std::vector<SpriteRenderer*>* layer = nullptr) {
    GameObject* o = GameObject::Create(name, parent);
    o->transform().SetLocalPosition(at);
    o->transform().SetLocalScale({scale.x, scale.y, 1});
    auto* renderer = o->AddComponent<SpriteRenderer>(sprite);
    renderer->SetSortingOrder(order);
    if (layer) layer->push_back(renderer);
    return o;
}

void BuildBackdrop(Transform* root, game::Biomes biome, BackdropLayers& layers) {
    const art::BiomeSprites& art = art::Biome(Style(biome));
    GameObject* backdrop = GameObject::Create("Backdrop", root);
    Transform* b = &backdrop->transform();
    // From -38 to 18 plus 8 makes 64 units, centred on x = -10, so the sky spans -42 to 22, four
    // units past each end. Depth and sorting order agree throughout the backdrop: the sky at z 30
    // has order -100, the near ground at z 10 has -40.
    const float width = kFieldRight - kBackdropLeft + 8;
    GameObject* sky = Picture("Sky", b, art.sky, {(kBackdropLeft + kFieldRight) / 2, kCameraY + 1, 30}, -100,
                              {width / art.sky->size().x, 1.2f}, &layers.sky);
    sky->AddComponent<SkyFillsView>()->skyHeight = art.sky->size().y;
    // The step is the sprite's width less 0.05, so the sprite must be wider than that or the loop
    // never ends.
    for (float x = kBackdropLeft; x <= kFieldRight + 6; x += art.hills->size().x - 0.05f) Picture("FarGround", b, art.hills, {x, kStripTop - 0.1f, 20}, -60, {1, 1}, &layers.farGround);
    const struct {
        float x, y, scale;
    } clouds[] = {{-9, 6.2f, 0.9f}, {-3.5f, 6.8f, 1.1f}, {2.5f, 5.9f, 0.8f}, {7.5f, 6.6f, 1.0f}, {13, 6.1f, 0.9f}};
    for (const auto& c : clouds) Picture("Cloud", b, art.cloud, {c.x, c.y, 25}, -80, {c.scale, c.scale}, &layers.clouds);
    const struct {
        float x, scale;
        bool small;
    } props[] = {{-9.5f, 1.0f, false}, {-2.2f, 0.85f, true}, {1.2f, 1.1f, false}, {4.6f, 0.8f, true},
                 {7.9f, 0.95f, false}, {12.5f, 0.9f, true}};
    // The small flag picks both the sprite and the layer list; they must agree, because the biome
    // controller later dresses each whole list with one sprite.
    for (const auto& p : props)
        Picture(p.small ? "PropSmall" : "Prop", b, p.small ? art.propSmall : art.prop, {p.x, kStripTop - 0.05f, 15}, -50,
                {p.scale, p.scale}, p.small ? &layers.propsSmall : &layers.props);
    // Tiles overlap a little so no seam shows between them.
    for (float x = kBackdropLeft; x <= kFieldRight + 4; x += art.ground->size().x - 0.05f)
        Picture("NearGround", b, art.ground, {x, kStripTop, 10}, -40, {1, 1}, &layers.nearGround);
}

}  // namespace

// Works in LateUpdate, after the frame's Update calls have moved the camera. With the battle view,
// y -1 to 9, the margin makes it -2 to 10: the sky is centred on 4 and scaled to 12 / skyHeight.
// Only y changes, so the width set by BuildBackdrop stays. A skyHeight of 0 is skipped, as it
// would be a divisor.
void SkyFillsView::LateUpdate() {
    const Camera* camera = Camera::main();
    if (!camera || skyHeight <= 0) return;
    const Rect view = camera->viewRect();
    const float bottom = view.yMin() - kSkyMargin, top = view.yMax() + kSkyMargin;
    Transform& t = transform();
    const Vector3 at = t.position();
    if (at.y != (bottom + top) / 2) t.SetPosition({at.x, (bottom + top) / 2, at.z});
    const Vector3 scale = t.localScale();
    if (scale.y != (top - bottom) / skyHeight) t.SetLocalScale({scale.x, (top - bottom) / skyHeight, scale.z});
}

Battlefield BuildBattlefield(Scene&, game::Biomes biome) {
    Battlefield field;
    field.root = GameObject::Create("Battlefield");
    Transform* root = &field.root->transform();
    BuildBackdrop(root, biome, field.backdrop);

    // One solid box whose top is the walking surface.
    field.ground = GameObject::Create("Ground", root);
    field.ground->SetLayer(LayerMask::NameToLayer("Ground"));
    auto* ground = field.ground->AddComponent<BoxCollider2D>();
    // The box is 34 wide and centred on x = 1. Its centre lies half its height of 2 below
    // kGroundY, which puts the top at y = 0; a new height needs a new offset.
    ground->SetSize({kFieldRight - kFieldLeft, 2});
    ground->SetOffset({(kFieldLeft + kFieldRight) / 2, kGroundY - 1});

    GameObject* spawns = GameObject::Create("SpawnPoints", root);
    for (int n = 0; n < kSpawnPoints; ++n) {
        GameObject* point = GameObject::Create("SpawnPoint" + std::to_string(n), &spawns->transform());
        // kSpawnStartX is about 9.19, so the four points stand near 9.19, 9.99, 10.79 and 11.59,
        // all beyond the view's edge at about 8.59.
        point->transform().SetLocalPosition({kSpawnStartX + kSpawnSpacing * static_cast<float>(n), kGroundY, 0});
        field.spawnPoints.push_back(&point->transform());
    }

    field.fortressAnchor = GameObject::Create("FortressAnchor", root);
    field.fortressAnchor->transform().SetLocalPosition({kFortressX, kGroundY, 0});

    field.despawnZone = GameObject::Create("DespawnZone", root);
    field.despawnZone->transform().SetLocalPosition({kDespawnX, kGroundY, 0});
    // Covers x -12 to -10 and y -5 to 15, left of the battle view's edge at about -9.19, so
    // enemies reach it out of sight. As a trigger it detects them without blocking their way.
    auto* zone = field.despawnZone->AddComponent<BoxCollider2D>();
    zone->SetIsTrigger(true);
    zone->SetSize({2, 20});
    zone->SetOffset({0, 5});
    field.despawnZone->AddComponent<game::DespawnerEnemy>()->targetLayer = LayerMask::GetMask({"Enemy"});
    return field;
}

game::BiomController* AddBiomController(const Battlefield& field) {
    auto* controller = field.root->AddComponent<game::BiomController>();
    const BackdropLayers& b = field.backdrop;
    using Part = SpritePtr art::BiomeSprites::*;
    // Each list is paired with the sprite member that BuildBackdrop used for it; a wrong pair
    // would dress, say, large props as small ones.
    const std::pair<const std::vector<SpriteRenderer*>*, Part> parts[] = {
        {&b.sky, &art::BiomeSprites::sky},       {&b.farGround, &art::BiomeSprites::hills},
        {&b.clouds, &art::BiomeSprites::cloud},  {&b.props, &art::BiomeSprites::prop},
        {&b.propsSmall, &art::BiomeSprites::propSmall}, {&b.nearGround, &art::BiomeSprites::ground}};
    for (const auto& [renderers, part] : parts) {
        game::BiomController::Layer layer;
        for (SpriteRenderer* r : *renderers) layer.renderers.emplace_back(r);
        // Captures the member pointer by value, since the lambda outlives this loop. The sprite is
        // looked up at each call, for whichever biome is passed.
        layer.spriteFor = [part](game::Biomes biome) { return art::Biome(Style(biome)).*part; };
        controller->layers.push_back(std::move(layer));
    }
    return controller;
}

// Needs no controller or field, so the biome can be chosen before the scene is built.
game::Biomes ChosenBiome(int maxLevelReached) {
    return game::BiomController::BiomeFor(maxLevelReached, game::BiomController::DefaultRequirements).value_or(game::Biomes::Summer);
}

GameObject* AddBattlefieldCamera(game::Biomes biome, const CameraView& view) {
    GameObject* o = GameObject::Create("Main Camera");
    o->SetTag("MainCamera");
    o->transform().SetPosition({view.center.x, view.center.y, -10});
    auto* camera = o->AddComponent<Camera>();
    camera->SetOrthographicSize(view.orthographicSize);
    camera->SetMinimumAspect(kReferenceAspect);  // the fortress and the enemies' entry stay in view
    camera->SetBackgroundColor(art::PaletteOf(Style(biome)).sky);
    return o;
}

void RegisterBattlefieldScene() {
    SceneManager::AddScene(kBattlefieldScene, [](Scene& scene) {
        BuildBattlefield(scene, game::Biomes::Summer);
        AddBattlefieldCamera(game::Biomes::Summer);
    });
}

}  // namespace content
