#include "game/flow/GameLevelSetup.h"

#include "engine/GameObject.h"
#include "game/core/GlobalValue.h"

namespace game {

void GameLevelSetup::Awake() { engine::ClaimInstance(Instance, this, true); }

bool GameLevelSetup::isFinalLevel() const {
    if (!gameLevelSO) return false;
    return static_cast<size_t>(GlobalValue::levelPlaying()) == gameLevelSO->GameLevels().size() &&
           GlobalValue::levelPlaying() > 0;
}

}  // namespace game
