/*
 * Turns battle events into targets for two bars and moves the bars towards them frame by frame.
 * The handlers write healthValue and enemyWaveValue and set the texts at once, while Update alone
 * eases the sliders, so a text can be ahead of its bar. Start also decides whether the boost row
 * is visible and whether to wait for the middle of the battle. From there the boost tutorial runs
 * on its own: grant a boost, show the row, wait, point at a button, and finish on its click.
 */
#include "game/flow/UI_UI.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/Math.h"
#include "engine/Time.h"
#include "game/boosts/BoostPlayer.h"
#include "game/combat/fortress/TheFortrest.h"
#include "game/core/EventBus.h"
#include "game/core/GlobalValue.h"
#include "game/core/SaveData.h"
#include "game/core/SaveManager.h"
#include "game/levels/LevelEnemyManager.h"
#include "game/tutorial/EasyHandler.h"

namespace game {

// Fractions are cut, so 99.9 of 100 reads "HP 99/100".
std::string UI_UI::HealthText(float current, float max) {
    return fmt::format("HP {}/{}", static_cast<long long>(std::trunc(current)), static_cast<long long>(std::trunc(max)));
}

// The step shrinks as the bar nears its target: from 0.5 towards 1 at rate 1 and 0.1 s it moves to
// 0.55. The clamp keeps a long frame from overshooting; a rate x time of 1.5 lands exactly on the
// target.
float UI_UI::Ease(float value, float target, float rate, float deltaTime) {
    return value + (target - value) * engine::Mathf::Clamp01(rate * deltaTime);
}

void UI_UI::Awake() {
    EventBus::RegisterTo<ChangeHealthFortressEvent>(this);
    EventBus::RegisterTo<ChangeEnemyWavePercentEvent>(this);
    _fortressBar = TheFortrest::OnUpdateHealthBar.Connect([this](float current, float max) { ShowHealth(current, max); });
    // These two references are static, so the last HUD to wake is the one they name.
    BoostRoot = _boostRoot;
    if (engine::ui::Button* speed = SpeedButton.get()) SpeedButtonObject = &speed->gameObject();
}

// The button needs both the level and a panel to open; without a panel it stays hidden at any
// level.
void UI_UI::OnEnable() {
    // Checked at each showing: the HUD lives on from one battle to the next.
    if (engine::ui::Button* heroes = _heroesButton.get())
        heroes->gameObject().SetActive(GlobalValue::levelPlaying() >= HeroesFromLevel && _heroesPanel);
}

void UI_UI::Start() {
    if (engine::ui::Button* heroes = _heroesButton.get())
        _heroesClick = heroes->onClick.Connect([this] {
            if (engine::GameObject* panel = _heroesPanel.get()) panel->SetActive(true);
        });
    healthValue = 1;
    enemyWaveValue = 0;
    // The full picture is set here; ShowHealth chooses between the other two and otherwise leaves
    // the picture as it is.
    if (engine::ui::Image* fill = HealthSliderImage.get()) fill->SetSprite(_3StarHealthSlider);
    // The sliders are set directly, so the bars begin at full and empty instead of easing there.
    if (engine::ui::Slider* bar = healthSlider.get()) bar->SetValue(1);
    if (engine::ui::Slider* bar = enemyWavePercentSlider.get()) bar->SetValue(0);
    if (engine::ui::Text* left = _enemiesLeftText.get()) left->SetText("");

    const int level = GlobalValue::levelPlaying();
    if (level == BoostTutorialLevel && !EasyHandler::StepIsDone(StepType::TryBoost))
        if (LevelEnemyManager* spawner = LevelEnemyManager::Instance.get())
            _middleBattle = spawner->OnMiddleBattle.Connect([this] { BoostTutorial(); });
    // With the default of 12, level 11 opens without the row until BoostTutorial shows it; once
    // the step is done, the row is there at any level.
    const bool boosts = level >= _startBoostsAtLevel || EasyHandler::StepIsDone(StepType::TryBoost);
    if (engine::GameObject* row = _boostRoot.get()) row->SetActive(boosts);
}

void UI_UI::Update() {
    const float dt = engine::Time::deltaTime();
    if (engine::ui::Slider* bar = healthSlider.get()) bar->SetValue(Ease(bar->value(), healthValue, lerpSpeed, dt));
    if (engine::ui::Slider* bar = enemyWavePercentSlider.get())
        bar->SetValue(Ease(bar->value(), enemyWaveValue, lerpSpeed, dt));
}

void UI_UI::OnDestroy() {
    _heroesClick.Disconnect();
    EventBus::UnregisterFrom<ChangeHealthFortressEvent>(this);
    EventBus::UnregisterFrom<ChangeEnemyWavePercentEvent>(this);
}

void UI_UI::OnEvent(ChangeHealthFortressEvent e) { ShowHealth(e.CurrentHealth, e.MaxHealth); }

// Both the event and the fortress signal end here, so they give the same bar, text and picture.
void UI_UI::ShowHealth(float current, float max) {
    const float fraction = engine::Mathf::Clamp01(current / max);
    healthValue = fraction;
    if (engine::ui::Text* text = health.get()) text->SetText(HealthText(current, max));
    // The picture only ever degrades within a battle: a repaired fortress keeps its worst look.
    engine::ui::Image* fill = HealthSliderImage.get();
    if (!fill) return;
    // The limits are strict and tested in this order: 0.7 passes the first and gets the 2-star
    // picture, 0.4 passes both and ends on the 1-star one, and exactly 0.9 passes neither.
    if (fraction < TwoStarBelow) fill->SetSprite(_2StarHealthSlider);
    if (fraction < OneStarBelow) fill->SetSprite(_1StarHealthSlider);
}

void UI_UI::OnEvent(ChangeEnemyWavePercentEvent e) {
    // 15 spawned of 20 gives a target of 0.75 and the text "5". Without the casts, integer
    // division would give 0 until the last enemy.
    enemyWaveValue = engine::Mathf::Clamp01(static_cast<float>(e.CurrentSpawn) / static_cast<float>(e.TotalEnemy));
    if (engine::ui::Text* left = _enemiesLeftText.get()) left->SetText(std::to_string(e.TotalEnemy - e.CurrentSpawn));
}

void UI_UI::BoostTutorial() {
    // Start checks this too, but the signal may come again after the step is done.
    if (EasyHandler::StepIsDone(StepType::TryBoost)) return;
    // The stock is set to one, not raised by one, and saved before the row appears, so the player
    // has a boost to fire.
    GlobalValue::Record().BoostBlastWave = 1;
    SaveManager::RequestInstanceSave();
    if (engine::GameObject* row = _boostRoot.get()) row->SetActive(true);
    SetBoostTutorialState(true);
    StartAsync(PointAtBoost());
}

engine::Routine UI_UI::PointAtBoost() {
    co_await engine::Delay(BoostTutorialDelayMs);
    // The index is 2, so a row with fewer than three buttons gets no pointer.
    if (BoostTutorialButton >= _boostsButtons.size()) co_return;
    BoostButton* boost = _boostsButtons[BoostTutorialButton].get();
    engine::ui::Button* target = boost ? boost->Button() : nullptr;
    if (!target) co_return;
    // The granted boost spent in the moment before the pointer came: a step that froze the
    // battle on a button with nothing to fire could never be finished.
    if (const BoostPlayer* kind = boost->_boostPlayer.get(); kind && kind->GetNumber() <= 0) {
        SetBoostTutorialState(false);
        _middleBattle.Disconnect();
        co_return;
    }
    EasyHandler::AsignAndCallStep(&target->transform(), StepType::TryBoost);
    // One press ends the lesson: it finishes the step, returns the buttons to their normal state
    // and drops both connections, so later presses no longer run this handler.
    _tutorialClick = target->onClick.Connect([this] {
        EasyHandler::FinishEasyStep(StepType::TryBoost);
        SetBoostTutorialState(false);
        _middleBattle.Disconnect();
        _tutorialClick.Disconnect();
    });
}

void UI_UI::SetBoostTutorialState(bool forTutorial) {
    for (const engine::Ref<BoostButton>& button : _boostsButtons)
        if (BoostButton* b = button.get()) b->SetTutorialState(forTutorial);
}

}  // namespace game
