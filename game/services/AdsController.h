#pragma once
// The game's façade over the ads mediation service: asks whether a rewarded or an interstitial
// advert is loaded and shows one with a placement name.
//
// This is the part the battle flow and the result screens rely on; loading with back-off,
// paying earned rewards and banners come with the full ads controller. Callers test for a
// loaded advert first (and for the controller itself: there may be none in a scene).
#include <string>

#include "game/core/GameServices.h"
#include "game/services/ServiceFacade.h"

namespace platform {
class AdsService;
}

namespace game {

class AdsController : public ServiceFacade<AdsController, platform::AdsService, &GameServices::ads> {
public:
    bool CheckRewardAdsLoaded() const;
    /// Remembers the reward and placement; shows a rewarded advert when one is loaded.
    void ShowRewardedAd(const std::string& placement, int coins, int gems);
    bool CheckInterstitialAdsLoaded() const;
    /// Remembers the placement; shows an interstitial when one is loaded.
    void ShowInterstitialAd(const std::string& placement);

    int currentRewardCoin = 0;
    int currentRewardGem = 0;
    std::string nameAdsReward;
    std::string nameAdsInterstitial;
};

}  // namespace game
