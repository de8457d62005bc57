#include "content/fortress/WorldLabel.h"

#include <cstring>

#include "engine/render/Camera.h"

namespace content::fortress {

void WorldLabel::LateUpdate() {
    const engine::Transform* followed = target.get();
    if (!followed) return;
    if (followTargetVisibility)
        if (engine::GameObject* shown = content.get()) {
            const bool visible = followed->gameObject().activeInHierarchy();
            if (shown->activeSelf() != visible) shown->SetActive(visible);
            // Hidden, it shows nothing: it is placed again in the frame it shows, before it is seen.
            if (!visible) return;
        }
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    const engine::Vector3 world = followed->position() + engine::Vector3(offset);
    const engine::Vector3 screen = camera->WorldToScreenPoint(world);
    const engine::Vector3 at{screen.x, screen.y, 0};
    if (std::memcmp(&at, &_placedAt, sizeof at) == 0 && transform().worldVersion() == _placedVersion) return;
    transform().SetPosition(at);
    _placedAt = at;
    // Read back, so that any later change of this transform or above it moves the version (it
    // moves only when the pose read last goes stale).
    transform().position();
    _placedVersion = transform().worldVersion();
}

}  // namespace content::fortress
