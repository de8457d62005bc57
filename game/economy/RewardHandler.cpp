/*
 * Draws a reward, shows it on a card and writes it to the save record. DefineReward picks the type
 * and index; GetReward takes them from the card's RewardInfo, finds the picture by name, fills the
 * card and may call Grant. Amounts and hero names come from one loot table, the assigned one or
 * the shared default. A DefineReward call counts as a draw, so it cannot serve as a preview.
 */
#include "game/economy/RewardHandler.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "game/core/SaveManager.h"
#include "game/economy/LootboxHandler.h"
#include "game/economy/ProbabilityHandler.h"
#include "game/economy/ResourcesHandler.h"
#include "game/economy/RewardView.h"

namespace game {

namespace {

const LootRewardsSO& Table() { return RewardHandler::Rewards() ? *RewardHandler::Rewards() : LootRewardsSO::Shared(); }

int AmountAt(const std::vector<int>& amounts, int index) {
    return index >= 0 && static_cast<size_t>(index) < amounts.size() ? amounts[static_cast<size_t>(index)] : 0;
}

}  // namespace

// The pointers are kept, not copies of the tables, so both must outlive their use here; a null
// rewards table falls back to the shared one.
void RewardHandler::AssingSO(const LootRewardsSO* rewards, const RewardSpritesSO* sprites) {
    _rewards = rewards;
    _sprites = sprites;
}

int RewardHandler::GoldIndexFor(int roll) {
    // Of the rolls 1 to 99, 64 give index 0, 25 (11 to 35) give 1 and 10 give 2.
    if (roll > 35) return 0;
    if (roll <= 10) return 2;
    return 1;
}

int RewardHandler::RollGoldIndex() { return GoldIndexFor(engine::Random::Range(1, 100)); }

DrawnReward RewardHandler::DefineReward() {
    const ChestRewardType type = ProbabilityHandler::GetRewardType();
    if (type == ChestRewardType::Gold) return {type, RollGoldIndex()};
    return {type, engine::Random::Range(0, LootRewardsSO::IndexCount)};
}

ChestRewardType RewardHandler::GetTypeByName(std::string_view name) {
    if (name == "Gems" || name == "MultiGems") return ChestRewardType::Gems;
    if (name == "Gold" || name == "MultiGold") return ChestRewardType::Gold;
    return ChestRewardType::Boost;
}

int RewardHandler::AmountOf(DrawnReward info) {
    switch (info.Type) {
        case ChestRewardType::Gold: return AmountAt(Table().GoldRewardAmounts, info.Index);
        case ChestRewardType::Gems: return AmountAt(Table().GemRewardAmounts, info.Index);
        default: return 0;
    }
}

std::string_view RewardHandler::HeroOf(int index) {
    const std::vector<LootRewardsSO::Boost>& boosts = Table().Boosts;
    if (index < 0 || static_cast<size_t>(index) >= boosts.size()) return {};
    // The result views the name in the table, so it is valid only as long as the table keeps it.
    return boosts[static_cast<size_t>(index)].Name;
}

void RewardHandler::Grant(DrawnReward info) {
    switch (info.Type) {
        case ChestRewardType::Gold: ResourcesHandler::Add(ResourcesType::Coin, AmountOf(info)); break;
        case ChestRewardType::Gems: ResourcesHandler::Add(ResourcesType::Gem, AmountOf(info)); break;
        case ChestRewardType::Boost: {
            const std::string_view hero = HeroOf(info.Index);
            LootboxHandler::AddHeroDrawCount(hero);
            LootboxHandler::AddHeroCount(hero);
            break;
        }
        default: break;
    }
}

void RewardHandler::GetReward(RewardView* view, bool multi, bool grant) {
    const DrawnReward info = view ? view->RewardInfo : DrawnReward{};
    std::string entryName;
    switch (info.Type) {
        case ChestRewardType::Gold: entryName = "Gold"; break;
        case ChestRewardType::Gems: entryName = "Gems"; break;
        case ChestRewardType::Boost: entryName = HeroOf(info.Index); break;
        default: break;
    }
    if (multi) entryName += "Multi";
    const RewardSpritesSO::Reward* entry = nullptr;
    // The entry is dereferenced only after the lookup succeeds; gold on a summary card is looked
    // up as GoldMulti.
    if (view && !entryName.empty() && _sprites && _sprites->TryFindByName(entryName, entry)) {
        const bool isHero = info.Type == ChestRewardType::Boost;
        view->gameObject().SetActive(true);
        view->SetUpInfo(*entry, isHero ? std::string() : std::to_string(AmountOf(info)), multi, isHero);
        // Granting inside this branch ties it to a card that was shown; with grant off, a card can
        // repeat a reward without adding it twice.
        if (grant) Grant(info);
    }
    // Also reached when no card was shown, because the draw count may have changed already.
    SaveManager::RequestInstanceSave();
}

}  // namespace game
