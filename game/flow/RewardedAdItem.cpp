/*
 * Sells one coin reward for a rewarded advert and then blocks itself for a while. OnEnable reads
 * the stored end time through CheckCooldown, Update waits for that time or for a change in the
 * advert's availability, and WatchVideoAd pays or shows the advert and stores the next end time.
 * _coolingDown is the gate they share: while it is set, presses are ignored and the label is left
 * alone. The payment of an advert comes back through OnRewardPaid, which is heard while the card
 * is enabled.
 */
#include "game/flow/RewardedAdItem.h"

#include <cmath>

#include "engine/GameObject.h"
#include "game/services/ScreenHelpers.h"
#include "game/core/Constants.h"
#include "game/core/DateTimeText.h"
#include "game/core/EventBus.h"
#include "game/core/events/NewAttantionVillageEvent.h"
#include "game/core/GameServices.h"
#include "game/core/GlobalValue.h"
#include "game/core/SaveManager.h"
#include "game/economy/NotEnoughCoins.h"
#include "game/economy/ResourcesHandler.h"
#include "game/services/AdsController.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/RemoteConfigManager.h"
#include "game/services/SoundManager.h"
#include "game/tutorial/EasyHandler.h"
#include "platform/Clock.h"

namespace game {

using screens::SetShown;

namespace {

bool AdvertLoaded() {
    const AdsController* ads = AdsController::Instance.get();
    return ads && ads->CheckRewardAdsLoaded();
}

// True until the step is marked done, so it also holds before the tutorial has pointed at this
// card.
bool InTutorialStep() { return !EasyHandler::StepIsDone(StepType::GetFreeCoins); }

}  // namespace

// Each remote value falls back to its constant on its own, so one may be remote and the other not.
// The fraction is cut, not rounded: base 100, factor 0.125 and level 3 give 37.5, which pays 37.
int RewardedAdItem::FreeCoinsAmount(int level) {
    int base = Constants::DefaultValue;
    double factor = Constants::FreeCoinMultiplier;
    if (const RemoteConfigManager* remote = RemoteConfigManager::Instance.get(); remote && remote->IsReady()) {
        base = remote->GetRemoteInt("offers_freecoins_amount").value_or(base);
        factor = remote->GetRemoteDouble("offers_freecoins_multpl").value_or(factor);
    }
    // Single precision, as the amounts have always been figured.
    return static_cast<int>(std::trunc(static_cast<float>(factor) * static_cast<float>(base * level)));
}

std::optional<RewardedAdItem::TimePoint> RewardedAdItem::FreeCoinsEndTime() {
    return DateTimeText::ParseUtc(GlobalValue::Record().FreeCoinsEndTime);
}

int RewardedAdItem::SecondsUntilFree() {
    const std::optional<TimePoint> end = FreeCoinsEndTime();
    if (!end) return 0;
    // Rounded up, so 0.2 s left still counts as 1 and the result is 0 only once the end time is
    // reached. Cutting the fraction would free the card up to a second early.
    const auto left = std::chrono::ceil<std::chrono::seconds>(*end - GameServices::clock().Now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

void RewardedAdItem::Awake() {
    // This one amount serves the label, the advert request and the tutorial's payment, so they
    // agree.
    finalReward = FreeCoinsAmount(GlobalValue::levelPlaying());
    if (engine::ui::Button* button = Button.get()) _click = button->onClick.Connect([this] { WatchVideoAd(); });
}

void RewardedAdItem::OnDestroy() {
    _click.Disconnect();
    _advertPaid.Disconnect();
}

void RewardedAdItem::OnDisable() { _advertPaid.Disconnect(); }

void RewardedAdItem::OnEnable() {
    if (AdsController* ads = AdsController::Instance.get())
        _advertPaid = ads->OnRewardPaid.Connect([this](const std::string& placement, int coins, int) {
            // Payments for other placements arrive on the same signal and are passed over.
            if (BaseRewardPanel* panel = _rewardPanel.get(); panel && placement == AdPlacement)
                panel->ShowGrant(ResourcesType::Coin, coins);
        });
    // The cooldown is settled before ShowAmount, which writes nothing while one runs. A card that
    // is not recurrent skips this check, so _advertShown is cleared separately below.
    if (_isRecurrent) CheckCooldown();
    _advertShown = false;
    ShowAmount();
    if (InTutorialStep()) EasyHandler::AsignAndCallStep(&transform(), StepType::GetFreeCoins);
}

void RewardedAdItem::Update() {
    // At the end time CheckCooldown frees the card and clears _advertShown, so the next line
    // writes the label in the same frame. After that the text is rewritten only when the advert's
    // availability changes.
    if (_coolingDown && GameServices::clock().Now() >= _endTime) CheckCooldown();
    if (!_coolingDown && (!_advertShown || _advertLoaded != AdvertLoaded())) ShowAmount();
}

void RewardedAdItem::CheckCooldown() {
    // A missing or unreadable time becomes the clock's epoch, and SecondsUntilFree gives 0 for it,
    // so the card is free.
    _endTime = FreeCoinsEndTime().value_or(TimePoint{});
    _coolingDown = _isRecurrent && SecondsUntilFree() > 0;
    SetShown(_inactiveTap, _coolingDown);
    if (engine::ui::Button* button = Button.get()) button->SetInteractable(!_coolingDown);
    if (engine::ui::Text* text = rewardedTxt.get()) text->gameObject().SetActive(!_coolingDown);
    _advertShown = false;
}

void RewardedAdItem::ShowAmount() {
    if (_coolingDown) return;
    _advertLoaded = AdvertLoaded();
    _advertShown = true;
    if (engine::ui::Text* text = rewardedTxt.get())
        text->SetText(_advertLoaded || InTutorialStep() ? "+" + std::to_string(finalReward) : NoAdText);
}

void RewardedAdItem::WatchVideoAd() {
    if (_coolingDown) return;
    if (SoundManager* sound = SoundManager::Instance.get()) sound->ClickBut();
    if (!InTutorialStep()) {
        AdsController* ads = AdsController::Instance.get();
        // Leaves before anything is stored: a press with no advert ready starts no cooldown.
        if (!ads || !ads->CheckRewardAdsLoaded()) return;
        const NotEnoughCoins* notEnough = NotEnoughCoins::Instance.get();
        if (AnalyticsManager* analytics = AnalyticsManager::Instance.get())
            analytics->SendMonetizationEvent(notEnough && notEnough->redirectedFromNotEnoughCoins
                                                 ? "Monetization_not_enough_free_coin"
                                                 : "Monetization_rewarded_free_coin");
        ads->ShowRewardedAd(AdPlacement, finalReward, 0);
    } else {
        ResourcesHandler::Add(ResourcesType::Coin, finalReward);
        SaveManager::RequestInstanceSave();
        EasyHandler::FinishEasyStep(StepType::GetFreeCoins);
    }
    // The tavern's one free reward is taken: its mark goes until the next victory.
    EventBus::RaiseEvent(NewAttantionVillageEvent(std::string(Constants::TAVERN_ATTENTION), false));
    if (_isRecurrent) {
        // The minutes may be fractional: 30 gives 1800 s and 0.5 gives 30 s. Going from a
        // floating-point duration to the clock's own needs the explicit cast.
        const auto cooldown = std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::duration<double, std::ratio<60>>(_recurrencyInMin));
        GlobalValue::Record().FreeCoinsEndTime = DateTimeText::FormatUtc(GameServices::clock().Now() + cooldown);
        GlobalValue::Record().OfferTimeUp = false;
        SaveManager::RequestInstanceSave();
    }
    // Reads the end time back from the record, so it must come after the record is written.
    CheckCooldown();
    // Without a cooldown the card stays free; its amount hides until the advert is over.
    if (engine::ui::Text* text = rewardedTxt.get()) text->gameObject().SetActive(false);
    SetShown(_inactiveTap, true);
}

}  // namespace game
