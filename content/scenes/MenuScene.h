#pragma once
// The main scene "Menu": the battlefield with the fortress, its archer slots, the wave spawner
// and its pools, and the battle's UI. Every battle ends with its reload.
namespace engine {
class Scene;
}

namespace content {

void BuildMenuScene(engine::Scene& scene);

}  // namespace content
