/*
 * Manages the small summary cards and the order in which a set's rewards are drawn, listed and
 * cleared. Cards move between two lists: TakeCard takes one from _inactiveRewards or instantiates
 * it and puts it in _activeMultiRewards, and ResetRewards hands the shown ones back.
 * _receivedRewards is the set's record, which GoToNext measures against the set size and
 * ShowAllRewards replays. _additionalSlots widens the summary by the extra golds.
 */
#include "game/economy/MultiRewardPanel.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Random.h"
#include "game/economy/LootboxHandler.h"
#include "game/economy/RewardHandler.h"
#include "game/services/ScreenHelpers.h"

namespace game {

using screens::SetShown;

void MultiRewardPanel::BindButtons() {
    Bind(_skipAllButton, [this] { ShowAllRewards(); });
    Bind(_nextButton, [this] { GoToNext(); });
    Bind(_drawAgainButton, [this] { DrawAnotherReward(); });
    Bind(_confirmButton, [this] { ClosePanel(); });
}

void MultiRewardPanel::OnPanelEnabled() {
    _additionalSlots = 0;
    TuneButton(true);
    for (const engine::Ref<RewardView>& card : _inactiveRewards) SetShown(card, false);
}

void MultiRewardPanel::TuneButton(bool startState) {
    SetShown(_nextButton, startState);
    SetShown(_skipAllButton, startState);
    SetShown(_confirmButton, !startState);
    SetShown(_drawAgainButton, !startState);
}

void MultiRewardPanel::StopCurrent() {
    if (RewardView* current = _currentReward.get()) current->StopAnimation();
}

void MultiRewardPanel::GoToNext() {
    // The running card animation is stopped before the elements are hidden and the next reward
    // takes over.
    StopCurrent();
    HideElements();
    if (static_cast<int>(_receivedRewards.size()) < _numberOfSlots)
        GetReward(false);
    else
        ShowAllRewards();
}

void MultiRewardPanel::ShowAllRewards() {
    StopCurrent();
    HideElements();
    SetShown(_eclipse, false);
    SetShown(_eclipse2, false);
    const int slots = _numberOfSlots + _additionalSlots;
    // The received list is read at each step: the extra gold of a fresh draw joins it, always
    // behind the step that drew it.
    for (int i = 0; i < slots; ++i) {
        // With 5 slots, 1 additional slot and 3 rewards received, the loop has 6 steps: steps 0 to
        // 2 list the received rewards and step 3 makes a fresh draw.
        if (i < static_cast<int>(_receivedRewards.size())) {
            // A copy, not a reference, so it stays valid if the vector grows while the card is
            // being filled.
            const ReceivedRewardInfo entry = _receivedRewards[static_cast<size_t>(i)];
            if (RewardView* card = GetMultiRewardView(entry.Name, entry.Index)) RewardHandler::GetReward(card, true, false);
        } else {
            GetReward(true);
        }
    }
    TuneButton(false);
    // Comes after the loop because CheckForHeroes looks at the cards that the loop has just put on
    // show.
    PlaySound(CheckForHeroes());
}

bool MultiRewardPanel::CheckForHeroes() const {
    return std::any_of(_activeMultiRewards.begin(), _activeMultiRewards.end(), [](const engine::Ref<RewardView>& card) {
        return card && card->RewardInfo.Type == ChestRewardType::Boost;
    });
}

// Looks for a pooled card of that name before instantiating one. The pooled card leaves the
// inactive list as it joins the active one, so it is never handed out twice. Returns null when
// there is neither a pooled card nor a template, or when the template has no RewardView.
RewardView* MultiRewardPanel::TakeCard(const std::string& name) {
    RewardView* card = nullptr;
    auto pooled = std::find_if(_inactiveRewards.begin(), _inactiveRewards.end(),
                               [&name](const engine::Ref<RewardView>& c) { return c && c->Name() == name; });
    if (pooled != _inactiveRewards.end()) {
        card = pooled->get();
        _inactiveRewards.erase(pooled);
    } else if (_multiRewardTemplate) {
        engine::GameObject* object = engine::Instantiate(_multiRewardTemplate, _spawnT.get());
        object->SetName(name);
        card = object->GetComponent<RewardView>();
        // The card's own name is set as well, so that a later search of the pool can match it.
        if (card) card->_name = name;
    }
    if (!card) return nullptr;
    _activeMultiRewards.emplace_back(card);
    card->gameObject().SetActive(true);
    return card;
}

RewardView* MultiRewardPanel::GetMultiRewardView(const std::string& name, int index) {
    SetShown(_eclipse2, false);
    RewardView* card = TakeCard(name);
    if (!card) {
        engine::Debug::LogError("{}: rewardView with name {} and value {} was not found", this->name(), name, index);
        return nullptr;
    }
    card->RewardInfo = {RewardHandler::GetTypeByName(name), index};
    _currentReward = card;
    return card;
}

void MultiRewardPanel::SpawnMultiGoldReward(bool multi) {
    ++_additionalSlots;
    SetShown(_eclipse2, true);
    RewardView* gold = TakeCard("MultiGold");
    if (!gold) return;
    // The extra gold does not become _currentReward; that stays reserved for the main reward,
    // whose animation StopCurrent has to end.
    gold->RewardInfo = {ChestRewardType::Gold, engine::Random::Range(0, LootRewardsSO::IndexCount)};
    _receivedRewards.push_back({"MultiGold", gold->RewardInfo.Index});
    RewardHandler::GetReward(gold, multi, true);
}

void MultiRewardPanel::GetMultiRewardView(bool multi) {
    SetShown(_eclipse2, false);
    const DrawnReward info = RewardHandler::DefineReward();
    const bool isHero = info.Type == ChestRewardType::Boost;
    // A gem or hero draw brings its extra gold first, so the gold card precedes the main card in
    // the active list. This also has to follow the hiding of _eclipse2 above, since the gold shows
    // it again.
    if (info.Type == ChestRewardType::Gems || isHero) SpawnMultiGoldReward(multi);
    // Gold is the default name; it also serves a hero draw when _heroes is empty.
    std::string name = "MultiGold";
    if (isHero && !_heroes.empty())
        name = _heroes[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(_heroes.size())))];
    else if (info.Type == ChestRewardType::Gems)
        name = "MultiGems";
    RewardView* card = TakeCard(name);
    if (!card) {
        engine::Debug::LogError("{}: rewardView with info {}, {} was not found", this->name(), ToString(info.Type),
                                info.Index);
        RewardHandler::GetReward(nullptr, multi, false);
        return;
    }
    card->RewardInfo = info;
    _currentReward = card;
    RewardHandler::GetReward(card, multi, true);
}

void MultiRewardPanel::DrawAnotherReward() {
    // Payment comes first: if it is refused, the finished summary stays as it is.
    if (!LootboxHandler::PayKeysForDraw(_keysForDraw)) return;
    HideElements();
    // Clears the old set before the first new draw, so GoToNext and ShowAllRewards count the new
    // set from zero.
    ResetRewards();
    TuneButton(true);
    GetReward(false);
}

void MultiRewardPanel::ResetRewards() {
    for (const engine::Ref<RewardView>& card : _activeMultiRewards) {
        if (!card) continue;
        card->gameObject().SetActive(false);
        _inactiveRewards.push_back(card);
    }
    _activeMultiRewards.clear();
    _receivedRewards.clear();
    _additionalSlots = 0;
}

void MultiRewardPanel::OnDisable() {
    HideElements();
    ResetRewards();
}

void MultiRewardPanel::OnDestroy() {
    BaseRewardPanel::OnDestroy();
    _inactiveRewards.clear();
    _activeMultiRewards.clear();
    _receivedRewards.clear();
}

}  // namespace game
