#pragma once
// RectTransform: the rectangle of a UI element inside its parent's, next to the object's
// Transform. Anchors (0..1 of the parent's rectangle) fix where the element hangs, the pivot
// (0..1 of its own rectangle) is the point it is placed and turned by, the anchored position is
// the pivot's offset from the anchors' reference point, and the size delta is the size beyond
// the anchors' span (the plain size when both anchors coincide).
//
// Layout runs each frame and writes the Transform's local position, so Transform::position() of
// a UI element is its pivot in screen pixels (the canvas sits at the screen's centre, scaled to
// it). Moving the Transform (a tween, `SetPosition(camera->WorldToScreenPoint(...))`) is read
// back into the anchored position at the next layout; whichever changed last wins.
#include <array>
#include <string>

#include "engine/Component.h"
#include "engine/LayoutChanges.h"
#include "engine/Math.h"

namespace engine {
class GameObject;
class Transform;
}

namespace engine::ui {

/// Where an element sits on screen: its pivot in screen pixels, its turn (degrees,
/// counter-clockwise) and its scale (the canvas scale included).
struct UIPose {
    Vector2 position;
    float angle = 0;
    Vector2 scale{1, 1};
    Vector2 ToScreen(Vector2 local) const;
    Vector2 ToLocal(Vector2 screen) const;
    /// The pose of a child placed at `local` (position, z turn and scale of its Transform).
    UIPose Child(Vector2 localPosition, float localAngle, Vector2 localScale) const;
};

class RectTransform final : public Component {
public:
    Vector2 anchorMin() const { return _anchorMin; }
    void SetAnchorMin(Vector2 v) { Set(_anchorMin, v); }
    Vector2 anchorMax() const { return _anchorMax; }
    void SetAnchorMax(Vector2 v) { Set(_anchorMax, v); }
    void SetAnchors(Vector2 min, Vector2 max) {
        Set(_anchorMin, min);
        Set(_anchorMax, max);
    }
    Vector2 pivot() const { return _pivot; }
    void SetPivot(Vector2 v) { Set(_pivot, v); }
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 v);
    Vector2 sizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(Vector2 v) { Set(_sizeDelta, v); }

    /// Anchors (0,0)-(1,1), no offsets: the element fills its parent.
    void Stretch();
    /// Anchors and pivot at one point of the parent (e.g. {0.5, 1} top centre), with a size.
    void Place(Vector2 anchorAndPivot, Vector2 anchoredPosition, Vector2 size);

    /// The rectangle in the element's own space (its pivot at the origin), as last laid out.
    Rect rect() const { return _rect; }
    /// The last layout's pose on screen.
    const UIPose& pose() const { return _pose; }
    /// Screen corners: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector2, 4> GetWorldCorners() const;
    bool ContainsScreenPoint(Vector2 screen) const;
    /// Whether a layout has placed this element yet.
    bool laidOut() const { return _laidOut; }
    /// The anchored position the last layout placed (code may have moved it since).
    Vector2 laidOutAnchoredPosition() const { return _layoutAnchored; }

    // Written by the UI layout.
    /// Places the element inside its parent's rectangle and returns its local rectangle.
    Rect Layout(const Rect& parentRect);
    void SetPose(const UIPose& pose) { _pose = pose; }
    /// A root canvas: its rectangle is the screen's, its Transform placed by the canvas.
    void SetRootLayout(Rect rect, const UIPose& pose);

private:
    /// Stores a value the layout reads; a change is counted for the next layout.
    void Set(Vector2& field, Vector2 value);
    Vector2 _anchorMin{0.5f, 0.5f}, _anchorMax{0.5f, 0.5f}, _pivot{0.5f, 0.5f};
    Vector2 _anchoredPosition, _sizeDelta{100, 100};
    Vector2 _anchorReference;  // where the anchors put the pivot, in the parent's space
    Vector2 _writtenLocal;     // the Transform position the last layout wrote
    Vector2 _layoutAnchored;   // the anchored position of the last layout
    Rect _rect{-50, -50, 100, 100};
    UIPose _pose;
    bool _laidOut = false;
};

/// A new UI object (with a RectTransform) under `parent`.
GameObject* CreateUIObject(std::string name, Transform* parent);

}  // namespace engine::ui
