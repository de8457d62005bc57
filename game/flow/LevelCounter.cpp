/*
 * Builds the label in the chosen layout and writes it once, so a later change of level leaves the
 * text as it is.
 */
#include "game/flow/LevelCounter.h"

#include "engine/ui/Text.h"
#include "game/core/GlobalValue.h"

namespace game {

std::string LevelCounter::Text(Type type, int level) {
    const std::string number = std::to_string(level);
    switch (type) {
        case Type::REVERSED: return number + " Level";
        case Type::ONLY_NUMBER: return number;
        case Type::NORMAL: break;
    }
    // NORMAL ends here, and so would a value outside the enum.
    return "Level " + number;
}

void LevelCounter::Start() {
    if (auto* text = GetComponent<engine::ui::Text>()) text->SetText(Text(type, GlobalValue::levelPlaying()));
}

}  // namespace game
