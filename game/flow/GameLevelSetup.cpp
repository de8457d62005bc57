#include "game/flow/GameLevelSetup.h"

#include "engine/GameObject.h"
#include "game/core/GlobalValue.h"

namespace game {

void GameLevelSetup::Awake() { engine::ClaimInstance(Instance, this, true); }

bool GameLevelSetup::isFinalLevel() const {
    if (!gameLevelSO) return false;
    const int level = GlobalValue::levelPlaying();
    return level >= 0 && static_cast<size_t>(level) == gameLevelSO->GameLevels().size();
}

}  // namespace game
