/*
 * Tests the component that turns a level's waves into enemies on the field and decides when the
 * battle is won. Preparation comes first: the spawner fetches the level of the current number from
 * a catalogue and fills the mob pool with one copy for each enemy. `StartGame` then sets off the
 * timed sending of the waves, with a progress event after each enemy. The tests drive this in
 * fixed frames and read the outcome from the spawner's list of sent units, the arrival times kept
 * on the units, the event journal and the game state. Since the times are checked closely, the
 * order and number of steps matter.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>


#include "engine/Engine.h"
#include "engine/Time.h"
#include "game/combat/enemies/Enemy.h"
#include "game/combat/enemies/GiveCoinWhenDie.h"
#include "game/core/EventBus.h"
#include "game/core/GameManager.h"
#include "game/core/GlobalValue.h"
#include "game/core/SaveManager.h"
#include "game/core/events/ChangeEnemyWavePercentEvent.h"
#include "game/core/events/onStartCalcChestForLevelEvent.h"
#include "game/levels/LevelEnemyManager.h"
#include "game/levels/LevelFileReader.h"

using namespace game;

namespace {

// At this frame length 100 steps are one second of game time, which is how the step counts below
// are to be read.
constexpr float kFrame = 0.01f;

/// Remembers when its unit came on the field.
class Arrivals : public engine::Component {
public:
    // A list, because a pooled copy that is handed out again is enabled again.
    std::vector<float> enabledAt;
    void OnEnable() override { enabledAt.push_back(engine::Time::time()); }
};

/// A bare unit: no animator, attacks or health bar, which the spawner does without.
engine::PrefabRef EnemyTemplate(const std::string& name) {
    return engine::MakePrefab(name, [name] {
        engine::GameObject* o = engine::GameObject::Create(name);
        o->AddComponent<Enemy>()->useGravity = false;
        o->AddComponent<GiveCoinWhenDie>();
        o->AddComponent<Arrivals>();
        return o;
    });
}

/// Two kinds: 0 a goblin of the Humanoid table, 1 a wolf of the Animal table. Made by hand, the
/// row of level n has damage 10n, health 100n, crit 2.5n, coins 5n..8n.
struct StandInKinds {
    // Builds one table for each category and links kinds, templates and tables. The skeletons take
    // the address of `tables`, so this struct must stay in place and outlive their use; the
    // fixture therefore keeps it behind a pointer.
    StandInKinds() {
        for (CategoryEnemy category : {CategoryEnemy::Humanoid, CategoryEnemy::Animal}) {
            EnemyCategorySO table(category);
            table.SetMaxLevel(20);
            table.CoinDropMinDifference = 0.2f;
            table.CoinDropMaxDifference = 0.3f;
            // The arguments run level, lowest and highest coins, damage, health, attack rate, move
            // speed, crit. Level 3, for example, gives coins 15 to 24, damage 30, health 300 and
            // crit 7.5.
            for (int n = 1; n <= 20; ++n)
                table.enemyUpgradeLevel.emplace_back(n, 5 * n, 8 * n, 10 * n, 100 * n, 2.f, 0.9f, 2.5f * static_cast<float>(n));
            table.isLevelListReady = true;
            tables.EnemyCategorySO.push_back(std::move(table));
        }
        skeletons->EnemyCategorySO = &tables;
        // The first number of an entry is the kind that a wave asks for; the category picks the
        // table its stats come from.
        skeletons->_enemies = {{0, {templates[0]}, CategoryEnemy::Humanoid}, {1, {templates[1]}, CategoryEnemy::Animal}};
    }
    std::vector<engine::PrefabRef> templates = {EnemyTemplate("Goblin"), EnemyTemplate("Wolf")};
    EnemyCategoryTables tables;
    std::shared_ptr<EnemySkeletonSO> skeletons = std::make_shared<EnemySkeletonSO>();
};

/// The progress events and the chest-planning event, with the game time they came at.
class EventJournal : public IEventSubscriber<ChangeEnemyWavePercentEvent>,
                     public IEventSubscriber<onStartCalcChestForLevelEvent> {
public:
    struct Progress {
        float at;
        int current, total;
    };
    // The bus is given the bare address of this object, so the destructor must withdraw both
    // registrations before the memory goes away.
    EventJournal() {
        EventBus::RegisterTo<ChangeEnemyWavePercentEvent>(this);
        EventBus::RegisterTo<onStartCalcChestForLevelEvent>(this);
    }
    ~EventJournal() override {
        EventBus::UnregisterFrom<ChangeEnemyWavePercentEvent>(this);
        EventBus::UnregisterFrom<onStartCalcChestForLevelEvent>(this);
    }
    void OnEvent(ChangeEnemyWavePercentEvent e) override {
        // The event carries no time that is used here; the stamp is the game time at delivery.
        progress.push_back({engine::Time::time(), e.CurrentSpawn, e.TotalEnemy});
    }
    void OnEvent(onStartCalcChestForLevelEvent e) override { chestPlans.push_back(e.GameLevel); }
    std::vector<Progress> progress;
    std::vector<GameLevel> chestPlans;
};

class SpawnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::GameObject* core = engine::GameObject::Create("Core");
        core->AddComponent<SaveManager>();
        // Set before a spawner exists, because the spawner runs the balance check when it starts.
        GlobalValue::Record().enemysBalanceChecked = true;  // keeps the hand-made rows
        gameManager = core->AddComponent<GameManager>();
        pool = engine::GameObject::Create("Mob pool")->AddComponent<PoolMobsForLevel>();
        // Both points lie off z = 0, so the z of 0 seen on sent units is the spawner's doing and
        // not the point's.
        for (engine::Vector3 at : {engine::Vector3{10, 0, 5}, engine::Vector3{12, 1, -3}}) {
            engine::GameObject* point = engine::GameObject::Create("Spawn point");
            point->transform().SetPosition(at);
            spawnPoints.emplace_back(&point->transform());
        }
    }

    /// A spawner for level `levelNumber` of a catalogue whose every level is `level`.
    LevelEnemyManager* MakeSpawner(const GameLevel& level, int levelNumber = 1, size_t catalogueSize = 11) {
        GlobalValue::SetlevelPlaying(levelNumber);
        // With the default size, levels 1 to 11 exist and 12 is the first beyond the end. The
        // level number is set above, before the spawner can ask for it.
        catalogue = std::make_shared<GameLevelSO>(std::vector<GameLevel>(catalogueSize, level), true);
        auto* spawner = engine::GameObject::Create("Spawner")->AddComponent<LevelEnemyManager>();
        // The component starts at the first step, so its references can still be filled in after
        // it was added. A test must not step the engine in between.
        spawner->_skeletonSO = kinds->skeletons;
        spawner->GameLevelSO = catalogue;
        spawner->poolMobsForLevel = pool;
        spawner->spawnPositions = spawnPoints;
        return spawner;
    }

    /// Lets the pool preparation finish, then starts the battle; returns the start's game time.
    float StartBattle(LevelEnemyManager* spawner) {
        // 400 frames are 4 s, ample even for a fetch that fails after about 2 s. This is an EXPECT
        // because googletest's fatal assertions need a function that returns void.
        EXPECT_TRUE(engine.StepUntil([spawner] { return spawner->preparationDone(); }, 400, kFrame));
        gameManager->StartGame();
        return engine::Time::time();
    }

    // Gives the units in the order they were sent. A copy used twice appears twice, and units that
    // have left the field stay in the list.
    std::vector<Enemy*> Sent(LevelEnemyManager* spawner) const {
        std::vector<Enemy*> out;
        for (const auto& ref : spawner->listEnemySpawned()) out.push_back(ref->GetComponent<Enemy>());
        return out;
    }
    static const std::vector<float>& ArrivalTimes(const Enemy* enemy) {
        return enemy->GetComponent<Arrivals>()->enabledAt;
    }

    // Declared first, so the engine is up before the templates in `kinds` are made, and is
    // destroyed after them and after the journal.
    engine::Engine engine;
    GameManager* gameManager = nullptr;
    PoolMobsForLevel* pool = nullptr;
    std::vector<engine::Ref<engine::Transform>> spawnPoints;
    std::unique_ptr<StandInKinds> kinds = std::make_unique<StandInKinds>();
    std::shared_ptr<GameLevelSO> catalogue;
    EventJournal journal;
};

TEST_F(SpawnerTest, SendsTheWavesInOrderWithTheirWaitsAndRatesAndReportsProgressAfterEachEnemy) {
    // A wave's arguments are wait, kind, count, level, rate and boss mark. The first goblin is due
    // at 1 + 0.5 = 1.5 s, and the next two follow at 0.1 + 0.4 s intervals. The last goblin's 0.5
    // s ends at 3.0 s, and the second wave's wait of 2 s puts the first wolf at 5.0 s.
    const GameLevel level(1.f, {GameLevelWave(0.5f, 0, 3, 2, 0.4f, 0), GameLevelWave(2.f, 1, 2, 3, 0.f, 0)});
    engine::LogCapture log;
    LevelEnemyManager* spawner = MakeSpawner(level);
    const float start = StartBattle(spawner);
    EXPECT_TRUE(log.Contains("Levels: total enemies 5"));
    EXPECT_TRUE(log.Contains("gameLevel get complete on attempts=0"));
    EXPECT_EQ(spawner->TotalEnemies(), 5);
    ASSERT_EQ(journal.chestPlans.size(), 1u);
    EXPECT_EQ(journal.chestPlans[0], level);

    // Ten seconds, well past the last arrival at about 5.1 s.
    engine.Step(1000, kFrame);
    const std::vector<Enemy*> sent = Sent(spawner);
    ASSERT_EQ(sent.size(), 5u);
    ASSERT_EQ(journal.progress.size(), 5u);
    // The spawning clock: StartWait, each wave's Wait, and per enemy 0.1 s before its report
    // and the wave's Rate after it (Rate 0: the next one 0.1 s later). Each wait may end up to a
    // frame late.
    const float expectedSpawn[] = {1.5f, 2.0f, 2.5f, 5.0f, 5.1f};
    for (size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        // Late frames add up from one wait to the next, so the tolerance grows from 0.04 s for the
        // first enemy to 0.16 s for the fifth.
        const float slack = kFrame * static_cast<float>(4 + 3 * i);
        // The pool holds a copy for each of the five, so none has been enabled twice.
        ASSERT_EQ(ArrivalTimes(sent[i]).size(), 1u);
        EXPECT_NEAR(ArrivalTimes(sent[i])[0] - start, expectedSpawn[i], slack);
        EXPECT_NEAR(journal.progress[i].at - start, expectedSpawn[i] + 0.1f, slack);
        EXPECT_EQ(journal.progress[i].current, static_cast<int>(i) + 1);
        EXPECT_EQ(journal.progress[i].total, 5);
        const engine::Vector3 at = sent[i]->transform().position();
        EXPECT_EQ(at.z, 0.f);
        EXPECT_TRUE(at.x == 10.f || at.x == 12.f) << at.x;
    }
    EXPECT_EQ(sent[0]->name(), "Goblin");
    EXPECT_EQ(sent[4]->name(), "Wolf");
    // Ordinary waves: the rows as they are.
    EXPECT_EQ(sent[3]->health, 300);
    EXPECT_EQ(sent[3]->currentHealth, 300);
    EXPECT_EQ(sent[3]->walkSpeed, 0.9f);
    // The fourth unit is a level 3 wolf: 5 × 3 = 15 and 8 × 3 = 24 coins, with no multiplier.
    EXPECT_EQ(sent[3]->GetComponent<GiveCoinWhenDie>()->coinGiveMin, 15);
    EXPECT_EQ(sent[3]->GetComponent<GiveCoinWhenDie>()->coinGiveMax, 24);
    EXPECT_EQ(gameManager->State(), GameState::Playing);  // all five still on the field
}

TEST_F(SpawnerTest, ChecksTheEnemyBalanceWhenItStartsAndSendsTheCategoryStats) {
    // Both marks are cleared, the one in the save record and the ones on the tables, so the check
    // runs and replaces the hand-made rows. Had those stayed, the level 1 goblin would have health
    // 100 and not 76.
    GlobalValue::Record().enemysBalanceChecked = false;
    for (EnemyCategorySO& table : kinds->tables.EnemyCategorySO) table.isLevelListReady = false;
    LevelEnemyManager* spawner = MakeSpawner(GameLevel(0.f, {GameLevelWave(0, 0, 1, 1, 0, 0), GameLevelWave(0, 0, 1, 10, 0, 0)}));
    StartBattle(spawner);
    EXPECT_TRUE(GlobalValue::Record().enemysBalanceChecked);
    engine.Step(50, kFrame);
    const std::vector<Enemy*> sent = Sent(spawner);
    ASSERT_EQ(sent.size(), 2u);
    // The Humanoid table's defaults: health 76 at level 1 and 82 at level 10; coins from 38 at
    // level 1, less 20 % and plus 30 %.
    EXPECT_EQ(sent[0]->health, 76);
    EXPECT_EQ(sent[1]->health, 82);
    EXPECT_EQ(sent[0]->walkSpeed, 0.9f);
    // 38 less 20 % is 30.4 and 38 plus 30 % is 49.4; both end up as whole numbers, 30 and 49.
    EXPECT_EQ(sent[0]->GetComponent<GiveCoinWhenDie>()->coinGiveMin, 30);
    EXPECT_EQ(sent[0]->GetComponent<GiveCoinWhenDie>()->coinGiveMax, 49);
}

TEST_F(SpawnerTest, TheBossMultiplierHoldsFromTheFirstBossWaveToTheEndOfTheLevel) {
    GlobalValue::Record().BossMultiplier = 4;
    // Only the second and fourth waves carry a boss mark. The third is multiplied all the same,
    // and the fourth stays at 4 rather than reaching 16, so the multiplier is switched on once and
    // not compounded.
    const GameLevel level(0.f, {GameLevelWave(0, 0, 1, 1, 0, 0), GameLevelWave(0, 1, 1, 1, 0, 1),
                                GameLevelWave(0, 0, 1, 1, 0, 0), GameLevelWave(0, 0, 1, 1, 0, 2)});
    LevelEnemyManager* spawner = MakeSpawner(level);
    StartBattle(spawner);
    engine.Step(200, kFrame);
    const std::vector<Enemy*> sent = Sent(spawner);
    ASSERT_EQ(sent.size(), 4u);
    const int expected[] = {1, 4, 4, 4};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(sent[i]->health, 100 * expected[i]);
        EXPECT_EQ(sent[i]->walkSpeed, 0.9f);  // speeds are never multiplied
        EXPECT_EQ(sent[i]->GetComponent<GiveCoinWhenDie>()->coinGiveMax, 8 * expected[i]);
    }
}

TEST(EnemySpawnStatsTest, MultipliesDamageHealthCritAndCoinsButNotSpeeds) {
    struct Case {
        float crit;
        int multiplier;
        int meleeCrit, rangeCrit;
    };
    // The melee crit is truncated after multiplying, the ranged crit before.
    const Case cases[] = {{15.5f, 3, 46, 45}, {15.5f, 1, 15, 15}, {0.9f, 3, 2, 0}, {10.f, 2, 20, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.crit);
        // The row holds a single damage value, 16, which must reach both the melee and the ranged
        // damage.
        const EnemyUpgradeLevel row(7, 30, 49, 16, 76, 2.f, 0.9f, c.crit);
        const EnemySpawnStats stats = EnemySpawnStats::From(row, c.multiplier);
        const auto m = static_cast<float>(c.multiplier);
        // With crit 15.5 and multiplier 3, melee gives 46.5, cut to 46, while ranged gives 15 × 3
        // = 45. With crit 0.9 the gap is plainer: 2.7 becomes 2, but 0 × 3 stays 0.
        EXPECT_EQ(stats.meleeCrit, c.meleeCrit);
        EXPECT_EQ(stats.rangeCrit, c.rangeCrit);
        EXPECT_EQ(stats.coinGiveMin, 30 * c.multiplier);
        EXPECT_EQ(stats.coinGiveMax, 49 * c.multiplier);
        EXPECT_EQ(stats.meleeDamage, 16.f * m);
        EXPECT_EQ(stats.rangeDamage, 16.f * m);
        EXPECT_EQ(stats.health, 76 * c.multiplier);
        EXPECT_EQ(stats.attackRate, 2.f);
        EXPECT_EQ(stats.moveSpeed, 0.9f);
    }
    // A remote multiplier far too large holds at the int range instead of overflowing.
    const EnemySpawnStats huge = EnemySpawnStats::From(EnemyUpgradeLevel(1, 5, 8, 10, 2'000'000, 2, 1, 0), 5000);
    // 2,000,000 × 5000 is ten thousand million, far above the int limit of 2,147,483,647.
    EXPECT_EQ(huge.health, std::numeric_limits<int>::max());
}

TEST_F(SpawnerTest, VictoryComesHalfASecondAfterTheLastEnemyIsGoneAndNeverBefore) {
    const GameLevel level(0.f, {GameLevelWave(0, 0, 1, 1, 0, 0), GameLevelWave(3.f, 0, 1, 1, 0, 0)});
    LevelEnemyManager* spawner = MakeSpawner(level);
    StartBattle(spawner);
    // At 0.2 s the first enemy is out. The second is due at about 3.1 s: its own 3 s wait, after
    // the 0.1 s that follows the first arrival. So it is still missing at 2.2 s and present at 3.2
    // s.
    engine.Step(20, kFrame);
    ASSERT_EQ(Sent(spawner).size(), 1u);
    Sent(spawner)[0]->gameObject().SetActive(false);  // the field is empty, but a wave is to come
    engine.Step(200, kFrame);
    EXPECT_EQ(gameManager->State(), GameState::Playing);
    ASSERT_EQ(Sent(spawner).size(), 1u);
    engine.Step(100, kFrame);
    ASSERT_EQ(Sent(spawner).size(), 2u);

    engine.Step(300, kFrame);  // the last enemy stays on the field
    EXPECT_EQ(gameManager->State(), GameState::Playing);
    Sent(spawner)[1]->gameObject().SetActive(false);
    const float gone = engine::Time::time();
    ASSERT_TRUE(engine.StepUntil([this] { return gameManager->State() == GameState::Success; }, 200, kFrame));
    // The watch looks every 0.1 s, then waits 0.5 s.
    EXPECT_GE(engine::Time::time() - gone, 0.5f);
    // The lower bound is the final wait alone. The upper one adds a whole 0.1 s between looks, for
    // an enemy that left just after one, and three frames of lateness.
    EXPECT_LE(engine::Time::time() - gone, 0.6f + 3 * kFrame);
    // Winning also makes the spawner let go of its level.
    EXPECT_FALSE(spawner->GameLevel());
}

TEST_F(SpawnerTest, VictoryWaitsUntilTheDeadBodiesHaveLeftTheField) {
    LevelEnemyManager* spawner = MakeSpawner(GameLevel(0.f, {GameLevelWave(0, 0, 2, 1, 0, 0)}));
    StartBattle(spawner);
    engine.Step(50, kFrame);
    for (Enemy* enemy : Sent(spawner)) enemy->Die();
    const float died = engine::Time::time();
    // Without a "Die" clip a body lies BodyLingerSeconds, and the field is not empty before that.
    engine.Step(190, kFrame);
    // The units are dead by now, yet this is still true: it goes by bodies on the field, not by
    // health.
    EXPECT_TRUE(spawner->isEnemyAlive());
    EXPECT_EQ(gameManager->State(), GameState::Playing);
    ASSERT_TRUE(engine.StepUntil([spawner] { return !spawner->isEnemyAlive(); }, 50, kFrame))
        << "a body stays on the field";
    const float gone = engine::Time::time();
    EXPECT_NEAR(gone - died, Enemy::BodyLingerSeconds, 3 * kFrame);
    for (Enemy* enemy : Sent(spawner)) EXPECT_FALSE(enemy->gameObject().activeSelf());
    ASSERT_TRUE(engine.StepUntil([this] { return gameManager->State() == GameState::Success; }, 100, kFrame));
    EXPECT_GE(engine::Time::time() - gone, 0.5f);
    EXPECT_LE(engine::Time::time() - gone, 0.6f + 3 * kFrame);
}

TEST_F(SpawnerTest, ACopyHandedOutAgainAfterItDiedIsMadeWholeFirst) {
    LevelEnemyManager* spawner = MakeSpawner(GameLevel(0.f, {GameLevelWave(0, 0, 3, 1, 1.f, 0)}));
    // `StartBattle` is not used here, because the pool has to be cut down after it is filled and
    // before the first unit is requested.
    ASSERT_TRUE(engine.StepUntil([spawner] { return spawner->preparationDone(); }, 400, kFrame));
    // A pool too small for the level: one copy serves all three enemies.
    pool->instantiatedObjects.at(kinds->templates[0]->id()).resize(1);
    gameManager->StartGame();
    engine.Step(20, kFrame);
    Enemy* only = Sent(spawner).at(0);
    // Leaves the copy as a finished fight would: no health, dead and inactive. All of this has to
    // be undone when it is sent again.
    only->currentHealth = 0;
    only->Die();
    only->gameObject().SetActive(false);
    // This brings the clock to 1.3 s. The second enemy is due at about 1.1 s and the third at 2.2
    // s, so exactly two have been sent.
    engine.Step(110, kFrame);
    ASSERT_EQ(Sent(spawner).size(), 2u);
    EXPECT_EQ(Sent(spawner)[1], only);
    EXPECT_FALSE(only->IsDead());
    EXPECT_EQ(only->currentHealth, only->health);
    EXPECT_TRUE(only->isPlaying);
    EXPECT_TRUE(only->gameObject().activeSelf());
    EXPECT_TRUE(spawner->isEnemyAlive());
}

TEST_F(SpawnerTest, Level11ToldOnceAtTheFirstTwoSecondCheckWithHalfTheEnemiesSent) {
    // Seven enemies 1.1 s apart: the third (7 / 2 = 3) is reported at about 2.3 s after the start.
    LevelEnemyManager* spawner = MakeSpawner(GameLevel(0.f, {GameLevelWave(0, 0, 7, 1, 1.f, 0)}), 11);
    std::vector<float> told;
    engine::Connection c = spawner->OnMiddleBattle.Connect([&told] { told.push_back(engine::Time::time()); });
    ASSERT_TRUE(engine.StepUntil([spawner] { return spawner->preparationDone(); }, 400, kFrame));
    const float watchStart = 0;  // the watch started with the spawner, at the first frame
    gameManager->StartGame();
    // Twelve seconds outlast all seven enemies and several more checks, so a message repeated at
    // later checks would be counted.
    engine.Step(1200, kFrame);
    ASSERT_EQ(told.size(), 1u);
    const float sinceWatch = told[0] - watchStart;
    // Measures the distance to the nearest multiple of 2: a time of 4.03 rounds to 4 and is 0.03
    // off.
    EXPECT_NEAR(std::round(sinceWatch / 2.f) * 2.f, sinceWatch, 0.1f);  // on a 2-second check
    const auto reportsBefore = std::count_if(journal.progress.begin(), journal.progress.end(),
                                             [&](const EventJournal::Progress& p) { return p.at <= told[0]; });
    // Reports come at about 0.1, 1.2, 2.3 and 3.4 s. The check at 2 s finds two, too few, and the
    // one at 4 s finds four.
    EXPECT_GE(reportsBefore, 3);
    EXPECT_LT(reportsBefore, 5);  // the first check at which half was out, not a later one
}

TEST_F(SpawnerTest, OnlyLevel11HasAMiddleOfBattle) {
    LevelEnemyManager* spawner = MakeSpawner(GameLevel(0.f, {GameLevelWave(0, 0, 2, 1, 0, 0)}), 10);
    int told = 0;
    engine::Connection c = spawner->OnMiddleBattle.Connect([&told] { ++told; });
    StartBattle(spawner);
    // Six seconds cover several 2-second checks, with both enemies sent long before the last, so
    // only the level number keeps the signal silent.
    engine.Step(600, kFrame);
    EXPECT_EQ(told, 0);
}

TEST_F(SpawnerTest, ALevelBeyondTheCatalogueIsAskedFiveTimes400MsApartAndTheBattleHasNoEnemies) {
    engine::LogCapture log;
    LevelEnemyManager* spawner = MakeSpawner(GameLevel(0.f, {GameLevelWave(0, 0, 2, 1, 0, 0)}), 12);
    std::vector<std::string> reports;
    engine::Connection c = LevelEnemyManager::onReportMetricsEvent.Connect([&](const std::string& r) { reports.push_back(r); });
    // Real time is taken here, not game time, since the pauses between the attempts are measured
    // against it.
    const float realStart = engine::Time::realtimeSinceStartup();
    ASSERT_TRUE(engine.StepUntil([spawner] { return spawner->preparationDone(); }, 400, kFrame));
    // Five answers (a frame each) and five pauses of 0.4 s before giving up.
    EXPECT_GE(engine::Time::realtimeSinceStartup() - realStart, 5 * 0.4f);
    EXPECT_LE(engine::Time::realtimeSinceStartup() - realStart, 5 * 0.4f + 12 * kFrame);
    EXPECT_TRUE(log.Contains("GetNextLevelAsync use All attempts gameLevel no get  "));
    EXPECT_TRUE(log.Contains("Next Game Level is null"));
    // Only a successful fetch is reported as a metric; giving up goes to the log alone.
    // Preparation still counts as done, so the battle can start.
    EXPECT_TRUE(reports.empty());
    EXPECT_TRUE(pool->instantiatedObjects.empty());

    gameManager->StartGame();
    EXPECT_TRUE(log.Contains("Levels: game level is null, trying to get info"));
    engine.Step(300, kFrame);
    EXPECT_TRUE(spawner->listEnemySpawned().empty());
    EXPECT_TRUE(journal.progress.empty());
    EXPECT_TRUE(journal.chestPlans.empty());
}

TEST_F(SpawnerTest, ReportsTheFetchToTheMetricsServiceAndFillsThePoolWithOneCopyPerEnemy) {
    std::vector<std::string> reports;
    engine::Connection c = LevelEnemyManager::onReportMetricsEvent.Connect([&](const std::string& r) { reports.push_back(r); });
    LevelEnemyManager* spawner = MakeSpawner(
        GameLevel(0.f, {GameLevelWave(0, 0, 3, 1, 0, 0), GameLevelWave(0, 1, 2, 1, 0, 0), GameLevelWave(0, 0, 4, 1, 0, 0)}));
    ASSERT_TRUE(engine.StepUntil([spawner] { return spawner->preparationDone(); }, 400, kFrame));
    // The number counts failed tries before the answer, so success at the first request reads 0.
    EXPECT_EQ(reports, std::vector<std::string>{"gameLevel get complete on attempts=0"});
    // The pool gets one entry for each wave, even where waves share a kind; the copies are merged
    // by template, so goblins come to 3 + 4 = 7.
    EXPECT_EQ(pool->objectsToPreloadTimes, (std::vector<int>{3, 2, 4}));
    EXPECT_EQ(pool->instantiatedObjects.at(kinds->templates[0]->id()).size(), 7u);
    EXPECT_EQ(pool->instantiatedObjects.at(kinds->templates[1]->id()).size(), 2u);
    ASSERT_TRUE(spawner->GameLevel());
    for (const auto& [id, copies] : pool->instantiatedObjects)
        for (const auto& copy : copies) EXPECT_FALSE(copy->activeSelf());
}

TEST_F(SpawnerTest, GetTotalEnemiesSumsTheWavesAndIsQuietWithoutALevel) {
    LevelEnemyManager* spawner = MakeSpawner(GameLevel());
    // No step runs in this test, so the spawner has not started and the log holds nothing but what
    // the direct calls write.
    engine::LogCapture log;
    EXPECT_EQ(spawner->GetTotalEnemies(nullptr), 0);
    EXPECT_TRUE(log.lines().empty());
    const GameLevel level(0, {GameLevelWave(0, 0, 3, 1, 0, 0), GameLevelWave(0, 1, 2, 1, 0, 0)});
    // Besides returning the sum, the call stores it for `TotalEnemies` and writes the one log
    // line. The null call above gives 0 and writes nothing.
    EXPECT_EQ(spawner->GetTotalEnemies(&level), 5);
    EXPECT_EQ(spawner->TotalEnemies(), 5);
    EXPECT_EQ(spawner->currentSpawn(), 0);
    EXPECT_EQ(log.texts(), std::vector<std::string>{"Levels: total enemies 5"});
}

TEST_F(SpawnerTest, NothingMoreIsSentOnceTheSpawnerIsDeactivatedOrTheBattleIsWon) {
    LevelEnemyManager* spawner = MakeSpawner(GameLevel(0.f, {GameLevelWave(0, 0, 6, 1, 1.f, 0)}));
    StartBattle(spawner);
    // After 1.5 s two of the six are out and reported, with the next due at about 2.2 s. The 6 s
    // that follow would be enough for the rest.
    engine.Step(150, kFrame);
    const size_t sentSoFar = spawner->listEnemySpawned().size();
    ASSERT_GE(sentSoFar, 1u);
    spawner->gameObject().SetActive(false);
    engine.Step(600, kFrame);
    EXPECT_EQ(spawner->listEnemySpawned().size(), sentSoFar);
    EXPECT_EQ(journal.progress.size(), sentSoFar);

    // Disabled, it no longer listens to the start of a battle.
    spawner->gameObject().SetActive(true);
    // The state leaves Playing first, so that `StartGame` begins a new battle. Being active again
    // neither resumes the old sending nor starts another.
    gameManager->SetState(GameState::Menu);
    gameManager->StartGame();
    engine.Step(300, kFrame);
    EXPECT_EQ(spawner->listEnemySpawned().size(), sentSoFar);
}

TEST_F(SpawnerTest, AVictoryStopsTheSpawning) {
    LevelEnemyManager* spawner = MakeSpawner(GameLevel(0.f, {GameLevelWave(0, 0, 6, 1, 1.f, 0)}));
    StartBattle(spawner);
    engine.Step(150, kFrame);
    // The spawner stays active in this test, so it is the won battle itself that must end the
    // sending, with four enemies still to come.
    gameManager->Victory();
    const size_t sentSoFar = spawner->listEnemySpawned().size();
    engine.Step(600, kFrame);
    EXPECT_EQ(spawner->listEnemySpawned().size(), sentSoFar);
}

}  // namespace
