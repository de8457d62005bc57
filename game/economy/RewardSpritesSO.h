#pragma once
// The pictures of the loot rewards by name: "Gold", "Gems", each hero's name, and each of them
// followed by "Multi" for the small cards of a set summary. The content fills the table.
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Sprite.h"

namespace game {

class RewardSpritesSO {
public:
    struct Reward {
        std::string Name;
        /// The small icon shown beside the amount.
        engine::SpritePtr Icon;
        /// The picture's frames; the last one is the final picture.
        std::vector<engine::SpritePtr> Sprites;
    };

    std::vector<Reward> Rewards;

    /// The first entry named `name`.
    bool TryFindByName(std::string_view name, const Reward*& reward) const {
        for (const Reward& candidate : Rewards)
            if (candidate.Name == name) {
                reward = &candidate;
                return true;
            }
        reward = nullptr;
        return false;
    }
};

}  // namespace game
