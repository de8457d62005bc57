/*
 * Wires the panel's buttons and keeps the switches in step with the flags held in GlobalValue. A
 * press on a switch flips its flag, redraws both pictures from the flags and then sets the volume,
 * so picture and sound follow the same value. The reset is a small state machine on _hiddenCount:
 * the second button needs a count of 1 and the third a count of 2. The timer, or disabling the
 * panel, takes the count back to 0.
 */
#include "game/flow/RemoveExitIfNotBattle.h"

#include "game/core/GameManager.h"
#include "game/core/GameServices.h"
#include "game/core/GlobalValue.h"
#include "game/economy/UiAnimations.h"
#include "game/flow/MenuManager.h"
#include "game/services/SoundManager.h"

namespace game {
namespace {

// Without a GameManager no battle counts as running, so the exit button stays hidden.
bool BattleRunning() {
    GameManager* manager = GameManager::Instance.get();
    return manager && (manager->State() == GameState::Playing || manager->State() == GameState::Pause);
}

// A null button is skipped, so a panel may be built without some of them.
void Bind(std::vector<engine::Connection>& clicks, engine::ui::Button* button, std::function<void()> action) {
    if (button) clicks.push_back(button->onClick.Connect(std::move(action)));
}

engine::ui::Button* ButtonOf(engine::ui::Image* image) {
    return image ? image->GetComponent<engine::ui::Button>() : nullptr;
}

}  // namespace

void RemoveExitIfNotBattle::Awake() {
    Bind(_clicks, ButtonOf(soundImage.get()), [this] { UpdateSounds(); });
    Bind(_clicks, ButtonOf(musicImage.get()), [this] { UpdateMusic(); });
    if (exitButton) Bind(_clicks, exitButton->GetComponent<engine::ui::Button>(), [this] { TempExit(); });
}

void RemoveExitIfNotBattle::OnEnable() {
    if (exitButton) exitButton->SetActive(BattleRunning());
    if (GameManager::Instance && _body) UiAnimations::ShowPanelFromSmaller(_body.get(), false);
}

void RemoveExitIfNotBattle::Start() {
    if (_versionText) _versionText->SetText("Version: " + GameServices::appVersion());
    // The "on" pictures must be read before ShowSwitches runs: it may put toggleOff into the
    // images, and a switch that begins off would then keep toggleOff as its "on" picture.
    if (soundImage) soundImageOn = soundImage->sprite();
    if (musicImage) musicImageOn = musicImage->sprite();
    ShowSwitches();
    HideThirdButton();
    Bind(_clicks, _firstButton.get(), [this] { PressButtonOne(); });
    Bind(_clicks, _secondButton.get(), [this] { PressButtonTwo(); });
    Bind(_clicks, _thirdButton.get(), [this] { PressButtonThree(); });
}

void RemoveExitIfNotBattle::OnDisable() {
    // The engine stops the timer with the object; the steps taken go with it.
    _hiddenCount = 0;
    HideThirdButton();
}

void RemoveExitIfNotBattle::ShowSwitches() {
    if (soundImage) soundImage->SetSprite(GlobalValue::HasSound() ? soundImageOn : toggleOff);
    if (musicImage) musicImage->SetSprite(GlobalValue::HasMusic() ? musicImageOn : toggleOff);
}

void RemoveExitIfNotBattle::UpdateSounds() {
    GlobalValue::SetHasSound(!GlobalValue::HasSound());
    ShowSwitches();
    SoundManager::SetSoundVolume(GlobalValue::HasSound() ? 1.f : 0.f);
}

void RemoveExitIfNotBattle::UpdateMusic() {
    GlobalValue::SetHasMusic(!GlobalValue::HasMusic());
    ShowSwitches();
    SoundManager* sound = SoundManager::Instance.get();
    // Music that is on plays at musicsGameVolume, not at 1 as sounds do; without a SoundManager
    // the volume is 0 whatever the flag says.
    SoundManager::SetMusicVolume(GlobalValue::HasMusic() && sound ? sound->musicsGameVolume : 0.f);
}

void RemoveExitIfNotBattle::TempExit() {
    gameObject().SetActive(false);
    if (MenuManager* menu = MenuManager::Instance.get()) menu->RestartLevel();
}

// Starts the sequence anew from whatever step it had reached.
void RemoveExitIfNotBattle::PressButtonOne() { _hiddenCount = 1; }

void RemoveExitIfNotBattle::PressButtonTwo() {
    if (_hiddenCount != 1) return;
    _hiddenCount = 2;
    if (_thirdButton) _thirdButton->gameObject().SetActive(true);
    _thirdButtonTimer = StartCoroutine(HideThirdButtonLater());
}

void RemoveExitIfNotBattle::PressButtonThree() {
    // The first press moves the count to 3, so a second one stops here and the reset runs once per
    // sequence.
    if (_hiddenCount != 2) return;
    _hiddenCount = 3;
    HideThirdButton();
    ResetProgress();
}

void RemoveExitIfNotBattle::ResetProgress() { GlobalValue::ResetProgress(); }

engine::Routine RemoveExitIfNotBattle::HideThirdButtonLater() {
    // Real time, so the wait also ends while game time stands still, as it may in a paused battle.
    co_await engine::WaitForSecondsRealtime(kThirdButtonSeconds);
    _thirdButtonTimer = {};  // this routine ends here: nothing left to stop
    _hiddenCount = 0;
    HideThirdButton();
}

void RemoveExitIfNotBattle::HideThirdButton() {
    if (_thirdButtonTimer) StopCoroutine(_thirdButtonTimer);
    _thirdButtonTimer = {};
    if (_thirdButton) _thirdButton->gameObject().SetActive(false);
}

}  // namespace game
