/*
 * Drives a battle from start to result and announces each step. StartGame, Victory and GameOver
 * change the state through SetState, then raise the bus event, then fire the class-wide signals,
 * so listeners on the later channels already see the new state. Start handles the first opening of
 * the app and the start of a session, using flags kept outside this object so that a new manager
 * does not repeat them. Progress is written at the end of Victory.
 */
#include "game/core/GameManager.h"

#include <algorithm>
#include <limits>

#include "engine/Log.h"
#include "engine/Time.h"
#include "game/core/EventBus.h"
#include "game/core/GlobalValue.h"
#include "game/core/IRemoteValues.h"
#include "game/core/SaveManager.h"
#include "game/core/events/LevelCompleteEvent.h"
#include "game/core/events/NewGameStateEvent.h"

namespace game {

namespace {
/// The battle's length for TimeGame (a battle of more than 24 days stays at the largest int).
int Milliseconds(const std::optional<Stopwatch>& stopwatch) {
    // No stopwatch exists until StartGame makes one, so a battle ended before that has length 0.
    if (!stopwatch) return 0;
    return static_cast<int>(std::min<int64_t>(stopwatch->ElapsedMilliseconds(), std::numeric_limits<int>::max()));
}
}  // namespace

void GameManager::SetState(GameState value) {
    const GameState before = _state;
    _lastState = before;
    // _lastState is already updated but _state is not, so during onGameEnd both State() and
    // LastState() return the state being left.
    if ((value == GameState::GameOver || value == GameState::Success) && !onGameEnd.empty())
        onGameEnd.Invoke(GlobalValue::levelPlaying());
    _state = value;
    // The battle's end and a pause are where a player may leave: the progress goes to disk.
    if (value == GameState::GameOver || value == GameState::Success || value == GameState::Pause)
        SaveManager::RequestInstanceSave();
    // Fired last, so a listener that calls State() gets the same value it was passed.
    if (value != before && !OnGameStateChange.empty()) OnGameStateChange.Invoke(value);
}

void GameManager::Awake() {
    Instance = this;
    SetState(GameState::Menu);
    // _state starts as Menu, so the SetState above is no actual change and fires no
    // OnGameStateChange; this event is what announces the new manager.
    EventBus::RaiseEvent(NewGameStateEvent(_state));
    engine::Screen::SetSleepTimeout(engine::SleepTimeout::NeverSleep);
}

void GameManager::Start() {
    coinsGot = 0;
    SaveData& record = GlobalValue::Record();
    if (!record.FirstOpenApp) {
        record.FirstOpenApp = true;
        GetFirstOpenMoney();
        SaveManager::RequestInstanceSave();
        onFirstPlayApp.Invoke(true);
    }
    // SessionStart belongs to GlobalValue, not to this object, so a manager created later in the
    // same session does not fire onSessionStart again.
    if (!GlobalValue::SessionStart) {
        GlobalValue::SessionStart = true;
        onSessionStart.Invoke();
    }
}

void GameManager::OnDestroy() {
    OnGameStateChange.Clear();
    // Another manager's Awake may have taken over Instance by now, and clearing it then would lose
    // the newer one.
    if (Instance.get() == this) Instance = nullptr;
}

void GameManager::OnApplicationQuit() { GlobalValue::SessionStart = false; }

void GameManager::GetFirstOpenMoney() {
    IRemoteValues* remote = IRemoteValues::Active.get();
    if (!remote || !remote->IsReady()) return;
    SaveData& record = GlobalValue::Record();
    if (record.FirstOpenResGet) return;
    std::optional<int> coins = remote->GetRemoteInt("StartPlayerCoins");
    if (!coins) {
        // Without a remote value the default record's coins stand; nothing is marked as granted.
        engine::Debug::LogWarning("No remote value \"StartPlayerCoins\"; the start coins stay at {}", record.Coins);
        return;
    }
    // Written straight into the record, so no CoinsPlayerChangedEvent is raised; Start asks for
    // the save after this call.
    record.Coins = *coins;
    record.FirstOpenResGet = true;
}

void GameManager::StartGame() {
    TimeGame = 0;
    SetState(GameState::Playing);
    EventBus::RaiseEvent(NewGameStateEvent(GameState::Playing));
    onPlayBattleMusic.Invoke();
    // emplace replaces the previous battle's stopwatch, so no time carries over.
    _stopwatch.emplace();
    _stopwatch->Start();
    onStartGame.Invoke(GlobalValue::levelPlaying());
}

void GameManager::Victory() {
    if (_state != GameState::Playing) return;
    if (_stopwatch) _stopwatch->Stop();
    engine::Time::SetTimeScale(1);
    onPauseMusic.Invoke();
    SetState(GameState::Success);
    EventBus::RaiseEvent(NewGameStateEvent(GameState::Success));
    EventBus::RaiseEvent(LevelCompleteEvent());
    // Set after the state signal and the bus events, so their listeners cannot yet read this
    // battle's length; onVictory gets it in whole seconds, 83456 ms becoming 83.
    TimeGame = Milliseconds(_stopwatch);
    const int level = GlobalValue::levelPlaying();
    onVictory.Invoke(level, TimeGame / 1000);
    // Replaying level 3 with 7 already passed leaves 7 in place. This runs after onVictory, whose
    // listeners still see the earlier progress.
    if (GlobalValue::LevelPassed() < level) GlobalValue::SetLevelPassed(level);
    GlobalValue::SetMaxLevelPassed(level);
}

void GameManager::GameOver() {
    if (_stopwatch) _stopwatch->Stop();
    engine::Time::SetTimeScale(1);
    onPauseMusic.Invoke();
    if (_state == GameState::GameOver) return;
    SetState(GameState::GameOver);
    EventBus::RaiseEvent(NewGameStateEvent(GameState::GameOver));
    TimeGame = Milliseconds(_stopwatch);
    onGameOver.Invoke(GlobalValue::levelPlaying());
}

void GameManager::Gamepause() { SetState(GameState::Pause); }
void GameManager::UnPause() { SetState(GameState::Playing); }

void GameManager::CallGameStateEvent() {
    if (!OnGameStateChange.empty()) OnGameStateChange.Invoke(_state);
}

void GameManager::ResetParametrsEventLevel() { TimeGame = 0; }

}  // namespace game
