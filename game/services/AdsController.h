#pragma once
// The game's façade over the ads mediation service: asks whether a rewarded or an interstitial
// advert is loaded and shows one with a placement name.
//
// This is the part the battle flow and the result screens rely on; loading with back-off,
// paying earned rewards and banners come with the full ads controller. Callers test for a
// loaded advert first (and for the controller itself: there may be none in a scene).
#include <string>

#include "engine/Component.h"

namespace platform {
class AdsService;
}

namespace game {

class AdsController : public engine::Component {
public:
    static inline engine::Ref<AdsController> Instance;

    /// The service is owned by the app (or the test) and must outlive this component.
    explicit AdsController(platform::AdsService* service = nullptr) : _service(service) {}

    void Awake() override;
    void OnDestroy() override;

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

private:
    platform::AdsService* _service;
};

}  // namespace game
