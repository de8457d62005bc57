#pragma once
// Asks for a chest when its unit dies; the battle's chest manager decides whether this death
// drops one.
#include <functional>

#include "engine/Component.h"
#include "engine/Math.h"

namespace game {

class DropChestWhenDie : public engine::Component {
public:
    /// ChestFromMobManager.RequestChestSpawn(world position), installed by the chest manager
    /// while it exists; empty: no chest manager, no chest.
    static inline std::function<void(engine::Vector3 position)> requestChestSpawn;

    void DropChest();

    void Awake() override;
};

}  // namespace game
