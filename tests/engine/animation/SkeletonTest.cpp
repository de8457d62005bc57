/*
 * Plays small hand-built animations on a jointed soldier and checks the bone poses, slot looks,
 * outlines and track call-backs that come out. A test puts the soldier on a GameObject, sets
 * animations on numbered tracks, steps the engine's clock in fixed frames, then reads the skeleton
 * or has its geometry computed. The pose is worked out on first read after a frame, so some tests
 * read late on purpose. Gear and skin are set on the skeleton itself and outlast both the setup
 * pose and a change of animation.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/Engine.h"
#include "engine/animation/SkeletonAnimation.h"

using namespace engine;

namespace {

// An eighth of a second is exact in binary, so summed frames land right on the key times: 4 frames
// are 0.5 s, 8 are 1 s.
constexpr float kFrame = 0.125f;
const Color kGrey{0.5f, 0.5f, 0.5f, 1};
const Color kBlue{0, 0, 1, 1};
const Color kRed{1, 0, 0, 1};

// Corners run counter-clockwise from the lower left, so Outline()[1] of a bar is its lower far
// corner. The tip checks rely on that order.
std::vector<Vector2> Bar(float length, float halfWidth) {
    return {{0, -halfWidth}, {length, -halfWidth}, {length, halfWidth}, {0, halfWidth}};
}

// A body with an arm holding a sword, a helmet gear slot and a winter skin.
std::shared_ptr<const SkeletonData> Soldier() {
    auto d = std::make_shared<SkeletonData>("soldier");
    // Bones are numbered as they are added: root 0, body 1, arm 2. The tests read the arm as
    // bone(2), so a bone added ahead of it would break them.
    d->AddBone("root");
    d->AddBone("body", "root", {.x = 0, .y = 1});
    d->AddBone("arm", "body", {.x = 0.5f, .y = 0});
    // Slots are drawn in the order they are added here, which the draw order check depends on.
    d->AddSlot("body", "body", "torso");
    d->AddSlot("arm", "arm", "arm_shape");
    d->AddSlot("sword", "arm", "sword_short");
    // No setup attachment is given, so the helmet slot draws nothing until a gear variant is
    // chosen.
    d->AddSlot("helmet", "body");
    d->SetGearSlot("helmet", GearPart::Helmet);
    d->AddAttachment("", "body", "torso", Attachment::Circle(0.5f, Color::white(), Color::black(), 0.05f));
    d->AddAttachment("winter", "body", "torso", Attachment::Circle(0.5f, kBlue));
    d->AddAttachment("", "arm", "arm_shape", Attachment::Polygon(Bar(1, 0.1f), kGrey));
    // The arm's bar is 1 long, so an offset of {1, 0} on the arm bone puts the sword at its far
    // end.
    d->AddAttachment("", "sword", "sword_short", Attachment::Polygon(Bar(0.5f, 0.05f), kGrey).At({1, 0}));
    d->AddAttachment("", "sword", "sword_long", Attachment::Polygon(Bar(1.5f, 0.05f), kGrey).At({1, 0}));
    d->AddAttachment("", "helmet", "helmet_1", Attachment::RoundedRect(0.6f, 0.4f, 0.1f, kBlue).At({0, 0.6f}));
    d->AddAttachment("", "helmet", "helmet_2", Attachment::RoundedRect(0.6f, 0.4f, 0.1f, kRed).At({0, 0.6f}));
    // The last keys stand at 1 s, which makes one loop 1 s long. Halfway through, the arm is at 45
    // degrees, the body is raised by 0.5 and its colour is half faded.
    d->AddAnimation("Wave")
        .Rotate("arm", 0, 0)
        .Rotate("arm", 1, 90)
        .Translate("body", 0, {0, 0})
        .Translate("body", 1, {0, 1})
        .SlotColor("body", 0, Color::white())
        .SlotColor("body", 1, Color::white().WithAlpha(0))
        .SlotAttachment("sword", 0.5f, "sword_long")
        .Event(0.75f, "swing");
    // The stepped first key keeps the arm at 0 until 0.5 s, where it jumps to -30 with no blend
    // between. That jump falls on the animation's very end.
    d->AddAnimation("Attack").Rotate("arm", 0, 0, CurveType::Stepped).Rotate("arm", 0.5f, -30).SetDuration(0.5f);
    d->AddAnimation("Idle").Scale("body", 0, {1, 1}).Scale("body", 1, {1, 1.2f});
    return d;
}

// Gives null when the slot drew nothing, so callers assert before using it. The pointer leads into
// g.shapes and is good only until that vector changes.
const DrawShape* ShapeOf(const SkeletonGeometry& g, const SkeletonAnimation& s, std::string_view slot) {
    const int index = s.skeleton().data().FindSlot(slot);
    for (const auto& shape : g.shapes)
        if (shape.slot == index) return &shape;
    return nullptr;
}

void ExpectNear(Vector2 actual, Vector2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
}

class SkeletonTest : public ::testing::Test {
protected:
    // Builds fresh SkeletonData per call. With no arguments the soldier stands at the origin,
    // where world and skeleton coordinates agree.
    SkeletonAnimation* MakeSoldier(Vector3 at = {}, std::string skin = {}) {
        GameObject* o = GameObject::Create("soldier");
        o->transform().SetPosition(at);
        return o->AddComponent<SkeletonAnimation>(Soldier(), std::move(skin));
    }
    Engine engine;
    SkeletonGeometry geometry;
};

TEST_F(SkeletonTest, AnimationPosesBonesAndSlotsAtTheGivenTime) {
    SkeletonAnimation* s = MakeSoldier({10, 0, 0}, "winter");
    ASSERT_TRUE(s->skeleton().SetGear(GearPart::Helmet, 2));
    s->animationState().SetAnimation(0, "Wave", true);
    engine.Step(4, kFrame);  // 0.5 s into Wave
    s->ComputeGeometry(geometry);

    EXPECT_NEAR(s->skeleton().bone(2).pose.rotation, 45.f, 1e-4f);
    const float c = std::cos(45 * Mathf::Deg2Rad), sn = std::sin(45 * Mathf::Deg2Rad);
    // x is 10 for the object plus 0.5 for the arm bone; y is the body's 1 plus 0.5 from the
    // translation key.
    const Vector2 shoulder{10.5f, 1.5f};  // body raised by half the translation key
    const DrawShape* arm = ShapeOf(geometry, *s, "arm");
    ASSERT_NE(arm, nullptr);
    // Corner {1, -0.1} turned by 45 degrees is {c + 0.1 sn, sn - 0.1 c}, then moved to the
    // shoulder.
    ExpectNear(geometry.Outline(*arm)[1], shoulder + Vector2{c * 1 + sn * 0.1f, sn * 1 - c * 0.1f}, "arm tip");

    const DrawShape* body = ShapeOf(geometry, *s, "body");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->shape, AttachmentShape::Circle);
    EXPECT_EQ(body->fill, kBlue.WithAlpha(0.5f)) << "the winter skin's torso, half faded by the slot colour";
    EXPECT_EQ(body->pointCount, static_cast<uint32_t>(kCircleSegments));
    // The body's centre is {10, 1.5}, so its rightmost point happens to coincide with the
    // shoulder.
    ExpectNear(geometry.Outline(*body)[0], {10.5f, 1.5f}, "circle point at angle 0, radius 0.5");

    const DrawShape* sword = ShapeOf(geometry, *s, "sword");
    ASSERT_NE(sword, nullptr);
    // The attachment key sits at 0.5 s, exactly the time reached: a key counts from its own
    // instant on. The sword also has to be found although the winter skin has none of its own.
    EXPECT_EQ(sword->attachment, s->skeleton().data().FindAttachment(0, s->skeleton().data().FindSlot("sword"),
                                                                     s->skeleton().data().FindAttachmentName("sword_long")));

    const DrawShape* helmet = ShapeOf(geometry, *s, "helmet");
    ASSERT_NE(helmet, nullptr);
    EXPECT_EQ(helmet->fill, kRed) << "gear variant 2";
    EXPECT_EQ(helmet->pointCount, static_cast<uint32_t>(4 * (kCornerSegments + 1)));

    // Draw order follows the slots.
    ASSERT_EQ(geometry.shapes.size(), 4u);
    // Four shapes, one for each slot; the helmet is among them only because gear was set.
    for (size_t i = 1; i < geometry.shapes.size(); ++i) EXPECT_LT(geometry.shapes[i - 1].slot, geometry.shapes[i].slot);
}

TEST_F(SkeletonTest, AttachmentKeysAndStepsFollowTheClockAcrossLoops) {
    SkeletonAnimation* s = MakeSoldier();
    s->animationState().SetAnimation(0, "Wave", true);
    const auto& data = s->skeleton().data();
    const int sword = data.FindSlot("sword");
    struct Case {
        int frames;  // cumulative
        const char* attachment;
    };
    int played = 0;
    // The last case is 1.25 s, a quarter into the second loop and before the 0.5 s key, so the
    // setup sword must return instead of the long one staying on.
    for (Case k : {Case{2, "sword_short"}, Case{4, "sword_long"}, Case{7, "sword_long"}, Case{10, "sword_short"}}) {
        engine.Step(k.frames - played, kFrame);
        played = k.frames;
        EXPECT_EQ(data.attachmentName(s->skeleton().slot(sword).attachment), k.attachment) << "at " << static_cast<float>(played) * kFrame << " s";
    }

    s->animationState().SetAnimation(0, "Attack", false);
    // Three frames reach 0.375 s, short of the key at 0.5 s; the fourth lands on it.
    engine.Step(3, kFrame);
    EXPECT_FLOAT_EQ(s->skeleton().bone(2).pose.rotation, 0.f) << "stepped key holds until the next";
    engine.Step(1, kFrame);
    EXPECT_FLOAT_EQ(s->skeleton().bone(2).pose.rotation, -30.f);
    engine.Step(8, kFrame);
    EXPECT_FLOAT_EQ(s->skeleton().bone(2).pose.rotation, -30.f) << "a finished animation holds its last frame";
}

TEST_F(SkeletonTest, TheFramesPoseHoldsWhenReadAfterTheStateMovedOn) {
    // The pose is worked out when first read: it must be the frame's, not the state's of then.
    SkeletonAnimation* s = MakeSoldier();
    s->animationState().SetAnimation(0, "Wave", true);
    engine.Step(4, kFrame);  // 0.5 s into Wave: the arm at 45 degrees, the long sword
    // Attack at its start would give an arm at 0 and the short sword. Reading 45 and the long
    // sword below shows that the old track state was kept for the late pose.
    s->animationState().SetAnimation(0, "Attack", false);
    ASSERT_TRUE(s->skeleton().SetGear(GearPart::Helmet, 1));  // a change over the frame's pose
    const Skeleton& k = s->skeleton();
    EXPECT_NEAR(k.bone(2).pose.rotation, 45.f, 1e-4f);
    EXPECT_EQ(k.data().attachmentName(k.slot(k.data().FindSlot("sword")).attachment), "sword_long");
    EXPECT_EQ(k.data().attachmentName(k.slot(k.data().FindSlot("helmet")).attachment), "helmet_1");
    const Vector2 armAt = k.bone(2).world.Apply({0, 0});
    ExpectNear(armAt, {0.5f, 1.5f}, "the arm's world transform is the frame's");

    engine.Step(1, kFrame);
    EXPECT_FLOAT_EQ(k.bone(2).pose.rotation, 0.f) << "the next frame poses the new animation";
    EXPECT_EQ(k.data().attachmentName(k.slot(k.data().FindSlot("helmet")).attachment), "helmet_1");
}

// Higher tracks apply over lower ones however many tracks play (the first few are kept in place).
TEST_F(SkeletonTest, EveryTrackOfManyIsPosedInTrackOrder) {
    struct Case {
        const char* lower;  // tracks 0 to 5
        const char* top;    // track 6
        float armRotation;  // 0.5 s in
    };
    // Both orders are tried so that neither animation wins by its own nature. Attack on top does
    // not loop, so at 0.5 s it holds its last key, -30, and does not start over.
    for (const Case& c : {Case{"Wave", "Attack", -30.f}, Case{"Attack", "Wave", 45.f}}) {
        SkeletonAnimation* s = MakeSoldier();
        for (int track = 0; track < 6; ++track) s->animationState().SetAnimation(track, c.lower, true);
        s->animationState().SetAnimation(6, c.top, false);
        engine.Step(4, kFrame);
        EXPECT_NEAR(s->skeleton().bone(2).pose.rotation, c.armRotation, 1e-4f) << c.top << " on top";
        // The engine outlives the loop pass, so the soldier is removed before the next case makes
        // its own.
        Destroy(&s->gameObject());
    }
}

TEST_F(SkeletonTest, GearAndSkinChoices) {
    SkeletonAnimation* s = MakeSoldier();
    Skeleton& k = s->skeleton();
    const int helmet = k.data().FindSlot("helmet");
    EXPECT_EQ(k.slot(helmet).current, nullptr) << "no variant chosen yet: the setup look (none)";
    // Gear and skin changes show in the slot at once; no frame is stepped anywhere in this test.
    EXPECT_TRUE(k.SetGear(GearPart::Helmet, 1));
    EXPECT_EQ(k.slot(helmet).current->fill, kBlue);
    EXPECT_FALSE(k.SetGear(GearPart::Helmet, 7));
    EXPECT_EQ(k.gear(GearPart::Helmet), 1) << "an unknown variant changes nothing";
    k.SetToSetupPose();
    EXPECT_EQ(k.slot(helmet).current->fill, kBlue) << "gear survives the setup pose";
    EXPECT_TRUE(k.SetGear(GearPart::Helmet, 0));
    EXPECT_EQ(k.slot(helmet).current, nullptr);

    const int body = k.data().FindSlot("body");
    EXPECT_TRUE(k.SetSkin("winter"));
    EXPECT_EQ(k.slot(body).current->fill, kBlue);
    // A refused skin, like a refused gear variant, returns false and leaves the previous choice
    // standing.
    EXPECT_FALSE(k.SetSkin("summer"));
    EXPECT_EQ(k.skinName(), "winter");
    EXPECT_TRUE(k.SetSkin("default"));
    EXPECT_EQ(k.slot(body).current->fill, Color::white());
}

TEST_F(SkeletonTest, TurnedAboutTheVerticalAxisMirrors) {
    SkeletonAnimation* s = MakeSoldier({10, 0, 0});
    s->transform().SetEulerAngles({0, 180, 0});
    engine.Step(1, kFrame);
    s->ComputeGeometry(geometry);
    const DrawShape* arm = ShapeOf(geometry, *s, "arm");
    ASSERT_NE(arm, nullptr);
    // Unturned, the tip is {1.5, 0.9} from the object. Half a turn about y negates x and leaves y,
    // giving {8.5, 0.9}.
    ExpectNear(geometry.Outline(*arm)[1], {10 - 1.5f, 0.9f}, "arm tip in front of a unit facing right");
}

TEST_F(SkeletonTest, TrackCallbacksPerLoopAndOnReplacement) {
    SkeletonAnimation* s = MakeSoldier();
    int completes = 0, ends = 0;
    std::vector<std::string> events;
    TrackEntryHandle wave = s->animationState()
                                .SetAnimation(0, "Wave", true)
                                .OnComplete([&](TrackEntry&) { ++completes; })
                                .OnEnd([&](TrackEntry&) { ++ends; })
                                .OnEvent([&](TrackEntry&, std::string_view e) { events.emplace_back(e); });
    engine.Step(20, kFrame);  // 2.5 s
    // Wave completes at 1 s and 2 s; the third completion, at 3 s, lies beyond the 2.5 s played.
    EXPECT_EQ(completes, 2);
    EXPECT_EQ(events, (std::vector<std::string>{"swing", "swing"})) << "at 0.75 s and 1.75 s";
    EXPECT_EQ(ends, 0);

    // Replacing the entry from its own call-back is safe.
    s->animationState().SetAnimation(0, "Attack", false).OnComplete([s](TrackEntry&) {
        // Attack finishes on the fourth of the five frames stepped below, so Idle is current by
        // the time it is read.
        s->animationState().SetAnimation(0, "Idle", true);
    });
    // OnEnd ran inside SetAnimation, without waiting for a frame.
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(wave) << "an ended entry's handle reads empty";
    engine.Step(5, kFrame);
    ASSERT_NE(s->animationState().GetCurrent(0), nullptr);
    EXPECT_EQ(s->animationState().GetCurrent(0)->animationName(), "Idle");

    // Idle loops every 1 s, yet Attack takes over within two frames: the delay counts from Idle's
    // start and does not wait for a loop to finish.
    s->animationState().AddAnimation(0, "Attack", false, 0.25f);
    engine.Step(2, kFrame);
    EXPECT_EQ(s->animationState().GetCurrent(0)->animationName(), "Attack") << "queued 0.25 s after Idle began";
    EXPECT_FALSE(s->animationState().SetAnimation(0, "Fly", true)) << "unknown animation";
}

TEST_F(SkeletonTest, DestroyedComponentNeverCallsBack) {
    SkeletonAnimation* s = MakeSoldier();
    int calls = 0;
    TrackEntryHandle h = s->animationState().SetAnimation(0, "Wave", true).OnComplete([&](TrackEntry&) { ++calls; }).OnEnd(
        [&](TrackEntry&) { ++calls; });
    // At 0.5 s no loop has completed, so the count is still 0. The 2.5 s stepped after Destroy
    // would bring completions if the entry lived on, and even OnEnd must stay silent.
    engine.Step(4, kFrame);
    Destroy(&s->gameObject());
    engine.Step(20, kFrame);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(h);
    h.SetTimeScale(2);  // harmless on an empty handle
}

TEST_F(SkeletonTest, InactiveStandsStillAndTimeScalesMultiply) {
    SkeletonAnimation* s = MakeSoldier();
    TrackEntryHandle h = s->animationState().SetAnimation(0, "Wave", true);
    engine.Step(2, kFrame);
    s->gameObject().SetActive(false);
    engine.Step(4, kFrame);
    EXPECT_FLOAT_EQ(h.get()->trackTime(), 0.25f);
    s->gameObject().SetActive(true);
    s->SetTimeScale(2);
    s->animationState().SetTimeScale(1.5f);
    h.SetTimeScale(0.5f);
    engine.Step(2, kFrame);
    // The three scales give 2 x 1.5 x 0.5 = 1.5, so two frames add 0.375 s to the 0.25 s kept
    // while inactive: 0.625 s.
    EXPECT_FLOAT_EQ(h.get()->trackTime(), 0.25f + 2 * kFrame * 1.5f);
    Time::SetTimeScale(0);
    engine.Step(2, kFrame);
    EXPECT_FLOAT_EQ(h.get()->trackTime(), 0.625f) << "game time stands still";
}

}  // namespace
