#pragma once
// The scene's general pool: arrows, knights, hit effects, floating texts, dropped chests and zone
// effects, filled from the list set on the scene when it starts.
#include "game/core/pools/PrefabPool.h"

namespace game {

class SpawnSystemHelper final : public PrefabPool<SpawnSystemHelper> {
public:
    static constexpr const char* Name = "SpawnSystemHelper";

    void Start() override { PreloadAll(); }
};

}  // namespace game
