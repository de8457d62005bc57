#pragma once
// Kept across scenes, one instance: holds the level catalogue (and the cloud level loader that
// fills it) and tells whether the level being played is the last one. There is no level after
// the last: winning it keeps the player on it, to replay it.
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

    /// The number of levels in the catalogue (0 without one).
    int LevelCount() const;
    /// The catalogue's size of the scene's instance, 0 when there is none.
    static int CurrentLevelCount();
    /// True when the level being played is the catalogue's last.
    bool isFinalLevel() const;
    /// True when the level being played is the last one and it has been won: every level is done.
    bool AllLevelsDone() const;
    /// A saved level past the catalogue's end (a shorter level file, or a save from a game that
    /// moved on after the last level) becomes the last level, so the battle has waves to send.
    void KeepLevelPlayingInCatalogue() const;
};

}  // namespace game
