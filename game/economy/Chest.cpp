/*
 * Runs one chest from its pop to its delivery. OnEnable resets the state, connects the signals,
 * and starts the hop and the auto-collect timer; a tap and the timer both end in Collect, where
 * isCollected lets just the first one through. Both tweens use the component as their target, so
 * Kill(this) stops whichever is running. OnDisable undoes what OnEnable set up, which lets the
 * same object be enabled again for another chest.
 */
#include "game/economy/Chest.h"

#include <algorithm>

#include "engine/Random.h"
#include "engine/tween/Tween.h"
#include "game/core/Constants.h"
#include "game/core/GameManager.h"
#include "game/core/EventBus.h"
#include "game/core/GlobalValue.h"
#include "game/core/SaveData.h"
#include "game/core/StepType.h"
#include "game/core/events/EasyStepAsignEvent.h"
#include "game/core/events/EasyStepFinishEvent.h"
#include "game/economy/ChestFromMobManager.h"
#include "game/services/ScreenHelpers.h"

namespace game {

using screens::SetShown;

bool Chest::BelowChestLevels() const { return GlobalValue::levelPlaying() < Constants::ChestsBegin; }

void Chest::Awake() {
    isCollected = false;
    if (BelowChestLevels()) gameObject().SetActive(false);
}

void Chest::OnEnable() {
    if (BelowChestLevels()) {
        gameObject().SetActive(false);
        // Leaves before anything is connected or started, so a chest below the first chest level
        // never reaches the timer that would collect it.
        return;
    }
    isCollected = false;
    SetShown(tutorialPointer, false);
    Show();
    _gameEnd = GameManager::onGameEnd.Connect([this](int) { Hide(); });
    if (engine::ui::Button* b = button.get()) _click = b->onClick.Connect([this] { Collect(); });
    if (ChestFromMobManager* manager = ChestFromMobManager::Instance.get()) destination = manager->GetDestination();

    engine::Transform* t = &transform();
    // Each axis is drawn separately from -20 to 20, so the landing point lies in a square around
    // the spawn point.
    const engine::Vector3 hop(engine::Random::Range(-PopSpread, PopSpread), engine::Random::Range(-PopSpread, PopSpread), 0);
    engine::Tweens::Jump(t, t->position() + hop, PopJumpHeight, 1, PopSeconds).SetTarget(this);
    _autoCollect = StartCoroutine(CollectLater());
    StartTutorialStep();
}

void Chest::StartTutorialStep() {
    const std::vector<int>& done = GlobalValue::Record().DoneEasySteps;
    const GameManager* manager = GameManager::Instance.get();
    if (GlobalValue::levelPlaying() != Constants::ChestsBegin || !isFirstOnTheLevel || !manager ||
        manager->State() != GameState::Playing ||
        std::find(done.begin(), done.end(), static_cast<int>(StepType::ChestFromMob)) != done.end())
        return;
    // The flag is static, so clearing it here keeps later chests from starting the step again,
    // even before the finish event is raised.
    isFirstOnTheLevel = false;
    EventBus::RaiseEvent(EasyStepAsignEvent(&transform(), StepType::ChestFromMob));
    GameManager::Instance->CallGameStateEvent();
    // The message outlives the chest's flight, so it runs on the manager's object.
    GameManager::Instance->StartCoroutine(TutorialMessage());
}

engine::Routine Chest::TutorialMessage() {
    co_await engine::WaitForSecondsRealtime(TutorialMessageSeconds);
    EventBus::RaiseEvent(EasyStepFinishEvent(StepType::ChestFromMob));
}

void Chest::OnDisable() {
    _gameEnd.Disconnect();
    _click.Disconnect();
    StopCoroutine(_autoCollect);
    engine::Tweens::Kill(this);
}

void Chest::OnDestroy() { OnDisable(); }

engine::Routine Chest::CollectLater() {
    co_await engine::WaitForSeconds(AutoCollectSeconds);
    if (!isCollected) Collect();
}

void Chest::Collect() {
    if (isCollected) return;
    isCollected = true;
    SetShown(tutorialPointer, false);
    StopCoroutine(_autoCollect);
    // Stops a hop still in progress; otherwise the hop and the flight would both drive the
    // position.
    engine::Tweens::Kill(this);
    engine::Transform* t = &transform();
    const engine::ui::RectTransform* to = destination.get();
    // Without a destination the chest arcs on the spot and is still put away at the end.
    const engine::Vector3 target = to ? to->transform().position() : t->position();
    engine::Ref<engine::GameObject> self = &gameObject();
    // A low arc: the chest sweeps over to the counter and is put away there.
    engine::Tweens::Jump(t, target, 1, 1, FlightSeconds)
        .SetEase(engine::Ease::InOutSine)
        .SetTarget(this)
        .OnComplete([self] {
            if (engine::GameObject* o = self.get()) o->SetActive(false);
        });
    // The chest is counted when the flight starts, not when it lands, so disabling the object in
    // mid-air does not lose it.
    if (ChestFromMobManager* manager = ChestFromMobManager::Instance.get()) manager->AddChest();
}

void Chest::Hide() {
    // Only the picture and the pointer go; the object stays active with its timer and click
    // connection, so a hidden chest can still be collected.
    if (engine::ui::Image* i = image.get()) i->SetEnabled(false);
    SetShown(tutorialPointer, false);
}

void Chest::Show() {
    if (engine::ui::Image* i = image.get()) i->SetEnabled(true);
}

}  // namespace game
