// A level played on the real battlefield with the real enemy kinds against a target dummy where
// the fortress would stand: the enemies enter, walk, stop at the dummy and attack it; their
// deaths pay coins; victory follows half a second after the last body has left the field.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "content/heroes/Heroes.h"
#include "content/scenes/BattlefieldScene.h"
#include "content/units/EnemyKinds.h"
#include "content/units/EnemyProjectiles.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/balance/BalanceTables.h"
#include "game/combat/enemies/Enemy.h"
#include "game/core/GameManager.h"
#include "game/core/GlobalValue.h"
#include "game/core/ICanTakeDamage.h"
#include "game/core/SaveManager.h"
#include "game/core/pools/PoolMobsForLevel.h"
#include "game/core/pools/SpawnSystemHelper.h"
#include "game/heroes/HeroAbilities.h"
#include "game/heroes/HeroView.h"
#include "game/levels/GameLevelSO.h"
#include "game/levels/LevelEnemyManager.h"

using namespace game;

namespace {

/// Stands where the fortress would, on the player's layer, and only counts what it takes.
class TargetDummy : public engine::Component, public ICanTakeDamage {
public:
    int hits = 0;
    float damageTaken = 0;
    void TakeDamage(float damage, engine::Vector2, engine::Vector2, engine::GameObject*, BODYPART, float,
                    const WeaponEffect*, WEAPON_EFFECT) override {
        ++hits;
        damageTaken += damage;
    }
};

class BattleTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Random::InitState(7);
        BalanceTables::Load(std::filesystem::path(FORTLINE_SOURCE_DIR) / "assets");
        engine::BuildScope scope;
        engine::GameObject* core = engine::GameObject::Create("Core");
        core->AddComponent<SaveManager>();
        gameManager = core->AddComponent<GameManager>();
        field = content::BuildBattlefield(engine::SceneManager::GetActiveScene(), Biomes::Summer);

        engine::GameObject* dummy = engine::GameObject::Create("Dummy");
        dummy->SetLayer(engine::LayerMask::NameToLayer("Player"));
        dummy->transform().SetPosition({content::kFortressX + 1.5f, 1.5f, 0});
        dummy->AddComponent<engine::BoxCollider2D>()->SetSize({1, 3});
        target = dummy->AddComponent<TargetDummy>();

        engine::GameObject* pools = engine::GameObject::Create("Pools");
        auto* general = pools->AddComponent<SpawnSystemHelper>();
        for (const auto& shot : content::units::EnemyProjectilePrefabs()) {
            general->objectsToPreload.push_back(shot);
            general->objectsToPreloadTimes.push_back(8);
        }
        pool = pools->AddComponent<PoolMobsForLevel>();

        // Level 1: three goblins, then two wolves.
        GameLevel level(1.f, {GameLevelWave(0.f, 0, 3, 1, 1.f, 0), GameLevelWave(2.f, 2, 2, 1, 1.f, 0)});
        GlobalValue::SetlevelPlaying(1);
        spawner = engine::GameObject::Create("Spawner")->AddComponent<LevelEnemyManager>();
        spawner->_skeletonSO = content::BuildEnemySkeletonSO();
        spawner->GameLevelSO = std::make_shared<GameLevelSO>(std::vector<GameLevel>{level}, true);
        spawner->poolMobsForLevel = pool;
        for (engine::Transform* p : field.spawnPoints) spawner->spawnPositions.emplace_back(p);
    }

    std::vector<Enemy*> Sent() const {
        std::vector<Enemy*> out;
        for (const auto& ref : spawner->listEnemySpawned())
            if (ref) out.push_back(ref->GetComponent<Enemy>());
        return out;
    }

    engine::Engine engine;
    GameManager* gameManager = nullptr;
    content::Battlefield field;
    TargetDummy* target = nullptr;
    PoolMobsForLevel* pool = nullptr;
    LevelEnemyManager* spawner = nullptr;
};

TEST_F(BattleTest, EnemiesWalkToTheDummyAttackItPayCoinsAndVictoryFollows) {
    constexpr float kFrame = 1.f / 60.f;
    ASSERT_TRUE(engine.StepUntil([&] { return spawner->preparationDone(); }, 600, kFrame));
    ASSERT_TRUE(spawner->GameLevel());
    EXPECT_EQ(spawner->TotalEnemies(), 5);

    gameManager->StartGame();
    // Everyone is sent, walks in from the right and the dummy is struck.
    ASSERT_TRUE(engine.StepUntil([&] { return spawner->currentSpawn() == 5 && target->hits >= 5; }, 60 * 120, kFrame))
        << "sent " << spawner->currentSpawn() << ", hits " << target->hits;
    const float dummyX = target->transform().position().x;
    for (Enemy* e : Sent()) {
        ASSERT_NE(e, nullptr);
        const float x = e->transform().position().x;
        EXPECT_GT(x, dummyX) << e->name() << " walked through the dummy";
        EXPECT_LT(x, dummyX + 4.f) << e->name() << " never reached the dummy";
    }
    EXPECT_EQ(gameManager->State(), GameState::Playing);

    // Every death pays.
    const int coinsBefore = GlobalValue::SavedCoins();
    for (Enemy* e : Sent())
        e->TakeDamage(100000.f, {}, e->transform().position(), nullptr, BODYPART::NONE, 0.5f, nullptr,
                      WEAPON_EFFECT::NONE);
    engine.Tick(kFrame);
    EXPECT_GT(GlobalValue::SavedCoins(), coinsBefore);

    // The bodies lie through their death and then leave; victory follows half a second later.
    auto bodiesGone = [&] {
        for (Enemy* e : Sent())
            if (e->gameObject().activeSelf()) return false;
        return true;
    };
    ASSERT_TRUE(engine.StepUntil([&] { return bodiesGone() || gameManager->State() != GameState::Playing; }, 60 * 10,
                                 kFrame));
    ASSERT_EQ(gameManager->State(), GameState::Playing) << "victory while the bodies still lay on the field";
    const double goneAt = engine::Time::timeAsDouble();
    ASSERT_TRUE(engine.StepUntil([&] { return gameManager->State() == GameState::Success; }, 60 * 10, kFrame));
    const double after = engine::Time::timeAsDouble() - goneAt;
    EXPECT_GE(after, 0.45);
    EXPECT_LE(after, 0.65);  // the victory watch looks every tenth of a second
}

TEST_F(BattleTest, TheSkyCoversTheWholeViewAtEveryWindowShape) {
    engine::Camera* camera = content::AddBattlefieldCamera(Biomes::Summer)->GetComponent<engine::Camera>();
    const engine::SpriteRenderer* sky = engine::GameObject::Find("Sky")->GetComponent<engine::SpriteRenderer>();
    struct Case {
        int width, height;
    };
    for (const Case& c : {Case{1280, 720}, Case{800, 1000}, Case{800, 600}, Case{1920, 720}, Case{1280, 720}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        engine::Screen::SetSize(c.width, c.height);
        engine.Step(1);
        const engine::Rect view = camera->viewRect();
        const engine::Bounds painted = sky->bounds();
        EXPECT_LT(painted.min().y, view.yMin());
        EXPECT_GT(painted.max().y, view.yMax());
    }
    engine::Screen::SetSize(1280, 720);
}

}  // namespace

// The wizard's sight reaches eight units ahead. It once lay on the player's layer, where the
// enemies' own sight looks for targets: they took the box for a body, stopped at its far edge
// and struck the wizard from there.
TEST_F(BattleTest, AGoblinWalksUpToTheWizardItselfNotToTheEdgeOfItsLongSight) {
    constexpr float kFrame = 1.f / 60.f;
    ASSERT_TRUE(engine.StepUntil([&] { return spawner->preparationDone(); }, 600, kFrame));
    const engine::Vector3 at{content::kFortressX + 5.f, content::kGroundY, 0};
    auto* wizard = engine::Instantiate(content::heroes::HeroPrefab("Wizard"), at, engine::Quaternion::identity())
                       ->GetComponent<HeroView>();
    ASSERT_NE(wizard, nullptr);
    HeroInfo standing;
    standing.Name = "Wizard";
    standing.HP = 300;
    standing.Speed = 0;  // it stays where it was placed
    standing.WalkSpan = 1;
    standing.AttackSpan = 1;
    wizard->Init(standing);
    // Harmless fireballs, so the goblins live to reach it.
    dynamic_cast<HeroAbilityFireBall&>(*wizard->GetHeroAbility()).damage = {0, 0, 0};

    gameManager->StartGame();
    const bool struck = engine.StepUntil([&] { return wizard->currentHealth < wizard->health; }, 60 * 30, kFrame);
    float nearest = 1e9f;
    for (Enemy* e : Sent())
        if (e && e->gameObject().activeSelf()) nearest = std::min(nearest, e->transform().position().x - at.x);
    EXPECT_TRUE(struck) << "no enemy struck the wizard; the nearest stands " << nearest << " units ahead of it";
    EXPECT_LT(nearest, 2.f);
}
