#pragma once
// The battlefield of the main scene: the walking ground (layer "Ground"), the biome's backdrop
// (sky, far hills, clouds, props, the near-ground strip), the enemies' spawn points on the
// right, the despawn zone behind the fortress on the far left, and the empty anchor where the
// fortress stands.
//
// Coordinates: the ground's walking surface is y = 0; the fortress anchor is at x = kFortressX;
// the battle view (kBattleView) shows about x -9.2 .. 8.6, y -1 .. 9, and the spawn points lie
// just past its right edge.
// "Battlefield" is also a scene of its own (summer, with a camera) for `fortline shot`.
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/Biomes.h"
#include "game/flow/BiomController.h"

namespace content {

inline constexpr const char* kBattlefieldScene = "Battlefield";
inline constexpr float kGroundY = 0.f;
inline constexpr float kFortressX = -6.5f;
inline constexpr float kDespawnX = -11.f;

/// Width over height of the reference screen (1280 x 720) the framings are made for.
inline constexpr float kReferenceAspect = 16.f / 9.f;

/// What an orthographic camera over the field frames.
struct CameraView {
    /// Half the view's height, in world units.
    float orthographicSize;
    engine::Vector2 center;

    constexpr float RightEdge(float aspect = kReferenceAspect) const { return center.x + orthographicSize * aspect; }
};

/// The battle's framing: the whole fortress at the left edge and the field ahead of it, where the
/// enemies walk in, are shot at and fall. Every camera that shows the battle uses it: the main
/// scene's, and one that glides back to the battle from elsewhere.
inline constexpr CameraView kBattleView{5.f, {-0.3f, 4.f}};
/// The enemies come in from just past the battle view's right edge.
inline constexpr float kSpawnStartX = kBattleView.RightEdge() + 0.6f;
/// The archers' sight ends this far inside the battle view's right edge, so an enemy is seen
/// walking in before the first arrow flies and falls in view.
inline constexpr float kArcherSightEndX = kBattleView.RightEdge() - 2.5f;

/// Keeps the backdrop's sky over the whole height the main camera sees, a little past both
/// edges: a tall narrow window shows more height than the painted sky has, and a strip of the
/// camera's plain background would show above it.
class SkyFillsView final : public engine::Component {
public:
    /// The sky sprite's height in world units at scale 1.
    float skyHeight = 0;
    void LateUpdate() override;
};

/// What the builder made (pointers into the scene being built; keep Refs across frames).
/// The backdrop's pictures by layer, which the biome controller dresses.
struct BackdropLayers {
    std::vector<engine::SpriteRenderer*> sky, farGround, clouds, props, propsSmall, nearGround;
};

struct Battlefield {
    engine::GameObject* root = nullptr;
    BackdropLayers backdrop;
    engine::GameObject* ground = nullptr;
    engine::GameObject* fortressAnchor = nullptr;
    engine::GameObject* despawnZone = nullptr;
    std::vector<engine::Transform*> spawnPoints;
};

/// Builds the battlefield in the active scene under one root object "Battlefield".
Battlefield BuildBattlefield(engine::Scene& scene, game::Biomes biome);
/// The biome controller over the field's backdrop (the scene's requirements are its defaults).
game::BiomController* AddBiomController(const Battlefield& field);
/// The biome the controller chooses for a highest completed level (summer below every one).
game::Biomes ChosenBiome(int maxLevelReached);
/// The orthographic main camera over the field (the battle's framing unless told otherwise),
/// with the biome's sky. On a screen narrower than kReferenceAspect the camera keeps the view's
/// width of the field and shows more sky and ground instead.
engine::GameObject* AddBattlefieldCamera(game::Biomes biome, const CameraView& view = kBattleView);
/// Registers the scene "Battlefield" (summer) with the engine's scene list.
void RegisterBattlefieldScene();

}  // namespace content
