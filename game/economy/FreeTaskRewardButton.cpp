/*
 * Offers one reward through two buttons and brings both ways of taking it together in Pay. A plain
 * click pays at once; a doubled click goes through WatchAd and reaches Pay only when the ads
 * service signals a paid reward for this placement, except on the first passed level, where it
 * pays directly. Pay credits the currency if the advert has not, clears the attention mark, saves
 * and shows the grant. UpdateInfo derives the look of the row from that mark and from advert
 * readiness, so it has to run again after either changes.
 */
#include "game/economy/FreeTaskRewardButton.h"

#include <string>

#include "game/core/Constants.h"
#include "game/core/EventBus.h"
#include "game/core/GlobalValue.h"
#include "game/core/SaveManager.h"
#include "game/core/events/NewAttantionVillageEvent.h"
#include "game/economy/NewTaskSystem.h"
#include "game/economy/ResourcesHandler.h"
#include "game/services/AdsController.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/SoundManager.h"

namespace game {

namespace {

// An empty result means the panel type has no advert event, and WatchAd then sends no analytics.
std::string_view AdvertEvent(TavernPanelType type) {
    switch (type) {
        case TavernPanelType::Coins: return "Monetization_r_task_coins";
        case TavernPanelType::Gems: return "Monetization_r_task_gems";
        case TavernPanelType::Chests: return "Monetization_r_task_keys";
        default: return {};
    }
}

}  // namespace

ResourcesType FreeTaskRewardButton::Currency() const {
    switch (_panelType) {
        case TavernPanelType::Gems: return ResourcesType::Gem;
        case TavernPanelType::Chests: return ResourcesType::Key;
        default: return ResourcesType::Coin;
    }
}

bool FreeTaskRewardButton::Available() { return NewTaskSystem::AttentionOn(); }

bool FreeTaskRewardButton::AdvertReady() const {
    // The first passed level needs no advert, so this comes before the currency and ads tests; it
    // is also the one case in which a keys panel offers its doubled button.
    if (GlobalValue::LevelPassed() == 1) return true;
    // Adverts pay coins and gems only.
    if (Currency() == ResourcesType::Key) return false;
    const AdsController* ads = AdsController::Instance.get();
    return ads && ads->CheckRewardAdsLoaded();
}

void FreeTaskRewardButton::Start() {
    if (engine::ui::Button* plain = _simpleGetButton.get())
        _clicks.push_back(plain->onClick.Connect([this] { GetFreeReward(false); }));
    if (engine::ui::Button* doubled = _adGetButton.get())
        _clicks.push_back(doubled->onClick.Connect([this] { GetFreeReward(true); }));
    UpdateInfo();
}

void FreeTaskRewardButton::OnEnable() {
    // Connected only while enabled, and dropped in OnDisable, so that repeated enabling does not
    // stack handlers; the click handlers last from Start to OnDestroy.
    if (AdsController* ads = AdsController::Instance.get())
        _advertPaid = ads->OnRewardPaid.Connect([this](const std::string& placement, int coins, int gems) {
            // The signal carries a placement name, and rewards for other placements are ignored.
            // WatchAd requests one currency and passes zero for the other, so a request for 200
            // gems sums as 0 + 200.
            if (placement == AdPlacement) Pay(coins + gems, true);
        });
    UpdateInfo();
}

void FreeTaskRewardButton::OnDisable() { _advertPaid.Disconnect(); }

void FreeTaskRewardButton::OnDestroy() {
    _clicks.clear();
    _advertPaid.Disconnect();
    OnFreeRewardClicked.Clear();
}

void FreeTaskRewardButton::UpdateInfo() {
    const bool available = Available();
    const bool advert = available && AdvertReady();
    if (engine::ui::Text* text = _simpleValueText.get()) text->SetText("+" + std::to_string(_simpleValue));
    // The no-advert text appears only while a reward is waiting. With nothing to take, the amount
    // stays visible on the disabled button.
    if (engine::ui::Text* text = _adValueText.get())
        text->SetText(available && !advert ? std::string(NoAdText) : "+" + std::to_string(_adValue));
    if (engine::ui::Button* plain = _simpleGetButton.get()) plain->SetInteractable(available);
    if (engine::ui::Button* doubled = _adGetButton.get()) doubled->SetInteractable(advert);
    const bool shown[] = {available, advert};
    // Index 0 is the plain button's image and index 1 the doubled one's; a shorter list is
    // accepted and further images are left alone.
    for (size_t i = 0; i < _buttonImages.size() && i < 2; ++i)
        if (engine::ui::Image* image = _buttonImages[i].get()) image->SetColor(shown[i] ? engine::Color::white() : _inactiveColor);
    if (engine::GameObject* mark = _attention.get()) mark->SetActive(available);
}

void FreeTaskRewardButton::GetFreeReward(bool isDouble) {
    // Checked again at the click, since the mark may have gone out after the buttons were last
    // drawn.
    if (!Available()) return;
    if (SoundManager* sound = SoundManager::Instance.get()) sound->ClickBut();
    if (!isDouble) {
        Pay(_simpleValue, false);
    } else if (GlobalValue::LevelPassed() == 1) {
        Pay(_adValue, true);  // the first passed level doubles without an advert
    } else {
        WatchAd();
    }
}

void FreeTaskRewardButton::WatchAd() {
    if (!AdvertReady()) return;
    // Used below without a null test: GetFreeReward handles the first passed level itself, so
    // AdvertReady can have returned true here only by finding a loaded advert.
    AdsController* ads = AdsController::Instance.get();
    if (const std::string_view event = AdvertEvent(_panelType); !event.empty())
        if (AnalyticsManager* analytics = AnalyticsManager::Instance.get()) analytics->SendMonetizationEvent(event);
    // The advert pays when it reports the reward earned; OnRewardPaid then shows it.
    ads->ShowRewardedAd(std::string(AdPlacement), Currency() == ResourcesType::Coin ? _adValue : 0,
                        Currency() == ResourcesType::Gem ? _adValue : 0);
}

// For a doubled reward `amount` is already the full sum and is not multiplied again. On the first
// passed level no advert has paid, so it is added here like a plain one.
void FreeTaskRewardButton::Pay(int amount, bool isDouble) {
    // An advert's reward was paid by the ads service already.
    const bool paidByAdvert = isDouble && GlobalValue::LevelPassed() != 1;
    if (!paidByAdvert) ResourcesHandler::Add(Currency(), amount);
    EventBus::RaiseEvent(NewAttantionVillageEvent(std::string(Constants::TAVERN_ATTENTION), false));
    OnFreeRewardClicked.Invoke(isDouble);
    SaveManager::RequestInstanceSave();
    ResourcesHandler::UpdateResources();
    if (BaseRewardPanel* panel = _rewardPanel.get()) panel->ShowGrant(Currency(), amount);
    // Comes last so that the buttons are drawn from the mark as the event above left it.
    UpdateInfo();
}

}  // namespace game
