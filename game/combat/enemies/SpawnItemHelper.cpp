/*
 * Creates one random entry of Items at the spawn point, or nothing when the list is empty or the
 * draw fails.
 */
#include "game/combat/enemies/SpawnItemHelper.h"

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "game/core/CombatFeedback.h"

namespace game {

engine::GameObject* SpawnItemHelper::Spawn() {
    if (Items.empty()) return nullptr;
    const float r = engine::Random::Range(0.f, chanceSpawn);
    if (!(r < chanceSpawn)) return nullptr;
    // The upper bound is exclusive: three items give index 0 to 2.
    const auto& item = Items[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(Items.size())))];
    const engine::Transform* point = spawnPoint.get();
    return CombatFeedback::Create(item, point ? point->position() : transform().position());
}

}  // namespace game
