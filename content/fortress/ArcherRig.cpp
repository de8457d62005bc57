/*
 * Builds the fortress archer in code: a bone tree, coloured shapes in slots, keyframed clips, and
 * a state machine that plays them. Build goes from bones to slots to clips, because shapes name
 * their bones, and clips name both bones and attachments. Gear variants are numbered from 1 and
 * take their colours from the matching row of the outfit table. Each controller state carries a
 * hook with the name of a skeleton clip, so names and lengths have to agree between Build and
 * BuildController. Both results are built on first request and then shared as const data.
 */
#include "content/fortress/ArcherRig.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "content/art/Palette.h"
#include "content/units/UnitRig.h"
#include "game/combat/feedback/SkeletonAnimationState.h"

namespace content::fortress {

namespace {

using art::kOutline;
using art::Shade;
using engine::Color;
using engine::GearPart;
using engine::Vector2;
using namespace content::units;

/// One tier's colours.
struct Outfit {
    // The table rows fill these fields by position, so reordering them would swap colours without
    // a compile error.
    Color cloth, trim, boots, quiver, bow, bowTip, skin, hair;
};

// One row per tier, with variant n reading row n - 1. A gear slot drawn through the local GearSlot
// can therefore have at most five variants.
const std::array<Outfit, 5> kOutfits{{
    {Color::Hex("#3f8f4e"), Color::Hex("#8a5a2b"), Color::Hex("#5a3a24"), Color::Hex("#8a5a2b"), Color::Hex("#8a5a2b"), Color::Hex("#6b4a2e"), Color::Hex("#f2c49b"), Color::Hex("#6b4a2e")},
    {Color::Hex("#2f6e8f"), Color::Hex("#c9d2dc"), Color::Hex("#4a3a2a"), Color::Hex("#6b4a2e"), Color::Hex("#6b4a2e"), Color::Hex("#c9d2dc"), Color::Hex("#e8b48a"), Color::Hex("#2e2a26")},
    {Color::Hex("#7a3f8f"), Color::Hex("#f2d14b"), Color::Hex("#3a2f3f"), Color::Hex("#4a3a5a"), Color::Hex("#5a3a24"), Color::Hex("#f2d14b"), Color::Hex("#f2c49b"), Color::Hex("#c9872e")},
    {Color::Hex("#8f2f3a"), Color::Hex("#dfe6ee"), Color::Hex("#2b2f3a"), Color::Hex("#7a2a2a"), Color::Hex("#3a3d45"), Color::Hex("#dfe6ee"), Color::Hex("#d9a07a"), Color::Hex("#1f1f24")},
    {Color::Hex("#f1ead2"), Color::Hex("#e2b43a"), Color::Hex("#6b4a2e"), Color::Hex("#e2b43a"), Color::Hex("#f2f2f2"), Color::Hex("#e2b43a"), Color::Hex("#f2c49b"), Color::Hex("#e8e2d0")},
}};

/// A crescent bow standing along y in the bow bone's frame, bulging forward (-x).
std::vector<Vector2> Bow(float half, float bulge, float thickness) {
    std::vector<Vector2> points;
    constexpr int kSteps = 10;
    for (int i = 0; i <= kSteps; ++i) {
        // Runs from -1 at the lower tip to 1 at the upper one, in eleven points.
        const float t = -1.f + 2.f * static_cast<float>(i) / kSteps;
        // A parabola for the outer edge: x is 0 at both tips and -bulge in the middle.
        points.push_back({-bulge * (1 - t * t), half * t});
    }
    // The inner edge is walked from top to bottom, so the two edges join into one closed outline
    // that doesn't cross itself.
    for (int i = kSteps; i >= 0; --i) {
        const float t = -1.f + 2.f * static_cast<float>(i) / kSteps;
        // The bow is thickest at the grip and keeps 40 percent at the tips: a thickness of 0.045
        // narrows to 0.018. The factor 0.97 makes the inner edge slightly shorter, which slants
        // the ends.
        points.push_back({-bulge * (1 - t * t) + thickness * (1 - 0.6f * std::fabs(t)), half * t * 0.97f});
    }
    return points;
}

/// A gear slot whose variants are drawn in the colours of their tier.
template <class MakeAttachment>
void GearSlot(engine::SkeletonData& d, const std::string& slot, std::string_view bone, GearPart part, int variants,
              bool showFirst, MakeAttachment make) {
    // The qualified name picks the shared GearSlot in units rather than this template. The wrapper
    // only adds the tier's outfit to each call of make.
    units::GearSlot(d, slot, bone, part, variants, showFirst,
                    [&make](int n) { return make(n, kOutfits[static_cast<size_t>(n - 1)]); });
}

std::shared_ptr<const engine::SkeletonData> Build() {
    Rig r("fortress-archer");
    // Each parent is listed before its children. The archer faces -x: the bow arm's -90 swings its
    // downward hand offset to the front, and the bow's +90 cancels that turn, so the bow stands
    // upright along the torso.
    r.Bone("root", "", {0, 0})
        .Bone("hip", "root", {0, 0.42f})
        .Bone("legB", "hip", {0.06f, 0})
        .Bone("legF", "hip", {-0.05f, 0})
        .Bone("torso", "hip", {0, 0.02f}, 2)
        .Bone("quiver", "torso", {0.13f, 0.24f}, -22)
        .Bone("armB", "torso", {-0.02f, 0.36f}, -90)
        .Bone("bow", "armB", {0, -0.3f}, 90)
        .Bone("head", "torso", {-0.01f, 0.42f})
        .Bone("armF", "torso", {0.02f, 0.35f}, -70)
        .Bone("handF", "armF", {0, -0.17f}, -25);
    engine::SkeletonData& d = r.data();

    // Back to front: quiver, back leg, legs, body, head, then the bow arm and the drawing arm.
    GearSlot(d, "quiver", "quiver", GearPart::Quiver, 5, true, [](int n, const Outfit& o) {
        (void)n;
        return Block(0.12f, 0.36f, 0.04f, o.quiver, {0, 0});
    });
    r.Part("fletching", "quiver",
           Thin(Shape({{-0.05f, 0.17f}, {0.05f, 0.17f}, {0.07f, 0.27f}, {0.02f, 0.23f}, {-0.02f, 0.28f}, {-0.06f, 0.23f}}, Color::Hex("#e5484d"))));
    for (const char* leg : {"legB", "legF"}) {
        // The fourth letter tells the legs apart. The back leg comes first, so it lies behind, and
        // it gets darker trousers and boots to set it off from the front one.
        const bool back = leg[3] == 'B';
        r.Part(std::string(leg) + "Pants", leg, Block(0.11f, 0.3f, 0.05f, back ? Color::Hex("#3a3f52") : Color::Hex("#4a4f6a"), {0, -0.15f}));
        GearSlot(d, std::string(leg) + "Boot", leg, GearPart::Feet, 5, true, [back](int, const Outfit& o) {
            const Color c = back ? Shade(o.boots, -0.15f) : o.boots;
            return Shape({{-0.14f, -0.42f}, {0.06f, -0.42f}, {0.06f, -0.26f}, {-0.05f, -0.26f}, {-0.07f, -0.34f}}, c);
        });
    }
    GearSlot(d, "armour", "torso", GearPart::Armour, 5, true, [](int n, const Outfit& o) {
        // The outline is the same for each tier; only the colour changes, with tiers 4 and 5
        // slightly darker than their cloth.
        Attachment a = Shape({{-0.15f, -0.04f}, {0.15f, -0.04f}, {0.17f, 0.18f}, {0.13f, 0.4f}, {-0.13f, 0.4f}, {-0.18f, 0.18f}},
                             n >= 4 ? Shade(o.cloth, -0.05f) : o.cloth);
        return a;
    });
    r.Part("belt", "torso", Block(0.34f, 0.05f, 0.02f, Color::Hex("#5a3a24"), {0, 0.1f}));
    r.Part("buckle", "torso", Thin(Block(0.06f, 0.06f, 0.015f, Color::Hex("#f2d14b"), {-0.08f, 0.1f})));
    r.Part("strap", "torso", Flat(Shape({{0.1f, 0.4f}, {0.14f, 0.37f}, {-0.1f, 0.06f}, {-0.14f, 0.09f}}, Color::Hex("#5a3a24"))));

    // The head: face, hair or hood, helmet.
    GearSlot(d, "face", "head", GearPart::Face, 5, true, [](int n, const Outfit& o) {
        (void)n;
        return Oval({-0.02f, 0.12f}, {0.15f, 0.15f}, o.skin);
    });
    r.Part("eye", "head", Flat(Disc(0.022f, kOutline, {-0.1f, 0.15f})));
    r.Part("brow", "head", Flat(Shape({{-0.14f, 0.205f}, {-0.06f, 0.2f}, {-0.06f, 0.22f}}, kOutline)));
    r.Part("nose", "head", Thin(Shape({{-0.15f, 0.13f}, {-0.2f, 0.07f}, {-0.14f, 0.07f}}, Color::Hex("#e6a980"))));
    // Declared here, with no variants, to fix its place in the drawing order between the face and
    // the hair. Its shapes are added further down.
    GearSlot(d, "beard", "head", GearPart::Face, 0, false, [](int, const Outfit& o) { return Disc(0.01f, o.hair); });
    GearSlot(d, "hair", "head", GearPart::Hair, 5, true, [](int n, const Outfit& o) {
        // Variants 1 and 2 wear a hood in the cloth colour, darkened for the first; from 3 on, the
        // outfit's hair colour is used.
        if (n <= 2)  // a hood
            return Shape({{0.16f, 0.02f}, {0.17f, 0.2f}, {0.08f, 0.31f}, {-0.08f, 0.31f}, {-0.17f, 0.22f}, {-0.06f, 0.24f}, {0.05f, 0.16f}, {0.06f, 0.02f}},
                         n == 1 ? Shade(o.cloth, -0.2f) : o.cloth);
        return Shape({{0.15f, 0.04f}, {0.15f, 0.2f}, {0.06f, 0.29f}, {-0.09f, 0.28f}, {-0.15f, 0.2f}, {-0.03f, 0.22f}, {0.06f, 0.12f}}, o.hair);
    });
    // Not shown at first, unlike the hair. Variant 1 is a low brown cap; 2 and 3 share a taller
    // shape, in grey and in gold.
    GearSlot(d, "helmet", "head", GearPart::Helmet, 3, false, [](int n, const Outfit&) {
        const Color steel = n == 3 ? Color::Hex("#e2b43a") : Color::Hex("#c9d2dc");
        if (n == 1) return Shape({{-0.19f, 0.2f}, {0.17f, 0.2f}, {0.12f, 0.33f}, {-0.12f, 0.33f}}, Color::Hex("#6b4a2e"));
        return Shape({{-0.2f, 0.19f}, {0.18f, 0.19f}, {0.16f, 0.3f}, {0.06f, 0.37f}, {-0.08f, 0.37f}, {-0.17f, 0.3f}}, steel);
    });
    GearSlot(d, "shoulder", "torso", GearPart::Shoulder, 4, false, [](int n, const Outfit& o) {
        // Variants 1 and 2 are the same brown; from 3 on, the shoulder takes its tier's trim
        // colour.
        const Color c = n >= 3 ? o.trim : Color::Hex("#8a5a2b");
        return Oval({0.02f, 0.34f}, {0.11f, 0.07f}, c);
    });

    // The bow arm (forward) with the bow, the string and the nocked arrow.
    GearSlot(d, "armB", "armB", GearPart::Arm, 5, true, [](int, const Outfit& o) { return Block(0.09f, 0.3f, 0.04f, Shade(o.cloth, -0.15f), {0, -0.14f}); });
    r.Part("handB", "armB", Disc(0.045f, Color::Hex("#f2c49b"), {0, -0.29f}));
    GearSlot(d, "bow", "bow", GearPart::Weapon, 5, true, [](int n, const Outfit& o) {
        // Higher tiers carry a longer bow: half its height goes from 0.36 for variant 1 to 0.44
        // for variant 5.
        const float half = 0.34f + 0.02f * static_cast<float>(n);
        return Shape(Bow(half, 0.13f, 0.045f), o.bow);
    });
    r.Part("bowGrip", "bow", Thin(Block(0.05f, 0.09f, 0.02f, Color::Hex("#5a3a24"), {-0.11f, 0})));
    // The string and the arrow each have a rest and a drawn shape in one slot. The draw and shoot
    // clips switch between them by attachment name, so a rename here has to be made there too.
    d.AddSlot("string", "bow", "stringRest");
    d.AddAttachment("", "string", "stringRest", Flat(Block(0.012f, 0.72f, 0.005f, Color::Hex("#efe6d8"), {0.01f, 0})));
    // A thin V whose point lies at x = 0.3, where the tail of the drawn arrow ends, so the arrow
    // appears nocked on the string.
    d.AddAttachment("", "string", "stringDrawn",
                    Flat(Shape({{0.005f, 0.36f}, {0.3f, 0.0f}, {0.005f, -0.36f}, {0.02f, -0.36f}, {0.31f, -0.01f}, {0.02f, 0.36f}}, Color::Hex("#efe6d8"))));
    d.AddSlot("arrow", "bow", "arrowRest");
    // The tail follows back fully but the tip only by a fifth: from rest to drawn, the tail goes
    // from 0.02 to 0.3 and the tip from -0.496 to -0.44. The arrow thus looks longer when drawn,
    // not just shifted.
    const auto arrow = [](float back) {
        return Shape({{back, -0.012f}, {-0.42f + back * 0.2f, -0.012f}, {-0.42f + back * 0.2f, -0.03f}, {-0.5f + back * 0.2f, 0},
                      {-0.42f + back * 0.2f, 0.03f}, {-0.42f + back * 0.2f, 0.012f}, {back, 0.012f}},
                     Color::Hex("#c9d2dc"));
    };
    d.AddAttachment("", "arrow", "arrowRest", arrow(0.02f));
    d.AddAttachment("", "arrow", "arrowDrawn", arrow(0.3f));
    GearSlot(d, "armF", "armF", GearPart::Arm, 5, true, [](int, const Outfit& o) { return Block(0.09f, 0.18f, 0.04f, o.cloth, {0, -0.08f}); });
    GearSlot(d, "forearmF", "handF", GearPart::Arm, 5, true, [](int, const Outfit& o) { return Block(0.08f, 0.18f, 0.04f, o.cloth, {0, -0.08f}); });
    // Added after the string and the arrow, so the drawing hand lies on top of them.
    r.Part("handF", "handF", Disc(0.045f, Color::Hex("#f2c49b"), {0, -0.17f}));
    // Beards on the older faces.
    for (int n : {3, 5}) {
        const Outfit& o = kOutfits[static_cast<size_t>(n - 1)];
        d.AddAttachment("", "beard", GearVariant(GearPart::Face, n), Shape({{-0.15f, 0.08f}, {0.02f, 0.04f}, {0.0f, -0.04f}, {-0.1f, -0.06f}}, o.hair));
    }
    AddStunStars(r, "head", {0, 0.42f});

    // Animations.
    Animate(r, "idle")
        .Size("torso", {{0, {1, 1}}, {0.7f, {1.0f, 1.03f}}, {1.4f, {1, 1}}})
        .Rot("head", {{0, 0}, {0.7f, 3}, {1.4f, 0}})
        .Rot("armB", {{0, 0}, {0.7f, -2}, {1.4f, 0}})
        .Length(1.4f);
    // The string and the arrow switch to their drawn shapes at the same moment, 0.12, while the
    // arm is still moving. The arm ends at 170 and the hand at -155, the pose from which shoot
    // starts.
    Animate(r, "draw")
        .Show("arrow", 0, "arrowRest")
        .Show("string", 0.12f, "stringDrawn")
        .Show("arrow", 0.12f, "arrowDrawn")
        .Rot("armF", {{0, 0}, {0.12f, 120}, {0.3f, 170}})
        .Rot("handF", {{0, 0}, {0.12f, -110}, {0.3f, -155}})
        .Rot("torso", {{0, 0}, {0.3f, -4}})
        .Rot("head", {{0, 0}, {0.3f, 4}})
        .Length(0.3f);
    // The first arm and hand keys repeat the last ones of draw, so the release follows on without
    // a jump. If draw's end pose changes, these must change with it.
    Animate(r, "shoot")
        .Show("arrow", 0, "")
        .Show("string", 0, "stringRest")
        .Rot("armF", {{0, 170}, {0.06f, 185}, {0.3f, 0}})
        .Rot("handF", {{0, -155}, {0.06f, -150}, {0.3f, 0}})
        .Rot("armB", {{0, 0}, {0.05f, 6}, {0.2f, 0}})
        .Rot("bow", {{0, 0}, {0.05f, -8}, {0.2f, 0}})
        .Move("torso", {{0, {0, 0}}, {0.05f, {0.03f, 0}}, {0.25f, {0, 0}}})
        .Length(0.3f);
    // Two hops of 0.3 seconds each, then 0.3 on the ground before the clip repeats.
    Animate(r, "victory")
        .Rot("armB", {{0, 0}, {0.3f, -80}, {0.6f, -70}, {0.9f, -80}})
        .Move("root", {{0, {0, 0}}, {0.15f, {0, 0.12f}}, {0.3f, {0, 0}}, {0.45f, {0, 0.12f}}, {0.6f, {0, 0}}})
        .Length(0.9f);
    AddHit(r, "torso", -12, {0.05f, 0});
    AddStun(r, "head", 9);
    // The 0.7 here equals the length of the Die state in BuildController.
    AddDie(r, "root", {-80, {0.15f, 0}, 0.7f});
    return r.Finish();
}

std::shared_ptr<const engine::AnimatorController> BuildController() {
    auto c = std::make_shared<engine::AnimatorController>("FortressArcher");
    c->AddTrigger("shoot").AddTrigger("hit").AddTrigger("stun").AddTrigger("die2").AddBool("isLoading").AddBool("isDead").AddBool("victory");
    // Adds a state along with the hook that names its skeleton clip. The length is given by hand
    // and has to equal the clip's own, since the exit-time transitions below are measured against
    // it.
    const auto state = [&](const char* name, const char* skeletonAnimation, float length, bool loop) -> engine::AnimatorStateData& {
        game::SkeletonAnimationState hook;
        hook.nameAnimation = skeletonAnimation;
        hook.Loop = loop;
        return c->AddState(name, name, length, loop).AddBehaviour(hook);
    };
    state("Idle", "idle", 1.4f, true);
    state("Draw", "draw", 0.3f, false);
    state("Shoot", "shoot", 0.3f, false);
    state("Hit", "hit", 0.3f, false);
    state("Stun", "stun", 0.8f, false);
    state("Victory", "victory", 0.9f, true);
    state("Die", "die", 0.7f, false);
    // isDead stays true once set, so without NotToSelf the state would be entered again and again
    // and the fall would keep restarting.
    c->AddAnyStateTransition("Die").When("isDead").NotToSelf();
    // Has no NotToSelf, unlike the others from any state, so a new shot during the shoot clip
    // starts it over.
    c->AddAnyStateTransition("Shoot").When("shoot");
    c->AddAnyStateTransition("Hit").When("hit").NotToSelf();
    c->AddAnyStateTransition("Stun").When("stun").NotToSelf();
    // Drawing lasts as long as isLoading holds. The draw clip doesn't loop, so the archer keeps
    // the bow bent until a shot, or goes back to idle when loading is called off.
    c->AddTransition("Idle", "Draw").When("isLoading");
    c->AddTransition("Draw", "Idle").WhenNot("isLoading");
    // Reached only from Idle, so an archer in the middle of a shot, a hit or a stun finishes that
    // before celebrating.
    c->AddTransition("Idle", "Victory").When("victory");
    // An exit time of 1 lets each of these play through once: 0.3 seconds for a shot or a hit and
    // 0.8 for a stun.
    for (const char* from : {"Shoot", "Hit", "Stun"}) c->AddTransition(from, "Idle").AfterExitTime(1);
    return c;
}

}  // namespace

std::shared_ptr<const engine::SkeletonData> ArcherSkeleton() {
    // Built on the first call and shared from then on, so archers use one skeleton. It is const
    // because a change would show on each of them.
    static const std::shared_ptr<const engine::SkeletonData> skeleton = Build();
    return skeleton;
}

std::shared_ptr<const engine::AnimatorController> ArcherController() {
    static const std::shared_ptr<const engine::AnimatorController> controller = BuildController();
    return controller;
}

}  // namespace content::fortress
