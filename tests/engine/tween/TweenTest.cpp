/*
 * Runs single tweens on a real engine and checks the values they write, their call-backs, and when
 * their handles go dead. A test creates a tween on a fresh transform or through getter and setter
 * lambdas, steps the engine by a known time, then compares the result with hand-worked numbers.
 * Between them the tests cover easing, loops, delays, time scales, seeded shakes, and the ways a
 * tween can end: completion, a kill, or the loss of its target or engine. Handles are used after
 * their tween is gone, and they must then test as false and ignore calls.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/tween/Tween.h"

using namespace engine;

namespace {

constexpr float kFrame = 0.125f;  // 8 frames make exactly one second

using Vec4 = std::array<float, 4>;
// Both overloads flatten to four floats so that one table can hold positions, scales and colours.
// Vectors pad the last slot with 0, which is why their expected rows end in 0.
Vec4 V(Vector3 v) { return {v.x, v.y, v.z, 0}; }
Vec4 V(Color c) { return {c.r, c.g, c.b, c.a}; }

// The text names the case, and the index tells which component was off, since one table-driven
// test makes many of these checks.
void ExpectNear(const Vec4& actual, const Vec4& expected, const std::string& what) {
    for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-4f) << what << " [" << i << "]";
}

class TweenTest : public ::testing::Test {
protected:
    // The default position (1, 1, 0) is off the origin, so a relative move gives a different
    // result from an absolute one.
    Transform* MakeTransform(Vector3 at = {1, 1, 0}) {
        GameObject* o = GameObject::Create("tweened");
        o->transform().SetPosition(at);
        return &o->transform();
    }
    // Built anew with the fixture for each test, so the checks on the number of active tweens
    // start from none.
    Engine engine;
};

// A colour and a number to tween through getters and setters.
struct Probe {
    Color color = Color::white();
    // Starts at -1, outside the 0 to 10 range tweened below, so a setter that is never called
    // shows up.
    float value = -1;
};

TEST_F(TweenTest, EachFamilyReachesItsEndValueOnTime) {
    // Each row pairs a way to make a tween with a way to read its effect, so all rows go through
    // the same timing checks.
    struct Case {
        const char* name;
        // The transform and probe come in as references because the loop makes new ones for each
        // row.
        std::function<TweenHandle(Transform&, Probe&)> make;  // one second, linear
        std::function<Vec4(Transform&, Probe&)> read;
        Vec4 half, end;
    };
    auto position = [](Transform& t, Probe&) { return V(t.position()); };
    auto scale = [](Transform& t, Probe&) { return V(t.localScale()); };
    // Half values lie midway between start and end: the move from (1, 1) to (3, 5) passes (2, 3).
    // The relative move adds (2, 0) to the start. Rotating to 270 goes backwards through -45,
    // which reads as 315. A single jump of height 2 peaks at y = 1 + 2 = 3, while two jumps touch
    // the ground at half time, so y is 1.
    const std::vector<Case> cases = {
        {"move", [](Transform& t, Probe&) { return Tweens::Move(&t, {3, 5, 0}, 1); }, position, {2, 3, 0, 0}, {3, 5, 0, 0}},
        {"move x", [](Transform& t, Probe&) { return Tweens::MoveX(&t, 5, 1); }, position, {3, 1, 0, 0}, {5, 1, 0, 0}},
        {"local move y", [](Transform& t, Probe&) { return Tweens::LocalMoveY(&t, 3, 1); }, position, {1, 2, 0, 0}, {1, 3, 0, 0}},
        {"relative move", [](Transform& t, Probe&) { return Tweens::Move(&t, {2, 0, 0}, 1).SetRelative(); }, position,
         {2, 1, 0, 0}, {3, 1, 0, 0}},
        {"uniform scale", [](Transform& t, Probe&) { return Tweens::Scale(&t, 2.f, 1); }, scale, {1.5f, 1.5f, 1.5f, 0},
         {2, 2, 2, 0}},
        {"x scale", [](Transform& t, Probe&) { return Tweens::ScaleX(&t, -1, 1); }, scale, {0, 1, 1, 0}, {-1, 1, 1, 0}},
        {"scale from a given start", [](Transform& t, Probe&) { return Tweens::Scale(&t, 0.9f, 1).SetFrom(0.5f); }, scale,
         {0.7f, 0.7f, 0.7f, 0}, {0.9f, 0.9f, 0.9f, 0}},
        {"rotate", [](Transform& t, Probe&) { return Tweens::Rotate(&t, {0, 0, 90}, 1); },
         [](Transform& t, Probe&) { return Vec4{t.eulerAngles().z, 0, 0, 0}; }, {45, 0, 0, 0}, {90, 0, 0, 0}},
        {"rotate the short way", [](Transform& t, Probe&) { return Tweens::Rotate(&t, {0, 0, 270}, 1); },
         [](Transform& t, Probe&) { return Vec4{t.eulerAngles().z, 0, 0, 0}; }, {315, 0, 0, 0}, {270, 0, 0, 0}},
        {"jump once", [](Transform& t, Probe&) { return Tweens::Jump(&t, {3, 1, 0}, 2, 1, 1); }, position, {2, 3, 0, 0},
         {3, 1, 0, 0}},
        {"jump twice lands between", [](Transform& t, Probe&) { return Tweens::Jump(&t, {3, 1, 0}, 2, 2, 1); }, position,
         {2, 1, 0, 0}, {3, 1, 0, 0}},
        {"colour", [](Transform&, Probe& p) {
             // The probe is captured by reference, so it has to outlive the tween's last step. The
             // loop below keeps it alive for the whole row.
             return Tweens::To([&p] { return p.color; }, [&p](Color c) { p.color = c; }, Color::red(), 1);
         },
         [](Transform&, Probe& p) { return V(p.color); }, {1, 0.5f, 0.5f, 1}, {1, 0, 0, 1}},
        {"fade keeps the colour", [](Transform&, Probe& p) {
             // Set before the tween exists, so the fade starts from green. Only alpha may change,
             // from 1 through 0.5 to 0.
             p.color = Color::green();
             return Tweens::Fade([&p] { return p.color; }, [&p](Color c) { p.color = c; }, 0, 1);
         },
         [](Transform&, Probe& p) { return V(p.color); }, {0, 1, 0, 0.5f}, {0, 1, 0, 0}},
        {"plain value", [](Transform&, Probe& p) { return Tweens::Value(0, 10, 1, [&p](float v) { p.value = v; }); },
         [](Transform&, Probe& p) { return Vec4{p.value, 0, 0, 0}; }, {5, 0, 0, 0}, {10, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        Transform* t = MakeTransform();
        Probe probe;
        int completed = 0;
        // Linear replaces the default ease, without which the half-time values would not be
        // midway.
        TweenHandle h = c.make(*t, probe).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
        engine.Step(4, kFrame);
        ExpectNear(c.read(*t, probe), c.half, std::string(c.name) + " at half time");
        EXPECT_TRUE(h.IsPlaying()) << c.name;
        // Seven frames make 0.875 s, one frame short of the end, so completing early would be
        // caught here.
        engine.Step(3, kFrame);
        EXPECT_EQ(completed, 0) << c.name;
        engine.Step(1, kFrame);
        ExpectNear(c.read(*t, probe), c.end, std::string(c.name) + " at the end");
        EXPECT_EQ(completed, 1) << c.name;
        EXPECT_FALSE(h) << c.name << ": a completed tween is killed";
        // Steps past the end show that nothing writes to the value after completion.
        engine.Step(4, kFrame);
        ExpectNear(c.read(*t, probe), c.end, std::string(c.name) + " after the end");
        Destroy(&t->gameObject());
    }
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    Transform* t = MakeTransform({0, 0, 0});
    Tweens::MoveX(t, 1, 1);
    // OutQuad at half time is 1 - 0.5 * 0.5 = 0.75.
    engine.Step(4, kFrame);
    EXPECT_NEAR(t->position().x, 0.75f, 1e-5f);
    // OutBack overshoots, so a value above 1 at half time is expected.
    EXPECT_NEAR(Evaluate(Ease::OutBack, 0.5f), 1.0877f, 1e-3f);
    EXPECT_NEAR(Evaluate(Ease::OutBounce, 1.f), 1.f, 1e-6f);
    EXPECT_NEAR(Evaluate(Ease::Flash, 0.5f, 2), 0.5f, 1e-6f) << "two flashes: out, back, out";
}

TEST_F(TweenTest, ShakeComesBackAndRepeatsWithTheSeed) {
    auto shakeOnce = [&](uint64_t seed) {
        // Seeded before the shake is made, so its random directions depend on nothing drawn
        // earlier.
        Random::InitState(seed);
        Transform* t = MakeTransform();
        Tweens::ShakePosition(t, 1, 2, 10, 90, true);
        std::vector<Vector3> path;
        // Ten steps of 0.1 s cover the one second shake, so the last sample is the resting
        // position and must equal the start.
        for (int i = 0; i < 10; ++i) {
            engine.Step(1, 0.1f);
            path.push_back(t->position());
        }
        EXPECT_NEAR(path.back().x, 1, 1e-5f);
        EXPECT_NEAR(path.back().y, 1, 1e-5f);
        // Distances are measured from the default start of MakeTransform. Sample 8 is the last one
        // before the shake comes to rest.
        const float first = Vector3::Distance(path[0], {1, 1, 0}), late = Vector3::Distance(path[8], {1, 1, 0});
        EXPECT_NEAR(first, 2, 1e-3f) << "the first shake has the full strength";
        EXPECT_LT(late, 0.5f) << "the shakes fade out";
        for (const auto& p : path) EXPECT_EQ(p.z, 0.f);
        Destroy(&t->gameObject());
        return path;
    };
    const auto a = shakeOnce(42), b = shakeOnce(42), c = shakeOnce(7);
    // Compared exactly, not within a tolerance: the same seed must give the same path, and another
    // seed a different one.
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

TEST_F(TweenTest, LoopsRestartYoyoAndIncrement) {
    struct Case {
        LoopType type;
        float at1_25, end;
    };
    // The scale goes from 1 to 2 in each loop. At 1.25 s the second loop is a quarter done: Yoyo
    // comes back to 1.75, Restart begins again and is at 1.25, and Incremental carries on from 2
    // to 2.25.
    for (Case c : {Case{LoopType::Yoyo, 1.75f, 1}, Case{LoopType::Restart, 1.25f, 2}, Case{LoopType::Incremental, 2.25f, 3}}) {
        Transform* t = MakeTransform();
        int steps = 0, completed = 0;
        TweenHandle h = Tweens::ScaleX(t, 2, 1)
                            .SetEase(Ease::Linear)
                            .SetLoops(2, c.type)
                            .OnStepComplete([&] { ++steps; })
                            .OnComplete([&] { ++completed; });
        // The duration counts both loops, not just one pass.
        EXPECT_FLOAT_EQ(h.Duration(), 2.f);
        engine.Step(8, kFrame);
        EXPECT_EQ(steps, 1);
        engine.Step(2, kFrame);
        EXPECT_NEAR(t->localScale().x, c.at1_25, 1e-5f);
        // The last loop fires OnStepComplete as well as OnComplete, so steps reaches 2 as
        // completed reaches 1.
        engine.Step(6, kFrame);
        EXPECT_NEAR(t->localScale().x, c.end, 1e-5f);
        EXPECT_EQ(steps, 2);
        EXPECT_EQ(completed, 1);
        Destroy(&t->gameObject());
    }

    Transform* t = MakeTransform();
    TweenHandle endless = Tweens::ScaleX(t, 2, 1).SetLoops(-1, LoopType::Yoyo);
    // 100 frames are 12.5 s, which makes 12 full loops and one half done. An endless tween reports
    // its duration as -1.
    engine.Step(100, kFrame);
    EXPECT_TRUE(endless.IsPlaying());
    EXPECT_EQ(endless.Duration(), -1.f);
    EXPECT_EQ(endless.CompletedLoops(), 12);
}

TEST_F(TweenTest, DelayWaitsAndTheStartIsTakenAfterIt) {
    Transform* t = MakeTransform();
    int starts = 0;
    Tweens::MoveX(t, 3, 1).SetEase(Ease::Linear).SetDelay(0.5f).OnStart([&] { ++starts; });
    // 0.25 s is still inside the delay, so neither the position nor the start count may change.
    engine.Step(2, kFrame);
    EXPECT_FLOAT_EQ(t->position().x, 1);
    EXPECT_EQ(starts, 0);
    t->SetPosition({2, 1, 0});  // moved while the tween waits
    // One second in total, less the 0.5 s delay, is half the tween. From the new start of 2 that
    // gives 2.5; a start taken at creation would give 2.
    engine.Step(6, kFrame);
    EXPECT_NEAR(t->position().x, 2.5f, 1e-5f);
    EXPECT_EQ(starts, 1);
    // OnStart fires once per tween, not again on later frames.
    engine.Step(4, kFrame);
    EXPECT_NEAR(t->position().x, 3, 1e-5f);
    EXPECT_EQ(starts, 1);
}

TEST_F(TweenTest, UnscaledTimeRunsWhileGameTimeStands) {
    float scaled = -1, unscaled = -1, quick = -1;
    Tweens::Value(0, 1, 1, [&](float v) { scaled = v; }).SetEase(Ease::Linear);
    // SetUpdate(true) takes this tween off the game time scale, while the one above stays on it.
    Tweens::Value(0, 1, 1, [&](float v) { unscaled = v; }).SetEase(Ease::Linear).SetUpdate(true);
    Time::SetTimeScale(0);
    engine.Step(4, kFrame);
    // The value began at -1, so 0 shows that the setter was called with the start value although
    // no game time passed.
    EXPECT_FLOAT_EQ(scaled, 0) << "held at its start: game time stands";
    EXPECT_NEAR(unscaled, 0.5f, 1e-5f);

    Time::SetTimeScale(0.5f);
    Tweens::Value(0, 1, 1, [&](float v) { quick = v; }).SetEase(Ease::Linear).SetTimeScale(2);
    // Half a second at scale 0.5 adds 0.25 s of game time. The quick tween doubles that to 0.5
    // with its own time scale, and the unscaled one gets the full 0.5 and ends.
    engine.Step(4, kFrame);
    EXPECT_NEAR(scaled, 0.25f, 1e-5f);
    EXPECT_NEAR(unscaled, 1, 1e-5f);
    EXPECT_NEAR(quick, 0.5f, 1e-5f);
}

TEST_F(TweenTest, TweenDiesWithItsTarget) {
    Transform* t = MakeTransform();
    int completed = 0, killed = 0;
    TweenHandle move = Tweens::MoveX(t, 3, 1).OnComplete([&] { ++completed; }).OnKill([&] { ++killed; });

    GameObject* label = GameObject::Create("label");
    Probe probe;
    Transform* labelTransform = &label->transform();
    // A tween made from lambdas knows no object, so SetTarget is what ties its life to the label.
    TweenHandle fade = Tweens::To([&] { return probe.color; }, [&](Color c) { probe.color = c; }, Color::clear(), 1)
                           .SetTarget(labelTransform);
    engine.Step(3, kFrame);
    Destroy(&t->gameObject());
    Destroy(label);
    const Color before = probe.color;
    // 2.5 s would be ample for both tweens to finish, so the zero completions come from the lost
    // targets.
    engine.Step(20, kFrame);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(killed, 1);
    EXPECT_FALSE(move);
    EXPECT_FALSE(fade);
    EXPECT_EQ(probe.color, before) << "the setter is not called once its owner is gone";
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    move.Kill();  // handles of dead tweens are harmless
    move.SetEase(Ease::InBack).SetDelay(1);
}

TEST_F(TweenTest, KillSemantics) {
    Transform* t = MakeTransform();
    int completed = 0, killed = 0;
    TweenHandle h = Tweens::MoveX(t, 3, 1).SetEase(Ease::Linear).OnComplete([&] { ++completed; }).OnKill([&] { ++killed; });
    engine.Step(4, kFrame);
    // The second kill finds the tween already dead, so OnKill is counted once.
    h.Kill();
    h.Kill();
    engine.Step(8, kFrame);
    EXPECT_NEAR(t->position().x, 2, 1e-5f) << "a killed tween stays where it was";
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(killed, 1);

    TweenHandle done = Tweens::MoveX(t, 5, 1).OnComplete([&] { ++completed; });
    engine.Step(1, kFrame);
    // Completion applies the end value and OnComplete inside the call, with no further step
    // needed.
    done.Kill(true);
    EXPECT_FLOAT_EQ(t->position().x, 5) << "kill with completion jumps to the end";
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(done);

    // Killing from its own call-back.
    TweenHandle self;
    int updates = 0;
    self = Tweens::MoveX(t, 9, 1).OnUpdate([&] {
        ++updates;
        self.Kill();
    });
    // Five frames are played but only the first one updates: the kill takes effect although it
    // comes from inside the tween's own update.
    engine.Step(5, kFrame);
    EXPECT_EQ(updates, 1);
}

TEST_F(TweenTest, KillingEveryTweenOfATarget) {
    Transform* a = MakeTransform();
    Transform* b = MakeTransform();
    TweenHandle move = Tweens::Move(a, {5, 5, 0}, 1);
    TweenHandle scale = Tweens::Scale(a, 2.f, 1);
    // Only the second part moves a, yet killing a's tweens takes the whole sequence, including the
    // part on b.
    Sequence seq = Tweens::NewSequence().Append(Tweens::MoveY(b, 3, 1)).Append(Tweens::ScaleX(a, 3, 1));
    TweenHandle other = Tweens::Move(b, {5, 5, 0}, 1);
    TweenHandle linked = Tweens::Value(0, 1, 1, [](float) {}).SetTarget(&a->gameObject());

    EXPECT_TRUE(Tweens::IsTweening(a));
    // The four are move, scale, the sequence counted once, and linked, which targets the game
    // object itself and not its transform.
    EXPECT_EQ(Tweens::Kill(&a->gameObject()), 4) << "the object's own tweens, its transform's, and the sequence";
    EXPECT_FALSE(move);
    EXPECT_FALSE(scale);
    EXPECT_FALSE(seq);
    EXPECT_FALSE(linked);
    EXPECT_TRUE(other);
    EXPECT_FALSE(Tweens::IsTweening(a));
    // Only the separate move on b is left, as b's part of the sequence went with the sequence.
    EXPECT_EQ(Tweens::Kill(b), 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, HandlesOutliveTheirEngine) {
    TweenHandle kept;
    {
        // The inner engine lives only in this block and takes its tween with it, while the handle
        // outside survives.
        Engine inner;
        GameObject* o = GameObject::Create("inner");
        kept = Tweens::MoveX(&o->transform(), 1, 1);
        inner.Step(1, kFrame);
        EXPECT_TRUE(kept);
    }
    EXPECT_FALSE(kept);
    // With its engine gone the handle must still take calls: the kill does nothing and IsPlaying
    // answers false.
    kept.Kill();
    EXPECT_FALSE(kept.IsPlaying());
}

}  // namespace
