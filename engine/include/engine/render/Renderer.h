#pragma once
// Renderer: the base of everything drawn in the world. The render system draws enabled
// renderers of active objects in sorting order (then far to near, then creation order), and
// tests each against every camera: when an enabled renderer leaves the view of every camera the
// components of its object get OnBecameInvisible, when it comes into the view of one,
// OnBecameVisible. A renderer that is disabled or deactivated simply stops being visible,
// without a call-back (its object may be inactive by then).
#include <cstdint>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Transform.h"

namespace engine {

class RenderTarget;
class Camera;

/// How one camera maps the world to the screen for a draw call.
struct ViewTransform {
    Vector2 worldCenter;
    float pixelsPerUnit = 72;
    int screenWidth = 1280, screenHeight = 720;
    Vector2 ToScreen(Vector2 world) const {
        return {(world.x - worldCenter.x) * pixelsPerUnit + static_cast<float>(screenWidth) * 0.5f,
                (world.y - worldCenter.y) * pixelsPerUnit + static_cast<float>(screenHeight) * 0.5f};
    }
};

class Renderer : public Component {
public:
    ~Renderer() override;

    int sortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    /// Seen by at least one camera in the last rendered frame (without a render target, kept
    /// only when the object hears OnBecameVisible or OnBecameInvisible; see RenderSystem.h).
    bool isVisible() const { return _visible; }
    /// World-space axis-aligned bounds of what this renderer draws (empty extents: nothing).
    /// Kept while the transform and what the renderer draws stay the same: the visibility pass
    /// asks for every renderer each frame, and most did not move.
    Bounds bounds() const {
        const uint32_t version = transform().worldVersion();
        if (version != _boundsVersion) {
            _bounds = ComputeBounds();
            _boundsVersion = version;
        }
        return _bounds;
    }
    virtual void Draw(RenderTarget& target, const ViewTransform& view) = 0;

    void OnEnable() override;
    void OnDisable() override;

protected:
    virtual Bounds ComputeBounds() const = 0;
    /// Something other than the transform that the bounds depend on changed.
    void BoundsChanged() { _boundsVersion = 0; }

private:
    friend class RenderSystem;
    mutable Bounds _bounds;
    mutable uint32_t _boundsVersion = 0;  // the transform's world version they are for; 0 none
    int _sortingOrder = 0;
    bool _visible = false;
    bool _registered = false;
    bool _heard = false;       // in the render system's list of renderers whose objects hear visibility
    uint32_t _listIndex = 0;   // where it sits in the render system's list, while registered
    uint64_t _serial = 0;
};

}  // namespace engine
