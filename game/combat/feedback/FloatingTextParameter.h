#pragma once
// A floating text described on a scene object: message, offset from its owner, colour and size.
#include <string>

#include "engine/Math.h"

namespace game {

struct FloatingTextParameter {
    std::string message = "MESSAGE";
    engine::Vector2 localTextOffset{0, 1};
    engine::Color textColor{1, 0.92156863f, 0.015686275f, 1};
    /// -1: the text's default size.
    int fontSize = -1;
};

}  // namespace game
