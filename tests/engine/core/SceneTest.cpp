/*
 * Covers scene loading, signals, the random generator and calls posted from another thread. The
 * scene tests register two scene builders, request a load and tick the engine until the switch has
 * happened, with Manager acting as a singleton that survives it. The signal tests change a
 * signal's listeners from inside a running call: that call still reaches those present when it
 * began, and later calls see the change. The random tests compare sequences replayed from a seed
 * or a saved state.
 */
#include <gtest/gtest.h>

#include <array>

#include "engine/Engine.h"
#include "engine/MainThread.h"
#include "engine/Random.h"
#include "engine/Signal.h"

using namespace engine;

namespace {

struct Manager : Component {
    static inline Ref<Manager> Instance;
    static inline int awakes = 0;
    void Awake() override {
        // Counted before the claim, so a duplicate that is then destroyed still shows in the
        // total.
        ++awakes;
        ClaimInstance(Instance, this, true);
    }
};
struct Marker : Component {};

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        // These statics outlive each test's engine, so they are reset here to keep one test's
        // manager out of the next.
        Manager::Instance = nullptr;
        Manager::awakes = 0;
        // Added first, which gives Logo build index 0.
        SceneManager::AddScene("Logo", [](Scene&) { GameObject::Create("manager")->AddComponent<Manager>(); });
        SceneManager::AddScene("Menu", [](Scene&) {
            GameObject::Create("manager")->AddComponent<Manager>();
            GameObject::Create("village")->AddComponent<Marker>();
        });
    }
    Engine engine;
};

TEST_F(SceneTest, AsyncLoadProgressesThenSwitches) {
    auto op = SceneManager::LoadSceneAsync("Logo");
    float last = -1;
    int frames = 0;
    // The frame limit makes a load that never finishes fail the test instead of hanging it.
    // Progress may not fall and stays at or below 0.9 until the scene has switched.
    while (!op->isDone() && frames < 100) {
        EXPECT_GE(op->progress(), last);
        EXPECT_LE(op->progress(), 0.9f);
        last = op->progress();
        engine.Tick(0.016f);
        ++frames;
    }
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.f);
    EXPECT_GT(frames, 3);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Logo");
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 0);
}

TEST_F(SceneTest, ActivationCanBeHeldBack) {
    auto op = SceneManager::LoadSceneAsync("Logo");
    op->SetAllowSceneActivation(false);
    engine.Step(30);
    EXPECT_FALSE(op->isDone());
    // With activation held back, loading waits at 0.9 however many frames pass; the next tick
    // after the release completes it.
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    op->SetAllowSceneActivation(true);
    engine.Tick(0.016f);
    EXPECT_TRUE(op->isDone());
}

TEST_F(SceneTest, ReloadRebuildsSceneKeepsPersistentAndDestroysSecondSingleton) {
    SceneManager::LoadScene("Logo");
    engine.Tick(0.016f);
    Ref<Manager> first = Manager::Instance;
    ASSERT_TRUE(first);
    // Claiming the instance moved the manager to the persistent scene, which is why the loads
    // below leave it alive.
    EXPECT_EQ(first->gameObject().scene(), &engine.persistentScene());

    int loads = 0;
    // The connection is kept in a local because a Connection disconnects its listener when it is
    // destroyed.
    auto conn = SceneManager::sceneLoaded().Connect([&](Scene& s) { loads += s.name() == "Menu"; });
    SceneManager::LoadScene("Menu");
    engine.Tick(0.016f);
    Ref<Marker> village = FindObjectOfType<Marker>();
    ASSERT_TRUE(village);
    SceneManager::LoadScene("Menu");  // reload
    engine.Tick(0.016f);
    engine.Tick(0.016f);
    EXPECT_EQ(loads, 2);
    EXPECT_FALSE(village);                       // the old scene's objects are gone
    EXPECT_NE(FindObjectOfType<Marker>(), nullptr);  // rebuilt
    EXPECT_EQ(Manager::Instance, first);         // the persistent one survived
    EXPECT_EQ(FindObjectsOfType<Manager>().size(), 1u);
    // One Awake from Logo and one from each of the two Menu builds, though only the first manager
    // remains.
    EXPECT_EQ(Manager::awakes, 3);
}

TEST_F(SceneTest, UnknownSceneIsReportedNotLoaded) {
    LogCapture log;
    auto op = SceneManager::LoadSceneAsync("Nowhere");
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Untitled");
}

TEST(SignalTest, SnapshotSemantics) {
    Signal<int> s;
    std::vector<std::string> calls;
    // Declared ahead of the first listener, which captures it by reference and reads it only when
    // called, after the real token has been stored.
    SignalToken b = 0;
    s.Add([&](int) {
        calls.push_back("a");
        s.Remove(b);                                     // removed during the call: still called now
        s.Add([&](int) { calls.push_back("late"); });  // added during the call: not called now
    });
    b = s.Add([&](int) { calls.push_back("b"); });
    s.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
    calls.clear();
    s.Invoke(2);
    // Only the "late" listener added by the first call runs here; the one added during this call
    // has to wait for the next.
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "late"}));
}

TEST(SignalTest, ConnectionDisconnectsAndOutlivesSignal) {
    int calls = 0;
    Connection c;
    {
        Signal<> s;
        c = s.Connect([&] { ++calls; });
        s.Invoke();
        c.Disconnect();
        s.Invoke();
        // Leaves c connected when the signal goes out of scope, so the Disconnect below acts on a
        // connection whose signal no longer exists.
        c = s.Connect([&] { ++calls; });
    }
    c.Disconnect();  // the signal is gone: nothing happens
    EXPECT_EQ(calls, 1);
}

TEST(SignalTest, NestedCallsEachCallTheListenersPresentWhenTheyBegan) {
    Signal<int> s;
    std::vector<std::string> calls;
    SignalToken b = 0;
    std::vector<Connection> added;
    s.Add([&](int depth) {
        calls.push_back("a" + std::to_string(depth));
        // Ends the recursion: only the outer call, at depth 0, changes the listeners and calls
        // again.
        if (depth > 0) return;
        s.Remove(b);
        added.push_back(s.Connect([&](int d) { calls.push_back("c" + std::to_string(d)); }));
        s.Invoke(1);  // without b, with c
    });
    b = s.Add([&](int depth) { calls.push_back("b" + std::to_string(depth)); });
    s.Invoke(0);  // b was there when this call began; c was not
    // The outer call logs a0, the nested one logs a1 and c1, and then the outer call goes on to b0
    // although b has been removed.
    EXPECT_EQ(calls, (std::vector<std::string>{"a0", "a1", "c1", "b0"}));
    EXPECT_EQ(s.size(), 2u);
    calls.clear();
    added.clear();  // a disconnect holds for every later call
    s.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1"}));
}

TEST(SignalTest, ListenersLeavingDuringACallAreCalledInItAndNeverAfter) {
    // Each way of leaving during a call: the rest of the call still reaches them.
    for (const std::string way : {"disconnect", "clear", "reconnect"}) {
        SCOPED_TRACE(way);
        Signal<> s;
        std::vector<std::string> calls;
        Connection second;
        Connection first = s.Connect([&] {
            calls.push_back("first");
            if (way == "disconnect") second.Disconnect();
            if (way == "clear") s.Clear();
            // Assigning to second drops its old connection, so this both removes one listener and
            // adds another during the call.
            if (way == "reconnect") second = s.Connect([&] { calls.push_back("again"); });
        });
        second = s.Connect([&] { calls.push_back("second"); });
        s.Invoke();
        EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
        calls.clear();
        s.Invoke();
        const std::vector<std::string> after = way == "disconnect" ? std::vector<std::string>{"first"}
                                               : way == "clear"    ? std::vector<std::string>{}
                                                                   : std::vector<std::string>{"first", "again"};
        EXPECT_EQ(calls, after);
    }
}

TEST(SignalTest, ASignalDestroyedByItsListenerFinishesTheCall) {
    auto s = std::make_unique<Signal<>>();
    std::vector<std::string> calls;
    Connection later;
    s->Add([&] {
        calls.push_back("first");
        // Destroys the signal while its Invoke is still on the stack. The second listener must run
        // all the same, so the call cannot depend on the signal object after this point.
        s.reset();
    });
    later = s->Connect([&] { calls.push_back("second"); });
    s->Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    later.Disconnect();  // the signal is gone: nothing happens
    EXPECT_FALSE(later.connected());
}

TEST(SignalTest, AListenerWhoseCapturesDisconnectAnotherWhenTheyDie) {
    // Dropping a callable runs its captures' destructors; one that ends another connection of
    // the same signal finds the signal whole, during a call and outside one.
    for (const bool duringCall : {false, true}) {
        SCOPED_TRACE(duringCall);
        Signal<> s;
        int calls = 0;
        auto other = std::make_shared<Connection>(s.Connect([&] { ++calls; }));
        // Its only job is to own the shared connection through its capture; when this callable is
        // destroyed, the counting listener is disconnected too.
        Connection owner = s.Connect([other] {});
        other.reset();  // the listener's capture is now the only owner of the other connection
        Connection stopper = s.Connect([&] {
            if (duringCall) owner.Disconnect();
        });
        if (!duringCall) owner.Disconnect();
        s.Invoke();
        // Only stopper remains: dropping owner also removed the counting listener.
        EXPECT_EQ(s.size(), 1u);
        // During a call the counting listener runs before stopper and has already counted once, so
        // the count starts afresh for the check that it is gone.
        calls = 0;
        s.Invoke();
        EXPECT_EQ(calls, 0);
    }
}

TEST(RandomTest, SeededSequencesRepeatAndRangesHoldTheirEnds) {
    Random::InitState(42);
    std::vector<int> first;
    for (int i = 0; i < 100; ++i) first.push_back(Random::Range(0, 3));
    Random::InitState(42);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(Random::Range(0, 3), first[static_cast<size_t>(i)]);
    bool sawTwo = false;
    for (int v : first) {
        EXPECT_GE(v, 0);
        // The upper end is excluded for ints, so 2 is the largest value and has to turn up within
        // the 100 draws. An empty range such as 5 to 5 returns its lower end.
        EXPECT_LT(v, 3);
        sawTwo |= v == 2;
    }
    EXPECT_TRUE(sawTwo);
    EXPECT_EQ(Random::Range(5, 5), 5);
    for (int i = 0; i < 1000; ++i) {
        float f = Random::Range(1.f, 2.f);
        EXPECT_GE(f, 1.f);
        EXPECT_LE(f, 2.f);
    }
}

TEST(RandomTest, AStatePutBackGoesOnWithTheSameSequenceMidway) {
    Random::InitState(7);
    for (int i = 0; i < 13; ++i) Random::NextBits();
    const std::array<uint64_t, 4> midway = Random::State();
    std::vector<uint64_t> after;
    for (int i = 0; i < 20; ++i) after.push_back(Random::NextBits());
    // Reseeding moves the generator elsewhere, so a match below can come only from the state put
    // back.
    Random::InitState(99);
    Random::SetState(midway);
    for (uint64_t expected : after) EXPECT_EQ(Random::NextBits(), expected);
}

TEST(MainThreadTest, PostedCallsRunOnTheNextFrame) {
    Engine engine;
    int ran = 0;
    std::thread worker([&] { MainThread::Post([&] { ++ran; }); });
    // Joining first makes sure the call is queued before the tick, and the zero that follows shows
    // that posting did not run it.
    worker.join();
    EXPECT_EQ(ran, 0);
    engine.Tick(0.01f);
    EXPECT_EQ(ran, 1);
}

}  // namespace
