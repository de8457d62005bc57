/*
 * Answers questions about the level being played by comparing its number with the size of the
 * catalogue, and pulls a number that is too high back to the last level. Levels count from 1 here:
 * with 30 levels, level 30 is the final one.
 */
#include "game/flow/GameLevelSetup.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "game/core/GlobalValue.h"

namespace game {

void GameLevelSetup::Awake() { engine::ClaimInstance(Instance, this, true); }

int GameLevelSetup::LevelCount() const { return gameLevelSO ? static_cast<int>(gameLevelSO->GameLevels().size()) : 0; }

int GameLevelSetup::CurrentLevelCount() {
    const GameLevelSetup* setup = Instance.get();
    return setup ? setup->LevelCount() : 0;
}

bool GameLevelSetup::isFinalLevel() const {
    if (!gameLevelSO) return false;
    const int level = GlobalValue::levelPlaying();
    return level >= 0 && level == LevelCount();
}

bool GameLevelSetup::AllLevelsDone() const {
    return isFinalLevel() && GlobalValue::LevelPassed() >= GlobalValue::levelPlaying();
}

void GameLevelSetup::KeepLevelPlayingInCatalogue() const {
    const int last = LevelCount();
    // Without a catalogue there is no last level to fall back to, so the saved level stays. With
    // 30 levels, 35 becomes 30.
    if (last == 0) return;
    if (GlobalValue::levelPlaying() <= last) return;
    engine::Debug::Log("Levels: level {} is past the last level; playing level {}", GlobalValue::levelPlaying(), last);
    GlobalValue::SetlevelPlaying(last);
}

}  // namespace game
