#pragma once
// An optional item spawner on a walking unit: drops one random item when the unit is hit
// and/or when it dies.
#include <vector>

#include "engine/Component.h"
#include "engine/Prefab.h"
#include "engine/Transform.h"

namespace game {

class SpawnItemHelper : public engine::Component {
public:
    bool spawnWhenHit = false;
    bool spawnWhenDie = false;
    float chanceSpawn = 0.5f;
    std::vector<engine::PrefabRef> Items;
    /// Where items appear (the own position when unset).
    engine::Ref<engine::Transform> spawnPoint;

    /// Draws r from 0 to chanceSpawn; when r < chanceSpawn creates one random member of Items.
    /// Returns the item, or null.
    engine::GameObject* Spawn();
};

}  // namespace game
