/*
 * Scrolls a content rectangle inside a viewport by dragging, by gliding on after release, or by
 * setting a normalized position. Spans measures both along x in the viewport's local space, and
 * Clamp and the normalized position build on it. The drag handlers move the content, while
 * LateUpdate derives the velocity from that movement, runs the glide and reports changes. Limits
 * apply to x; y passes through Clamp unchanged.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"

namespace engine::ui {

RectTransform* ScrollRect::viewport() const {
    if (RectTransform* v = _viewport.get()) return v;
    return GetComponent<RectTransform>();
}

float ScrollRect::CanvasUnitsPerPixel() const {
    RectTransform* v = viewport();
    const float s = v ? std::fabs(v->pose().scale.x) : 1.f;
    return s > 1e-6f ? 1.f / s : 1.f;
}

// On false the four outputs are not to be read: a rectangle is missing or has not been laid out
// yet.
bool ScrollRect::Spans(float& contentMin, float& contentMax, float& viewMin, float& viewMax) const {
    RectTransform* c = _content.get();
    RectTransform* v = viewport();
    if (!c || !v || !c->laidOut() || !v->laidOut()) return false;
    // The content's corners seen from the viewport (both as last laid out).
    const auto corners = c->GetWorldCorners();
    contentMin = HUGE_VALF;
    contentMax = -HUGE_VALF;
    for (const Vector2& p : corners) {
        const float x = v->pose().ToLocal(p).x;
        contentMin = std::min(contentMin, x);
        contentMax = std::max(contentMax, x);
    }
    // Moved since that layout (a drag this frame): shift by the difference.
    const float moved = c->anchoredPosition().x - c->laidOutAnchoredPosition().x;
    contentMin += moved;
    contentMax += moved;
    viewMin = v->rect().xMin();
    viewMax = v->rect().xMax();
    return true;
}

Vector2 ScrollRect::Clamp(Vector2 anchored) const {
    RectTransform* c = _content.get();
    float cMin, cMax, vMin, vMax;
    if (!clamped || !c || !Spans(cMin, cMax, vMin, vMax)) return anchored;
    const float shift = anchored.x - c->anchoredPosition().x;
    const float lo = cMin + shift, hi = cMax + shift;
    // Content that fits is pinned to the left edge, so it cannot be scrolled sideways.
    if (cMax - cMin <= vMax - vMin) return {anchored.x + (vMin - lo), anchored.y};  // narrow: left-aligned
    if (lo > vMin) return {anchored.x - (lo - vMin), anchored.y};
    // With a view of 0 to 100 and content 300 wide, a move to -250 leaves hi at 50; adding 50
    // brings the right edges together.
    if (hi < vMax) return {anchored.x + (vMax - hi), anchored.y};
    return anchored;
}

float ScrollRect::horizontalNormalizedPosition() const {
    float cMin, cMax, vMin, vMax;
    if (!Spans(cMin, cMax, vMin, vMax) || cMax - cMin <= vMax - vMin) return 0.f;
    // With the same sizes and the content starting at -50, this is 50 / 200 = 0.25.
    return Mathf::Clamp01((vMin - cMin) / ((cMax - cMin) - (vMax - vMin)));
}

void ScrollRect::SetHorizontalNormalizedPosition(float t) {
    RectTransform* c = _content.get();
    float cMin, cMax, vMin, vMax;
    if (!c || !Spans(cMin, cMax, vMin, vMax)) return;
    // The inverse of the getter: target is where the content's left edge has to be. Clearing the
    // velocity afterwards keeps an earlier glide from carrying it on.
    const float target = vMin - Mathf::Clamp01(t) * std::max(0.f, (cMax - cMin) - (vMax - vMin));
    const Vector2 a = c->anchoredPosition();
    c->SetAnchoredPosition({a.x + (target - cMin), a.y});
    _velocity = {};
}

void ScrollRect::OnBeginDrag(const PointerEventData& e) {
    RectTransform* c = _content.get();
    if (!c) return;
    _dragging = true;
    _velocity = {};
    _dragStartPointer = e.pressPosition;  // the movement before the drag began counts too
    _dragStartContent = c->anchoredPosition();
    _lastPosition = _dragStartContent;
}

void ScrollRect::OnDrag(const PointerEventData& e) {
    RectTransform* c = _content.get();
    if (!c || !_dragging) return;
    // Measured from the start of the drag, not added up per event, so a pointer that ran past a
    // limit has to come back before the content follows again.
    const Vector2 d = (e.position - _dragStartPointer) * CanvasUnitsPerPixel();
    Vector2 target = _dragStartContent + Vector2{horizontal ? d.x : 0.f, vertical ? d.y : 0.f};
    c->SetAnchoredPosition(Clamp(target));
}

void ScrollRect::OnEndDrag(const PointerEventData&) { _dragging = false; }

void ScrollRect::LateUpdate() {
    RectTransform* c = _content.get();
    if (!c) return;
    // The UI glides in real time: the shop scrolls while the game stands still.
    const float dt = Time::unscaledDeltaTime();
    Vector2 pos = c->anchoredPosition();
    if (_dragging) {
        // A frame of 0.02 s blends in 20 percent of the newest speed; from 0.1 s on, the newest
        // speed replaces the old one.
        if (dt > 0) _velocity = Vector2::Lerp(_velocity, (pos - _lastPosition) / dt, std::min(1.f, dt * 10.f));
    } else if (inertia && _velocity.sqrMagnitude() > 1.f && dt > 0) {
        // The rate is what remains after one second; raising it to dt makes the slowdown
        // independent of the frame rate.
        _velocity *= std::pow(decelerationRate, dt);
        const Vector2 moved = pos + _velocity * dt;
        const Vector2 clampedPos = Clamp(moved);
        if (clampedPos.x != moved.x) _velocity.x = 0;
        pos = clampedPos;
        c->SetAnchoredPosition(pos);
    } else {
        _velocity = {};
    }
    // Comparing with the last frame also catches moves made through the setter. A listener that
    // moves the content itself causes another event next frame.
    if (pos != _lastPosition) onValueChanged.Invoke({horizontalNormalizedPosition(), 0.f});
    _lastPosition = pos;
}

}  // namespace engine::ui
