/*
 * Decides when the free-coins button shows and runs the countdown beside it. Enabling the object,
 * or a change to the Menu state, goes through UpdateForState, which takes the time left from
 * RewardedAdItem and then sets the button from the level flag and the tutorial flag. Update counts
 * that time down and at zero records the time-up flag in the save. The level is read in OnEnable
 * alone, so a new level counts only from the next enabling.
 */
#include "game/flow/Offers_QuickPanel.h"

#include <cctype>
#include <cmath>
#include <fmt/format.h>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "game/core/EventBus.h"
#include "game/core/GameManager.h"
#include "game/core/GlobalValue.h"
#include "game/core/SaveManager.h"
#include "game/flow/OpenShop.h"
#include "game/flow/RewardedAdItem.h"

namespace game {

// Negative input counts as 0 and gives "00S". Minutes are not split into hours: 125 gives "02M
// 05S" and 3700 gives "61M 40S".
std::string Offers_QuickPanel::TimeText(int seconds) {
    if (seconds < 0) seconds = 0;
    std::string text = seconds >= 60 ? fmt::format("{:02}m {:02}s", seconds / 60, seconds % 60) : fmt::format("{:02}s", seconds);
    // The cast to unsigned char is needed because toupper is undefined for negative char values.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

void Offers_QuickPanel::GoToTavern_Coins() { OpenShop::OpenFromAnywhere(RewardedAdItem::FreeCoinCard); }

void Offers_QuickPanel::Awake() {
    isTimeUp_Coins = GlobalValue::Record().OfferTimeUp;
    EventBus::RegisterTo<EasyStepAsignEvent>(this);
    EventBus::RegisterTo<EasyStepFinishEvent>(this);
}

void Offers_QuickPanel::OnDestroy() {
    EventBus::UnregisterFrom<EasyStepAsignEvent>(this);
    EventBus::UnregisterFrom<EasyStepFinishEvent>(this);
    _state.Disconnect();
}

void Offers_QuickPanel::OnEnable() {
    _isToShowOffers = GlobalValue::levelPlaying() >= FirstLevel;
    if (engine::ui::Button* button = FreeCoinsButton.get()) _click = button->onClick.Connect([] { GoToTavern_Coins(); });
    UpdateForState(GameState::Menu);
}

void Offers_QuickPanel::OnDisable() { _click.Disconnect(); }

void Offers_QuickPanel::Start() {
    if (GameManager* manager = GameManager::Instance.get())
        _state = manager->OnGameStateChange.Connect([this](GameState state) { UpdateForState(state); });
}

bool Offers_QuickPanel::ButtonShown() const { return FreeCoinsOffer && FreeCoinsOffer->activeSelf(); }

void Offers_QuickPanel::ShowButton(bool show) {
    if (engine::GameObject* offer = FreeCoinsOffer.get()) offer->SetActive(show);
}

// States other than Menu leave both the button and the countdown as they are.
void Offers_QuickPanel::UpdateForState(GameState state) {
    if (state != GameState::Menu) return;
    if (_isRecurrent_Coins) CheckCountdown();
    ShowButton(!_tutorialIsInProgress && _isToShowOffers);
}

void Offers_QuickPanel::OnEvent(EasyStepAsignEvent) {
    _tutorialIsInProgress = true;
    ShowButton(_isToShowOffers);
}

void Offers_QuickPanel::OnEvent(EasyStepFinishEvent) {
    _tutorialIsInProgress = false;
    const GameManager* manager = GameManager::Instance.get();
    // The end of a step brings the button back only in the menu; in other states it is hidden
    // until the menu returns.
    if (manager && manager->State() == GameState::Menu) UpdateForState(GameState::Menu);
    else ShowButton(false);
}

void Offers_QuickPanel::ShowTimer(bool show) {
    if (engine::GameObject* timer = _timer.get()) timer->SetActive(show);
    else if (engine::ui::Text* text = _timerText.get()) text->gameObject().SetActive(show);
}

void Offers_QuickPanel::CheckCountdown() {
    ShowTimer(false);
    const int left = RewardedAdItem::SecondsUntilFree();
    if (left <= 0) return;
    ShowTimer(true);
    if (_tutorialIsInProgress) {
        ShowButton(false);
        return;
    }
    _totalSeconds = static_cast<float>(left);
    // No real second is -1, so the first Update is sure to write the text.
    _shownSeconds = -1;
    _timerIsOn = true;
}

void Offers_QuickPanel::Update() {
    if (!_timerIsOn) return;
    // Unscaled time keeps the countdown running while the open tavern holds the time scale at 0.
    _totalSeconds -= engine::Time::unscaledDeltaTime();
    // Rounding up keeps a started second on show: 9.3 shows as 10 and 0.2 as 1. The lower bound
    // turns a last step below zero into 0.
    const int whole = std::max(0, static_cast<int>(std::ceil(_totalSeconds)));
    // The text is rebuilt only when the second it shows changes.
    if (whole != _shownSeconds) {
        _shownSeconds = whole;
        if (engine::ui::Text* timer = _timerText.get()) timer->SetText(TimeText(whole));
    }
    if (_totalSeconds > 0) return;
    // Cleared first, so the ending and its save request run once per countdown.
    _timerIsOn = false;
    isTimeUp_Coins = true;
    GlobalValue::Record().OfferTimeUp = true;
    SaveManager::RequestInstanceSave();
    ShowTimer(false);
}

}  // namespace game
