#include "content/scenes/BestiaryScene.h"

#include <array>
#include <string>

#include "content/scenes/BattlefieldScene.h"
#include "content/units/EnemyKinds.h"
#include "engine/Prefab.h"
#include "engine/Time.h"
#include "engine/animation/Animator.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/render/Camera.h"
#include "engine/render/DebugGui.h"

namespace content {

namespace {

using namespace engine;

constexpr std::array<BestiaryPose, kEnemyKindCount> kPoses{{
    {0, "attack", 0.2f, -3.7f},   // goblin, club raised
    {1, "attack", 0.45f, -2.6f},  // archer-bandit, bow drawn
    {2, "walk", 0.05f, -1.1f},    // wolf, mid-stride
    {3, "stun", 0.25f, 0.6f},     // boar, seeing stars
    {4, "attack", 0.4f, 2.3f},    // stone golem, fists overhead
    {5, "idle", 0.4f, 3.95f},     // crystal golem, shard in hand
    {6, "walk", 0.05f, 5.25f},    // bat, wings up
    {7, "walk", 0.3f, 6.4f},     // harpy, wings spread
    {8, "walk", 0.15f, 7.5f},     // slime, stretched mid-hop
    {9, "attack", 0.3f, 8.45f},   // imp shaman, fireball ready
}};

/// Holds the unit in its pose: the animator stands aside and the skeleton stops at the frame.
struct HoldPose : Component {
    std::string animation;
    float time = 0;
    void Start() override {
        if (auto* animator = GetComponent<Animator>()) animator->SetEnabled(false);
        auto* skeleton = GetComponentInChildren<SkeletonAnimation>();
        if (!skeleton) return;
        if (TrackEntry* entry = skeleton->animationState().SetAnimation(0, animation, true).get()) entry->SetTrackTime(time);
        skeleton->SetTimeScale(0);
        skeleton->Advance(0);
    }
};

/// The kind's name under its feet.
struct NameLabel : Component {
    std::string text;
    void Update() override {
        const Camera* camera = Camera::main();
        if (!camera) return;
        const Vector3 at = camera->WorldToScreenPoint(transform().position());
        const int size = Screen::height() * 22 / 720;
        const float width = static_cast<float>(text.size()) * static_cast<float>(size) * 0.62f;
        DebugGui::Label({at.x - width / 2, static_cast<float>(Screen::height()) - at.y + static_cast<float>(size) * 0.6f, width,
                         static_cast<float>(size) * 1.3f},
                        text, size, Color::white());
    }
};

}  // namespace

std::span<const BestiaryPose> BestiaryPoses() { return kPoses; }

void BuildBestiary(Scene& scene) {
    BuildBattlefield(scene, game::Biomes::Summer);
    AddBattlefieldCamera(game::Biomes::Summer, kBestiaryView);
    for (const BestiaryPose& pose : kPoses) {
        const EnemyKind& kind = EnemyKinds()[static_cast<size_t>(pose.EnemyID)];
        GameObject* unit = Instantiate(EnemyPrefab(pose.EnemyID), Vector3{pose.x, kGroundY, 0}, Quaternion());
        auto* hold = unit->AddComponent<HoldPose>();
        hold->animation = std::string(pose.animation);
        hold->time = pose.time;
        unit->AddComponent<NameLabel>()->text = std::string(kind.name);
    }
}

void RegisterBestiaryScene() { SceneManager::AddScene(kBestiaryScene, &BuildBestiary); }

}  // namespace content
