#pragma once
// The level catalogue: the levels in level order (index = level number - 1) and whether a level
// file has been loaded. Lives for the process; its list is replaced when a level file is loaded.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "game/core/GameLevel.h"
#include "game/levels/LevelData.h"

namespace game {

/// The answer to GetInfoGameLevel, filled on the main thread.
class GameLevelRequest {
public:
    bool isDone() const { return _done; }
    /// The level, or none (level 0, a number beyond the list, or the catalogue gone).
    const std::optional<GameLevel>& result() const { return _result; }

private:
    friend class GameLevelSO;
    bool _done = false;
    std::optional<GameLevel> _result;
};

class GameLevelSO {
public:
    using Callback = std::function<void(const std::optional<GameLevel>&)>;

    GameLevelSO();
    explicit GameLevelSO(std::vector<GameLevel> builtInLevels, bool isReady = false);

    const std::vector<GameLevel>& GameLevels() const { return _state->levels; }
    void SetGameLevels(std::vector<GameLevel> levels) { _state->levels = std::move(levels); }
    bool IsReady() const { return _state->isReady; }
    void SetIsReady(bool ready) { _state->isReady = ready; }

    /// Replaces the levels with those of the file (key "k" is level k + 1), records the file's
    /// version in the save record, saves it and sets the ready flag. Data with a gap in its keys,
    /// or a level that breaks the rules of LevelRules.h, is refused (logged, false) and changes
    /// nothing.
    bool AddLevels(const LevelData& levelData, int newVer);

    /// Answers asynchronously: on the main thread, at the start of the next frame (level 0 is
    /// answered at once with none). Hold the request in a routine with
    /// `co_await engine::WaitUntil([r] { return r->isDone(); })`, or pass a callback.
    std::shared_ptr<const GameLevelRequest> GetInfoGameLevel(int level, Callback onDone = {}) const;

private:
    struct State {
        std::vector<GameLevel> levels;
        bool isReady = false;
    };
    std::shared_ptr<State> _state;
};

}  // namespace game
