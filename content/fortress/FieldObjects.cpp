/*
 * Builds small object trees for things standing in the field and for the screen labels tied to
 * them. World pictures and markers are placed in their parent's local space, while a label becomes
 * an anchor box on the canvas whose WorldLabel component holds the world target. The caller gets
 * back the content child and its text, not the anchor.
 */
#include "content/fortress/FieldObjects.h"

#include "content/fortress/WorldLabel.h"
#include "content/ui/UiKit.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Graphic.h"

namespace content::fortress {

using namespace engine;

GameObject* SpriteObject(const char* name, Transform* parent, const SpritePtr& sprite, Vector3 at, int order,
                         float scale) {
    GameObject* o = GameObject::Create(name, parent);
    o->transform().SetLocalPosition(at);
    o->transform().SetLocalScale({scale, scale, 1});
    o->AddComponent<SpriteRenderer>(sprite)->SetSortingOrder(order);
    return o;
}

Transform* Point(const char* name, Transform* parent, Vector3 at) {
    GameObject* o = GameObject::Create(name, parent);
    o->transform().SetLocalPosition(at);
    return &o->transform();
}

Label FollowingLabel(Transform* canvas, const char* name, Transform* target, Vector2 offset, const SpritePtr& icon,
                     const char* value, int size, Color color, bool followVisibility) {
    // The anchor is as wide as its parts: the text starts at 32 past the 30-wide icon and takes
    // 64, so 96.
    GameObject* anchor = ui::Box(name, canvas, {0.5f, 0.5f}, {0, 0}, {icon ? 96.f : 80.f, 32});
    auto* follow = anchor->AddComponent<WorldLabel>();
    follow->target = target;
    follow->offset = offset;
    follow->followTargetVisibility = followVisibility;
    Label label;
    // Content is a child of the anchor, so hiding it leaves the object that carries WorldLabel
    // active.
    label.content = ui::Fill("content", &anchor->transform());
    follow->content = label.content;
    Transform* c = &label.content->transform();
    if (icon) {
        GameObject* pic = ui::Box("icon", c, {0, 0.5f}, {0, 0}, {30, 30});
        ui::Picture(pic, icon)->SetRaycastTarget(false);
        GameObject* textBox = ui::Box("value", c, {0, 0.5f}, {32, 0}, {64, 32});
        label.text = ui::Label(&textBox->transform(), value, size, engine::ui::TextAnchor::MiddleLeft, true, color);
    } else {
        label.text = ui::Label(c, value, size, engine::ui::TextAnchor::MiddleCenter, true, color);
    }
    label.text->SetRaycastTarget(false);
    return label;
}

}  // namespace content::fortress
