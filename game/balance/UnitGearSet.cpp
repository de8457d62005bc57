/*
 * Formats a gear set as readable text, with parts in the numeric order of GearPart.
 */
#include "game/balance/UnitGearSet.h"

#include <fmt/format.h>

namespace game {

std::string UnitGearSet::Describe() const {
    std::string text;
    for (int i = 0; i < engine::kGearPartCount; ++i) {
        auto part = static_cast<engine::GearPart>(i);
        if (Get(part) == 0) continue;
        // Tests the text, not the index, so skipped leading parts leave no stray comma.
        if (!text.empty()) text += ", ";
        text += fmt::format("{} {}", engine::GearPartName(part), Get(part));
    }
    return text.empty() ? "none" : text;
}

}  // namespace game
