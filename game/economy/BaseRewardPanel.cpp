/*
 * Runs a reward panel from opening to closing. Enabling it resets the glows and cards and then
 * calls the derived panel's hook. A draw comes from RewardHandler, is matched to a prepared card,
 * stored as the current and a received reward, and handed back to RewardHandler with that card.
 * ShowGrant fills a card the same way but skips the draw and the handler's grant.
 */
#include "game/economy/BaseRewardPanel.h"

#include "engine/Log.h"
#include "game/economy/RewardHandler.h"
#include "game/services/ScreenHelpers.h"
#include "game/services/SoundManager.h"

namespace game {

using screens::SetShown;

void BaseRewardPanel::OnEnable() {
    // Hiding comes first, so whatever the derived panel shows in its hook stays visible.
    HideElements();
    OnPanelEnabled();
}

void BaseRewardPanel::Start() { BindButtons(); }

void BaseRewardPanel::BindButtons() {
    Bind(_drawAgainButton, [this] { DrawAnotherReward(); });
    Bind(_confirmButton, [this] { ClosePanel(); });
}

void BaseRewardPanel::Bind(const engine::Ref<engine::ui::Button>& button, std::function<void()> action) {
    if (engine::ui::Button* b = button.get()) _buttons.push_back(b->onClick.Connect(std::move(action)));
}

void BaseRewardPanel::OnDestroy() {
    // The button actions capture this panel, so their connections are held in _buttons and dropped
    // with it.
    _buttons.clear();
    OnCloseRewardPanel.Clear();
}

void BaseRewardPanel::HideElements() {
    SetShown(_eclipse, true);
    SetShown(_eclipse2, false);
    for (const engine::Ref<RewardView>& card : _preparedRewards) SetShown(card, false);
}

// GetMultiRewardView is empty in this class, so a multi draw does something only in a panel that
// overrides it.
void BaseRewardPanel::GetReward(bool multi) {
    if (multi)
        GetMultiRewardView(true);
    else
        GetRewardView(false);
}

RewardView* BaseRewardPanel::PreparedNamed(std::string_view name) const {
    for (const engine::Ref<RewardView>& card : _preparedRewards)
        if (RewardView* c = card.get(); c && c->Name() == name) return c;
    return nullptr;
}

void BaseRewardPanel::PlaySound(bool isHero) { SoundManager::PlaySfx(isHero ? _heroReward : _simpleReward); }

void BaseRewardPanel::SpawnSimpleGoldReward(bool multi) {
    // The slot is counted before the card is looked up, so it counts even without a gold card.
    ++_additionalSlots;
    RewardView* gold = PreparedNamed("Gold");
    if (!gold) return;
    gold->RewardInfo = {ChestRewardType::Gold, RewardHandler::RollGoldIndex()};
    SetShown(_eclipse2, true);
    RewardHandler::GetReward(gold, multi, true);
}

void BaseRewardPanel::GetRewardView(bool multi) {
    // Puts out the glow a previous draw's extra gold may have left on.
    SetShown(_eclipse2, false);
    const DrawnReward info = RewardHandler::DefineReward();
    // A draw of type Boost is what this panel treats as a hero.
    const bool isHero = info.Type == ChestRewardType::Boost;
    PlaySound(isHero);
    // The extra gold is handled before the main card is looked up, so it does not depend on that
    // card being found.
    if (info.Type == ChestRewardType::Gems || isHero) SpawnSimpleGoldReward(multi);
    // Gold and gems take positions 0 and 1, so hero index 1 uses position 3 and needs at least
    // four prepared cards. An index out of range, or another type, leaves the card null and ends
    // in the error below.
    RewardView* card = nullptr;
    if (info.Type == ChestRewardType::Gems)
        card = PreparedNamed("Gems");
    else if (isHero && info.Index >= 0 && static_cast<size_t>(info.Index) + 2 < _preparedRewards.size())
        card = _preparedRewards[static_cast<size_t>(info.Index) + 2].get();
    else if (info.Type == ChestRewardType::Gold)
        card = PreparedNamed("Gold");
    if (!card) {
        engine::Debug::LogError("{}: rewardView of type {}, index {} was not found", name(), ToString(info.Type),
                                info.Index);
        // The draw is counted; the record is still written with it.
        RewardHandler::GetReward(nullptr, multi, false);
        return;
    }
    card->RewardInfo = info;
    _currentReward = card;
    _receivedRewards.push_back({card->Name(), info.Index});
    RewardHandler::GetReward(card, multi, true);
}

bool BaseRewardPanel::ShowGrant(ResourcesType currency, int amount) {
    const ChestRewardType type = currency == ResourcesType::Coin  ? ChestRewardType::Gold
                                 : currency == ResourcesType::Gem ? ChestRewardType::Gems
                                                                  : ChestRewardType::None;
    const char* cardName = type == ChestRewardType::Gold ? "Gold" : type == ChestRewardType::Gems ? "Gems" : nullptr;
    const RewardSpritesSO::Reward* entry = nullptr;
    const RewardSpritesSO* sprites = RewardHandler::Sprites();
    // Everything that can fail is checked before the panel is touched, so a false result leaves it
    // as it was.
    if (!cardName || !sprites || !sprites->TryFindByName(cardName, entry)) return false;
    RewardView* card = PreparedNamed(cardName);
    if (!card) return false;
    // Activation has to precede filling the card, because OnEnable hides all prepared cards. The
    // explicit HideElements covers a panel that was already active.
    gameObject().SetActive(true);
    HideElements();
    SetShown(_drawAgainButton, false);
    PlaySound(false);
    // The index is -1 because no draw stands behind this reward.
    card->RewardInfo = {type, -1};
    _currentReward = card;
    _receivedRewards.push_back({card->Name(), -1});
    card->gameObject().SetActive(true);
    card->SetUpInfo(*entry, std::to_string(amount), false, false);
    return true;
}

void BaseRewardPanel::ClosePanel() {
    // Listeners are told while the panel is still active.
    OnCloseRewardPanel.Invoke();
    gameObject().SetActive(false);
}

}  // namespace game
