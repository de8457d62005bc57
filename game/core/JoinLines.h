#pragma once
// The game's data files are read line by line and the lines joined without separators (so a
// line break may not fall inside a string value).
#include <string>
#include <string_view>

namespace game {

inline std::string JoinLines(std::string_view text) {
    std::string joined;
    joined.reserve(text.size());
    for (char c : text)
        if (c != '\n' && c != '\r') joined.push_back(c);
    return joined;
}

}  // namespace game
