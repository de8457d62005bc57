#pragma once
// A tavern card that trades a currency for rewards (gems for coins, mostly). Its price and
// rewards are the scene's; the first reward's amount follows the remote value named by
// ParameterName when the remote configuration is ready.
//
// Purchases for real money do not exist on this platform: a card priced in no in-game currency
// (None) shows as unavailable and its button does nothing.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Signal.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/economy/BaseRewardPanel.h"
#include "game/economy/ResourcesType.h"

namespace game {

class ShopPurchaseItem : public engine::Component {
public:
    struct RewardSet {
        ResourcesType Currency = ResourcesType::Coin;
        int RewardAmount = 0;
    };
    struct InnerOffer {
        ResourcesType PriceCurrency = ResourcesType::Gem;
        int DefaultPrice = 0;
        std::string ParameterName;
        std::vector<RewardSet> Rewards;
    };

    /// The price text of a card sold for real money.
    static constexpr const char* UnavailableText = "NOT AVAILABLE";

    InnerOffer _offer;
    engine::Ref<engine::ui::Button> _button;
    engine::Ref<engine::ui::Text> _rewardText, _priceText;
    /// Where a bought card's first reward is shown (coins and gems; keys show on the bar only).
    engine::Ref<BaseRewardPanel> _rewardPanel;

    bool SoldForMoney() const { return _offer.PriceCurrency == ResourcesType::None; }
    /// Buys the card when the player can pay (true); otherwise the button shakes.
    bool PurchaseItem();

    void Start() override;
    void OnDestroy() override;

private:
    engine::Connection _click;
};

}  // namespace game
