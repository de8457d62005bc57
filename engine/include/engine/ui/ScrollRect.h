#pragma once
// ScrollRect: a scroll view. Its content (a child of the viewport, usually wider than it) is
// dragged with the pointer and keeps gliding with inertia; it stays clamped so the content
// covers the viewport. Code can place the content directly (its anchored position) or through
// the normalized position (0: left edge in view, 1: right edge in view).
#include "engine/Signal.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

class ScrollRect final : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    RectTransform* content() const { return _content.get(); }
    void SetContent(RectTransform* c) { _content = c; }
    /// The visible window (this object's own rectangle when unset).
    RectTransform* viewport() const;
    void SetViewport(RectTransform* v) { _viewport = v; }
    bool horizontal = true;
    bool vertical = false;
    bool inertia = true;
    /// Velocity kept per second while gliding.
    float decelerationRate = 0.135f;
    bool clamped = true;
    Vector2 velocity() const { return _velocity; }
    void SetVelocity(Vector2 v) { _velocity = v; }
    bool dragging() const { return _dragging; }

    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float t);
    void StopMovement() { _velocity = {}; }
    Signal<Vector2> onValueChanged;

    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;
    void LateUpdate() override;

private:
    /// The content's horizontal span and the viewport's, in the viewport's space.
    bool Spans(float& contentMin, float& contentMax, float& viewMin, float& viewMax) const;
    Vector2 Clamp(Vector2 anchored) const;
    float CanvasUnitsPerPixel() const;

    Ref<RectTransform> _content, _viewport;
    Vector2 _velocity;
    Vector2 _dragStartPointer, _dragStartContent, _lastPosition;
    bool _dragging = false;
};

}  // namespace engine::ui
