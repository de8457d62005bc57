#pragma once
// BoostButton: one boost kind's button, in the pre-battle side panel and in the battle HUD. In
// the menu a press opens its price tag, whose own press buys one for gems; in a battle a press
// uses one from stock, or buys one when the stock is empty and the gems suffice (a further press
// uses it). After a use it is locked for the kind's cooldown, counted down on the shadow.
//
// Scene object (content/ui builds it): the main button, the price tag (a second button), the
// stock text, the shadow with the countdown, the gem price on the tag and, in battle, in the price
// group shown while the stock is empty.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/Signal.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/boosts/BoostPlayer.h"
#include "game/core/IEventSubscriber.h"
#include "game/core/events/BoostNumberEvent.h"

namespace game {

class BoostButton : public engine::Component, public IEventSubscriber<BoostNumberEvent> {
public:
    /// Real-time pause before the not-enough-gems popup, so the shake is seen first.
    static constexpr int WarningDelayMs = 450;
    static constexpr float PressSize = 1.1f;
    static constexpr float ShakeStrength = 10;
    /// The one button pressable during the boost tutorial (the blast wave's).
    static constexpr int TutorialButtonIndex = 2;

    engine::Ref<engine::ui::Text> _numberText;
    engine::Ref<engine::GameObject> _shadowObj;
    engine::Ref<engine::ui::Text> _timerText;
    engine::Ref<engine::ui::Button> _button;
    engine::Ref<BoostPlayer> _boostPlayer;
    engine::Ref<engine::ui::Button> _tagButton;
    engine::Ref<engine::GameObject> _coinIcon, _gemIcon;
    engine::Ref<engine::ui::Text> _priceText, _priceTextInBattle;
    engine::Ref<engine::GameObject> _priceUnion;

    // Figures at the last refresh.
    int _currentGems = 0;
    bool _canBuy = false;
    bool _isMenu = false;
    bool _hasNoBoosts = false;
    int _currentNumber = 0;
    bool _isTutorialStep = false;

    /// The button's place in its panel (0..3), set by the panel.
    int ButtonIndex = 0;
    /// Raised with ButtonIndex when the price tag opens.
    engine::Signal<int> OnAbilityClicked;

    engine::ui::Button* Button() const { return _button.get(); }
    bool IsCoolingDown() const { return _coolingDown; }

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    void SetTutorialState(bool forTutorial);
    /// Shows the stock and the price; keeps the price tag open only when index is ButtonIndex.
    void UpdateBoost(int index);
    void SetInitialView();
    /// The press: the price tag in the menu, the boost in a battle.
    void DefineFunction();
    void OpenPriceTag();
    void TryApplyBoost();
    void TryAddBoost();
    void AddBoost(int currentNumber);
    void ApplyBoost(int currentNumber);
    void UpdatePrices();
    void ShowWarning();

    void OnEvent(BoostNumberEvent e) override;

private:
    void SetUpParameters();
    void ShowStock();
    void Shake();
    engine::Routine CoolDown();
    engine::Routine WarnAfterDelay();

    engine::Connection _press, _tagPress;
    bool _coolingDown = false;
    bool _subscribed = false;
};

}  // namespace game
