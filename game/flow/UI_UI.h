#pragma once
// The battle HUD: the fortress health bar with its "HP {0}/{1}" text and a fill picture that
// degrades with the star thresholds, the wave progress bar with the enemies still to come, the
// speed button (IncreaseGameSpeed), the row of boost buttons and, from the level heroes join
// battles, the heroes button that opens the hero-call panel (which stops the battle while open). Both bars ease towards their
// targets every frame in game time. The battle flow controller shows and hides it.
//
// It hears the fortress through ChangeHealthFortressEvent and TheFortrest::OnUpdateHealthBar,
// and the wave spawner through ChangeEnemyWavePercentEvent. On level 11 it runs the boost
// tutorial when the spawner reports the middle of the battle.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Signal.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/boosts/BoostButton.h"
#include "game/core/IEventSubscriber.h"
#include "game/core/events/ChangeEnemyWavePercentEvent.h"
#include "game/core/events/ChangeHealthFortressEvent.h"
#include "game/flow/Prestart_Sidepanel.h"

namespace game {

class UI_UI : public engine::Component,
              public IEventSubscriber<ChangeHealthFortressEvent>,
              public IEventSubscriber<ChangeEnemyWavePercentEvent> {
public:
    /// The boost row and the speed button's object, for the debug panel's toggles.
    static inline engine::Ref<engine::GameObject> BoostRoot;
    static inline engine::Ref<engine::GameObject> SpeedButtonObject;

    /// Health fractions below which the bar shows the 2-star and the 1-star picture.
    static constexpr float TwoStarBelow = 0.9f;
    static constexpr float OneStarBelow = 0.5f;
    static constexpr int BoostTutorialLevel = 11;
    /// Wall-clock pause between the boost row showing and the boost tutorial pointing at it.
    static constexpr int BoostTutorialDelayMs = 200;
    /// The boost button the tutorial points at.
    static constexpr size_t BoostTutorialButton = 2;

    float lerpSpeed = 1;
    engine::Ref<engine::ui::Slider> healthSlider;
    engine::Ref<engine::ui::Text> health;
    float healthValue = 1;
    engine::Ref<engine::ui::Image> HealthSliderImage;
    engine::SpritePtr _3StarHealthSlider, _2StarHealthSlider, _1StarHealthSlider;
    engine::Ref<engine::ui::Slider> enemyWavePercentSlider;
    engine::Ref<engine::ui::Text> _enemiesLeftText;
    float enemyWaveValue = 0;
    engine::Ref<engine::ui::Button> SpeedButton;
    int _startBoostsAtLevel = 12;
    engine::Ref<engine::GameObject> _boostRoot;
    std::vector<engine::Ref<BoostButton>> _boostsButtons;
    static constexpr int HeroesFromLevel = Prestart_Sidepanel::HeroesFromLevel;
    engine::Ref<engine::ui::Button> _heroesButton;
    /// The hero-call panel the heroes button opens.
    engine::Ref<engine::GameObject> _heroesPanel;

    /// "HP {0}/{1}" with both values truncated to integers.
    static std::string HealthText(float current, float max);
    /// One easing step of a bar: value moves by (target - value) x clamp01(rate x dt).
    static float Ease(float value, float target, float rate, float deltaTime);

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void OnEvent(ChangeHealthFortressEvent e) override;
    void OnEvent(ChangeEnemyWavePercentEvent e) override;

    /// The boost tutorial, run when the spawner reports the middle of the battle.
    void BoostTutorial();

private:
    void ShowHealth(float current, float max);
    void SetBoostTutorialState(bool forTutorial);
    engine::Routine PointAtBoost();

    engine::Connection _fortressBar, _middleBattle, _tutorialClick, _heroesClick;
};

}  // namespace game
