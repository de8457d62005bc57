/*
 * Turns pointer and key events into down, held and up states that stay fixed for a frame. The
 * Inject methods only queue; BeginFrame clears the last frame's edges and runs the queue through
 * Apply, and what does not fit in this frame waits in _deferred for the next. The static Input
 * functions read the result from the current engine's InputSystem. A press and a release of one
 * key queued together thus show as down in one frame and up in the next.
 */
#include "engine/input/Input.h"

#include <algorithm>

namespace engine {
namespace {
InputSystem* Find() { return Engine::HasCurrent() ? Engine::Current().FindSystem<InputSystem>() : nullptr; }
}  // namespace

InputSystem::InputSystem() {
    _keys.reserve(32);
    _queue.reserve(64);
    _deferred.reserve(64);
}

void InputSystem::BeginFrame() {
    _previousPosition = _position;
    // Apply takes a set down or up flag to mean that this frame's edge is used up, so the flags
    // are cleared before any event is applied.
    for (auto& b : _buttons) b.down = b.up = false;
    for (auto& [code, e] : _keys) e.down = e.up = false;
    _anyKeyDown = false;
    // Events deferred last frame come first, then the new ones, in arrival order.
    std::swap(_queue, _deferred);
    _queue.insert(_queue.end(), _deferred.begin(), _deferred.end());
    _deferred.clear();
    // The pointer and the keys are two streams: a release waiting for the next frame holds back
    // the pointer events after it, not the keys.
    bool pointerWaits = false, keysWait = false;
    for (const Event& e : _queue) {
        bool& waits = e.isKey ? keysWait : pointerWaits;
        // Once one event waits, Apply is not called for later ones of its stream, so that a press
        // cannot overtake the release before it.
        if (waits || !Apply(e)) {
            waits = true;
            _deferred.push_back(e);
        }
    }
    _queue.clear();
}

// Adds an entry for an unknown key, and the pointer is good only until the next addition. The
// const overload adds nothing and returns null instead.
InputSystem::Edge* InputSystem::KeyEdge(int code) {
    for (auto& [c, e] : _keys)
        if (c == code) return &e;
    _keys.emplace_back(code, Edge{});
    return &_keys.back().second;
}

const InputSystem::Edge* InputSystem::KeyEdge(int code) const {
    for (const auto& [c, e] : _keys)
        if (c == code) return &e;
    return nullptr;
}

bool InputSystem::Apply(const Event& e) {
    if (!e.isKey && (e.phase == PointerPhase::Move || !Valid(e.code))) {
        _position = e.position;
        return true;
    }
    Edge* edge = e.isKey ? KeyEdge(e.code) : &_buttons[static_cast<size_t>(e.code)];
    // One edge per button or key and frame. Returning before _position is touched leaves the
    // pointer where it was until the event is really applied.
    if (edge->down || edge->up) return false;
    if (!e.isKey) _position = e.position;
    if (e.phase == PointerPhase::Down) {
        if (edge->held) return true;  // key repeat
        edge->down = edge->held = true;
        if (e.isKey) _anyKeyDown = true;
    } else {
        // A release without a press, such as one arriving after Reset, makes no edge.
        if (!edge->held) return true;
        edge->up = true;
        edge->held = false;
    }
    return true;
}

void InputSystem::InjectPointer(PointerPhase phase, Vector2 screenPosition, int button) {
    _queue.push_back({false, phase, button, screenPosition});
}

void InputSystem::InjectKey(KeyCode key, bool down) {
    _queue.push_back({true, down ? PointerPhase::Down : PointerPhase::Up, static_cast<int>(key), {}});
}

void InputSystem::Reset() {
    _queue.clear();
    _deferred.clear();
    for (auto& b : _buttons) b = {};
    for (auto& [c, e] : _keys) e = {};
}

bool InputSystem::keyDown(KeyCode k) const {
    const Edge* e = KeyEdge(static_cast<int>(k));
    return e && e->down;
}
bool InputSystem::keyHeld(KeyCode k) const {
    const Edge* e = KeyEdge(static_cast<int>(k));
    return e && e->held;
}
bool InputSystem::keyUp(KeyCode k) const {
    const Edge* e = KeyEdge(static_cast<int>(k));
    return e && e->up;
}

// ---- the static façade (nothing is pressed while no input system exists) ----

bool Input::GetMouseButtonDown(int b) { auto* s = Find(); return s && s->buttonDown(b); }
bool Input::GetMouseButton(int b) { auto* s = Find(); return s && s->buttonHeld(b); }
bool Input::GetMouseButtonUp(int b) { auto* s = Find(); return s && s->buttonUp(b); }
Vector3 Input::mousePosition() {
    auto* s = Find();
    return s ? Vector3(s->pointerPosition()) : Vector3{};
}
int Input::touchCount() {
    auto* s = Find();
    // The frame of the release still counts as a touch, so that a caller going by touchCount gets
    // to see Ended.
    return s && (s->buttonHeld(0) || s->buttonUp(0)) ? 1 : 0;
}
Touch Input::GetTouch(int index) {
    Touch t;
    auto* s = Find();
    if (!s || index != 0) return t;
    t.position = s->pointerPosition();
    t.deltaPosition = s->pointerDelta();
    if (s->buttonDown(0)) t.phase = TouchPhase::Began;
    else if (s->buttonUp(0)) t.phase = TouchPhase::Ended;
    else if (t.deltaPosition.sqrMagnitude() > 0) t.phase = TouchPhase::Moved;
    else t.phase = TouchPhase::Stationary;
    return t;
}
bool Input::GetKeyDown(KeyCode k) { auto* s = Find(); return s && s->keyDown(k); }
bool Input::GetKey(KeyCode k) { auto* s = Find(); return s && s->keyHeld(k); }
bool Input::GetKeyUp(KeyCode k) { auto* s = Find(); return s && s->keyUp(k); }
bool Input::anyKeyDown() { auto* s = Find(); return s && s->anyKeyDown(); }

}  // namespace engine
