/*
 * Tests two object pools that are filled with inactive copies of a prefab and hand them out in
 * rotation. The fixture puts both pools on one object, and requests then go through static
 * functions that find the pool by its class's `instance`. Copies are filed under the template's
 * id, with a cursor that remembers whose turn is next, so the outcome of a request depends on the
 * requests before it. A typical test preloads, directly or through the paired object and count
 * lists, and then checks which copy comes back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "game/core/pools/PoolMobsForLevel.h"
#include "game/core/pools/SpawnSystemHelper.h"

using namespace game;

namespace {

/// Counts its wake-ups, to see when a copy first comes to life.
class WakeProbe : public engine::Component {
public:
    int awakes = 0;
    void Awake() override { ++awakes; }
};

// The builder captures `name` by value because it can run after this function has returned. The
// half turn gives the template a rotation that a fresh object would not have, so a copy can be
// seen to keep it.
engine::PrefabRef MakeTemplate(const std::string& name) {
    return engine::MakePrefab(name, [name] {
        engine::GameObject* o = engine::GameObject::Create(name);
        o->transform().SetEulerAngles({0, 180, 0});
        o->AddComponent<WakeProbe>();
        return o;
    });
}

class PoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::GameObject* holder = engine::GameObject::Create("Pools");
        general = holder->AddComponent<SpawnSystemHelper>();
        mobs = holder->AddComponent<PoolMobsForLevel>();
    }

    // Declared before `goblin`, so the engine exists when the template is made and is torn down
    // after it.
    engine::Engine engine;
    SpawnSystemHelper* general = nullptr;
    PoolMobsForLevel* mobs = nullptr;
    engine::PrefabRef goblin = MakeTemplate("Goblin");
};

TEST_F(PoolTest, HandsOutCopiesInTurnWhetherOrNotTheyAreStillInUse) {
    SpawnSystemHelper::PreloadObject(goblin, 3);
    std::vector<engine::GameObject*> first;
    for (int i = 0; i < 3; ++i) first.push_back(SpawnSystemHelper::GetNextObject(goblin, true));
    ASSERT_NE(first[0], first[1]);
    ASSERT_NE(first[1], first[2]);
    EXPECT_TRUE(first[0]->activeSelf());  // still in use, handed out again all the same
    // Three requests have brought the cursor back to the start, so the next six must give copies
    // 0, 1, 2, 0, 1, 2.
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < 3; ++i) EXPECT_EQ(SpawnSystemHelper::GetNextObject(goblin, false), first[static_cast<size_t>(i)]);
}

TEST_F(PoolTest, CopiesAreInactiveClonesUntilTheirUserActivatesThem) {
    SpawnSystemHelper::PreloadObject(goblin, 2);
    engine::GameObject* quiet = SpawnSystemHelper::GetNextObject(goblin, false);
    ASSERT_NE(quiet, nullptr);
    EXPECT_FALSE(quiet->activeSelf());
    EXPECT_EQ(quiet->name(), "Goblin");
    EXPECT_EQ(quiet->transform().position(), (engine::Vector3{0, 100, 0}));
    EXPECT_NEAR(quiet->transform().eulerAngles().y, 180.f, 1e-3f);  // the template's rotation
    EXPECT_EQ(quiet->GetComponent<WakeProbe>()->awakes, 0);

    // The cursor has moved on, so this is the second of the two copies; its count of 1 comes from
    // this activation alone.
    engine::GameObject* woken = SpawnSystemHelper::GetNextObject(goblin, true);
    EXPECT_TRUE(woken->activeSelf());
    EXPECT_EQ(woken->GetComponent<WakeProbe>()->awakes, 1);
}

TEST_F(PoolTest, BatchesOfOneTemplateShareOneListAndOneCursor) {
    // Objects and counts are paired by position: goblin with 4, goblin with 2. Both batches land
    // under one id, which makes 4 + 2 = 6 copies.
    mobs->AddObject(goblin);
    mobs->AddTimes(4);
    mobs->AddObject(goblin);
    mobs->AddTimes(2);
    EXPECT_FALSE(mobs->allObjectsLoaded);
    mobs->StartPreload();
    EXPECT_TRUE(mobs->allObjectsLoaded);
    ASSERT_EQ(mobs->instantiatedObjects.size(), 1u);
    EXPECT_EQ(mobs->instantiatedObjects.at(goblin->id()).size(), 6u);
    EXPECT_EQ(mobs->poolCursors.size(), 1u);

    engine::GameObject* first = PoolMobsForLevel::GetNextObject(goblin, false);
    // These are requests two to six; the seventh wraps round to the first copy.
    for (int i = 1; i < 6; ++i) EXPECT_NE(PoolMobsForLevel::GetNextObject(goblin, false), first);
    EXPECT_EQ(PoolMobsForLevel::GetNextObject(goblin, false), first);
}

TEST_F(PoolTest, TemplatesAreToldApartByIdentityNotByName) {
    engine::PrefabRef twin = MakeTemplate("Goblin");
    SpawnSystemHelper::PreloadObject(goblin, 1);
    SpawnSystemHelper::PreloadObject(twin, 1);
    EXPECT_EQ(general->instantiatedObjects.size(), 2u);
    EXPECT_NE(SpawnSystemHelper::GetNextObject(goblin, false), SpawnSystemHelper::GetNextObject(twin, false));
}

TEST_F(PoolTest, ATemplateNeverPreloadedGivesNoneAndOneErrorLinePerRequest) {
    SpawnSystemHelper::PreloadObject(goblin, 1);
    engine::PrefabRef stranger = MakeTemplate("Stranger");
    // Capturing starts after the preload, so the three lines counted below belong to the three
    // failed requests: two name the stranger, and the null template gets a line of its own.
    engine::LogCapture log;
    EXPECT_EQ(SpawnSystemHelper::GetNextObject(stranger, true), nullptr);
    EXPECT_EQ(SpawnSystemHelper::GetNextObject(stranger, false), nullptr);
    EXPECT_EQ(PoolMobsForLevel::GetNextObject(nullptr, false), nullptr);
    const std::string expected =
        "Pool: the object \"Stranger\" (id " + std::to_string(stranger->id()) + ") was not preloaded";
    EXPECT_EQ(log.Count(expected), 2u);
    ASSERT_EQ(log.lines().size(), 3u);
    for (const auto& line : log.lines()) EXPECT_EQ(line.level, engine::LogLevel::Error);
}

TEST_F(PoolTest, ACopyDestroyedByItsUserComesBackAsNone) {
    SpawnSystemHelper::PreloadObject(goblin, 2);
    engine::GameObject* gone = SpawnSystemHelper::GetNextObject(goblin, false);
    engine::Destroy(gone);
    // Destruction takes effect in a step. The dead copy keeps its slot: the next request gets slot
    // 1, and the one after wraps to slot 0 and finds nothing.
    engine.Step(1);
    EXPECT_NE(SpawnSystemHelper::GetNextObject(goblin, true), nullptr);
    EXPECT_EQ(SpawnSystemHelper::GetNextObject(goblin, true), nullptr);
}

TEST_F(PoolTest, TheGeneralPoolPreloadsItsSceneListWhenItStarts) {
    general->objectsToPreload = {goblin};
    general->objectsToPreloadTimes = {3};
    // Filling the lists is not enough; the copies are made in the first step.
    EXPECT_EQ(SpawnSystemHelper::GetNextObject(goblin, false), nullptr);
    engine.Step(1);
    EXPECT_TRUE(general->allObjectsLoaded);
    EXPECT_EQ(general->instantiatedObjects.at(goblin->id()).size(), 3u);
}

TEST_F(PoolTest, TheNewestPoolOfAClassServesAndTheOldOneWarned) {
    engine::LogCapture log;
    auto* second = engine::GameObject::Create("More pools")->AddComponent<SpawnSystemHelper>();
    EXPECT_EQ(SpawnSystemHelper::instance.get(), second);
    EXPECT_EQ(PoolMobsForLevel::instance.get(), mobs);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Warning);

    // The pool from SetUp still exists, but `instance` does not fall back to it, so requests find
    // no pool at all.
    engine::Destroy(&second->gameObject());
    engine.Step(1);
    EXPECT_EQ(SpawnSystemHelper::instance.get(), nullptr);
    EXPECT_EQ(SpawnSystemHelper::GetNextObject(goblin, false), nullptr);
}

TEST_F(PoolTest, MismatchedPreloadListsSkipTheTemplatesWithoutACount) {
    engine::PrefabRef other = MakeTemplate("Other");
    mobs->AddObject(goblin);
    mobs->AddObject(other);
    // One count for two templates: goblin takes the 2, and `other` gets no entry, not even an
    // empty one.
    mobs->AddTimes(2);
    engine::LogCapture log;
    mobs->StartPreload();
    EXPECT_EQ(mobs->instantiatedObjects.at(goblin->id()).size(), 2u);
    EXPECT_EQ(mobs->instantiatedObjects.count(other->id()), 0u);
    EXPECT_EQ(log.lines().size(), 1u);
}

}  // namespace
