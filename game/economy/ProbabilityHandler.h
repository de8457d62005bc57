#pragma once
// The chances of a loot draw. They grow with the number of draws made (the save record's
// LootRewardCount) and cycle, so that every 20th draw is certain to give gems and every 30th
// that is not a 20th a hero. The tables hold the percentages as single-precision values.
#include <array>

#include "game/economy/ChestRewardType.h"

namespace game {

class ProbabilityHandler {
public:
    static constexpr std::array<float, 20> GemTable{
        0.1f, 0.11111111f, 0.125f, 0.14285715f, 0.16666667f, 0.2f, 0.25f, 0.33333334f, 0.5f, 0.58823526f,
        0.6666667f, 0.8f, 1.f, 1.25f, 2.f, 4.f, 5.f, 10.f, 20.f, 100.f};
    static constexpr std::array<float, 30> HeroTable{
        0.01f, 0.011111111f, 0.0125f, 0.014285714f, 0.016666668f, 0.02f, 0.025f, 0.033333335f, 0.05f, 0.06666667f,
        0.1f, 0.11111111f, 0.125f, 0.14285715f, 0.16666667f, 0.2f, 0.25f, 0.33333334f, 0.5f, 0.58823526f,
        0.6666667f, 0.8f, 1.f, 1.25f, 2.f, 4.f, 5.f, 10.f, 20.f, 100.f};

    /// The chances of the draw in progress (percent), set by GetRewardType.
    static inline float GemProbability = 0;
    static inline float BoostProbability = 0;

    /// The chances (percent) of the next draw, after `drawsMade` draws.
    static float GemChance(int drawsMade);
    static float HeroChance(int drawsMade);
    /// The same for the player's draws so far.
    static float ComputeGems();
    static float ComputeBoosts();

    /// The reward type of a draw after `drawsMade` draws when the die shows `roll` (1..100).
    /// Gems win a tie with a certain hero.
    static ChestRewardType RewardTypeFor(int drawsMade, int roll);
    /// Rolls the die, counts the draw in the save record (written with the draw's grant) and
    /// gives its type.
    static ChestRewardType GetRewardType();
};

}  // namespace game
