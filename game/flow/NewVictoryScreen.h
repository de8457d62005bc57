#pragma once
// The victory screen, shown 1.5 s after a victory. It grows onto the screen, shows the chests
// won from mobs, moves the level number on, then awards one to three stars by the fortress's
// remaining health (strictly above 0, above star2Threshold, above star3Threshold, 600 ms
// apart) while the coin counter counts up the coins of the battle, and offers the extra-coins
// reward: (multiplier x coins, truncated) - coins, for a rewarded advert. The last level of the
// catalogue has no level after it: winning it keeps the level number, so the next battle replays
// it, and the screen says that every level is done.
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Signal.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/flow/FortressHealth.h"

namespace game {

class NewVictoryScreen : public engine::Component {
public:
    static constexpr const char* kRewardPlacement = "GetDoubleReward";
    static constexpr const char* kRewardEvent = "Monetization_r_more_coins";
    static constexpr int kStarDelayMs = 600;

    std::vector<engine::Ref<engine::GameObject>> UnanimatedButtons;
    engine::Ref<engine::GameObject> victoryPanel;
    /// The fortress's health fraction (the scene's fortress unless the scene object set one).
    FortressHealth fortress;
    engine::Ref<engine::ui::Text> coinsWon;
    /// The star pictures, shown as the stars are won.
    std::vector<engine::Ref<engine::GameObject>> _stars;
    float star2Threshold = 0.5f;
    float star3Threshold = 0.9f;
    float animationTimeCoins = 2;
    engine::Ref<engine::ui::Button> _doubleRewardButton;
    engine::Ref<engine::ui::Text> _rewardValueText;
    std::vector<engine::Ref<engine::GameObject>> _fullChests;
    std::vector<engine::Ref<engine::GameObject>> _chestSlots;
    int _chestStartlevel = 4;
    engine::Ref<engine::ui::Button> _toFortressButton;
    /// Shown when the level won was the last one.
    engine::Ref<engine::GameObject> _allLevelsDoneMessage;
    engine::Vector3 initialScale{0.1f, 0.1f, 0.1f};
    float victoryScaleDuration = 1;
    float targetMoney = 0, startMoney = 0;
    float elapsedTime = 0;
    float _rewardMultiplier = 0;
    int _rewardForAds = 0;

    /// Stars for a health fraction: 1 above 0, 2 above star2, 3 above star3 (0 at no health).
    static int StarsFor(float healthFraction, float star2, float star3);
    /// The extra coins a rewarded advert adds: (multiplier x coins, truncated) - coins.
    static int ExtraCoins(float multiplier, int coins);
    /// The counter's value at a point of the count-up (halves round to the even neighbour).
    static int CountUpValue(float start, float target, float elapsed, float duration);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// The extra-coins button: a rewarded advert for _rewardForAds coins, when one is loaded.
    void GetExtraCoins();
    /// The star sequence has ended (the buttons are final).
    bool starsDone() const { return _starsDone; }

private:
    engine::Routine ShowSequence();
    engine::Routine StarSequence();
    engine::Routine CoinCountUp();
    void AwardStar(int stars);
    engine::Connection _rewardClick, _toFortressClick;
    bool _starsDone = false;
};

}  // namespace game
