#pragma once
// The building blocks of the upgrade points on the field (archer slots, knight spawn points):
// pictures and marker points under a point's object, and price and level labels on the screen
// canvas that follow an icon in the world.
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/render/Sprite.h"
#include "engine/Transform.h"
#include "engine/ui/Text.h"

namespace content::fortress {

/// A sprite picture under `parent` at `at`, drawn at `order`.
engine::GameObject* SpriteObject(const char* name, engine::Transform* parent, const engine::SpritePtr& sprite,
                                 engine::Vector3 at, int order, float scale = 1);
/// An empty marker object under `parent`.
engine::Transform* Point(const char* name, engine::Transform* parent, engine::Vector3 at);

/// A label group that follows `target`: the content the point shows and hides, and its text.
struct Label {
    engine::GameObject* content = nullptr;
    engine::ui::Text* text = nullptr;
};
/// A label on `canvas` over `target` + `offset` (world units), with `icon` before the value when
/// given; with `followVisibility` it hides while the target is inactive.
Label FollowingLabel(engine::Transform* canvas, const char* name, engine::Transform* target, engine::Vector2 offset,
                     const engine::SpritePtr& icon, const char* value, int size, engine::Color color,
                     bool followVisibility);

}  // namespace content::fortress
