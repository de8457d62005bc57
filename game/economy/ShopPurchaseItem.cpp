/*
 * Sets up a shop card once at Start and handles its purchase. A click runs PurchaseItem, which
 * takes the price, pays out the rewards, requests a save, refreshes the resource display and
 * finally shows the first reward on the panel. A failed payment changes nothing but shakes the
 * button.
 */
#include "game/economy/ShopPurchaseItem.h"

#include "game/core/SaveManager.h"
#include "game/economy/ResourcesHandler.h"
#include "game/economy/UiAnimations.h"
#include "game/services/RemoteConfigManager.h"

namespace game {

namespace {
constexpr float kShakeStrength = 25;
}  // namespace

void ShopPurchaseItem::Start() {
    if (engine::ui::Button* button = _button.get()) {
        _click = button->onClick.Connect([this] { PurchaseItem(); });
        button->SetInteractable(!SoldForMoney());
    }
    if (engine::ui::Text* price = _priceText.get())
        price->SetText(SoldForMoney() ? UnavailableText : std::to_string(_offer.DefaultPrice));
    const RemoteConfigManager* remote = RemoteConfigManager::Instance.get();
    // Must run before the reward text is written, so that the text shows the amount that will be
    // paid. Only the first reward is replaced, and a configuration that gets ready after Start no
    // longer affects this card.
    if (!_offer.Rewards.empty() && remote && remote->IsReady() && !_offer.ParameterName.empty())
        if (std::optional<int> amount = remote->GetRemoteInt(_offer.ParameterName)) _offer.Rewards[0].RewardAmount = *amount;
    if (engine::ui::Text* reward = _rewardText.get(); reward && !_offer.Rewards.empty())
        reward->SetText(std::to_string(_offer.Rewards[0].RewardAmount));
}

void ShopPurchaseItem::OnDestroy() { _click.Disconnect(); }

bool ShopPurchaseItem::PurchaseItem() {
    // Repeats the check behind the disabled button, because PurchaseItem is public and can be
    // called without a click.
    if (SoldForMoney()) return false;
    engine::Transform* buttonT = _button ? &_button->transform() : nullptr;
    if (!ResourcesHandler::TrySpend(_offer.PriceCurrency, _offer.DefaultPrice)) {
        UiAnimations::AnimateShake(buttonT, kShakeStrength);
        return false;
    }
    // The press itself is the button's own animation (a second one left it grown).
    // Every reward is paid, whatever its currency: a card must never take the price for nothing.
    for (const RewardSet& reward : _offer.Rewards) ResourcesHandler::Add(reward.Currency, reward.RewardAmount);
    // Requested only after both the price and the rewards are booked, so the save covers the whole
    // trade.
    SaveManager::RequestInstanceSave();
    ResourcesHandler::UpdateResources();
    if (BaseRewardPanel* panel = _rewardPanel.get(); panel && !_offer.Rewards.empty())
        panel->ShowGrant(_offer.Rewards[0].Currency, _offer.Rewards[0].RewardAmount);
    return true;
}

}  // namespace game
