#pragma once
// The battle scene's owner of the game state. It starts and ends the battle clock, flips the
// state on start, victory and defeat, records progress on victory, grants the first-open coins,
// and tells the rest of the game on three channels:
//  - OnGameStateChange (this instance): every actual change of the state;
//  - NewGameStateEvent on the event bus: creation, start, victory and defeat only;
//  - the class-wide signals onStartGame, onVictory, onGameOver, onGameEnd, onFirstPlayApp.
#include <cstdint>
#include <optional>

#include "engine/Component.h"
#include "engine/Layers.h"
#include "engine/Signal.h"
#include "game/core/GameState.h"
#include "game/core/Stopwatch.h"

namespace game {

class GameManager : public engine::Component {
public:
    static inline engine::Ref<GameManager> Instance;

    /// The level being played.
    static inline engine::Signal<int> onStartGame;
    /// The level and the battle's length in whole seconds.
    static inline engine::Signal<int, int> onVictory;
    static inline engine::Signal<int> onGameOver;
    /// Whenever GameOver or Success is assigned, before the assignment takes effect.
    static inline engine::Signal<int> onGameEnd;
    /// Once, on the very first start of the app (always true).
    static inline engine::Signal<bool> onFirstPlayApp;

    // Requests to the sound manager, which connects to them (the battle music, and pausing the
    // music at the end of a battle), and to the analytics manager (a session started).
    static inline engine::Signal<> onPlayBattleMusic;
    static inline engine::Signal<> onPauseMusic;
    static inline engine::Signal<> onSessionStart;

    /// Length of the last battle in milliseconds (0 until one ends).
    static inline int TimeGame = 0;

    /// Every actual state change, with the new state.
    engine::Signal<GameState> OnGameStateChange;

    /// Stars won in the current battle (written by the result screens).
    int levelStarGot = 0;
    /// Coins collected in the current battle.
    int coinsGot = 0;
    /// The knights' level for their remote setting keys; nothing changes it.
    int currentKnightLevel = 1;
    /// Scene settings: the walkable ground, what archers look for, the player's units.
    engine::LayerMask layerGround = 1 << 10;
    engine::LayerMask layerEnemy = 1 << 9;
    engine::LayerMask layerPlayer = 1 << 8;

    GameState State() const { return _state; }
    /// Keeps the previous state as LastState; GameOver and Success fire onGameEnd first; an
    /// actual change fires OnGameStateChange.
    void SetState(GameState value);
    GameState LastState() const { return _lastState; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

    void StartGame();
    /// Ignored unless the state is Playing.
    void Victory();
    /// A repeated game over only stops the clock, resets the time scale and pauses the music.
    void GameOver();
    void Gamepause();
    void UnPause();
    /// Fires OnGameStateChange with the current state, changing nothing (panels refresh this way).
    void CallGameStateEvent();
    void ResetParametrsEventLevel();
    /// On the first start: replaces the coins with the remote "StartPlayerCoins", once.
    void GetFirstOpenMoney();

    const std::optional<Stopwatch>& stopwatch() const { return _stopwatch; }

private:
    GameState _state = GameState::Menu;
    GameState _lastState = GameState::Menu;
    std::optional<Stopwatch> _stopwatch;
};

}  // namespace game
