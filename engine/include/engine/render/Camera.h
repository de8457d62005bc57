#pragma once
// Camera: an orthographic view of the world from its transform's position. `orthographicSize` is
// half the height of the view in world units; the width follows the screen's aspect, down to a
// minimum aspect below which the camera keeps that width and shows more height instead.
//
// Screen points are pixels from the bottom-left of the screen (the pointer's convention), with z
// the distance in front of the camera. Viewport points run 0..1 across the screen.
#include "engine/Component.h"
#include "engine/Layers.h"
#include "engine/Math.h"

namespace engine {

class Camera final : public Component {
public:
    /// The camera tagged "MainCamera" (enabled, active), else the first enabled camera, else null.
    static Camera* main();

    float orthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float size) { _orthographicSize = size > 1e-4f ? size : 1e-4f; }
    /// On a screen narrower than this (width / height), the view keeps the width it has at this
    /// aspect and grows upwards, so nothing at the sides is cut off. 0: the height always holds.
    float minimumAspect() const { return _minimumAspect; }
    void SetMinimumAspect(float aspect) { _minimumAspect = aspect > 0 ? aspect : 0; }
    /// The world point at the centre of the screen: the camera's position, raised on a narrow screen.
    Vector3 viewCenter() const;
    /// Half the height of what the camera sees: orthographicSize, or more on a narrow screen.
    float viewHalfHeight() const;
    Color backgroundColor() const { return _background; }
    void SetBackgroundColor(Color c) { _background = c; }
    /// Cameras draw in increasing depth; the lowest clears the screen with its background.
    float depth() const { return _depth; }
    void SetDepth(float d) { _depth = d; }
    LayerMask cullingMask() const { return _cullingMask; }
    void SetCullingMask(LayerMask m) { _cullingMask = m; }

    float aspect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    /// World units per screen pixel.
    float unitsPerPixel() const;
    /// The world rectangle the camera sees.
    Rect viewRect() const;

    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    /// What the screen mappings read, with the screen's size asked once (each ask goes through
    /// the running engine, and a label over the world maps a point every frame).
    struct View {
        float width, height;  // pixels
        float halfHeight;     // viewHalfHeight()
        Vector3 center;       // viewCenter()
        float unitsPerPixel;
    };
    View view() const;
    float HalfHeightAt(float aspect) const;

    float _orthographicSize = 5.f;
    float _minimumAspect = 0;
    Color _background = Color::Hex("#8fd3ff");
    float _depth = 0;
    LayerMask _cullingMask = LayerMask::Everything;
};

}  // namespace engine
