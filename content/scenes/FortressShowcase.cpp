#include "content/scenes/FortressShowcase.h"

#include "content/fortress/FortressBuilder.h"
#include "content/scenes/BattlefieldScene.h"
#include "content/units/EnemyKinds.h"
#include "engine/Engine.h"
#include "game/core/GameManager.h"
#include "game/core/SaveManager.h"
#include "game/core/StepType.h"

namespace content {

namespace {

using namespace engine;

/// A player some way into the game: the castle rebuilt, archers of four tiers, one place free.
game::SaveData ShowcaseRecord() {
    game::SaveData record;
    record.FirstOpenApp = true;
    record.Coins = 120;
    record.LevelPlaying = 26;
    record.LevelReached = record.MaxLevelReached = 25;
    for (int step = static_cast<int>(game::StepType::RebuildCastle); step <= static_cast<int>(game::StepType::TryBoost); ++step)
        record.DoneEasySteps.push_back(step);
    record.IsTutorialCompleted = true;
    record.ArchersCurrentLevel = {3, 16, 0, 28, 44};
    record.FortressCurrentLevel = 24;  // the level-25 record: the third tier
    return record;
}

/// Puts the showcase player's record in place before anything reads it (right after the save
/// manager's own start-up, which runs first on the same object).
struct ShowcaseRecordSetup : Component {
    void Awake() override {
        if (game::SaveManager* save = game::SaveManager::Instance.get()) save->MyData = ShowcaseRecord();
    }
};

/// Starts the battle once everything has started, and knocks the fortress about a little.
struct BattleDirector : Component {
    Ref<game::TheFortrest> fortress;
    void Start() override { StartCoroutine(Begin()); }
    Routine Begin() {
        co_await NextFrame();
        if (game::GameManager* manager = game::GameManager::Instance.get()) manager->StartGame();
        if (game::TheFortrest* f = fortress.get())
            f->TakeDamage(f->MaxHealth() * 0.42f, {}, {}, nullptr, game::BODYPART::NONE, 0.5f, nullptr, game::WEAPON_EFFECT::NONE);
    }
};

void Build(Scene& scene, bool battle) {
    GameObject* managers = GameObject::Create("Managers");
    managers->AddComponent<game::SaveManager>();
    managers->AddComponent<ShowcaseRecordSetup>();
    managers->AddComponent<game::GameManager>();

    Battlefield field = BuildBattlefield(scene, game::Biomes::Summer);
    AddBattlefieldCamera(game::Biomes::Summer, {4.0f, {battle ? -1.0f : -3.2f, 3.f}});
    fortress::FortressParts parts = fortress::BuildFortress(scene, &field.fortressAnchor->transform());
    fortress::AddTouchListener();
    if (!battle) return;

    managers->AddComponent<BattleDirector>()->fortress = parts.fortress;
    const struct {
        int kind;
        float x;
    } enemies[] = {{0, 2.2f}, {0, 4.6f}, {3, 6.2f}, {0, 7.4f}, {1, 8.8f}};
    for (const auto& e : enemies)
        if (PrefabRef prefab = EnemyPrefab(e.kind)) Instantiate(prefab, {e.x, kGroundY, 0}, Quaternion::identity());
}

}  // namespace

void RegisterFortressShowcaseScene() {
    SceneManager::AddScene(kFortressShowcaseScene, [](Scene& scene) { Build(scene, false); });
    SceneManager::AddScene(kFortressBattleScene, [](Scene& scene) { Build(scene, true); });
}

}  // namespace content
