/*
 * Drives coroutines and delayed calls frame by frame and checks when they resume, end and free
 * their locals. Each test starts them through the fixture's host component, then advances the
 * engine with Step or Tick, so the timing is exact. The routines report through references to the
 * test's locals, while the engine belongs to the fixture and outlives those locals. Routines and
 * calls therefore have to finish, be stopped or be cancelled before the test body returns.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"

using namespace engine;

namespace {

struct Host : Component {};

class RoutineTest : public ::testing::Test {
protected:
    Engine engine;
    GameObject* object = GameObject::Create("host");
    Host* host = object->AddComponent<Host>();
};

Routine Count(int& counter, float wait, bool realTime) {
    for (;;) {
        if (realTime) co_await WaitForSecondsRealtime(wait);
        else co_await WaitForSeconds(wait);
        ++counter;
    }
}

TEST_F(RoutineTest, GameTimeWaitsFollowTheTimeScaleRealTimeWaitsDoNot) {
    struct Case {
        float scale;
        int gameTicks;
        int realTicks;
    };
    // Binary fractions, so that no rounding moves a wait by a frame.
    for (Case k : {Case{1, 8, 8}, Case{0, 0, 8}, Case{2, 16, 8}}) {
        int game = 0, real = 0;
        Time::SetTimeScale(k.scale);
        Coroutine a = host->StartCoroutine(Count(game, 0.125f, false));
        Coroutine b = host->StartCoroutine(Count(real, 0.125f, true));
        engine.Step(64, 1.f / 64.f);  // one second of real time
        EXPECT_EQ(game, k.gameTicks) << "scale " << k.scale;
        EXPECT_EQ(real, k.realTicks) << "scale " << k.scale;
        // Both routines hold references to this pass's counters, so they must stop before game and
        // real go out of scope.
        host->StopCoroutine(a);
        host->StopCoroutine(b);
    }
}

// flag is taken by reference so that the waiting routine sees the test change it later.
Routine Steps(std::vector<std::string>& log, const bool& flag) {
    log.push_back("begin");
    co_await NextFrame();
    log.push_back("frame");
    co_await WaitUntil([&] { return flag; });
    log.push_back("until");
    co_await WaitForFixedUpdate();
    log.push_back("fixed");
}

Routine Outer(std::vector<std::string>& log, const bool& flag) {
    co_await Steps(log, flag);
    log.push_back("after child");
}

TEST_F(RoutineTest, RunsAtOnceToFirstWaitAndNestsChildren) {
    std::vector<std::string> log;
    bool flag = false;
    host->StartCoroutine(Outer(log, flag));
    EXPECT_EQ(log, (std::vector<std::string>{"begin"}));
    engine.Tick(0.01f);
    EXPECT_EQ(log.back(), "frame");
    // The condition is still false, so these three frames must not move the routine past
    // WaitUntil.
    engine.Step(3, 0.01f);
    EXPECT_EQ(log.back(), "frame");
    flag = true;
    engine.Tick(0.01f);
    EXPECT_EQ(log.back(), "until");
    engine.Step(3, 0.01f);
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "frame", "until", "fixed", "after child"}));
    EXPECT_EQ(engine.routineCount(), 0u);
}

struct Tracker {
    bool* destroyed;
    // Shows when a routine's frame is destroyed, since the frame owns its locals.
    ~Tracker() { *destroyed = true; }
};

Routine Forever(int& ticks, bool& localsDestroyed) {
    Tracker t{&localsDestroyed};
    for (;;) {
        co_await NextFrame();
        ++ticks;
    }
}

TEST_F(RoutineTest, DeactivationStopsRoutinesAndDelayedCallsButNotAsyncFlows) {
    int ticks = 0, asyncTicks = 0, invoked = 0;
    bool destroyed = false, asyncDestroyed = false;
    host->StartCoroutine(Forever(ticks, destroyed));
    host->StartAsync(Forever(asyncTicks, asyncDestroyed));
    host->Invoke([&] { ++invoked; }, 0.05f);
    // Only 0.02 s pass before the deactivation, so the call due at 0.05 s is still pending and has
    // to be dropped.
    engine.Step(2, 0.01f);
    object->SetActive(false);
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(host->IsInvoking());
    engine.Step(10, 0.01f);
    object->SetActive(true);
    engine.Step(10, 0.01f);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(invoked, 0);
    // The async flow ticks through all three stretches: 2 + 10 + 10 frames, including the ten
    // while the object is inactive.
    EXPECT_EQ(asyncTicks, 22);
    Destroy(object);
    engine.Tick(0.01f);
    EXPECT_TRUE(asyncDestroyed);
    EXPECT_EQ(engine.routineCount(), 0u);
}

Routine DeactivateSelf(GameObject* self, int& after) {
    co_await NextFrame();
    self->SetActive(false);
    ++after;  // runs up to the next wait, then the routine ends
    co_await NextFrame();
    ++after;
}

TEST_F(RoutineTest, RoutineThatDeactivatesItsOwnObjectEndsAtItsNextWait) {
    int after = 0;
    host->StartCoroutine(DeactivateSelf(object, after));
    engine.Step(5, 0.01f);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(engine.routineCount(), 0u);
}

TEST_F(RoutineTest, DelayedCallsRepeatAndCancel) {
    int calls = 0;
    host->InvokeRepeating([&] { ++calls; }, 0.1f, 0.1f);
    // 0.55 s holds calls at 0.1, 0.2, 0.3, 0.4 and 0.5. Ending halfway between two calls keeps
    // float rounding from changing the count.
    engine.Step(55, 0.01f);
    EXPECT_EQ(calls, 5);
    host->CancelInvoke();
    engine.Step(50, 0.01f);
    EXPECT_EQ(calls, 5);
}

TEST_F(RoutineTest, StartingOnInactiveObjectIsRefused) {
    object->SetActive(false);
    int ticks = 0;
    bool destroyed = false;
    EXPECT_FALSE(host->StartCoroutine(Forever(ticks, destroyed)));
    engine.Step(3);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(engine.routineCount(), 0u);  // the frame is discarded, not kept
}

}  // namespace
