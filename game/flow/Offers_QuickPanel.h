#pragma once
// The main menu's quick free-coins button: from level 5 on it leads to the tavern's free-coins
// card, and while the card cools down it counts the time left ("10M 05S", "07S"). While a
// tutorial step runs it shows only for that step (the level-5 step points at it).
#include <string>

#include "engine/Component.h"
#include "engine/Signal.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/core/GameState.h"
#include "game/core/IEventSubscriber.h"
#include "game/core/events/EasyStepAsignEvent.h"
#include "game/core/events/EasyStepFinishEvent.h"

namespace game {

class Offers_QuickPanel : public engine::Component,
                          public IEventSubscriber<EasyStepAsignEvent>,
                          public IEventSubscriber<EasyStepFinishEvent> {
public:
    /// The first level that shows the button.
    static constexpr int FirstLevel = 5;

    engine::Ref<engine::GameObject> FreeCoinsOffer;
    engine::Ref<engine::ui::Button> FreeCoinsButton;
    engine::Ref<engine::ui::Text> _timerText;
    /// What shows and hides with the countdown (its backing too); the text's object when unset.
    engine::Ref<engine::GameObject> _timer;
    bool _isRecurrent_Coins = true;
    bool isTimeUp_Coins = false;

    /// "10M 05S" from a minute on, "07S" below.
    static std::string TimeText(int seconds);
    /// Opens the tavern at the free-coins card, sliding it in.
    static void GoToTavern_Coins();

    bool ButtonShown() const;
    bool TimerOn() const { return _timerIsOn; }

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    void OnEvent(EasyStepAsignEvent e) override;
    void OnEvent(EasyStepFinishEvent e) override;

private:
    void UpdateForState(GameState state);
    void CheckCountdown();
    void ShowButton(bool show);
    void ShowTimer(bool show);

    bool _tutorialIsInProgress = false;
    bool _isToShowOffers = false;
    bool _timerIsOn = false;
    float _totalSeconds = 0;
    int _shownSeconds = -1;
    engine::Connection _click, _state;
};

}  // namespace game
