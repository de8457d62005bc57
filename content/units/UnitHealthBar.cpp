/*
 * Builds a unit's health bar from two stretched copies of one picture, a frame behind and a fill
 * in front, under a common object parented to the unit. The game component on that object then
 * receives both renderers, the fill's transform and its full-length scale.
 */
#include "content/units/UnitHealthBar.h"

#include "content/art/Palette.h"
#include "content/art/Sprites.h"
#include "content/units/EnemyKinds.h"
#include "engine/render/SpriteRenderer.h"
#include "game/combat/feedback/HealthBarEnemyNew.h"

namespace content::units {

namespace {

constexpr float kFrameBorder = 0.025f;
// Over the units and their shots' trails, under the arrows in flight.
constexpr int kFrameSortingOrder = kUnitSortingOrder + 6;
// One step above the frame, which would otherwise cover the fill.
constexpr int kFillSortingOrder = kFrameSortingOrder + 1;

// Placement by the left end relies on the picture's pivot being there, so that a smaller x scale
// pulls in the right end alone.
engine::SpriteRenderer* Strip(const char* name, engine::Transform* parent, engine::Vector2 leftEnd,
                              engine::Vector2 scale, engine::Color color, int order) {
    engine::GameObject* o = engine::GameObject::Create(name, parent);
    o->transform().SetLocalPosition(leftEnd);
    o->transform().SetLocalScale({scale.x, scale.y, 1});
    auto* renderer = o->AddComponent<engine::SpriteRenderer>(art::Units().healthBar);
    renderer->SetColor(color);
    renderer->SetSortingOrder(order);
    return renderer;
}

}  // namespace

engine::GameObject* AddHealthBar(engine::GameObject& unit, engine::Vector2 offset) {
    engine::GameObject* root = engine::GameObject::Create("HealthBar", &unit.transform());
    root->transform().SetLocalPosition(offset);
    engine::Transform* bar = &root->transform();

    const engine::Vector2 picture = art::Units().healthBar->size();
    // Scales are world length divided by picture width: a picture 0.4 wide needs 2 for the 0.8
    // fill.
    const float length = kHealthBarLength / picture.x;
    const float frameLength = (kHealthBarLength + 2 * kFrameBorder) / picture.x;
    const float frameHeight = (picture.y + 2 * kFrameBorder) / picture.y;
    // The frame runs from -0.425 to 0.425 around a fill from -0.4 to 0.4, leaving the 0.025 border
    // at both ends.
    engine::SpriteRenderer* frame = Strip("Background", bar, {-kHealthBarLength / 2 - kFrameBorder, 0},
                                          {frameLength, frameHeight}, art::kOutline.WithAlpha(0.85f), kFrameSortingOrder);
    engine::SpriteRenderer* fill =
        Strip("Fill", bar, {-kHealthBarLength / 2, 0}, {length, 1}, art::ui::kDanger, kFillSortingOrder);

    auto* health = root->AddComponent<game::HealthBarEnemyNew>();
    health->backgroundImage = frame;
    health->barImage = fill;
    health->healthBar = &fill->transform();
    // The fill's own scale at full health is the bar's length.
    health->maxLocalScale = length;
    // Called after the fields are set, with the same offset that placed the bar.
    health->Init(&unit.transform(), engine::Vector3(offset));
    return root;
}

}  // namespace content::units
