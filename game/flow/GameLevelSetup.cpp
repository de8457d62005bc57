#include "game/flow/GameLevelSetup.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "game/core/GlobalValue.h"

namespace game {

void GameLevelSetup::Awake() { engine::ClaimInstance(Instance, this, true); }

bool GameLevelSetup::isFinalLevel() const {
    if (!gameLevelSO) return false;
    const int level = GlobalValue::levelPlaying();
    return level >= 0 && static_cast<size_t>(level) == gameLevelSO->GameLevels().size();
}

bool GameLevelSetup::AllLevelsDone() const {
    return isFinalLevel() && GlobalValue::LevelPassed() >= GlobalValue::levelPlaying();
}

void GameLevelSetup::KeepLevelPlayingInCatalogue() const {
    if (!gameLevelSO || gameLevelSO->GameLevels().empty()) return;
    const int last = static_cast<int>(gameLevelSO->GameLevels().size());
    if (GlobalValue::levelPlaying() <= last) return;
    engine::Debug::Log("Levels: level {} is past the last level; playing level {}", GlobalValue::levelPlaying(), last);
    GlobalValue::SetlevelPlaying(last);
}

}  // namespace game
