// The animation phase of a crowded frame: 500 units, each with an animator and a 15-bone
// skeleton playing a looping walk, plus 1,000 running tweens (endless yoyo loops), and the
// shape geometry of every skeleton as a renderer would ask for it. Reports the heap allocations
// of a steady-state frame (target: zero).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/tween/Tween.h"
#include "support/CountingAllocator.h"

using namespace engine;

namespace {

constexpr int kUnits = 500;
constexpr int kBones = 15;
constexpr int kTweens = 1000;
// kTweens creates nothing itself: the benchmark starts two tweens in each pass of its unit loop,
// and this check stops the build when the two constants drift apart.
static_assert(kTweens == 2 * kUnits, "two tweens per unit");

/// A humanoid-ish tree: root, hip, a spine of three, head, two arms of three, two legs of two.
std::shared_ptr<const SkeletonData> Walker() {
    auto d = std::make_shared<SkeletonData>("walker");
    d->AddBone("root");
    d->AddBone("hip", "root", {.y = 1});
    d->AddBone("spine1", "hip", {.y = 0.3f});
    d->AddBone("spine2", "spine1", {.y = 0.3f});
    d->AddBone("head", "spine2", {.y = 0.4f});
    // Five bones are already in place and each side adds five, which makes the 15 of kBones. The
    // walk below indexes bones() up to that constant, so a bone added or removed here has to
    // change it too.
    for (const char* side : {"L", "R"}) {
        const std::string s = side;
        d->AddBone("upperArm" + s, "spine2", {.x = 0.2f, .rotation = -80});
        d->AddBone("foreArm" + s, "upperArm" + s, {.x = 0.35f});
        d->AddBone("hand" + s, "foreArm" + s, {.x = 0.3f});
        d->AddBone("thigh" + s, "hip", {.rotation = -90});
        d->AddBone("shin" + s, "thigh" + s, {.x = 0.45f});
    }
    const Color skin{0.9f, 0.75f, 0.6f, 1}, cloth{0.3f, 0.4f, 0.8f, 1}, dark{0.1f, 0.1f, 0.1f, 1};
    // One name serves as bone, slot and attachment. The shape runs from the bone's origin along
    // its x axis, so the lengths passed in repeat the offset of the child bone: the thigh is 0.45
    // long and the shin sits at x 0.45.
    auto limb = [&](const std::string& bone, float length, Color c) {
        d->AddSlot(bone, bone, bone);
        d->AddAttachment("", bone, bone,
                         Attachment::Polygon({{0, -0.06f}, {length, -0.06f}, {length, 0.06f}, {0, 0.06f}}, c, dark, 0.02f));
    };
    for (const char* side : {"L", "R"}) {
        const std::string s = side;
        limb("thigh" + s, 0.45f, cloth);
        limb("shin" + s, 0.45f, cloth);
    }
    d->AddSlot("body", "spine1", "body");
    d->AddAttachment("", "body", "body", Attachment::RoundedRect(0.4f, 0.7f, 0.1f, cloth, dark, 0.02f).At({0, 0.35f}));
    d->AddSlot("head", "head", "head");
    d->AddAttachment("", "head", "head", Attachment::Circle(0.2f, skin, dark, 0.02f).At({0, 0.15f}));
    for (const char* side : {"L", "R"}) {
        const std::string s = side;
        limb("upperArm" + s, 0.35f, cloth);
        limb("foreArm" + s, 0.3f, skin);
    }
    d->AddSlot("helmet", "head");
    d->SetGearSlot("helmet", GearPart::Helmet);
    d->AddAttachment("", "helmet", "helmet_1", Attachment::RoundedRect(0.45f, 0.2f, 0.05f, dark).At({0, 0.3f}));

    SkeletonAnimationData& walk = d->AddAnimation("Walk");
    for (int b = 0; b < kBones; ++b) {
        const std::string& bone = d->bones()[static_cast<size_t>(b)].name;
        // Bones swing by 10, 18, 26 or 34 degrees in turn: bone 3 gets 10 + 3 * 8 = 34 and bone 4
        // is back at 10. The keys at 0 and 0.8 are equal, so the loop closes without a jump.
        const float swing = 10.f + static_cast<float>(b % 4) * 8.f;
        walk.Rotate(bone, 0, -swing).Rotate(bone, 0.4f, swing).Rotate(bone, 0.8f, -swing);
    }
    // The hip rises twice in one loop, at 0.2 and 0.6, and ends where it began.
    walk.Translate("hip", 0, {0, 0}).Translate("hip", 0.2f, {0, 0.05f}).Translate("hip", 0.4f, {0, 0});
    walk.Translate("hip", 0.6f, {0, 0.05f}).Translate("hip", 0.8f, {0, 0});
    walk.SlotColor("head", 0, Color::white()).SlotColor("head", 0.4f, Color{1, 0.9f, 0.9f, 1}).SlotColor("head", 0.8f, Color::white());
    return d;
}

std::shared_ptr<const AnimatorController> UnitController() {
    auto c = std::make_shared<AnimatorController>("Unit");
    c->AddFloat("speed").AddTrigger("melee").AddBool("isDead");
    c->AddState("Walk", "Walk", 0.8f).AddEvent(0.4f, "Footstep");
    c->AddState("Attack", "Attack", 0.5f, false).AddEvent(0.25f, "AnimMeleeAttackStart");
    c->AddState("Die", "Die", 1.f, false);
    // The driver feeds only speed, so neither the melee nor the isDead condition is met while the
    // benchmark runs and the units keep walking.
    c->AddTransition("Walk", "Attack").When("melee");
    c->AddTransition("Attack", "Walk").AfterExitTime(1.f);
    c->AddAnyStateTransition("Die").When("isDead").NotToSelf();
    return c;
}

/// Stands for the unit's own script: feeds the animator each frame, hears its events.
struct UnitDriver : Component {
    Animator* animator = nullptr;
    int footsteps = 0;
    // There is no null check here, so the animator has to be assigned before the first tick; the
    // benchmark does it as it adds the component.
    void Update() override { animator->SetFloat("speed", 1.5f); }
    void OnMessage(std::string_view m) override {
        if (m == "Footstep") ++footsteps;
    }
};

void BM_AnimationAndTweens(benchmark::State& state) {
    Engine engine;
    auto data = Walker();
    auto controller = UnitController();
    for (int i = 0; i < kUnits; ++i) {
        GameObject* o = GameObject::Create("unit");
        // Fills a grid 50 wide and 10 rows high: unit 57 stands at x 57 % 50 - 25 = -18, y 1. This
        // comes before the tweens because MoveY's target is computed from the position.
        o->transform().SetPosition({static_cast<float>(i % 50) - 25.f, static_cast<float>(i / 50), 0});
        auto* animator = o->AddComponent<Animator>(controller);
        o->AddComponent<UnitDriver>()->animator = animator;
        auto* skeleton = o->AddComponent<SkeletonAnimation>(data);
        skeleton->skeleton().SetGear(GearPart::Helmet, 1);
        // Start times run from 0 to 0.7 inside the 0.8-second loop, so the units do not all reach
        // the same keys and the footstep event in the same frame.
        skeleton->animationState().SetAnimation(0, "Walk", true).get()->SetTrackTime(static_cast<float>(i % 8) * 0.1f);
        // Two endless tweens per unit: a bob of the whole unit and a pulse of its scale.
        Tweens::MoveY(&o->transform(), o->transform().position().y + 0.2f, 0.5f + static_cast<float>(i % 5) * 0.1f)
            .SetLoops(-1, LoopType::Yoyo)
            .SetEase(Ease::InOutSine);
        Tweens::Scale(&o->transform(), 1.1f, 0.7f).SetLoops(-1, LoopType::Yoyo);
    }
    // One geometry object serves every unit and frame, so storage it has grown can be used again.
    // Built inside the lambda it would start empty each frame, and its growth would show in the
    // allocation count.
    SkeletonGeometry geometry;
    auto frame = [&] {
        engine.Tick(1.f / 60.f);
        size_t shapes = 0;
        engine.ForEachObject([&](GameObject& o) {
            if (auto* s = o.GetComponent<SkeletonAnimation>()) {
                s->ComputeGeometry(geometry);
                shapes += geometry.shapes.size();
            }
        });
        // Gives the shape count a use, so the compiler cannot drop the work that leads to it.
        benchmark::DoNotOptimize(shapes);
    };
    // Two game seconds cover two whole walk loops and a full there-and-back of the slowest tween,
    // 2 * 0.9 = 1.8 seconds.
    for (int i = 0; i < 120; ++i) frame();  // warm up: Starts, buffers at their size

    uint64_t frames = 0, allocations = 0;
    for (auto _ : state) {
        allocations += bench_support::CountAllocations(frame);
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["tweens"] = Tweens::ActiveCount();
    state.counters["skeletons"] = static_cast<double>(engine.System<AnimationSystem>().skeletonCount());
}
BENCHMARK(BM_AnimationAndTweens)->Unit(benchmark::kMicrosecond);

}  // namespace
