/*
 * Presents a won battle: it works out the advert bonus, scales the panel in, awards stars one
 * after another and counts the coins up. Awake finds the fortress and the reward multiplier, Start
 * connects the buttons, and enabling the screen runs ShowSequence. That starts StarSequence after
 * the opening delay without waiting for it, and StarSequence launches a CoinCountUp with each
 * star. The count-ups share startMoney, targetMoney and elapsedTime. ShowSequence also moves
 * levelPlaying on, so anything about the level just won must be read before that.
 */
#include "game/flow/NewVictoryScreen.h"

#include <cmath>
#include <string>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/tween/Tween.h"
#include "game/combat/fortress/TheFortrest.h"
#include "game/core/Constants.h"
#include "game/core/GameManager.h"
#include "game/core/GlobalValue.h"
#include "game/core/SaveData.h"
#include "game/economy/ButtonAnimations.h"
#include "game/economy/NewTaskSystem.h"
#include "game/economy/ResourcesView.h"
#include "game/flow/GameLevelSetup.h"
#include "game/services/ScreenHelpers.h"
#include "game/services/AdsController.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/RemoteConfigManager.h"
#include "game/services/SoundManager.h"
#include "game/tutorial/EasyHandler.h"

namespace game {

using screens::PlaySound;
using screens::SetShown;

namespace {

void SetInteractable(const engine::Ref<engine::ui::Button>& button, bool interactable) {
    if (engine::ui::Button* b = button.get()) b->SetInteractable(interactable);
}

int CoinsOfBattle() {
    const GameManager* manager = GameManager::Instance.get();
    return manager ? manager->coinsGot : 0;
}

}  // namespace

int NewVictoryScreen::StarsFor(float healthFraction, float star2, float star3) {
    // The negated comparison also catches a fraction that is not a number, which gives 0 stars.
    // Limits are exclusive: with 0.5 and 0.8, a fraction of 0.5 gives 1 and 0.81 gives 3.
    if (!(healthFraction > 0)) return 0;
    if (!(healthFraction > star2)) return 1;
    return healthFraction > star3 ? 3 : 2;
}

int NewVictoryScreen::ExtraCoins(float multiplier, int coins) {
    // In float, as the multiplier is kept: 2.3 x 40 gives 92 (in double it would be 91.99...).
    const float reward = multiplier * static_cast<float>(coins);
    // Returns only what comes on top of the coins already won: 92 - 40 leaves 52. The cast cuts
    // fractions, so 1.5 x 5 = 7.5 becomes 7 and the extra is 2. A multiplier below 1 makes the
    // result negative.
    return static_cast<int>(reward) - coins;
}

int NewVictoryScreen::CountUpValue(float start, float target, float elapsed, float duration) {
    // Tested before the division, so a duration of 0 yields the target at once instead of dividing
    // by zero.
    if (elapsed >= duration) return static_cast<int>(target);
    // Linear between the two ends: from 0 to 50 over 2 s, an elapsed 0.5 s gives 12.5, which is
    // then rounded to 12.
    const float value = start + engine::Mathf::Clamp01(elapsed / duration) * (target - start);
    return static_cast<int>(std::nearbyint(value));  // the default rounding mode sends halves to even
}

void NewVictoryScreen::Awake() {
    // A fortress bound beforehand is kept; the scene is searched only when there is none.
    if (!fortress)
        if (TheFortrest* found = engine::FindObjectOfType<TheFortrest>()) fortress = HealthOf(found);
    // The built-in multiplier holds unless the remote configuration is ready now and has the key.
    // It is not read again later, so a configuration that arrives afterwards has no effect on this
    // screen.
    _rewardMultiplier = Constants::WinRewardMultiplier;
    if (const RemoteConfigManager* remote = RemoteConfigManager::Instance.get(); remote && remote->IsReady())
        if (auto multiplier = remote->GetRemoteDouble("more_coins_mult")) _rewardMultiplier = static_cast<float>(*multiplier);
    if (GlobalValue::levelPlaying() < _chestStartlevel)
        SetShown(_chestSlots, false);
    else
        SetShown(_fullChests, false);
}

void NewVictoryScreen::Start() {
    if (engine::ui::Button* reward = _doubleRewardButton.get())
        _rewardClick = reward->onClick.Connect([this] { GetExtraCoins(); });
    if (engine::ui::Button* toFortress = _toFortressButton.get())
        _toFortressClick = toFortress->onClick.Connect([] {
            if (NewTaskSystem* tasks = NewTaskSystem::Instance.get()) tasks->SetLastLevelWon(true);
        });
}

void NewVictoryScreen::OnEnable() { StartAsync(ShowSequence()); }

void NewVictoryScreen::OnDisable() { SetInteractable(_doubleRewardButton, true); }

void NewVictoryScreen::OnDestroy() {
    _rewardClick.Disconnect();
    _toFortressClick.Disconnect();
}

engine::Routine NewVictoryScreen::ShowSequence() {
    ResourcesView::ShowPauseSection(false);

    const SaveData& record = GlobalValue::Record();
    for (size_t i = 0; i < _fullChests.size(); ++i) {
        const int index = static_cast<int>(i);
        // The index must be below both counts: with 3 chests collected but 2 slots, only the first
        // two pictures show.
        SetShown(_fullChests[i], index < record.ChestsCollected && index < record.MobChestSlots);
    }

    if (GlobalValue::levelPlaying() == 1) {
        // Stays off while the stars are awarded; StarSequence turns it on at its end when
        // LevelPassed is 1.
        SetInteractable(_toFortressButton, false);
        EasyHandler::SendTutorialEvent("Tutorial_FLevel_01");
    }

    // Kept in a field so that the label and the later advert request use the same amount.
    _rewardForAds = ExtraCoins(_rewardMultiplier, CoinsOfBattle());
    if (engine::ui::Text* text = _rewardValueText.get()) text->SetText("+ " + std::to_string(_rewardForAds));

    engine::GameObject* panel = victoryPanel.get();
    if (panel) panel->transform().SetLocalScale(initialScale);
    SetShown(UnanimatedButtons, false);
    SetShown(_stars, false);
    SetShown(_allLevelsDoneMessage, false);
    ResourcesView::ShowAllElements(false);

    PlaySound(&SoundManager::soundVictoryPanel);
    if (panel) engine::Tweens::Scale(&panel->transform(), 1, victoryScaleDuration);
    co_await engine::Delay(static_cast<int>(victoryScaleDuration) * 1000);

    StartAsync(StarSequence());
    SetShown(UnanimatedButtons, true);
    ResourcesView::ShowResourcesSection(true);
    const GameLevelSetup* setup = GameLevelSetup::Instance.get();
    const bool lastLevelWon = setup && setup->isFinalLevel();
    SetShown(_allLevelsDoneMessage, lastLevelWon);
    // The final level is not stepped past, so levelPlaying keeps naming it. The test for level 1
    // above has to come before this step, since 1 becomes 2 here.
    if (!lastLevelWon) GlobalValue::SetlevelPlaying(GlobalValue::levelPlaying() + 1);
}

engine::Routine NewVictoryScreen::StarSequence() {
    _starsDone = false;
    if (engine::ui::Text* counter = coinsWon.get())
        if (engine::Transform* parent = counter->transform().parent()) parent->gameObject().SetActive(true);
    const float coins = static_cast<float>(CoinsOfBattle());
    targetMoney = coins;
    if (!fortress) engine::Debug::LogWarning("NewVictoryScreen: no fortress is bound; no stars are given");

    // Each star is tested on its own, with the health as it is at that moment.
    const float thresholds[3] = {0, star2Threshold, star3Threshold};
    for (int star = 1; star <= 3; ++star) {
        // A star that is not earned costs no delay. HealthFraction is called again on each pass,
        // after the earlier star's wait.
        if (!(HealthFraction(fortress) > thresholds[star - 1])) continue;
        co_await engine::Delay(kStarDelayMs);
        if (star > 1) {
            startMoney = 0;
            targetMoney = coins;
        }
        // Started without waiting, so the numbers run while the star appears. With no star earned,
        // no count-up starts.
        StartCoroutine(CoinCountUp());
        AwardStar(star);
    }
    if (GlobalValue::LevelPassed() == 1) SetInteractable(_toFortressButton, true);
    // Marks the end of the awards only; a count-up may still be running.
    _starsDone = true;
}

// Expects 1 to 3, since the sound table is indexed without a check; StarSequence passes nothing
// else. The star objects are checked, so a shorter list or an empty reference still gets the sound
// and the stored count. Calls come in rising order, which leaves the highest star in levelStarGot.
void NewVictoryScreen::AwardStar(int stars) {
    static constexpr engine::AudioClipPtr SoundManager::*kSounds[] = {&SoundManager::soundStar1, &SoundManager::soundStar2,
                                                                      &SoundManager::soundStar3};
    PlaySound(kSounds[stars - 1]);
    if (GameManager* manager = GameManager::Instance.get()) manager->levelStarGot = stars;
    const size_t index = static_cast<size_t>(stars - 1);
    if (index < _stars.size())
        if (engine::GameObject* star = _stars[index].get()) {
            star->SetActive(true);
            ButtonAnimations::AnimateSimple(&star->transform(), 1.25f);
        }
}

engine::Routine NewVictoryScreen::CoinCountUp() {
    // Count-ups share elapsedTime: while two run, the count advances twice a frame.
    while (true) {
        engine::ui::Text* counter = coinsWon.get();
        // A count-up that begins after the shared time has run out writes the target at once and
        // ends. The final text comes from targetMoney itself, so rounding on the way cannot leave
        // it short.
        if (elapsedTime >= animationTimeCoins) {
            if (counter) counter->SetText(std::to_string(static_cast<int>(targetMoney)));
            co_return;
        }
        if (counter)
            counter->SetText(std::to_string(CountUpValue(startMoney, targetMoney, elapsedTime, animationTimeCoins)));
        elapsedTime += engine::Time::deltaTime();
        co_await engine::NextFrame();
    }
}

void NewVictoryScreen::GetExtraCoins() {
    AdsController* ads = AdsController::Instance.get();
    // Without a loaded advert the press has no effect and the button stays on, so it can be
    // pressed again later.
    if (!ads || !ads->CheckRewardAdsLoaded()) return;
    SoundManager::Click();
    ads->ShowRewardedAd(kRewardPlacement, _rewardForAds, 0);
    if (AnalyticsManager* analytics = AnalyticsManager::Instance.get()) analytics->SendMonetizationEvent(kRewardEvent);
    // One reward per victory: the button comes back only when the screen is shown again.
    SetInteractable(_doubleRewardButton, false);
}

}  // namespace game
