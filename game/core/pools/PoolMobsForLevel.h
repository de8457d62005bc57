#pragma once
// The mob pool: exactly the enemies of the level about to be played, listed by the wave spawner
// before the battle starts and created at once by StartPreload.
#include "game/core/pools/PrefabPool.h"

namespace game {

class PoolMobsForLevel final : public PrefabPool<PoolMobsForLevel> {
public:
    static constexpr const char* Name = "PoolMobsForLevel";

    /// Appends a template to the preload list.
    void AddObject(engine::PrefabRef newObject) { objectsToPreload.push_back(std::move(newObject)); }
    /// Appends its count, parallel to AddObject.
    void AddTimes(int newTimes) { objectsToPreloadTimes.push_back(newTimes); }
    /// Creates every listed copy now, inactive.
    void StartPreload() { PreloadAll(); }
};

}  // namespace game
