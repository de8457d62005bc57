/*
 * Drives adverts by the service's signals: Start asks for initialisation, success connects the
 * handlers and requests the first loads, and from then on a close, a failed opening or a failed
 * load leads to the next load. A show call stores its placement and amounts in fields, and the
 * handler for an earned reward pays from those fields, so they must hold the right values until
 * the reward arrives. The connections live in one list that is emptied when the controller is
 * destroyed.
 */
#include "game/services/AdsController.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Time.h"
#include "game/core/EventBus.h"
#include "game/core/GlobalValue.h"
#include "game/core/SaveData.h"
#include "game/core/SaveManager.h"
#include "game/core/events/CoinsPlayerChangedEvent.h"
#include "game/core/events/GemsNumberChangedEvent.h"
#include "game/services/SoundManager.h"

namespace game {

namespace {

// Caps the wait at 2^6 = 64 s, however long the failures go on.
constexpr int kLongestBackOffExponent = 6;

// Silent when there is no sound manager, so a payout does not depend on one.
void PlayPurchaseSound() {
    if (SoundManager* sound = SoundManager::Instance.get()) SoundManager::PlaySfx(sound->soundPurchased);
}

}  // namespace

float AdsController::RetryDelaySeconds(int failures) {
    // One failure gives 2 s, three give 8 s, and six or more give 64 s. Zero or a negative count
    // is clamped to 0 and gives 1 s.
    return std::exp2(static_cast<float>(std::clamp(failures, 0, kLongestBackOffExponent)));
}

void AdsController::Start() {
    platform::AdsService* ads = service();
    if (!ads) return;
    ads->SetRewardedDelayAfterFailedLoad(true);
    // Connected before Initialise is called, so an answer given during that call is still heard.
    _callbacks.push_back(ads->onInitialised.Connect([this](bool success, const std::string& error) { OnInitialised(success, error); }));
    ads->Initialise(platform::AdsPrivacy{true, GameServices::userAgreementUrl(), GameServices::privacyPolicyUrl()});
}

void AdsController::Update() {
    // The service is ticked with unscaled time, so it keeps running when the game's time scale is
    // 0; the retry delays go through Invoke and follow game time.
    if (platform::AdsService* ads = service()) ads->Tick(engine::Time::unscaledDeltaTime());
}

void AdsController::OnDestroy() {
    // The handlers capture this and references to the failure counters, so they have to go before
    // the controller does.
    _callbacks.clear();
    ServiceFacade::OnDestroy();
}

void AdsController::OnInitialised(bool success, const std::string& error) {
    engine::Debug::Log("Ads: initialised: {} {}", success, error);
    // Returning here leaves the load handlers unconnected, so no load or retry starts by itself.
    if (!success) {
        engine::Debug::LogError("Ads: initialisation failed; no adverts in this run");
        return;
    }
    platform::AdsService* ads = service();
    // The handlers go in before the first load of each kind; a failure reported during the load
    // call would otherwise schedule no retry.
    KeepLoaded(ads->rewarded, retryAttemptReward, &AdsController::LoadRewardAd, "rewarded advert");
    _callbacks.push_back(
        ads->rewarded.earned.Connect([this](const platform::AdInfo&, const platform::AdReward&) { OnRewardEarned(); }));
    LoadRewardAd();
    KeepLoaded(ads->interstitial, retryAttemptInterstitial, &AdsController::LoadInterstitialAd, "interstitial");
    LoadInterstitialAd();
}

// Gives both kinds of advert the same wiring. The counter is taken by reference, so the reset and
// the increment act on the member that the caller passed. The kind is kept as a bare pointer in
// the handlers and must outlive them; the callers pass string literals.
void AdsController::KeepLoaded(platform::FullScreenAdEvents& events, int& failures, void (AdsController::*load)(),
                               const char* kind) {
    _callbacks.push_back(events.loaded.Connect([&failures](const platform::AdInfo&) { failures = 0; }));
    _callbacks.push_back(events.loadFailed.Connect([this, &failures, load, kind](const platform::AdError& error) {
        // Counted before the delay is worked out, so the first failure waits 2 s and not 1 s.
        ++failures;
        const float delay = RetryDelaySeconds(failures);
        engine::Debug::Log("Ads: {} failed to load ({}); next try in {} s", kind, error.message, delay);
        Invoke([this, load] { (this->*load)(); }, delay);
    }));
    _callbacks.push_back(events.opened.Connect(
        [kind](const platform::AdInfo& info) { engine::Debug::Log("Ads: {} opened ({})", kind, info.placement); }));
    // A failed opening and a close both reload at once and leave the failure count alone; only if
    // that new load fails does the back-off come in.
    _callbacks.push_back(events.openFailed.Connect([this, load, kind](const platform::AdError& error, const platform::AdInfo&) {
        engine::Debug::Log("Ads: {} failed to open: {}", kind, error.message);
        (this->*load)();
    }));
    _callbacks.push_back(events.closed.Connect([this, load, kind](const platform::AdInfo& info) {
        engine::Debug::Log("Ads: {} closed ({})", kind, info.placement);
        (this->*load)();
    }));
}

// An amount of 0 is skipped entirely, so it causes no sound, event or save request. Listeners of
// OnRewardPaid are told last, when the record already holds the new balance.
void AdsController::OnRewardEarned() {
    if (currentRewardCoin > 0) AddCoin(currentRewardCoin);
    if (currentRewardGem > 0) AddGem(currentRewardGem);
    engine::Debug::Log("Ads: reward earned ({}): {} coins, {} gems", nameAdsReward, currentRewardCoin, currentRewardGem);
    OnRewardPaid.Invoke(nameAdsReward, currentRewardCoin, currentRewardGem);
}

bool AdsController::CheckRewardAdsLoaded() const { return service() && service()->IsRewardedLoaded(); }

void AdsController::ShowRewardedAd(const std::string& placement, int coins, int gems) {
    // Stored before the show, because the earned handler ignores the service's own reward data and
    // reads these fields. They are overwritten even when no advert is loaded.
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

void AdsController::LoadRewardAd() {
    if (service()) service()->LoadRewarded();
}

void AdsController::LoadInterstitialAd() {
    if (service()) service()->LoadInterstitial();
}

void AdsController::AddCoin(int coins) {
    // The record changes before the event is raised, so a view that reads the balance in its
    // handler sees the new one. AddGem keeps the same order.
    GlobalValue::Record().Coins += coins;
    EventBus::RaiseEvent(CoinsPlayerChangedEvent(0));
    PlayPurchaseSound();
    SaveManager::RequestInstanceSave();
}

void AdsController::AddGem(int gems) {
    GlobalValue::Record().Gems += gems;
    EventBus::RaiseEvent(GemsNumberChangedEvent(0));
    PlayPurchaseSound();
    SaveManager::RequestInstanceSave();
}

}  // namespace game
