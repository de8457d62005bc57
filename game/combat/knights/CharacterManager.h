#pragma once
// CharacterManager: shows the three knight spawn points from the level on which each opens
// (up, middle, bottom; assets and CONTENT.md: levels 3, 6 and 10) and lists them for the
// knight-help boost.
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "game/combat/knights/KnightSpawnPoint.h"

namespace game {

class CharacterManager : public engine::Component {
public:
    /// The points the knight-help boost uses.
    std::vector<engine::Ref<KnightSpawnPoint>> spawnPoints;
    engine::Ref<KnightSpawnPoint> upSpawner, middleSpawner, bottomSpawner;
    int showUpSpawnerAtLevel = 3;
    int showMiddleSpawnerAtLevel = 6;
    int showBottomSpawnerAtLevel = 10;

    void Awake() override;
    void Start() override;
};

}  // namespace game
