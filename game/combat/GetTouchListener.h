#pragma once
// The one touch listener of the scene. Each frame: when the first pointer is lifted, the UI press
// animations get their chance to spring back a pressed button; when the first pointer went down
// this frame (and touches are on), every collider under it (a 0.01 circle, all layers) whose
// object implements IGetTouchEvent gets TouchEvent(), in the order the query found them.
//
// Panels that cover the field (castle building, daily reward, offers, the shop) switch the
// dispatch off while they are open with SetTouchResponseTo(false).
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Signal.h"

namespace game {

class GetTouchListener : public engine::Component {
public:
    /// Radius of the world circle a touch covers.
    static constexpr float TouchRadius = 0.01f;

    static inline bool shouldReact = true;
    /// Declared for listeners; nothing fires it.
    static inline engine::Signal<> onTouch;

    static void SetTouchResponseTo(bool toReact) { shouldReact = toReact; }

    /// Sends TouchEvent() to every touchable object under the screen point (used by Update, and
    /// by tools that tap by code). Returns how many objects were reached.
    static int DispatchTouch(engine::Vector2 screenPoint);

    void Update() override;
};

}  // namespace game
