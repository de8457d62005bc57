#include "game/services/AdsController.h"

#include "engine/GameObject.h"
#include "platform/Ads.h"

namespace game {

void AdsController::Awake() { engine::ClaimInstance(Instance, this, true); }

void AdsController::OnDestroy() {
    if (Instance.get() == this) Instance = nullptr;
}

bool AdsController::CheckRewardAdsLoaded() const { return _service && _service->IsRewardedLoaded(); }

void AdsController::ShowRewardedAd(const std::string& placement, int coins, int gems) {
    currentRewardCoin = coins;
    currentRewardGem = gems;
    nameAdsReward = placement;
    if (CheckRewardAdsLoaded()) _service->ShowRewarded(placement);
}

bool AdsController::CheckInterstitialAdsLoaded() const { return _service && _service->IsInterstitialLoaded(); }

void AdsController::ShowInterstitialAd(const std::string& placement) {
    nameAdsInterstitial = placement;
    if (CheckInterstitialAdsLoaded()) _service->ShowInterstitial(placement);
}

}  // namespace game
