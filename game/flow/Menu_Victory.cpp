/*
 * Plays the star panel as one coroutine: it hides the stars, compares fortress health with three
 * limits, reveals each star earned with its sound and finally offers the next level. Start
 * collects the fortresses before the coroutine begins. The star count goes to the game manager as
 * each star appears, so it is final only once the sequence has ended.
 */
#include "game/flow/Menu_Victory.h"

#include "engine/Engine.h"
#include "game/combat/fortress/TheFortrest.h"
#include "game/core/GameManager.h"
#include "game/flow/GameLevelSetup.h"
#include "game/flow/NewVictoryScreen.h"
#include "game/services/ScreenHelpers.h"
#include "game/services/SoundManager.h"

namespace game {

using screens::PlaySound;
using screens::SetShown;

namespace {

constexpr float kStar2 = 0.5f, kStar3 = 0.8f;

void SetStars(int stars) {
    if (GameManager* manager = GameManager::Instance.get()) manager->levelStarGot = stars;
}

}  // namespace

// The limits are exclusive: a fraction of exactly 0.5 gives one star, and exactly 0.8 gives two.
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
    const engine::Ref<engine::GameObject>* stars[3] = {&Star1, &Star2, &Star3};
    static constexpr engine::AudioClipPtr SoundManager::*kSounds[3] = {&SoundManager::soundStar1, &SoundManager::soundStar2,
                                                                       &SoundManager::soundStar3};
    const float thresholds[3] = {0, kStar2, kStar3};
    for (const FortressHealth& fortress : fortresses)
        for (int star = 0; star < 3; ++star) {
            // Health is read anew for each star. At a steady 0.6 the first two tests pass and the
            // third fails: two stars after 1.2 s, with no wait for the missing one.
            if (!(HealthFraction(fortress) > thresholds[star])) continue;
            co_await engine::WaitForSeconds(0.6f);
            SetShown(*stars[star], true);
            PlaySound(kSounds[star]);
            SetStars(star + 1);
        }
    co_await engine::WaitForSeconds(0.5f);
    const GameLevelSetup* setup = GameLevelSetup::Instance.get();
    // A scene without a level setup is treated as not final, so the button shows.
    if (!setup || !setup->isFinalLevel()) SetShown(Next, true);
}

}  // namespace game
