#pragma once
// The loot draw and its grant. DefineReward rolls a reward (type by ProbabilityHandler, index by
// the loot table's rules); GetReward shows it on a reward card and, when asked to, grants it.
//
// The grant is written into the save record at once, in the same frame as the draw that counts
// it and the keys that paid for it, so one save holds all three: a player who quits during the
// card's reveal neither loses the reward nor gets it twice.
#include <string_view>

#include "game/economy/ChestRewardType.h"
#include "game/economy/LootRewardsSO.h"
#include "game/economy/RewardSpritesSO.h"

namespace game {

class RewardView;

class RewardHandler {
public:
    /// The tables of the altar screen (they live for the process).
    static void AssingSO(const LootRewardsSO* rewards, const RewardSpritesSO* sprites);
    static const LootRewardsSO* Rewards() { return _rewards; }
    static const RewardSpritesSO* Sprites() { return _sprites; }

    /// Gold's index from a roll of 1..99: 0 above 35, 2 up to 10, else 1.
    static int GoldIndexFor(int roll);
    static int RollGoldIndex();
    /// A new draw: its type and index.
    static DrawnReward DefineReward();
    /// Shows `view.RewardInfo` on the card (the picture entry named for it, "...Multi" for a
    /// summary card) and grants it when `grant` is set. Without the entry or the card nothing is
    /// shown or granted. The save record is saved either way.
    static void GetReward(RewardView* view, bool multi, bool grant);
    /// "Gems"/"MultiGems" are gems, "Gold"/"MultiGold" gold, any other name a hero card.
    static ChestRewardType GetTypeByName(std::string_view name);
    /// The amount text of a reward ("" for a hero card).
    static int AmountOf(DrawnReward info);
    /// The hero of a hero card's index ("" when the table lacks it).
    static std::string_view HeroOf(int index);
    /// Grants a reward into the save record.
    static void Grant(DrawnReward info);

private:
    static inline const LootRewardsSO* _rewards = nullptr;
    static inline const RewardSpritesSO* _sprites = nullptr;
};

}  // namespace game
