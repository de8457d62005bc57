/*
 * Answers panel buttons and the game manager's end-of-battle signals by hiding one screen and
 * showing the next, with coroutines for the waits between. Awake publishes Instance and hides the
 * later screens, Start connects the signals and hands over to the pre-battle panel, and StartGame
 * leads through StartRoutine into the battle. Success or GameOver closes it, and LoadScene leaves
 * the scene. The time scale is shared state: StartRoutine, Pause and OnDisable write it, and it
 * stretches or shortens the waits in game time.
 */
#include "game/flow/MenuManager.h"

#include <fmt/format.h>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "game/core/GameManager.h"
#include "game/core/GlobalValue.h"
#include "game/core/LevelChecks.h"
#include "game/economy/NewTaskSystem.h"
#include "game/flow/FailScreen.h"
#include "game/flow/GameSpeed.h"
#include "game/flow/NewVictoryScreen.h"
#include "game/flow/PrestartPanel.h"
#include "game/flow/UI_UI.h"
#include "game/services/AdsController.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/RemoteConfigManager.h"
#include "game/services/ScreenHelpers.h"
#include "game/services/SoundManager.h"
#include "game/tutorial/EasyHandler.h"

namespace game {

using screens::PlaySound;
using screens::SetShown;

namespace {

// Without a game manager the state counts as Menu, so Pause then leaves the HUD alone.
GameState CurrentState() {
    const GameManager* manager = GameManager::Instance.get();
    return manager ? manager->State() : GameState::Menu;
}

}  // namespace

FailScreen* MenuManager::FailUI() const { return _failUI.get(); }
void MenuManager::SetFailUI(FailScreen* screen) { _failUI = screen; }

void MenuManager::Awake() {
    Instance = this;
    SetShown(StartUI, false);
    SetShown(VictotyUI, false);
    SetShown(_failUI, false);
    SetShown(PauseUI, false);
    SetShown(LoadingUI, false);
    SetShown(UI, false);
    // The HUD was hidden just above, so the search has to include inactive objects.
    if (engine::GameObject* hud = UI.get()) uiControl = hud->GetComponentInChildren<UI_UI>(true);
    const NewTaskSystem* tasks = NewTaskSystem::Instance.get();
    if (!tasks || !tasks->AdsTypeSettled()) StartCoroutine(AdsVariantRoutine());
}

void MenuManager::Start() {
    _gameOver = GameManager::onGameOver.Connect([this](int level) { GameOver(level); });
    _victory = GameManager::onVictory.Connect([this](int level, int time) { Success(level, time); });
    if (!GlobalValue::HasSound()) SoundManager::SetSoundVolume(0);
    if (!GlobalValue::HasMusic()) SoundManager::SetMusicVolume(0);
    paused = false;
    if (PrestartPanel* panel = PrestartUI.get()) {
        panel->gameObject().SetActive(true);
        panel->IdleStart(this);
    }
    const int level = GlobalValue::levelPlaying();
    if (level == 1 || level == 2) StartCoroutine(FrameCounter(5));
    LevelSpecificsHandler::RunLevelChecks(level);
}

void MenuManager::OnDisable() {
    // The time scale belongs to the engine and outlives this component. Left at 1.3, it would be
    // multiplied again by the next StartRoutine, giving 1.69; left at 0 by a pause, the next scene
    // would stand still.
    engine::Time::SetTimeScale(1);
    _gameOver.Disconnect();
    _victory.Disconnect();
}

// Asks once per second of game time until the remote configuration is ready. If that never happens
// the loop keeps waiting and the variant stays unsettled.
engine::Routine MenuManager::AdsVariantRoutine() {
    while (true) {
        const RemoteConfigManager* remote = RemoteConfigManager::Instance.get();
        if (remote && remote->IsReady()) break;
        co_await engine::WaitForSeconds(1);
    }
    // The task system may have come into being while this waited.
    if (NewTaskSystem* tasks = NewTaskSystem::Instance.get()) {
        if (auto variant = RemoteConfigManager::Instance->GetRemoteInt("ads_test")) tasks->SetAdsFrequencyType(*variant);
        // Set even when the key is absent: the task system then keeps the type it had, and a later
        // Awake does not start this routine again.
        tasks->SetAdsTypeSettled(true);
    }
}

// Lets the given number of frames pass before it sets and announces the Menu state. The analytics
// event is sent only if the service is ready at that moment; it is not retried.
engine::Routine MenuManager::FrameCounter(int frames) {
    for (int i = 0; i < frames; ++i) co_await engine::NextFrame();
    if (GameManager* manager = GameManager::Instance.get()) {
        manager->SetState(GameState::Menu);
        manager->CallGameStateEvent();
    }
    if (AnalyticsManager* analytics = AnalyticsManager::Instance.get(); analytics && analytics->IsReady())
        analytics->SendGameSceneLoadedEvent("Game_scene_played_5_frames");
}

void MenuManager::StartGame() {
    AdsController* ads = AdsController::Instance.get();
    const NewTaskSystem* tasks = NewTaskSystem::Instance.get();
    // The advert needs all four conditions: one is loaded, the level is not 1, a task system
    // exists and its frequency type is 1. The battle start below runs either way and does not wait
    // for the advert.
    if (ads && ads->CheckInterstitialAdsLoaded() && GlobalValue::levelPlaying() != 1 && tasks &&
        tasks->AdsFrequencyType() == 1)
        ads->ShowInterstitialAd("interstitial_on_level_start");
    StartCoroutine(StartRoutine());
}

engine::Routine MenuManager::StartRoutine() {
    // Multiplies the scale in force instead of replacing it. From 1 with a battle speed of 1.3 it
    // becomes 1.3, so the banner's one second of game time lasts about 0.77 s in real time.
    engine::Time::SetTimeScale(engine::Time::timeScale() * GameSpeed::BattleSpeed());
    SetShown(StartUI, true);
    SetShown(PrestartUI, false);
    co_await engine::WaitForSeconds(kStartBannerTime);
    SetShown(StartUI, false);
    SetShown(UI, true);
    if (GameManager* manager = GameManager::Instance.get()) manager->StartGame();
    if (!EasyHandler::StepIsDone(StepType::ShowBossLevel) && GlobalValue::levelPlaying() == 5) {
        EasyHandler::AsignAndCallStep(&transform(), StepType::ShowBossLevel);
        // Counted in real time, so the step finishes after 5 s even if the battle is paused or
        // sped up meanwhile.
        co_await engine::WaitForSecondsRealtime(5);
        EasyHandler::FinishEasyStep(StepType::ShowBossLevel);
    }
}

void MenuManager::Pause() {
    PlaySound(&SoundManager::soundPause);
    // The HUD is hidden and brought back only during a battle; a pause before or after it must not
    // make the HUD appear.
    const bool playing = CurrentState() == GameState::Playing;
    if (paused) {
        paused = false;
        onUnPause.Invoke();
        engine::Time::SetTimeScale(currentTimeScale);
        if (playing) SetShown(UI, true);
    } else {
        paused = true;
        onPause.Invoke();
        // Has to be read before the scale is set to 0, or unpausing would restore 0 and the battle
        // would stay frozen.
        currentTimeScale = engine::Time::timeScale();
        engine::Time::SetTimeScale(0);
        if (playing) SetShown(UI, false);
    }
    SetShown(PauseUI, paused);
    if (SoundManager* sound = SoundManager::Instance.get()) sound->PauseMusic(paused);
}

void MenuManager::Success(int, int) {
    SetShown(UI, false);
    StartCoroutine(VictoryRoutine());
}

engine::Routine MenuManager::VictoryRoutine() {
    co_await engine::WaitForSeconds(kResultDelay);
    SetShown(VictotyUI, true);
}

void MenuManager::GameOver(int) {
    SetShown(UI, false);
    StartCoroutine(DefeatRoutine());
}

engine::Routine MenuManager::DefeatRoutine() {
    co_await engine::WaitForSeconds(kResultDelay);
    // The advert is optional and not awaited: the defeat screen is shown right after the request,
    // or at once when none is loaded.
    if (AdsController* ads = AdsController::Instance.get(); ads && ads->CheckInterstitialAdsLoaded())
        ads->ShowInterstitialAd(kDefeatPlacement);
    SetShown(_failUI, true);
}

void MenuManager::LoadHomeMenuScene() { LoadScene("Menu"); }

void MenuManager::RestartLevel() { LoadScene(engine::SceneManager::GetActiveScene().name()); }

void MenuManager::LoadNextLevel() { LoadScene(engine::SceneManager::GetActiveScene().name()); }

void MenuManager::LoadCurrentLevel() {
    if (GameManager* manager = GameManager::Instance.get()) manager->SetState(GameState::Menu);
    LoadScene(engine::SceneManager::GetActiveScene().name());
}

// The format keeps up to seven significant digits and drops trailing zeros: 0.5 gives "50 %" and
// 0.125 gives "12.5 %".
std::string MenuManager::LoadingText(float fill) { return fmt::format("{:.7g} %", fill * 100.f); }

void MenuManager::LoadScene(const std::string& name) {
    SoundManager::Click();
    if (_load) return;  // one load at a time: a second press would switch scenes twice
    // Checked before the overlay appears, so an unknown name leaves the current screen in place
    // and loading() false.
    if (!engine::SceneManager::HasScene(name)) {
        engine::Debug::LogError("MenuManager: no scene named \"{}\"", name);
        return;
    }
    SetShown(LoadingUI, true);
    _load = engine::SceneManager::LoadSceneAsync(name);
    StartAsync(LoadingRoutine());
}

void MenuManager::ShowLoading(float fill) {
    if (engine::ui::Image* bar = _loadingSlider.get()) bar->SetFillAmount(fill);
    if (engine::ui::Text* text = _loadingText.get()) text->SetText(LoadingText(fill));
}

engine::Routine MenuManager::LoadingRoutine() {
    while (_load && !_load->isDone()) {
        // A progress of 0.9 already counts as a full bar: 0.45 shows as 50 %, and anything above
        // 0.9 is held at 100 %.
        ShowLoading(engine::Mathf::Clamp01(_load->progress() / 0.9f));
        co_await engine::NextFrame();
    }
    // Dropping the finished operation lets LoadScene accept a request again.
    _load.reset();
}

}  // namespace game
