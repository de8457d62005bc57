#include "game/services/AdsController.h"

#include "platform/Ads.h"

namespace game {

bool AdsController::CheckRewardAdsLoaded() const { return service() && service()->IsRewardedLoaded(); }

void AdsController::ShowRewardedAd(const std::string& placement, int coins, int gems) {
    currentRewardCoin = coins;
    currentRewardGem = gems;
    nameAdsReward = placement;
    if (CheckRewardAdsLoaded()) service()->ShowRewarded(placement);
}

bool AdsController::CheckInterstitialAdsLoaded() const { return service() && service()->IsInterstitialLoaded(); }

void AdsController::ShowInterstitialAd(const std::string& placement) {
    nameAdsInterstitial = placement;
    if (CheckInterstitialAdsLoaded()) service()->ShowInterstitial(placement);
}

}  // namespace game
