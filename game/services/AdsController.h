#pragma once
// The game's façade over the ads mediation service. It initialises the service, keeps one
// rewarded and one interstitial advert loaded (a failed load is tried again after 2, 4, 8 ...
// up to 64 seconds of game time), shows them by placement, and pays the coins and gems of a
// rewarded advert only when the service reports the reward earned.
//
// Until the service has initialised no advert is loaded: callers ask CheckRewardAdsLoaded or
// CheckInterstitialAdsLoaded first and show their no-advert state (there may also be no
// controller in a scene at all).
#include <string>
#include <vector>

#include "engine/Signal.h"
#include "game/core/GameServices.h"
#include "game/services/ServiceFacade.h"
#include "platform/Ads.h"

namespace game {

class AdsController : public ServiceFacade<AdsController, platform::AdsService, &GameServices::ads> {
public:
    /// Seconds of game time before the next load after `failures` failed loads in a row.
    static float RetryDelaySeconds(int failures);

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    bool CheckRewardAdsLoaded() const;
    /// Remembers the reward and placement; shows a rewarded advert when one is loaded.
    void ShowRewardedAd(const std::string& placement, int coins, int gems);
    bool CheckInterstitialAdsLoaded() const;
    /// Remembers the placement; shows an interstitial when one is loaded.
    void ShowInterstitialAd(const std::string& placement);
    void LoadRewardAd();
    void LoadInterstitialAd();
    /// Pays a reward: the coins (or gems) go to the save record, the views hear of it.
    void AddCoin(int coins);
    void AddGem(int gems);

    /// A rewarded advert's reward was earned and paid: its placement, coins and gems.
    engine::Signal<const std::string&, int, int> OnRewardPaid;

    int retryAttemptReward = 0;
    int currentRewardCoin = 0;
    int currentRewardGem = 0;
    std::string nameAdsReward;
    int retryAttemptInterstitial = 0;
    std::string nameAdsInterstitial;

private:
    void OnInitialised(bool success, const std::string& error);
    /// Loads again at once after a show, and after a failed load with the back-off.
    void KeepLoaded(platform::FullScreenAdEvents& events, int& failures, void (AdsController::*load)(), const char* kind);
    void OnRewardEarned();

    std::vector<engine::Connection> _callbacks;
};

}  // namespace game
