#include "game/flow/PrestartPanel.h"

#include <string>

#include "engine/GameObject.h"
#include "game/core/Constants.h"
#include "game/core/GameManager.h"
#include "game/core/GlobalValue.h"
#include "game/core/SaveManager.h"
#include "game/economy/NewTaskSystem.h"
#include "game/economy/UiAnimations.h"
#include "game/flow/GameLevelSetup.h"
#include "game/flow/MenuManager.h"
#include "game/flow/ScreenHelpers.h"
#include "game/services/AdsController.h"
#include "game/services/RemoteConfigManager.h"

namespace game {

std::string PrestartPanel::LevelLabel(int level) { return "Level " + std::to_string(level); }

void PrestartPanel::SettleGameSpeed() {
    SaveManager* save = SaveManager::Instance.get();
    if (!save || save->GameSpeed_Multiplier() != 0) return;
    float battle = Constants::DefaultSpeedMultiplier;
    float fast = Constants::AccelerationMultiplier;
    if (const RemoteConfigManager* remote = RemoteConfigManager::Instance.get(); remote && remote->IsReady()) {
        if (auto v = remote->GetRemoteDouble("GameSpeed_Multiplier")) battle = static_cast<float>(*v);
        if (auto v = remote->GetRemoteDouble("GameSpeed_x2_Multiplier")) fast = static_cast<float>(*v);
    }
    save->SetGameSpeed_Multiplier(battle);
    save->SetGameSpeed_x2_Multiplier(fast);
}

void PrestartPanel::Awake() {
    if (engine::ui::Button* start = _startWaveButton.get()) _click = start->onClick.Connect([this] { StartPressed(); });
    SettleGameSpeed();
    // Before the spawner starts fetching the level.
    if (const GameLevelSetup* setup = GameLevelSetup::Instance.get()) setup->KeepLevelPlayingInCatalogue();
}

void PrestartPanel::Start() {
    if (engine::ui::Text* label = _currentLevelText.get()) label->SetText(LevelLabel(GlobalValue::levelPlaying()));
    const GameLevelSetup* setup = GameLevelSetup::Instance.get();
    screens::SetShown(_allLevelsDoneMessage, setup && setup->AllLevelsDone());
}

void PrestartPanel::OnDestroy() {
    _click.Disconnect();
    OnStartWave.Clear();
}

void PrestartPanel::StartPressed() {
    engine::ui::Button* start = _startWaveButton.get();
    if (!start) return;
    // The battle starts only once the button's animation has run; a press the animations did
    // not register starts nothing.
    engine::TweenHandle release = UiAnimations::AnimateReleaseWithContinue(&start->transform());
    if (!release) return;
    engine::Ref<PrestartPanel> self = this;
    release.OnComplete([self] {
        UiAnimations::SetAnimationPlaying(false);
        if (PrestartPanel* panel = self.get()) panel->StartWave();
    });
}

void PrestartPanel::StartWave() { OnStartWave.Invoke(); }

void PrestartPanel::IdleStart(MenuManager* manager) {
    engine::Ref<MenuManager> target = manager;
    OnStartWave.Add([target] {
        if (MenuManager* m = target.get()) m->StartGame();
    });
    NewTaskSystem* tasks = NewTaskSystem::Instance.get();
    AdsController* ads = AdsController::Instance.get();
    if (tasks && tasks->LastLevelWon() && ads && ads->CheckInterstitialAdsLoaded() && GlobalValue::levelPlaying() != 1 &&
        tasks->AdsFrequencyType() != 3)
        ads->ShowInterstitialAd("interstitial_on_prestart");
    if (tasks) tasks->SetLastLevelWon(false);
    if (GameManager* game = GameManager::Instance.get()) game->CallGameStateEvent();
}

}  // namespace game
