#pragma once
// What a loot draw gives: gold, gems or a hero card (`Boost`), each with an index 0..2 into the
// loot table's lists.
#include <string_view>

namespace game {

enum class ChestRewardType : int { Gold = 0, Gems = 1, Boost = 2, Key = 3, None = 4 };

constexpr std::string_view ToString(ChestRewardType type) {
    switch (type) {
        case ChestRewardType::Gold: return "Gold";
        case ChestRewardType::Gems: return "Gems";
        case ChestRewardType::Boost: return "Boost";
        case ChestRewardType::Key: return "Key";
        case ChestRewardType::None: break;
    }
    return "None";
}

struct DrawnReward {
    ChestRewardType Type = ChestRewardType::None;
    int Index = 0;
    bool operator==(const DrawnReward&) const = default;
};

}  // namespace game
