/*
 * Places UI rectangles from their anchors, pivot and size, and converts points between local and
 * screen space. Layout derives the rect and writes the resulting position into the Transform,
 * remembering what it wrote in _writtenLocal. A later mismatch between the two means something
 * moved the Transform directly, and that move is taken over as the new anchored position. Code
 * that writes the Transform here must therefore keep _writtenLocal in step.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <cstring>

#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace engine::ui {
namespace {
Vector2 Rotate(Vector2 v, float degrees) {
    if (degrees == 0.f) return v;
    const float a = degrees * Mathf::Deg2Rad, c = std::cos(a), s = std::sin(a);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
float SafeDiv(float a, float b) { return b != 0.f ? a / b : 0.f; }
}  // namespace

Vector2 UIPose::ToScreen(Vector2 local) const { return position + Rotate({local.x * scale.x, local.y * scale.y}, angle); }

// Undoes ToScreen in reverse order: shift, turn, then scale. A zero scale yields 0 on that axis
// instead of an infinity or NaN.
Vector2 UIPose::ToLocal(Vector2 screen) const {
    const Vector2 r = Rotate(screen - position, -angle);
    return {SafeDiv(r.x, scale.x), SafeDiv(r.y, scale.y)};
}

UIPose UIPose::Child(Vector2 localPosition, float localAngle, Vector2 localScale) const {
    return {ToScreen(localPosition), angle + localAngle, {scale.x * localScale.x, scale.y * localScale.y}};
}

Vector2 RectTransform::anchoredPosition() const {
    const Vector3 local = transform().localPosition();
    const Vector2 l{local.x, local.y};
    // Moved through the Transform since the last layout: that move is the newest.
    if (_laidOut && l != _writtenLocal) return l - _anchorReference;
    return _anchoredPosition;
}

void RectTransform::Set(Vector2& field, Vector2 value) {
    // Bit for bit: widgets re-set their anchors each refresh, mostly to the same values.
    if (std::memcmp(&field, &value, sizeof value) == 0) return;
    field = value;
    layout_changes::NoteGeometry(transform().layoutSlot(), &transform());
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    Set(_anchoredPosition, v);
    // Before the first layout there is no reference point to add v to. Afterwards the Transform is
    // written even if the field already held v, because it may have been moved directly since.
    if (_laidOut) {
        const Vector3 local = transform().localPosition();
        _writtenLocal = _anchorReference + v;
        transform().SetLocalPosition({_writtenLocal.x, _writtenLocal.y, local.z});
    }
}

void RectTransform::Stretch() {
    _anchorMin = {0, 0};
    _anchorMax = {1, 1};
    _sizeDelta = {0, 0};
    SetAnchoredPosition({0, 0});
}

// Anchors that meet in one point span nothing, so Layout arrives at exactly this size. With (1, 1)
// the element's top right corner sits at the parent's, offset by anchoredPosition.
void RectTransform::Place(Vector2 anchorAndPivot, Vector2 anchoredPosition, Vector2 size) {
    _anchorMin = _anchorMax = _pivot = anchorAndPivot;
    _sizeDelta = size;
    SetAnchoredPosition(anchoredPosition);
}

Rect RectTransform::Layout(const Rect& parent) {
    const Vector2 lo{parent.x + _anchorMin.x * parent.width, parent.y + _anchorMin.y * parent.height};
    const Vector2 hi{parent.x + _anchorMax.x * parent.width, parent.y + _anchorMax.y * parent.height};
    const Vector2 size{hi.x - lo.x + _sizeDelta.x, hi.y - lo.y + _sizeDelta.y};
    // In a parent from 0 to 200, anchors and pivot of 0.5 put the reference at 100; an anchored x
    // of 10 then gives a local x of 110.
    const Vector2 reference{lo.x + (hi.x - lo.x) * _pivot.x, lo.y + (hi.y - lo.y) * _pivot.y};
    const Vector3 local = transform().localPosition();
    const Vector2 l{local.x, local.y};
    Vector2 anchored = _anchoredPosition;
    // A direct move is measured from the old reference, the one it was made against, so
    // _anchorReference may be replaced only after this.
    if (l != _writtenLocal) anchored = _laidOut ? l - _anchorReference : l - reference;
    _anchoredPosition = _layoutAnchored = anchored;
    _anchorReference = reference;
    _writtenLocal = reference + anchored;
    transform().SetLocalPosition({_writtenLocal.x, _writtenLocal.y, local.z});
    _rect = {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
    _laidOut = true;
    return _rect;
}

// The root takes its rect as given. Using its present position as the reference makes the anchored
// position zero and leaves the Transform where it is.
void RectTransform::SetRootLayout(Rect rect, const UIPose& pose) {
    _rect = rect;
    _pose = pose;
    _sizeDelta = {rect.width, rect.height};
    const Vector3 local = transform().localPosition();
    _writtenLocal = {local.x, local.y};
    _anchorReference = _writtenLocal;
    _anchoredPosition = _layoutAnchored = {};
    _laidOut = true;
}

std::array<Vector2, 4> RectTransform::GetWorldCorners() const {
    return {_pose.ToScreen({_rect.xMin(), _rect.yMin()}), _pose.ToScreen({_rect.xMin(), _rect.yMax()}),
            _pose.ToScreen({_rect.xMax(), _rect.yMax()}), _pose.ToScreen({_rect.xMax(), _rect.yMin()})};
}

// Testing in local space makes this work for turned and scaled elements too; the edges count as
// inside.
bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
    const Vector2 l = _pose.ToLocal(screen);
    return l.x >= _rect.xMin() && l.x <= _rect.xMax() && l.y >= _rect.yMin() && l.y <= _rect.yMax();
}

GameObject* CreateUIObject(std::string name, Transform* parent) {
    GameObject* o = GameObject::Create(std::move(name), parent);
    o->AddComponent<RectTransform>();
    o->SetLayer(5);  // "UI"
    return o;
}

}  // namespace engine::ui
