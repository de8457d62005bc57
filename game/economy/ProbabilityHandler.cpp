/*
 * Picks a draw's chances from two cyclic tables by the saved draw count, then lays one
 * whole-number roll over them, gold taking what is left; only GetRewardType advances the count.
 */
#include "game/economy/ProbabilityHandler.h"

#include "engine/Random.h"
#include "game/core/GlobalValue.h"
#include "game/core/SaveData.h"
#include "game/core/SaveManager.h"

namespace game {

namespace {

/// The cycle's place; a negative count from a damaged record still lands inside the table.
template <size_t N>
float At(const std::array<float, N>& table, int drawsMade) {
    // The cast keeps the sum signed: -1 % 20 is -1, and adding 20 gives entry 19.
    const int n = static_cast<int>(N);
    return table[static_cast<size_t>(((drawsMade % n) + n) % n)];
}

}  // namespace

float ProbabilityHandler::GemChance(int drawsMade) { return At(GemTable, drawsMade); }
float ProbabilityHandler::HeroChance(int drawsMade) { return At(HeroTable, drawsMade); }
float ProbabilityHandler::ComputeGems() { return GemChance(GlobalValue::Record().LootRewardCount); }
float ProbabilityHandler::ComputeBoosts() { return HeroChance(GlobalValue::Record().LootRewardCount); }

ChestRewardType ProbabilityHandler::RewardTypeFor(int drawsMade, int roll) {
    const float gems = GemChance(drawsMade);
    const float heroes = HeroChance(drawsMade);
    const float a = static_cast<float>(roll);
    // After 59 draws both tables stand at 100 and gems win; after 29 the gem chance is below 1,
    // which no roll meets, so the hero is certain.
    if (gems == 100.f || a <= gems) return ChestRewardType::Gems;
    if (heroes == 100.f || (gems < a && a <= gems + heroes)) return ChestRewardType::Boost;
    return ChestRewardType::Gold;
}

ChestRewardType ProbabilityHandler::GetRewardType() {
    SaveData& record = GlobalValue::Record();
    // Read before the increment, so the first draw uses entry 0 of both tables.
    const int drawsMade = record.LootRewardCount;
    GemProbability = GemChance(drawsMade);
    BoostProbability = HeroChance(drawsMade);
    const int roll = engine::Random::Range(1, 101);
    ++record.LootRewardCount;
    SaveManager::MarkInstanceDirty();
    return RewardTypeFor(drawsMade, roll);
}

}  // namespace game
