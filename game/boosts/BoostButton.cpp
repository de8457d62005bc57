/*
 * Keeps a boost's button in step with its stock, the gem total and the game state. SetUpParameters
 * takes a snapshot of these, and the view methods and press handlers work from it. A main press
 * goes through DefineFunction to the price tag, a purchase or a use; a use starts CoolDown, which
 * locks the button and finally refreshes it through UpdateBoost.
 */
#include "game/boosts/BoostButton.h"

#include <fmt/format.h>

#include "game/core/EventBus.h"
#include "game/core/GameManager.h"
#include "game/core/GlobalValue.h"
#include "game/core/SaveManager.h"
#include "game/economy/NotEnoughCoins.h"
#include "game/economy/ResourcesHandler.h"
#include "game/economy/UiAnimations.h"

namespace game {

namespace {
// These helpers skip an unset link, so a button built without some of the parts still works.
void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.get()) o->SetActive(shown);
}
template <class C>
void Show(const engine::Ref<C>& component, bool shown) {
    if (C* c = component.get()) c->gameObject().SetActive(shown);
}
void Write(const engine::Ref<engine::ui::Text>& text, std::string_view value) {
    if (engine::ui::Text* t = text.get()) t->SetText(value);
}
}  // namespace

void BoostButton::OnEnable() { SetInitialView(); }

void BoostButton::Start() {
    // _subscribed records this, so OnDestroy does not unregister a button that never reached
    // Start.
    EventBus::RegisterTo<BoostNumberEvent>(this);
    _subscribed = true;
    if (engine::ui::Button* b = _button.get()) _press = b->onClick.Connect([this] { DefineFunction(); });
    if (engine::ui::Button* tag = _tagButton.get()) _tagPress = tag->onClick.Connect([this] { TryAddBoost(); });
    // -1 matches no ButtonIndex, so the price tag is closed.
    UpdateBoost(-1);
    SetInitialView();
}

void BoostButton::OnDisable() {
    // The cooldown routine stops with the button; the next initial view unlocks it.
    _coolingDown = false;
}

void BoostButton::OnDestroy() {
    if (_subscribed) EventBus::UnregisterFrom<BoostNumberEvent>(this);
}

// Without a GameManager, _isMenu keeps its last value. Without a boost, price and stock count as
// 0, and AddBoost and ApplyBoost check for the boost themselves. Gems equal to the price are
// enough to buy.
void BoostButton::SetUpParameters() {
    _currentGems = GlobalValue::Record().Gems;
    if (GameManager* game = GameManager::Instance.get()) _isMenu = game->State() == GameState::Menu;
    BoostPlayer* boost = _boostPlayer.get();
    const int price = boost ? boost->PriceGems() : 0;
    _currentNumber = boost ? boost->GetNumber() : 0;
    _canBuy = _currentGems >= price;
    _hasNoBoosts = _currentNumber <= 0;
}

void BoostButton::SetTutorialState(bool forTutorial) {
    _isTutorialStep = forTutorial;
    // A button the tutorial's press sent into its cooldown keeps it; its end shows the idle view.
    if (!_coolingDown) SetInitialView();
}

void BoostButton::SetInitialView() {
    SetUpParameters();
    engine::ui::Button* button = _button.get();
    if (button) button->SetInteractable(true);
    Show(_timerText, false);
    Show(_shadowObj, false);
    Show(_tagButton, false);
    Show(_coinIcon, false);
    UpdatePrices();
    ShowStock();
    Show(_priceUnion, _hasNoBoosts && !_isMenu);
    // Comes last because it overrides the states set above: only the button at TutorialButtonIndex
    // can be pressed, the others are shadowed, and the price group is hidden on all of them.
    if (_isTutorialStep) {
        const bool theOne = ButtonIndex == TutorialButtonIndex;
        if (button) button->SetInteractable(theOne);
        Show(_shadowObj, !theOne);
        Show(_priceUnion, false);
    }
}

void BoostButton::ShowStock() {
    // A zero is shown in the menu but hidden elsewhere, where the price group takes its place.
    Show(_numberText, _isMenu || _currentNumber > 0);
    Write(_numberText, std::to_string(_currentNumber));
}

void BoostButton::UpdatePrices() {
    const std::string price = std::to_string(_boostPlayer ? _boostPlayer->PriceGems() : 0);
    Write(_priceText, price);
    Write(_priceTextInBattle, price);
}

void BoostButton::UpdateBoost(int index) {
    // Refreshed first, so a stock just bought shows at once.
    SetUpParameters();
    ShowStock();
    UpdatePrices();
    Show(_tagButton, index == ButtonIndex);
    Show(_priceUnion, _hasNoBoosts && !_isMenu);
}

// A press in a state other than Menu or Playing does nothing.
void BoostButton::DefineFunction() {
    SetUpParameters();
    GameManager* game = GameManager::Instance.get();
    if (!game) return;
    if (game->State() == GameState::Menu) OpenPriceTag();
    else if (game->State() == GameState::Playing) TryApplyBoost();
}

void BoostButton::OpenPriceTag() {
    OnAbilityClicked(ButtonIndex);
    if (engine::ui::Button* tag = _tagButton.get()) {
        tag->gameObject().SetActive(true);
        UiAnimations::ShowButtonFromSmaller(&tag->transform());
    }
}

void BoostButton::TryApplyBoost() {
    if (_currentNumber > 0) ApplyBoost(_currentNumber);
    else if (_canBuy) TryAddBoost();
    else Shake();
}

void BoostButton::TryAddBoost() {
    // The price tag's press comes here without passing through DefineFunction, so the snapshot is
    // taken again.
    SetUpParameters();
    const bool wasEmpty = _hasNoBoosts;
    if (_canBuy) AddBoost(_currentNumber);
    else Shake();
    if (!_canBuy && wasEmpty) ShowWarning();
}

void BoostButton::AddBoost(int currentNumber) {
    BoostPlayer* boost = _boostPlayer.get();
    if (!boost) return;
    UiAnimations::PressSimple(&transform(), PressSize);
    // _canBuy is only a snapshot; this spend decides. It comes before the stock change, so a
    // refused spend adds nothing.
    if (!ResourcesHandler::TrySpend(ResourcesType::Gem, boost->PriceGems())) return;
    boost->ChangeBoostsNumber(currentNumber + 1);
    SaveManager::RequestInstanceSave();
    ResourcesHandler::UpdateResources();
    UpdateBoost(-1);
}

// Expects a stock above zero, which TryApplyBoost has checked. The lowered stock is stored before
// the effect runs: 3 becomes 2, then the boost works.
void BoostButton::ApplyBoost(int currentNumber) {
    BoostPlayer* boost = _boostPlayer.get();
    if (!boost) return;
    boost->ChangeBoostsNumber(currentNumber - 1);
    _currentNumber = currentNumber - 1;
    Write(_numberText, std::to_string(_currentNumber));
    boost->ApplyingBoostEffect();
    StartCoroutine(CoolDown());
}

void BoostButton::Shake() { UiAnimations::AnimateShake(&transform(), ShakeStrength); }

void BoostButton::ShowWarning() { StartAsync(WarnAfterDelay()); }

engine::Routine BoostButton::WarnAfterDelay() {
    co_await engine::Delay(WarningDelayMs);
    // The state is read after the pause, because the player may have left the menu meanwhile; the
    // popup belongs to the menu only.
    GameManager* game = GameManager::Instance.get();
    if (!game || game->State() != GameState::Menu) co_return;
    if (NotEnoughCoins* popup = NotEnoughCoins::Instance.get()) popup->ShowUp(ResourcesType::Gem);
}

engine::Routine BoostButton::CoolDown() {
    // Set first, so SetTutorialState leaves the locked view alone while the countdown runs.
    _coolingDown = true;
    Show(_shadowObj, true);
    Show(_timerText, true);
    if (engine::ui::Button* b = _button.get()) b->SetInteractable(false);
    Show(_priceText, false);
    Show(_priceTextInBattle, false);
    Show(_numberText, false);
    float t = _boostPlayer ? _boostPlayer->CoolDownTime() : 0;
    Write(_timerText, fmt::format("{:g}", t));
    // Counts in steps of one second, so a fractional cooldown is rounded up: 2.5 shows 2.5, 1.5,
    // 0.5 and 0, and lasts three seconds. A cooldown of 0 skips the loop and unlocks at once.
    while (t > 0) {
        co_await engine::WaitForSeconds(1);
        t -= 1;
        Write(_timerText, t < 0 ? std::string("0") : fmt::format("{:g}", t));
    }
    Show(_shadowObj, false);
    Show(_timerText, false);
    if (engine::ui::Button* b = _button.get()) b->SetInteractable(true);
    Show(_priceText, true);
    Show(_priceTextInBattle, true);
    Show(_numberText, true);
    _coolingDown = false;
    // Runs after the texts are shown again, because ShowStock must hide the number once more when
    // a battle use has emptied the stock.
    UpdateBoost(-1);
}

void BoostButton::OnEvent(BoostNumberEvent e) {
    if (e.BoostType == BoostType::None) return;
    // Every button hears every kind's notice: each shows its own kind's stock.
    if (BoostPlayer* boost = _boostPlayer.get()) {
        // Only the figure and its text change here; _hasNoBoosts and the price group wait for the
        // next refresh.
        _currentNumber = boost->GetNumber();
        Write(_numberText, std::to_string(_currentNumber));
    }
}

}  // namespace game
