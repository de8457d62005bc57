/*
 * Plays tween sequences on a real engine in fixed 0.125 second frames and compares values,
 * call-back counts and handle state with results worked out by hand. Each test chains tweens, gaps
 * or call-backs into a sequence, advances the fixture's engine, then reads back the transform or
 * the locals its lambdas captured. Values change during engine.Step, or at once when a sequence is
 * killed with completion. A sequence handle tests as false once its sequence has finished or died.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/tween/Tween.h"

using namespace engine;

namespace {

// An eighth is exact in binary, so summed frames carry no rounding error and call times can be
// compared exactly with 0.75.
constexpr float kFrame = 0.125f;

class SequenceTest : public ::testing::Test {
protected:
    // The expected values count on this start: x is 1 and the scale is untouched at 1.
    Transform* MakeTransform() {
        GameObject* o = GameObject::Create("card");
        o->transform().SetPosition({1, 0, 0});
        return &o->transform();
    }
    // gtest builds a new fixture for each test, so game time starts from zero again.
    Engine engine;
};

TEST_F(SequenceTest, AppendJoinIntervalAndCallbackRunInOrder) {
    Transform* t = MakeTransform();
    std::vector<float> calledAt;
    int completed = 0;
    // Join runs beside the tween before it and adds no length: both take 0 to 0.5, the gap lasts
    // to 0.75, the call-back sits there, and the last scale runs to 1.25.
    Sequence s = Tweens::NewSequence()
                     .Append(Tweens::Scale(t, 2.f, 0.5f).SetEase(Ease::Linear))
                     .Join(Tweens::MoveX(t, 4, 0.5f).SetEase(Ease::Linear))
                     .AppendInterval(0.25f)
                     .AppendCallback([&] { calledAt.push_back(Time::time()); })
                     .Append(Tweens::Scale(t, 1.f, 0.5f).SetEase(Ease::Linear))
                     .OnComplete([&] { ++completed; });
    EXPECT_FLOAT_EQ(s.Duration(), 1.25f);

    // Frames are totals since the start, not increments, so the loop steps only by the difference
    // from what was already played.
    struct Step {
        int frames;
        float scale, x;
        size_t callbacks;
    };
    int played = 0;
    // At 2 frames (0.25 s) both tweens are halfway: scale 1.5, x 2.5. Frame 5 falls in the gap,
    // frame 6 lands exactly on the call-back, and frame 8 is halfway through scaling back.
    for (Step k : {Step{2, 1.5f, 2.5f, 0}, Step{4, 2, 4, 0}, Step{5, 2, 4, 0}, Step{6, 2, 4, 1}, Step{8, 1.5f, 4, 1}}) {
        engine.Step(k.frames - played, kFrame);
        played = k.frames;
        const float now = static_cast<float>(played) * kFrame;
        EXPECT_NEAR(t->localScale().x, k.scale, 1e-5f) << "at " << now;
        EXPECT_NEAR(t->position().x, k.x, 1e-5f) << "at " << now;
        EXPECT_EQ(calledAt.size(), k.callbacks) << "at " << now;
        EXPECT_TRUE(s.IsPlaying());
    }
    EXPECT_FLOAT_EQ(calledAt[0], 0.75f);
    // Ten frames in total reach 1.25 s, the end of the timeline.
    engine.Step(2, kFrame);
    EXPECT_NEAR(t->localScale().x, 1, 1e-5f) << "the last scale started from where the first ended";
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_FALSE(s);
}

TEST_F(SequenceTest, LoopsAndEaseApplyToTheWholeTimeline) {
    float value = -1;
    Sequence yoyo = Tweens::NewSequence()
                        .Append(Tweens::Value(0, 1, 1, [&](float v) { value = v; }).SetEase(Ease::Linear))
                        .SetLoops(2, LoopType::Yoyo);
    // 1.5 s is halfway through the second loop, which runs backwards from 1 to 0.
    engine.Step(12, kFrame);
    EXPECT_NEAR(value, 0.5f, 1e-5f);
    engine.Step(4, kFrame);
    EXPECT_NEAR(value, 0, 1e-5f);
    EXPECT_FALSE(yoyo);

    float eased = -1;
    Tweens::NewSequence()
        .Append(Tweens::Value(0, 1, 1, [&](float v) { eased = v; }).SetEase(Ease::Linear))
        .SetEase(Ease::InQuad);
    // Half the time eased by InQuad is 0.5 * 0.5 = 0.25 of the timeline, and the linear inner
    // tween passes that on unchanged.
    engine.Step(4, kFrame);
    EXPECT_NEAR(eased, 0.25f, 1e-5f);
}

TEST_F(SequenceTest, RestartingLoopPutsEveryTweenBackInOrder) {
    Transform* t = MakeTransform();
    Tweens::NewSequence()
        .Append(Tweens::ScaleX(t, 1.5f, 0.5f).SetEase(Ease::Linear))
        .Append(Tweens::ScaleX(t, 0.5f, 0.5f).SetEase(Ease::Linear))
        .SetLoops(2, LoopType::Restart);
    // Both tweens drive the same scale, so the order of rewinding matters: putting the second one
    // back last would leave 1.5 instead of 1.
    engine.Step(8, kFrame);  // the second loop begins
    EXPECT_NEAR(t->localScale().x, 1.f, 1e-5f) << "the first tween's start, not the second's";
    // A quarter of the way from 1 to 1.5 gives 1.125.
    engine.Step(1, kFrame);
    EXPECT_NEAR(t->localScale().x, 1.125f, 1e-5f);
    engine.Step(7, kFrame);
    EXPECT_NEAR(t->localScale().x, 0.5f, 1e-5f);
}

TEST_F(SequenceTest, InsertAndPrepend) {
    float a = -1, b = -1;
    std::vector<float> calls;
    // The prepended gap shifts everything placed before it by 0.25: a runs from 0.25 to 0.75, b
    // from 0.5 to 1, and the call-back fires at 0.75.
    Tweens::NewSequence()
        .Append(Tweens::Value(0, 1, 0.5f, [&](float v) { a = v; }).SetEase(Ease::Linear))
        .Insert(0.25f, Tweens::Value(0, 1, 0.5f, [&](float v) { b = v; }).SetEase(Ease::Linear))
        .InsertCallback(0.5f, [&] { calls.push_back(Time::time()); })
        .PrependInterval(0.25f);
    engine.Step(4, kFrame);
    EXPECT_NEAR(a, 0.5f, 1e-5f);
    EXPECT_NEAR(b, 0, 1e-5f);
    engine.Step(2, kFrame);
    EXPECT_NEAR(a, 1, 1e-5f);
    EXPECT_NEAR(b, 0.5f, 1e-5f);
    EXPECT_EQ(calls, (std::vector<float>{0.75f}));
}

TEST_F(SequenceTest, KillWithCompletionAndDeathWithATarget) {
    Transform* t = MakeTransform();
    int callbacks = 0, completed = 0;
    Sequence s = Tweens::NewSequence()
                     .Append(Tweens::MoveX(t, 5, 1))
                     .AppendCallback([&] { ++callbacks; })
                     .OnComplete([&] { ++completed; });
    engine.Step(2, kFrame);
    // Completion also runs what the timeline had not reached yet, so the call-back and OnComplete
    // both fire here without another step.
    s.Kill(true);
    EXPECT_FLOAT_EQ(t->position().x, 5);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(completed, 1);

    Transform* other = MakeTransform();
    Sequence dies = Tweens::NewSequence()
                        .Append(Tweens::MoveX(other, 5, 1))
                        .AppendCallback([&] { ++callbacks; })
                        .OnComplete([&] { ++completed; });
    engine.Step(2, kFrame);
    // Losing one target ends the whole sequence. The 16 frames that follow would be enough to
    // finish it, yet both counters stay at 1.
    Destroy(&other->gameObject());
    engine.Step(16, kFrame);
    EXPECT_FALSE(dies);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(completed, 1);
}

TEST_F(SequenceTest, OnlyFreshTweensJoinAndOnlyBeforeItStarts) {
    LogCapture log;
    Transform* t = MakeTransform();
    TweenHandle running = Tweens::MoveX(t, 3, 1);
    engine.Step(1, kFrame);
    // The tween has already played a frame, so the sequence refuses it and keeps a duration of
    // zero.
    Sequence s = Tweens::NewSequence().Append(running);
    EXPECT_FLOAT_EQ(s.Duration(), 0.f);
    EXPECT_TRUE(running.IsPlaying()) << "a refused tween goes on by itself";

    TweenHandle inner = Tweens::ScaleX(t, 2, 1);
    s.Append(inner);
    inner.Kill();
    EXPECT_TRUE(inner) << "a tween inside a sequence is the sequence's to kill";
    engine.Step(1, kFrame);
    s.Append(Tweens::ScaleY(t, 2, 1));
    EXPECT_FLOAT_EQ(s.Duration(), 1.f) << "a running sequence takes nothing more";
    // Three requests were refused: the running tween, the kill of an inner tween and the late
    // append. Each should leave a trace in the log.
    EXPECT_GE(log.lines().size(), 3u);
}

}  // namespace
