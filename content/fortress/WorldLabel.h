#pragma once
// A UI element that stays over a point of the world: each frame (after the camera moved) its
// pivot goes to the screen point of `target` + `offset`, and its content is shown only while the
// target is active, so a price label hides with its icon. The element itself stays active (it
// must keep following); `content` is the child that is shown and hidden.
#include <cstdint>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Transform.h"

namespace content::fortress {

class WorldLabel : public engine::Component {
public:
    engine::Ref<engine::Transform> target;
    engine::Vector2 offset;
    /// Shown only while `target` is active in the hierarchy (none: always).
    engine::Ref<engine::GameObject> content;
    /// Also hidden while this object is inactive (the slot toggles price groups itself).
    bool followTargetVisibility = true;

    void LateUpdate() override;

private:
    // The screen point last placed and this transform's world version right after: while both
    // hold, placing it again would change nothing (and turning the point into the parent's
    // space is most of a label's frame).
    engine::Vector3 _placedAt;
    uint32_t _placedVersion = 0;
};

}  // namespace content::fortress
