#pragma once
// Writes the level being played into the text on its object when it starts: "Level 7", "7 Level"
// or "7".
#include <string>

#include "engine/Component.h"

namespace game {

class LevelCounter : public engine::Component {
public:
    enum class Type : int { NORMAL = 0, REVERSED = 1, ONLY_NUMBER = 2 };

    Type type = Type::NORMAL;

    static std::string Text(Type type, int level);
    void Start() override;
};

}  // namespace game
