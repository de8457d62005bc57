#pragma once
// Input: the pointer (the mouse stands for the first touch) and a few keys, read per frame.
//
// Events reach the input system from the window, or injected by tests and the bot, and are
// applied at the start of the next frame. Each press and release is seen for exactly one frame:
// a press and a release arriving in the same frame show as a press in that frame and the
// release in the next, so a tap injected between two frames is never lost.
//
// Positions are screen pixels from the bottom-left corner.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/Engine.h"
#include "engine/Math.h"

namespace engine {

/// Key codes (numbered as in the usual engines' tables).
enum class KeyCode : int {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = 32,
    Alpha0 = 48, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    A = 97, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    UpArrow = 273, DownArrow, RightArrow, LeftArrow,
    F1 = 282, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    RightShift = 303, LeftShift, RightControl, LeftControl, RightAlt, LeftAlt,
};

enum class TouchPhase : uint8_t { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Stationary;
};

struct Input {
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static Vector3 mousePosition();
    /// 1 while the first pointer is pressed, and in the frame it is released; 0 otherwise.
    static int touchCount();
    static Touch GetTouch(int index);
    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKeyDown();
};

enum class PointerPhase : uint8_t { Down, Move, Up };

class InputSystem final : public EngineSystem {
public:
    static constexpr int kButtons = 3;

    InputSystem();
    void BeginFrame() override;
    int order() const override { return -150; }

    /// Queues a pointer event for the next frame (button 0 is the first touch).
    void InjectPointer(PointerPhase phase, Vector2 screenPosition, int button = 0);
    void InjectKey(KeyCode key, bool down);
    /// Drops queued events and releases everything (focus lost).
    void Reset();

    bool buttonDown(int b) const { return Valid(b) && _buttons[static_cast<size_t>(b)].down; }
    bool buttonHeld(int b) const { return Valid(b) && _buttons[static_cast<size_t>(b)].held; }
    bool buttonUp(int b) const { return Valid(b) && _buttons[static_cast<size_t>(b)].up; }
    Vector2 pointerPosition() const { return _position; }
    Vector2 pointerDelta() const { return _position - _previousPosition; }
    bool keyDown(KeyCode k) const;
    bool keyHeld(KeyCode k) const;
    bool keyUp(KeyCode k) const;
    bool anyKeyDown() const { return _anyKeyDown; }

private:
    struct Edge {
        bool down = false, held = false, up = false;
    };
    struct Event {
        bool isKey;
        PointerPhase phase;
        int code;  // button or key
        Vector2 position;
    };
    static bool Valid(int b) { return b >= 0 && b < kButtons; }
    /// False when the event must wait for the next frame (its button already changed now).
    bool Apply(const Event& e);
    Edge* KeyEdge(int code);
    const Edge* KeyEdge(int code) const;

    std::array<Edge, kButtons> _buttons{};
    std::vector<std::pair<int, Edge>> _keys;
    std::vector<Event> _queue, _deferred;
    Vector2 _position, _previousPosition;
    bool _anyKeyDown = false;
};

}  // namespace engine
