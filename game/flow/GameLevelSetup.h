#pragma once
// Kept across scenes, one instance: holds the level catalogue (and the cloud level loader that
// fills it) and tells whether the level being played is the last one.
#include <memory>

#include "engine/Component.h"
#include "game/core/GameLevel.h"
#include "game/levels/GameLevelSO.h"

namespace game {

class CloudLevelLoader;

class GameLevelSetup : public engine::Component {
public:
    static inline engine::Ref<GameLevelSetup> Instance;

    /// The level catalogue.
    std::shared_ptr<GameLevelSO> gameLevelSO;
    /// The cloud level loader beside the catalogue (set by the scene).
    engine::Ref<CloudLevelLoader> cloudLevelLoader;
    /// A level record that nothing assigns.
    GameLevel gameLevel;

    void Awake() override;

    /// True when the level being played is the catalogue's last.
    bool isFinalLevel() const;
};

}  // namespace game
