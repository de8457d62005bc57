#include "game/flow/Menu_Victory.h"

#include "engine/Engine.h"
#include "game/combat/SoundManager.h"
#include "game/combat/TheFortrest.h"
#include "game/flow/GameLevelSetup.h"
#include "game/flow/GameManager.h"
#include "game/flow/NewVictoryScreen.h"

namespace game {

namespace {

constexpr float kStar2 = 0.5f, kStar3 = 0.8f;

void SetShown(const engine::Ref<engine::GameObject>& object, bool show) {
    if (engine::GameObject* o = object.get()) o->SetActive(show);
}

void PlaySound(engine::AudioClipPtr SoundManager::*clip) {
    if (SoundManager* sound = SoundManager::Instance.get()) SoundManager::PlaySfx(sound->*clip);
}

void SetStars(int stars) {
    if (GameManager* manager = GameManager::Instance.get()) manager->levelStarGot = stars;
}

}  // namespace

int Menu_Victory::StarsFor(float healthFraction) { return NewVictoryScreen::StarsFor(healthFraction, kStar2, kStar3); }

void Menu_Victory::Awake() {
    for (const auto* o : {&Next, &Star1, &Star2, &Star3}) SetShown(*o, false);
}

void Menu_Victory::Start() {
    if (fortresses.empty())
        for (TheFortrest* fortress : engine::FindObjectsOfType<TheFortrest>()) fortresses.push_back(HealthOf(fortress));
    StartCoroutine(StarsRoutine());
}

engine::Routine Menu_Victory::StarsRoutine() {
    PlaySound(&SoundManager::soundVictoryPanel);
    for (const auto* o : {&Star1, &Star2, &Star3}) SetShown(*o, false);
    for (const FortressHealth& fortress : fortresses) {
        if (HealthFraction(fortress) > 0) {
            co_await engine::WaitForSeconds(0.6f);
            SetShown(Star1, true);
            PlaySound(&SoundManager::soundStar1);
            SetStars(1);
        }
        if (HealthFraction(fortress) > kStar2) {
            co_await engine::WaitForSeconds(0.6f);
            SetShown(Star2, true);
            PlaySound(&SoundManager::soundStar2);
            SetStars(2);
        }
        if (HealthFraction(fortress) > kStar3) {
            co_await engine::WaitForSeconds(0.6f);
            SetShown(Star3, true);
            PlaySound(&SoundManager::soundStar3);
            SetStars(3);
        }
    }
    co_await engine::WaitForSeconds(0.5f);
    const GameLevelSetup* setup = GameLevelSetup::Instance.get();
    if (!setup || !setup->isFinalLevel()) SetShown(Next, true);
}

}  // namespace game
