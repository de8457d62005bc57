#pragma once
// The tavern's free-coins card: coins for watching a rewarded advert, then a cooldown kept in
// the save record (FreeCoinsEndTime, UTC), so restarts and time-zone changes move nothing and a
// clock set back only makes the wait longer. The amount grows with the level being played:
// trunc(factor x base x level), with the remote "offers_freecoins_amount" and
// "offers_freecoins_multpl" when the remote configuration is ready, else 100 and 0.2.
//
// During the tutorial step GetFreeCoins the card pays at once, without an advert.
#include <chrono>
#include <optional>

#include "engine/Component.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/economy/BaseRewardPanel.h"

namespace game {

class RewardedAdItem : public engine::Component {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    static constexpr const char* NoAdText = "NO AD AVAILABLE NOW!";
    /// The card's place in the tavern's row.
    static constexpr int FreeCoinCard = 5;
    static constexpr const char* AdPlacement = "GetFreeCoins";

    engine::Ref<engine::ui::Button> Button;
    engine::Ref<engine::ui::Text> rewardedTxt;
    int finalReward = 0;
    bool _isRecurrent = true;
    float _recurrencyInMin = 30;
    engine::Ref<engine::GameObject> _inactiveTap;
    /// Where the coins of a watched advert are shown once the advert has paid them.
    engine::Ref<BaseRewardPanel> _rewardPanel;

    /// What the card pays at a level, with the remote values when they are ready.
    static int FreeCoinsAmount(int level);
    /// When the card is free again (none: no cooldown has run, or the text is unreadable).
    static std::optional<TimePoint> FreeCoinsEndTime();
    /// Seconds until the card is free again (0 when it is).
    static int SecondsUntilFree();

    void WatchVideoAd();
    bool CoolingDown() const { return _coolingDown; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void CheckCooldown();
    void ShowAmount();

    bool _coolingDown = false;
    TimePoint _endTime;
    bool _advertShown = false;  // whether the text shows the advert's state as last seen
    bool _advertLoaded = false;
    engine::Connection _click;
    engine::Connection _advertPaid;
};

}  // namespace game
