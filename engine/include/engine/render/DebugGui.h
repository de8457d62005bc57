#pragma once
// Immediate-mode debug labels: call Label during a frame (Update or LateUpdate) and it is drawn
// on top of everything at the end of that frame, then forgotten. Rectangles are in screen
// pixels from the top-left corner, like an immediate-mode GUI pass.
#include <string_view>

#include "engine/Math.h"

namespace engine {

struct DebugGui {
    static void Label(Rect rect, std::string_view text, int fontSize, Color color);
};

}  // namespace engine
