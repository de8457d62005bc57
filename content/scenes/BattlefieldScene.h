#pragma once
// The battlefield of the main scene: the walking ground (layer "Ground"), the biome's backdrop
// (sky, far hills, clouds, props, the near-ground strip), the enemies' spawn points on the
// right, the despawn zone behind the fortress on the far left, and the empty anchor where the
// fortress stands.
//
// Coordinates: the ground's walking surface is y = 0; the fortress anchor is at x = kFortressX,
// the spawn points at x = 9 .. 11.4; the field a camera shows is about x -6 .. 10, y -1 .. 7.
// "Battlefield" is also a scene of its own (summer, with a camera) for `fortline shot`.
#include <vector>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "game/core/Biomes.h"

namespace content {

inline constexpr const char* kBattlefieldScene = "Battlefield";
inline constexpr float kGroundY = 0.f;
inline constexpr float kFortressX = -6.5f;
inline constexpr float kDespawnX = -11.f;

/// What the builder made (pointers into the scene being built; keep Refs across frames).
struct Battlefield {
    engine::GameObject* root = nullptr;
    engine::GameObject* ground = nullptr;
    engine::GameObject* fortressAnchor = nullptr;
    engine::GameObject* despawnZone = nullptr;
    std::vector<engine::Transform*> spawnPoints;
};

/// Builds the battlefield in the active scene under one root object "Battlefield".
Battlefield BuildBattlefield(engine::Scene& scene, game::Biomes biome);
/// The shape the battle is framed for (1280 x 720): on a narrower screen the camera keeps this
/// width of the field and shows more sky and ground instead.
inline constexpr float kFieldAspect = 16.f / 9.f;
/// The orthographic main camera over the field (the battle's framing), with the biome's sky.
engine::GameObject* AddBattlefieldCamera(game::Biomes biome, float orthographicSize = 4.5f,
                                         engine::Vector2 center = {2.f, 3.f});
/// Registers the scene "Battlefield" (summer) with the engine's scene list.
void RegisterBattlefieldScene();

}  // namespace content
