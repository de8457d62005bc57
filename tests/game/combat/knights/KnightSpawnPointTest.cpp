/*
 * Runs knight spawn points inside a real engine stepped by hand, checking when knights leave,
 * which stats and template they carry, what touching a point costs, and which points a
 * CharacterManager shows. The fixture builds a save record, a GameManager, a pool with two copies
 * and a floor; MakePoint then adds a fully wired point for a given saved level, and StartBattle
 * sets it going. Tests follow progress through the static counter KnightSpawnPoint::KnightsSpawned
 * and through the save record, so SetUp puts both into a known state. Time advances in whole
 * frames, so waits are measured by counting steps rather than by a clock.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/Engine.h"
#include "engine/Layers.h"
#include "engine/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "game/balance/BalanceTables.h"
#include "game/combat/enemies/EnemyMeleeAttack.h"
#include "game/combat/enemies/SmartEnemyGrounded.h"
#include "game/combat/knights/CharacterManager.h"
#include "game/combat/knights/KnightSpawnPoint.h"
#include "game/combat/movement/Controller2D.h"
#include "game/core/CombatFeedback.h"
#include "game/core/EventBus.h"
#include "game/core/GameManager.h"
#include "game/core/GameServices.h"
#include "game/core/GlobalValue.h"
#include "game/core/SaveManager.h"
#include "game/core/events/NewGameStateEvent.h"
#include "game/core/pools/SpawnSystemHelper.h"
#include "game/tutorial/EasyHandler.h"
#include "game/tutorial/StepJournal.h"

using namespace game;

namespace {

constexpr float kFrame = 1.f / 60.f;

engine::SpritePtr Picture() { return engine::Sprite::Create("p", engine::Bitmap(4, 4, engine::Color::white())); }

// The renderer is what tests read back: a dimmed icon shows as a lower alpha in its colour, so an
// icon without one could not be checked.
engine::GameObject* SpriteChild(const char* name, engine::Transform* parent) {
    engine::GameObject* o = engine::GameObject::Create(name, parent);
    o->AddComponent<engine::SpriteRenderer>(Picture());
    return o;
}

/// A bare knight: a walking unit on "Player" with a sword swing at "Enemy".
engine::GameObject* BuildKnight() {
    using namespace engine;
    GameObject* o = GameObject::Create("Knight");
    o->SetLayer(LayerMask::NameToLayer("Player"));
    auto* box = o->AddComponent<BoxCollider2D>();
    // One unit tall and raised by half of that, the box spans y 0 to 1 above the object, which
    // puts the knight's origin at its feet.
    box->SetSize({0.5f, 1});
    box->SetOffset({0, 0.5f});
    auto* ground = o->AddComponent<Controller2D>();
    // The mask names the layer that SetUp gives the floor; if the two differed, the controller
    // would have no ground to stand on.
    ground->collisionMask = LayerMask::GetMask({"Ground"});
    ground->boxcollider = box;
    auto* melee = o->AddComponent<EnemyMeleeAttack>();
    melee->targetLayer = LayerMask::GetMask({"Enemy"});
    // The unit reaches its attack and its controller through plain pointers, so both components
    // are added before they are linked here.
    auto* unit = o->AddComponent<SmartEnemyGrounded>();
    unit->attackType = ATTACKTYPE::MELEE;
    unit->startBehavior = STARTBEHAVIOR::WALK_RIGHT;
    unit->meleeAttack = melee;
    unit->controller = ground;
    return o;
}

/// A save record (first battle won, level 6 being played), a game manager in the menu, the
/// general pool with two knight copies, ground, and one spawn point.
class KnightSpawnPointTest : public ::testing::Test {
protected:
    void SetUp() override {
        BalanceTables::ResetToDefaults();
        CombatFeedback::ClearHooks();
        // The counter is static and outlives a test; left over spawns would make
        // SecondsUntilSpawned return at once.
        KnightSpawnPoint::KnightsSpawned = 0;
        engine::GameObject* core = engine::GameObject::Create("Core");
        save = core->AddComponent<SaveManager>();
        // record() dereferences save, so it can be used from this point on but not before the
        // SaveManager has been added.
        record().FirstOpenApp = true;
        record().MaxLevelReached = 5;
        record().LevelPlaying = 6;
        manager = core->AddComponent<GameManager>();
        {
            engine::BuildScope scope;
            engine::GameObject* g = engine::GameObject::Create("Ground");
            g->SetLayer(engine::LayerMask::NameToLayer("Ground"));
            // With a height of 1 and its centre at -0.5, the floor's upper edge lies at y = 0. Its
            // width of 400 leaves ample room for knights that walk for many seconds.
            g->transform().SetPosition({0, -0.5f, 0});
            g->AddComponent<engine::BoxCollider2D>()->SetSize({400, 1});
            pool = engine::GameObject::Create("Pools")->AddComponent<SpawnSystemHelper>();
            // The pooling test depends on this count: with two copies, the first knight's object
            // has to come round again at the third spawn.
            pool->objectsToPreload = {knightTemplate};
            pool->objectsToPreloadTimes = {2};
        }
        engine.Step(1, kFrame);
    }
    void TearDown() override {
        CombatFeedback::ClearHooks();
        GameServices::Reset();
    }

    KnightSpawnPoint& MakePoint(int savedLevel, int index = 0) {
        // The level goes into the record before the point exists, because the point takes its
        // state from there while it is set up.
        record().KnightsCurrentLevel[static_cast<size_t>(index)] = savedLevel;
        // Held in an optional so that the scope can be ended in the middle of the function: after
        // the point's fields are assigned, but before the frame is stepped.
        std::optional<engine::BuildScope> scope(std::in_place);
        engine::GameObject* root = engine::GameObject::Create("KnightPoint");
        // Slightly above the floor's edge at y = 0, so a knight starting here does not begin
        // inside the ground.
        root->transform().SetPosition({2, 0.1f, 0});
        auto* point = root->AddComponent<KnightSpawnPoint>();
        point->knightIndexPlace = index;
        point->defaultKnightTemplate = knightTemplate;
        engine::GameObject* hide = engine::GameObject::Create("hide", &root->transform());
        hide->transform().SetLocalPosition({0, -20, 0});
        point->hidePosisitionKnight = &hide->transform();
        // The view is a separate, inactive copy of the template under the point, not one of the
        // two pooled knights that go out to fight.
        engine::GameObject* model = engine::Instantiate(knightTemplate, &root->transform());
        model->SetActive(false);
        point->knightView = model;
        point->addIcon = SpriteChild("add", &root->transform());
        point->upgradeIcon = SpriteChild("upgrade", &root->transform());
        // Creates a text object and, when a group pointer is given, stores the object there too,
        // so that a test can check whether the text is shown. The level text has no such field and
        // passes null.
        auto text = [](const char* name, engine::Ref<engine::GameObject>* group) {
            engine::GameObject* o = engine::ui::CreateUIObject(name, nullptr);
            if (group) *group = o;
            return o->AddComponent<engine::ui::Text>();
        };
        point->priceCoin = text("coinPrice", &point->priceCoinGameobj);
        point->priceGem = text("gemPrice", &point->priceGemGameobj);
        point->currentLevelText = text("level", nullptr);
        point->valueTimerText = text("timer", &point->timerGameobj);
        scope.reset();
        engine.Step(1, kFrame);
        return *point;
    }
    void StartBattle() {
        // The state is set first and the event raised after it, so a listener that asks the
        // manager while handling the event already sees Playing.
        manager->SetState(GameState::Playing);
        EventBus::RaiseEvent(NewGameStateEvent(GameState::Playing));
    }
    // Adding 0.5 rounds to the nearest frame: 1.9 s comes to 114 frames even if the float division
    // lands just below that.
    void Seconds(float seconds) { engine.Step(static_cast<int>(seconds / kFrame + 0.5f), kFrame); }
    /// Steps until the point has sent out `count` knights in all; the seconds it took.
    float SecondsUntilSpawned(int count, float limit = 60) {
        float waited = 0;
        // The limit ends the loop when no knight comes. The result is then about 60 by default,
        // which fails the callers' upper bounds instead of hanging the test. If count has already
        // been reached, it returns 0 without stepping.
        while (KnightSpawnPoint::KnightsSpawned < count && waited < limit) {
            engine.Step(1, kFrame);
            waited += kFrame;
        }
        return waited;
    }
    SaveData& record() { return save->MyData; }
    int Saved(int index = 0) const { return save->MyData.KnightsCurrentLevel[static_cast<size_t>(index)]; }

    // Members are constructed in this order and destroyed in reverse, so the template is made
    // before the engine and outlives it.
    engine::PrefabRef knightTemplate = engine::MakePrefab("Knight", [] { return BuildKnight(); });
    engine::Engine engine;
    engine::LogCapture log;
    SaveManager* save = nullptr;
    GameManager* manager = nullptr;
    SpawnSystemHelper* pool = nullptr;
};

TEST_F(KnightSpawnPointTest, TheFirstKnightLeavesAfterTheStartDelayWithTheLevelsStatsAndSkin) {
    KnightSpawnPoint& point = MakePoint(5);
    StartBattle();
    // No frame has run since the event was raised, so the countdown has to appear while the event
    // is being handled.
    EXPECT_TRUE(point.timerGameobj->activeSelf());
    EXPECT_EQ(point.valueTimerText->text(), "2");
    // Together with the 0.2 s allowed below, this places the first spawn between 1.9 and 2.1 s
    // after the battle starts.
    Seconds(1.9f);
    EXPECT_EQ(KnightSpawnPoint::KnightsSpawned, 0);
    EXPECT_LE(SecondsUntilSpawned(1), 0.2f);
    ASSERT_EQ(KnightSpawnPoint::KnightsSpawned, 1);

    SmartEnemyGrounded* knight = point.currentKnight.get();
    ASSERT_TRUE(knight);
    EXPECT_TRUE(knight->gameObject().activeSelf());
    EXPECT_EQ(knight->enemyState, ENEMYSTATE::WALK);
    // Level 5: damage 26, health 105, interval 0.5, move speed 1.93, crit 0.5 -> 50 %.
    const EnemyMeleeAttack* melee = knight->GetComponent<EnemyMeleeAttack>();
    EXPECT_FLOAT_EQ(melee->dealDamage, 26);
    EXPECT_EQ(melee->criticalPercent, 50);
    EXPECT_FLOAT_EQ(melee->meleeRate, 0.5f);
    EXPECT_EQ(knight->health, 105);
    EXPECT_EQ(knight->currentHealth, 105);
    EXPECT_FLOAT_EQ(knight->walkSpeed, 1.93f);
    EXPECT_EQ(knight->gameObject().layer(), engine::LayerMask::NameToLayer("Player"));
    // At 1.93 units a second the knight could cover almost two units in the next second; asking
    // for half a unit leaves slack for landing and getting under way.
    const float start = knight->transform().position().x;
    Seconds(1);
    EXPECT_GT(knight->transform().position().x, start + 0.5f) << "the knight walks right";
    // The cooldown's countdown runs from the spawn.
    EXPECT_TRUE(point.timerGameobj->activeSelf());
    EXPECT_EQ(point.valueTimerText->text(), "9");
}

TEST_F(KnightSpawnPointTest, ADeadKnightIsReplacedAfterTheCooldownButNeverSoonerThanItFromItsSpawn) {
    struct Case {
        float diesAfter;       // seconds after its spawn
        float replacedAfterLo;  // seconds after its spawn
        float replacedAfterHi;
    };
    // The cooldown is about 10 s, counted from the spawn. A knight dead after 2 s is therefore
    // replaced near 10 s, some 8 s after its death, while one that dies at 15 s has outlived the
    // cooldown and is replaced within 0.55 s.
    for (const Case& c : {Case{2, 9.9f, 10.1f}, Case{15, 15, 15.55f}}) {
        SCOPED_TRACE(c.diesAfter);
        // SecondsUntilSpawned compares against a total, so the count has to start from zero for
        // each case.
        KnightSpawnPoint::KnightsSpawned = 0;
        KnightSpawnPoint& point = MakePoint(1);
        StartBattle();
        SecondsUntilSpawned(1);
        SmartEnemyGrounded* first = point.currentKnight.get();
        ASSERT_TRUE(first);
        Seconds(c.diesAfter);
        first->Die();
        const float replaced = c.diesAfter + SecondsUntilSpawned(2);
        EXPECT_GE(replaced, c.replacedAfterLo);
        EXPECT_LE(replaced, c.replacedAfterHi);
        SmartEnemyGrounded* second = point.currentKnight.get();
        ASSERT_TRUE(second);
        EXPECT_FALSE(second->IsDead());
        EXPECT_EQ(second->currentHealth, second->health);
        EXPECT_TRUE(second->gameObject().activeSelf());
        // The old point has to be gone before the next case, or it would go on spawning and add to
        // the shared count.
        engine::Destroy(&point.gameObject());
        manager->SetState(GameState::Menu);
        engine.Step(1, kFrame);
    }
}

TEST_F(KnightSpawnPointTest, APooledKnightComesBackWholeAndALivingOneIsNotPulledOffTheField) {
    KnightSpawnPoint& point = MakePoint(1);
    StartBattle();
    SecondsUntilSpawned(1);
    engine.Step(1, kFrame);  // its first frame
    SmartEnemyGrounded* first = point.currentKnight.get();
    // Takes 60 of the 101 health points before the death, so that full health on the copy's return
    // can only come from a reset.
    first->TakeDamage(60, {}, {}, nullptr, BODYPART::NONE, 0, nullptr, WEAPON_EFFECT::NONE);
    first->Die();
    // Longer than the 10 s cooldown but too short for two of them, so exactly one replacement is
    // due.
    Seconds(12);  // a second knight (the other copy)
    SmartEnemyGrounded* second = point.currentKnight.get();
    EXPECT_EQ(KnightSpawnPoint::KnightsSpawned, 2);
    ASSERT_NE(second, first);
    second->Die();
    Seconds(12);  // the first copy again, reset
    SmartEnemyGrounded* third = point.currentKnight.get();
    ASSERT_EQ(third, first);
    EXPECT_FALSE(third->IsDead());
    EXPECT_EQ(third->currentHealth, 101);
    EXPECT_EQ(third->enemyState, ENEMYSTATE::WALK);
    for (auto* box : third->GetComponentsInChildren<engine::BoxCollider2D>(true)) EXPECT_TRUE(box->enabled());

    // Another point's spawn passes over the copy that is still fighting.
    KnightSpawnPoint& other = MakePoint(1, 1);
    // Called directly, without waiting for the countdown. At this moment one copy is dead and the
    // other, third, is alive, so the pool has a knight to give without touching the living one.
    other.SpawnKnight();
    EXPECT_NE(other.currentKnight.get(), third);
    EXPECT_EQ(point.currentKnight.get(), third);
}

TEST_F(KnightSpawnPointTest, APointWithoutAKnightSendsNothingAndShowsNoCountdown) {
    KnightSpawnPoint& point = MakePoint(0);
    StartBattle();
    // Well past the 2 s start delay and the 10 s cooldown, so a knight that was merely late would
    // have shown up.
    Seconds(15);
    EXPECT_EQ(KnightSpawnPoint::KnightsSpawned, 0);
    EXPECT_FALSE(point.timerGameobj->activeSelf());
}

TEST_F(KnightSpawnPointTest, PlacingIsFreeAndTheNextTouchUpgradesWithCoins) {
    record().Coins = 100;
    tutorial_test::StepJournal journal;
    KnightSpawnPoint& point = MakePoint(0);
    EXPECT_TRUE(point.addIcon->activeSelf());
    point.TouchEvent();
    EXPECT_EQ(Saved(), 1);
    EXPECT_EQ(record().Coins, 100);
    EXPECT_FALSE(point.addIcon->activeSelf());
    EXPECT_EQ(point.currentLevelText->text(), "LV. 1");
    EXPECT_EQ(point.priceCoin->text(), "23");
    EXPECT_TRUE(journal.Finished(StepType::FirstPlaceKnight));
    // The placing touch is not the upgrade lesson.
    EXPECT_FALSE(journal.Finished(StepType::UpgradeKnight));
    EXPECT_TRUE(point.priceCoinGameobj->activeSelf());
    EXPECT_FALSE(point.priceGemGameobj->activeSelf());

    // The second touch pays the price shown after the first: 100 - 23 leaves 77 coins. The model's
    // damage rises to that of level 2 at the same time.
    point.TouchEvent();
    EXPECT_EQ(Saved(), 2);
    EXPECT_EQ(record().Coins, 77);
    EXPECT_EQ(point.currentLevelText->text(), "LV. 2");
    EXPECT_TRUE(journal.Finished(StepType::UpgradeKnight));
    EXPECT_FLOAT_EQ(point.knightMelee->dealDamage, 23);
}

TEST_F(KnightSpawnPointTest, GemLevelsTakeGemsAndPoorPlayersAreRefused) {
    record().Coins = 10;
    record().Gems = 1;
    // The step from level 9 to 10 is priced at one gem, which is all the player has; the 10 coins
    // have to stay untouched.
    KnightSpawnPoint& point = MakePoint(9);
    EXPECT_EQ(point.priceNextLevelGem, 1);
    EXPECT_TRUE(point.priceGemGameobj->activeSelf());
    EXPECT_FALSE(point.priceCoinGameobj->activeSelf());
    point.TouchEvent();
    EXPECT_EQ(Saved(), 10);
    EXPECT_EQ(record().Gems, 0);
    EXPECT_EQ(record().Coins, 10);
    // Level 11 costs coins the player lacks: the icon is dimmed and touches do nothing.
    EXPECT_FALSE(point.isUpgradeActive);
    EXPECT_FLOAT_EQ(point.upgradeIcon->GetComponent<engine::SpriteRenderer>()->color().a, KnightSpawnPoint::DimmedAlpha);
    point.TouchEvent();
    EXPECT_EQ(Saved(), 10);
    // Coins arriving brighten it again.
    GlobalValue::SetSavedCoins(500);
    EXPECT_TRUE(point.isUpgradeActive);
    point.TouchEvent();
    EXPECT_EQ(Saved(), 11);
}

TEST_F(KnightSpawnPointTest, TouchesAreRefusedInBattleAndAtTheMaximum) {
    // More than enough coins, so a refusal below cannot be put down to the price.
    record().Coins = 10000;
    struct Case {
        int level;
        bool inBattle;
    };
    // Level 0 in battle covers the free placing, which is refused as well; level 50 is tried in
    // the menu, where only the maximum stands in the way.
    for (const Case& c : {Case{3, true}, Case{0, true}, Case{50, false}}) {
        SCOPED_TRACE(c.level);
        // The battle cases leave the manager in Playing, so the menu is restored before the next
        // point is set up.
        manager->SetState(GameState::Menu);
        KnightSpawnPoint& point = MakePoint(c.level);
        if (c.inBattle) StartBattle();
        point.TouchEvent();
        EXPECT_EQ(Saved(), c.level);
        EXPECT_EQ(record().Coins, 10000);
        if (!c.inBattle) {
            EXPECT_TRUE(point.isCurrentLevelMax);
            EXPECT_FALSE(point.priceCoinGameobj->activeSelf());
            EXPECT_FALSE(point.priceGemGameobj->activeSelf());
            EXPECT_EQ(point.currentLevelText->text(), "LV. 50");
        }
        engine::Destroy(&point.gameObject());
        engine.Step(1, kFrame);
    }
}

TEST_F(KnightSpawnPointTest, AFreeKnightTakesTheTemplateOfTheLevelPlayedOrTheTopOneBeyondTheTable) {
    KnightUpgradeLevelSO& table = BalanceTables::Knights();
    auto tier = [](int n) {
        return engine::MakePrefab("Knight_" + std::to_string(n), [n] {
            engine::GameObject* o = BuildKnight();
            // BuildKnight names its object "Knight"; the tier's own name is what GameObject::Find
            // looks for below.
            o->SetName("Knight_" + std::to_string(n));
            return o;
        });
    };
    // This edits the shared table itself, so later tests depend on the ResetToDefaults call in
    // SetUp.
    table.knightUpgradeLevelPrebaf = {tier(1), tier(2), tier(3), tier(4), tier(5)};
    KnightSpawnPoint& point = MakePoint(1);
    StartBattle();
    // Level 12 falls to the second template, while 70 lies beyond the five entries and takes the
    // last one.
    for (auto [levelPlaying, name] : {std::pair{12, "Knight_2"}, std::pair{70, "Knight_5"}}) {
        record().LevelPlaying = levelPlaying;
        point.FreeSpawnKnight();
        engine.Step(1, kFrame);
        EXPECT_TRUE(engine::GameObject::Find(name)) << levelPlaying;
    }
    // Only two frames have passed since the battle began, far less than the 2 s start delay, so
    // both knights counted are free ones.
    EXPECT_EQ(KnightSpawnPoint::KnightsSpawned, 2);
}

TEST_F(KnightSpawnPointTest, TheManagerShowsEachPointFromItsLevel) {
    struct Case {
        int maxLevelReached, levelPlaying;
        bool up, middle, bottom;
    };
    for (const Case& c : {Case{0, 1, false, false, false}, Case{2, 3, true, false, false},
                          Case{5, 6, true, true, false}, Case{9, 10, true, true, true}}) {
        SCOPED_TRACE(c.levelPlaying);
        record().MaxLevelReached = c.maxLevelReached;
        record().LevelPlaying = c.levelPlaying;
        KnightSpawnPoint& up = MakePoint(0, 0);
        KnightSpawnPoint& middle = MakePoint(0, 1);
        KnightSpawnPoint& bottom = MakePoint(0, 2);
        // Messages from earlier cases and from building the points are dropped, since the counts
        // below have to be exact.
        log.Clear();
        engine::GameObject* o = nullptr;
        {
            engine::BuildScope scope;
            o = engine::GameObject::Create("CharacterManager");
            // The points are built beforehand because the manager is given their addresses, and it
            // decides on them during the frame stepped after the scope closes.
            auto* points = o->AddComponent<CharacterManager>();
            points->upSpawner = &up;
            points->middleSpawner = &middle;
            points->bottomSpawner = &bottom;
        }
        engine.Step(1, kFrame);
        EXPECT_EQ(up.gameObject().activeSelf(), c.up);
        EXPECT_EQ(middle.gameObject().activeSelf(), c.middle);
        EXPECT_EQ(bottom.gameObject().activeSelf(), c.bottom);
        EXPECT_EQ(log.Count("ON upSpawner"), c.up ? 1u : 0u);
        EXPECT_EQ(log.Count("ON bottomSpawner"), c.bottom ? 1u : 0u);
        for (engine::GameObject* dead : {o, &up.gameObject(), &middle.gameObject(), &bottom.gameObject()})
            engine::Destroy(dead);
        engine.Step(1, kFrame);
    }
}

}  // namespace
