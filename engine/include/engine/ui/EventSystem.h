#pragma once
// Pointer routing for the UI. Each frame the topmost raycast target under the pointer (in draw
// order, through every canvas) is what the pointer touches; the press goes to the nearest
// object from there up the hierarchy that handles presses. A release over the same handler is
// a click. Moving the pointer far enough while pressed starts a drag on the nearest drag
// handler (a scroll view), which cancels the click.
//
// Components receive these by implementing the handler interfaces below.
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"

namespace engine::ui {

class Graphic;

struct PointerEventData {
    Vector2 position;       // screen pixels
    Vector2 pressPosition;  // where the press began
    Vector2 delta;          // movement since the last frame
    int button = 0;
    Ref<GameObject> pointerEnter;  // what lies under the pointer (the raycast hit)
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& e) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& e) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& e) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& e) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& e) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& e) = 0;
};

struct EventSystem {
    /// Whether a UI raycast target lies under the current pointer (touch handlers on the
    /// battlefield ignore such touches).
    static bool IsPointerOverUIObject();
    /// The topmost raycast target under a screen point, or null.
    static Graphic* Raycast(Vector2 screen);
    /// Every raycast target under the point, topmost first (up to the first that blocks).
    static std::vector<Graphic*> RaycastAll(Vector2 screen);
    /// Pixels the pointer must travel while pressed before a drag begins.
    static constexpr float kDragThreshold = 10.f;
};

}  // namespace engine::ui
