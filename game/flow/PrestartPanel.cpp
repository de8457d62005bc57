/*
 * Lays out the pre-battle elements by level and tutorial progress and passes a start press on to
 * the battle. LayoutFor holds the rules without touching the scene, and LayOutElements applies
 * them, from IdleStart and again once the castle is built. IdleStart has to run before a press can
 * start a battle, since it connects the controller to OnStartWave. A press then goes through
 * StartPressed, the button's animation and StartWave to that signal.
 */
#include "game/flow/PrestartPanel.h"

#include <string>

#include "game/combat/GetTouchListener.h"
#include "game/combat/fortress/TheFortrest.h"
#include "game/core/EventBus.h"
#include "game/core/GameManager.h"
#include "game/core/GlobalValue.h"
#include "game/economy/NewTaskSystem.h"
#include "game/economy/UiAnimations.h"
#include "game/flow/GameLevelSetup.h"
#include "game/flow/GameSpeed.h"
#include "game/flow/MenuManager.h"
#include "game/flow/Prestart_Sidepanel.h"
#include "game/services/ScreenHelpers.h"
#include "game/services/AdsController.h"
#include "game/tutorial/EasyHandler.h"

namespace game {

using screens::SetShown;

// Depends on its arguments alone. Level 5 with a castle, the free coins not taken and upgrades
// from 6 shows the right side, low panel, archers and tavern button, hides the build and upgrade
// buttons and locks start. Level 1 with no castle and no archer placed shows the build button and
// none of the other optional elements.
PrestartLayout PrestartPanel::LayoutFor(int level, bool castleBuilt, bool putFirstArcherDone, bool getFreeCoinsDone,
                                        int startUpgradeFortress) {
    PrestartLayout l;
    l.buildButton = !castleBuilt;
    l.fortressRightSide = castleBuilt || level > 1;
    l.lowPanel = level >= 2 || putFirstArcherDone;
    l.archers = castleBuilt;
    l.tavernButton = level > TavernAfterLevel;
    l.upgradeButton = level >= startUpgradeFortress;
    // Only FreeCoinsLevel can lock the start button; on other levels an unfinished free-coins step
    // does not matter.
    l.startInteractive = !(level == FreeCoinsLevel && !getFreeCoinsDone);
    return l;
}

bool PrestartPanel::FreeCoinsTaken() {
    // Until the free-coins card exists the battle does not wait for it.
    return EasyHandler::StepIsDone(StepType::GetFreeCoins) || !EasyHandler::StepHasTarget(StepType::GetFreeCoins);
}

std::string PrestartPanel::FortressLevelText(int level) { return "LV. " + std::to_string(level); }

void PrestartPanel::Awake() {
    if (engine::ui::Button* start = _startWaveButton.get()) _startClick = start->onClick.Connect([this] { StartPressed(); });
    if (engine::ui::Button* upgrade = _fortressUpgradeButton.get())
        _upgradeClick = upgrade->onClick.Connect([this] { UpgradePressed(); });
    _nextUpgrade = TheFortrest::OnSettingNextUpgrade.Connect(
        [this](bool isCoins, int cost, int level) { SetUpInfo(isCoins, cost, level); });
    GameSpeed::Settle();
    EventBus::RegisterTo<EasyStepFinishEvent>(this);
    // Before the spawner starts fetching the level.
    if (const GameLevelSetup* setup = GameLevelSetup::Instance.get()) setup->KeepLevelPlayingInCatalogue();
}

void PrestartPanel::Start() {
    // Asked after Awake has brought the level to play back within the catalogue.
    const GameLevelSetup* setup = GameLevelSetup::Instance.get();
    screens::SetShown(_allLevelsDoneMessage, setup && setup->AllLevelsDone());
}

void PrestartPanel::OnDestroy() {
    // The signal is static and outlives the panel. Without the clearing, the next panel's
    // IdleStart would add a second listener beside the old one.
    OnStartWave.Clear();
    _startClick.Disconnect();
    _upgradeClick.Disconnect();
    _buildClick.Disconnect();
    _nextUpgrade.Disconnect();
    EventBus::UnregisterFrom<EasyStepFinishEvent>(this);
}

void PrestartPanel::StartPressed() {
    engine::ui::Button* start = _startWaveButton.get();
    if (!start) return;
    // The battle starts only once the button's animation has run; a press the animations did
    // not register starts nothing.
    engine::TweenHandle release = UiAnimations::AnimateReleaseWithContinue(&start->transform());
    if (!release) return;
    // The panel may be destroyed while the animation runs, so the callback holds a reference it
    // can test, not a bare this.
    engine::Ref<PrestartPanel> self = this;
    release.OnComplete([self] {
        // Cleared before the panel is tested, so the flag does not stay set when the panel is
        // gone.
        UiAnimations::SetAnimationPlaying(false);
        if (PrestartPanel* panel = self.get()) panel->StartWave();
    });
}

void PrestartPanel::UpgradePressed() {
    if (engine::ui::Button* upgrade = _fortressUpgradeButton.get()) UiAnimations::AnimateRelease(&upgrade->transform());
    if (TheFortrest* fortress = _fortress.get()) fortress->Upgrade();
    // Only on the level where the upgrade button first appears, 6 by default, does a press finish
    // the upgrade step.
    if (GlobalValue::levelPlaying() == _startUpgradeFortress) EasyHandler::FinishEasyStep(StepType::UpgradeFortress);
}

void PrestartPanel::StartWave() { OnStartWave.Invoke(); }

void PrestartPanel::IdleStart(MenuManager* manager) {
    // The listener tests this reference on each call, so a controller destroyed in the meantime is
    // skipped.
    engine::Ref<MenuManager> target = manager;
    OnStartWave.Add([target] {
        if (MenuManager* m = target.get()) m->StartGame();
    });
    if (TheFortrest::CastleIsBuilt()) {
        _castleIsBuilt = true;
        // The touches a ruin turned off stay off across scene loads until a castle stands.
        GetTouchListener::SetTouchResponseTo(true);
        LayOutElements();
    } else {
        PrepareCastleBuilding();
    }
    NewTaskSystem* tasks = NewTaskSystem::Instance.get();
    AdsController* ads = AdsController::Instance.get();
    // The advert needs a win just before, a loaded advert, a level other than 1 and a frequency
    // type other than 3.
    if (tasks && tasks->LastLevelWon() && ads && ads->CheckInterstitialAdsLoaded() && GlobalValue::levelPlaying() != 1 &&
        tasks->AdsFrequencyType() != 3)
        ads->ShowInterstitialAd("interstitial_on_prestart");
    // Cleared whether or not an advert was shown, so one win leads to at most one advert here, and
    // a return without a new win to none.
    if (tasks) tasks->SetLastLevelWon(false);
    if (GameManager* game = GameManager::Instance.get()) game->CallGameStateEvent();
}

void PrestartPanel::PrepareCastleBuilding() {
    // Touches on the battlefield stay off until BuildCastle turns them on as its last step.
    GetTouchListener::SetTouchResponseTo(false);
    LayOutElements();
    if (engine::ui::Button* build = _buildCastleButton.get())
        _buildClick = build->onClick.Connect([this] { BuildCastle(); });
}

void PrestartPanel::BuildCastle() {
    // Disconnected first, because a second press would set the fortress level back to 0.
    _buildClick.Disconnect();
    TheFortrest::SetFortressLevel(0);
    // LayOutElements reads this flag and does not ask TheFortrest again, so it must be set before
    // the call.
    _castleIsBuilt = true;
    LayOutElements();
    EasyHandler::FinishEasyStep(StepType::RebuildCastle);
    if (TheFortrest* fortress = _fortress.get()) fortress->UpdatefortressSprite();
    if (GameManager* game = GameManager::Instance.get()) game->CallGameStateEvent();
    GetTouchListener::SetTouchResponseTo(true);
}

void PrestartPanel::LayOutElements() {
    const PrestartLayout l = LayoutFor(GlobalValue::levelPlaying(), _castleIsBuilt, EasyHandler::StepIsDone(StepType::PutFirstArcher),
                                       FreeCoinsTaken(), _startUpgradeFortress);
    SetShown(_buildCastleButton, l.buildButton);
    if (TheFortrest* fortress = _fortress.get()) SetShown(fortress->RightSide, l.fortressRightSide);
    SetShown(_lowPanel, l.lowPanel);
    if (engine::GameObject* archers = _archerObject.get()) {
        archers->SetActive(l.archers);
        // Each child has an active flag of its own, so one switched off by itself would stay
        // hidden if only the parent were switched on.
        for (engine::Transform* child : archers->transform().children()) child->gameObject().SetActive(l.archers);
    }
    SetShown(_tavernButton, l.tavernButton);
    if (Prestart_Sidepanel* side = _sidePanel.get()) side->LayOut();
    SetShown(_fortressUpgradeButton, l.upgradeButton);
    if (engine::ui::Button* start = _startWaveButton.get()) start->SetInteractable(l.startInteractive);
}

// A price of 0 is hidden when paid in gems but shown as "0" when paid in coins. For example,
// (true, 250, 3) shows "250" in _coinColor with the coin sprite and "LV. 3", while (false, 0, 7)
// hides the price and still shows "LV. 7". Level 1 changes nothing.
void PrestartPanel::SetUpInfo(bool isCoins, int cost, int currentLevel) {
    if (GlobalValue::levelPlaying() == 1) return;
    if (engine::ui::Text* price = _fortressUpgradeText.get()) {
        const bool show = cost != 0 || isCoins;
        price->gameObject().SetActive(show);
        if (show) {
            price->SetText(std::to_string(cost));
            price->SetColor(isCoins ? _coinColor : engine::Color::white());
            if (engine::ui::Image* icon = _currencyImage.get()) icon->SetSprite(isCoins ? _spriteCoins : _spriteGems);
        }
    }
    if (engine::ui::Text* level = _currentLevelText.get()) level->SetText(FortressLevelText(currentLevel));
}

// Both steps act at once, without a new layout: the free coins lift the lock LayoutFor puts on
// start at level 5, and setting up the archers brings out the low panel, which level 1 holds back.
void PrestartPanel::OnEvent(EasyStepFinishEvent e) {
    if (e.StepType == StepType::GetFreeCoins) {
        if (engine::ui::Button* start = _startWaveButton.get()) start->SetInteractable(true);
    } else if (e.StepType == StepType::SetUpArchers) {
        SetShown(_lowPanel, true);
    }
}

}  // namespace game
