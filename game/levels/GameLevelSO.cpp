/*
 * Holds the playable levels and hands them out by number, counting from 1. AddLevels builds and
 * checks a whole new list before it replaces the old one, then records the version.
 * GetInfoGameLevel answers through a request object and an optional callback, using a task posted
 * to the main thread except for level 0. Both work on a State held by shared pointer, which lets a
 * queued request find out that the catalogue is gone.
 */
#include "game/levels/GameLevelSO.h"

#include "engine/Log.h"
#include "engine/MainThread.h"
#include "game/core/SaveManager.h"
#include "game/levels/LevelRules.h"

namespace game {

GameLevelSO::GameLevelSO() : _state(std::make_shared<State>()) {}

GameLevelSO::GameLevelSO(std::vector<GameLevel> builtInLevels, bool isReady) : GameLevelSO() {
    _state->levels = std::move(builtInLevels);
    _state->isReady = isReady;
}

bool GameLevelSO::AddLevels(const LevelData& levelData, int newVer) {
    std::vector<GameLevel> levels;
    levels.reserve(levelData.GameLevels.size());
    for (size_t a = 0; a < levelData.GameLevels.size(); ++a) {
        // Keys must run from "0" without a gap: with "0" and "2" the size is 2, "1" is not found
        // and the whole set is refused.
        auto it = levelData.GameLevels.find(std::to_string(a));
        if (it == levelData.GameLevels.end()) {
            engine::Debug::LogError("Levels: no level \"{}\" among {} levels; the catalogue keeps its levels", a,
                                    levelData.GameLevels.size());
            return false;
        }
        levels.push_back(it->second);
    }
    std::vector<LevelFileProblem> problems;
    // Key "0" is reported as level 1, matching the numbers GetInfoGameLevel takes.
    for (size_t a = 0; a < levels.size(); ++a) CheckLevelRules(levels[a], static_cast<int>(a) + 1, "", problems);
    if (!problems.empty()) {
        for (const LevelFileProblem& p : problems) engine::Debug::LogError("Levels: {}", p.Describe());
        engine::Debug::LogError("Levels: {} levels cannot be played as given; the catalogue keeps its levels",
                                levels.size());
        return false;
    }
    _state->levels = std::move(levels);
    engine::Debug::Log("ConverterJSONLevels 2");
    // Without a save manager the levels still load, but the version goes unrecorded.
    if (SaveManager* manager = SaveManager::Instance.get()) {
        manager->MyData.currentVersionBalanceGameLevels = newVer;
        manager->MarkDirty();
    }
    _state->isReady = true;
    return true;
}

std::shared_ptr<const GameLevelRequest> GameLevelSO::GetInfoGameLevel(int level, Callback onDone) const {
    auto request = std::make_shared<GameLevelRequest>();
    // Level 0 is answered before the call returns, with the result left as constructed.
    if (level == 0) {
        request->_done = true;
        if (onDone) onDone(request->_result);
        return request;
    }
    std::weak_ptr<State> weak = _state;
    engine::MainThread::Post([weak, request, level, onDone = std::move(onDone)] {
        // A number out of range, or a catalogue already destroyed, leaves the result as
        // constructed, yet the request still ends and the callback runs: with 30 levels, asking
        // for 31 does this.
        if (auto state = weak.lock())
            if (level >= 1 && static_cast<size_t>(level) <= state->levels.size())
                request->_result = state->levels[static_cast<size_t>(level - 1)];
        request->_done = true;
        if (onDone) onDone(request->_result);
    });
    return request;
}

}  // namespace game
