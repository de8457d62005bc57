#include "content/fortress/WorldLabel.h"

#include "engine/render/Camera.h"

namespace content::fortress {

void WorldLabel::LateUpdate() {
    const engine::Transform* followed = target.get();
    if (!followed) return;
    if (followTargetVisibility)
        if (engine::GameObject* shown = content.get()) {
            const bool visible = followed->gameObject().activeInHierarchy();
            if (shown->activeSelf() != visible) shown->SetActive(visible);
        }
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    const engine::Vector3 world = followed->position() + engine::Vector3(offset);
    const engine::Vector3 screen = camera->WorldToScreenPoint(world);
    transform().SetPosition({screen.x, screen.y, 0});
}

}  // namespace content::fortress
