// The humanoid kinds: the goblin and the archer-bandit.
#include <cmath>

#include "content/art/Palette.h"
#include "content/units/EnemyRigs.h"
#include "content/units/RigCycles.h"
#include "content/units/UnitRig.h"

namespace content::units {

using art::kOutline;
using art::Shade;

namespace {

const Color kEyeWhite = Color::Hex("#fff8dc");
const Color kLeather = Color::Hex("#5a3a24");

/// A crescent bow standing along y, its back bulging forward (-x).
std::vector<Vector2> BowPoints(float halfLength, float bulge, float thickness) {
    // Walks up the front edge from the lower tip to the upper, then back down the rear edge, so
    // the 18 points form one outline that does not cross itself. With the bandit's values (0.35,
    // 0.11, 0.065) the middle spans x -0.09 to -0.025 and the tips 0.02 to 0.046.
    std::vector<Vector2> points;
    constexpr int kSteps = 8;
    for (int i = 0; i <= kSteps; ++i) {
        // t runs from -1 at the lower tip through 0 at step 4 to 1 at the upper tip, so 1 - t * t
        // gives the full bulge in the middle and none at the tips.
        const float t = -1.f + 2.f * static_cast<float>(i) / kSteps;
        points.push_back({0.02f - bulge * (1 - t * t), halfLength * t});
    }
    for (int i = kSteps; i >= 0; --i) {
        const float t = -1.f + 2.f * static_cast<float>(i) / kSteps;
        // The thickness tapers to 40 percent at the tips, and the factor 0.97 pulls the rear
        // corners in, which slants the ends.
        points.push_back({0.02f - bulge * (1 - t * t) + thickness * (1 - 0.6f * std::fabs(t)), halfLength * t * 0.97f});
    }
    return points;
}

/// The goblin's biome looks (ocean to lava mountains): skin tone, tunic, belt and club.
void AddGoblinBiomeSkins(Rig& r) {
    // One row per biome; the columns are read below as skin, tunic, belt and club.
    static const char* const kLooks[4][4] = {{"#8fcf8a", "#3f6fb0", "#f0f0f0", "#b9a37c"},
                                             {"#c2b65a", "#e6d3a3", "#8a5a2b", "#efe6d0"},
                                             {"#8fc7b0", "#eef2f7", "#5b8fb8", "#bfe6ff"},
                                             {"#b07a5a", "#3a2a2a", "#ff6a1a", "#4a3434"}};
    // Because kLooks is static, the lambda needs no capture and can be called after this function
    // has returned.
    r.BiomeSkins([](int biome) {
        // Biomes count from 1, so biome 1 reads row 0 and biome 4 reads row 3. The number must lie
        // in 1 to 4, as other values index outside the table.
        const auto& look = kLooks[biome - 1];
        const Color skin = Color::Hex(look[0]), dark = Shade(skin, -0.22f), club = Color::Hex(look[3]);
        // The keys are part names from BuildGoblin, so renaming a part there means renaming it
        // here. The shading factors repeat the builder's, which keeps the far limbs darker than
        // the near ones in each biome. Feet, buckle, eye, mouth and brow are not listed and get no
        // biome colour.
        return PartColours{{"armB", dark}, {"handB", dark}, {"legB", dark}, {"legF", skin}, {"ear", skin},
                           {"earInner", Shade(skin, -0.3f)}, {"head", skin}, {"nose", skin}, {"armF", skin},
                           {"handF", skin}, {"tunic", Color::Hex(look[1])}, {"belt", Color::Hex(look[2])},
                           {"club", club}, {"clubBand", Shade(club, -0.35f)}};
    });
}

/// The bandit's biome looks (ocean to lava mountains): hood and cape, tunic, trousers.
void AddBanditBiomeSkins(Rig& r) {
    static const char* const kLooks[4][3] = {{"#2f6f9a", "#f0ede4", "#2e3a5a"},
                                             {"#e0b36a", "#f5e6c4", "#8a5a2b"},
                                             {"#e9f3fa", "#5b8fb8", "#3b4f66"},
                                             {"#2e1e1e", "#8a3a2a", "#3a2430"}};
    // The row is found as for the goblin: biome 1 to 4, less one.
    r.BiomeSkins([](int biome) {
        const auto& look = kLooks[biome - 1];
        const Color hood = Color::Hex(look[0]), tunic = Color::Hex(look[1]), pants = Color::Hex(look[2]);
        // Cape, far arm and far leg are derived with the same factors as in BuildArcherBandit.
        // Skin, mask, boots, belt, quiver and bow are not listed here.
        return PartColours{{"hoodTip", hood}, {"hoodBack", hood}, {"hoodBrim", hood}, {"cape", Shade(hood, -0.25f)},
                           {"tunic", tunic}, {"armF", tunic}, {"armB", Shade(tunic, -0.2f)}, {"legF", pants},
                           {"legB", Shade(pants, -0.2f)}};
    });
}

}  // namespace

SkeletonPtr BuildGoblin() {
    const Color skin = Color::Hex("#a5cf56"), skinDark = Shade(skin, -0.22f);
    const Color tunic = Color::Hex("#8c5b3a"), belt = Color::Hex("#4e3322"), wood = Color::Hex("#c9955a");
    Rig r("goblin");
    // The torso leans 14 degrees forward and the head turns back 10, which makes the hunch while
    // the face stays nearly level. The club hangs from the near arm at -0.22, the centre of that
    // hand, so it follows the swing.
    r.Bone("root", "", {0, 0})
        .Bone("hip", "root", {0, 0.30f})
        .Bone("legB", "hip", {0.07f, 0})
        .Bone("legF", "hip", {-0.05f, 0})
        .Bone("torso", "hip", {0, 0.02f}, 14)
        .Bone("armB", "torso", {0.05f, 0.25f})
        .Bone("head", "torso", {-0.04f, 0.31f}, -10)
        .Bone("armF", "torso", {-0.08f, 0.24f})
        .Bone("club", "armF", {0, -0.22f}, 35);
    // The sole at -0.30 cancels the hip height of 0.30, so the feet stand on the root's ground
    // line.
    const auto foot = [](Color c) {
        return Shape({{-0.13f, -0.30f}, {0.05f, -0.30f}, {0.05f, -0.23f}, {-0.02f, -0.2f}, {-0.11f, -0.22f}}, c);
    };
    // The club comes before the near arm and hand, so the fist is drawn over its handle.
    r.Part("armB", "armB", Block(0.08f, 0.22f, 0.04f, skinDark, {0, -0.1f}))
        .Part("handB", "armB", Disc(0.05f, skinDark, {0, -0.22f}))
        .Part("legB", "legB", Block(0.1f, 0.22f, 0.05f, skinDark, {0, -0.12f}))
        .Part("footB", "legB", foot(Shade(kLeather, -0.15f)))
        .Part("legF", "legF", Block(0.1f, 0.22f, 0.05f, skin, {0, -0.12f}))
        .Part("footF", "legF", foot(kLeather))
        .Part("tunic", "torso",
              Shape({{-0.17f, -0.03f}, {-0.11f, 0.02f}, {-0.05f, -0.05f}, {0.02f, 0.01f}, {0.09f, -0.05f}, {0.16f, 0.01f},
                     {0.16f, 0.2f}, {0.1f, 0.3f}, {-0.1f, 0.31f}, {-0.2f, 0.16f}},
                    tunic))
        .Part("belt", "torso", Block(0.36f, 0.05f, 0.02f, belt, {-0.02f, 0.1f}))
        .Part("buckle", "torso", Thin(Block(0.06f, 0.06f, 0.015f, Color::Hex("#f2d14b"), {-0.12f, 0.1f})))
        .Part("ear", "head", Shape({{0.05f, 0.23f}, {0.44f, 0.36f}, {0.34f, 0.24f}, {0.1f, 0.07f}}, skin))
        .Part("earInner", "head", Flat(Shape({{0.12f, 0.2f}, {0.36f, 0.31f}, {0.14f, 0.12f}}, Shade(skin, -0.3f))))
        .Part("head", "head", Oval({-0.02f, 0.15f}, {0.21f, 0.19f}, skin))
        .Part("nose", "head", Shape({{-0.16f, 0.2f}, {-0.34f, 0.09f}, {-0.27f, 0.05f}, {-0.15f, 0.08f}}, skin))
        .Part("mouth", "head", Flat(Shape({{-0.21f, 0.03f}, {-0.05f, 0.0f}, {-0.07f, 0.045f}}, kOutline)))
        .Part("tooth", "head", Flat(Shape({{-0.17f, 0.03f}, {-0.13f, 0.023f}, {-0.15f, -0.01f}}, kEyeWhite)))
        .Part("eye", "head", Thin(Disc(0.058f, kEyeWhite, {-0.09f, 0.2f})))
        .Part("pupil", "head", Flat(Disc(0.028f, kOutline, {-0.118f, 0.195f})))
        .Part("brow", "head", Flat(Shape({{-0.17f, 0.27f}, {-0.02f, 0.245f}, {-0.03f, 0.285f}}, kOutline)))
        .Part("club", "club",
              Shape({{-0.03f, -0.05f}, {0.03f, -0.05f}, {0.07f, 0.25f}, {0.02f, 0.33f}, {-0.06f, 0.31f}, {-0.08f, 0.23f}}, wood))
        .Part("clubBand", "club", Flat(Block(0.1f, 0.025f, 0.01f, Shade(wood, -0.35f), {-0.005f, 0.2f}, 4)))
        .Part("armF", "armF", Block(0.08f, 0.22f, 0.04f, skin, {0, -0.1f}))
        .Part("handF", "armF", Disc(0.05f, skin, {0, -0.22f}));
    AddStunStars(r, "head", {0, 0.42f});

    const BipedBones bones{"hip", "torso", "head", "legF", "legB", "armF", "armB"};
    // Fields left out, such as lean and breath, take the defaults of BipedGait.
    const BipedGait gait{.period = 0.5f, .stride = 28, .armSwing = 22, .bob = 0.03f};
    AddBipedIdle(r, bones, gait);
    AddBipedWalk(r, bones, gait);

    // The arm goes back and up to 150, over and down in front to 300 at s, then on to 360, which
    // is the resting pose again. Covering 150 degrees between 0.2 and 0.32 s makes the blow the
    // fastest stretch. s must stay between 0.2 and 0.42 to keep the keys in order.
    const float s = kGoblinStrike;
    Animate(r, "attack")
        .Rot("armF", {{0, 0}, {0.2f, 150}, {s, 300}, {0.42f, 310}, {0.6f, 360}})
        .Rot("torso", {{0, 0}, {0.2f, -8}, {s, 20}, {0.45f, 14}, {0.6f, 0}})
        .Rot("club", {{0, 0}, {0.2f, 20}, {s, -10}, {0.6f, 0}})
        .Rot("head", {{0, 0}, {0.2f, -6}, {s, 8}, {0.6f, 0}})
        .Move("hip", {{0, {0, 0}}, {0.2f, {0.03f, 0}}, {s, {-0.07f, -0.02f}}, {0.6f, {0, 0}}})
        .Length(0.6f);
    AddHit(r, "torso");
    AddStun(r, "head", 10);
    // The turn is about the root, which lies at the feet, so the goblin topples backwards instead
    // of spinning about its middle.
    AddDie(r, "root", {-88, {0.12f, 0.02f}, 0.75f});
    AddSpawn(r, "root");
    AddGoblinBiomeSkins(r);
    return r.Finish();
}

SkeletonPtr BuildArcherBandit() {
    const Color skin = Color::Hex("#e8b48a"), hood = Color::Hex("#b0433b"), hoodDark = Shade(hood, -0.25f);
    const Color tunic = Color::Hex("#cfa66b"), pants = Color::Hex("#4a4f6a"), boots = kLeather;
    const Color bow = Color::Hex("#a8703c"), mask = Color::Hex("#2f3340"), cord = Color::Hex("#efe6d8");
    Rig r("archer-bandit");
    // The bow sits on the near arm at -0.3, the centre of the hand, and the arrow parts ride on
    // the bow bone, so one chain carries hand, bow and arrow.
    r.Bone("root", "", {0, 0})
        .Bone("hip", "root", {0, 0.5f})
        .Bone("legB", "hip", {0.05f, 0})
        .Bone("legF", "hip", {-0.04f, 0})
        .Bone("torso", "hip", {0, 0}, 3)
        .Bone("quiver", "torso", {0.14f, 0.22f}, -25)
        .Bone("armB", "torso", {0.03f, 0.38f})
        .Bone("head", "torso", {-0.01f, 0.43f})
        .Bone("armF", "torso", {-0.05f, 0.37f})
        .Bone("bow", "armF", {0, -0.3f});
    const auto boot = [](Color c) {
        return Shape({{-0.13f, -0.5f}, {0.07f, -0.5f}, {0.07f, -0.35f}, {-0.05f, -0.35f}, {-0.06f, -0.42f}}, c);
    };
    // The arrow starts hidden because only the attack shows it, and it is listed before the string
    // and bow so that they cover it. The string at x 0.035 is 0.68 long, so it ends at y 0.34
    // either way, between the front and rear corners of the bow's tips.
    r.Part("quiver", "quiver", Block(0.11f, 0.36f, 0.03f, Shade(kLeather, 0.1f), {0, 0.08f}))
        .Part("fletch", "quiver",
              Thin(Shape({{-0.05f, 0.26f}, {-0.03f, 0.36f}, {0.0f, 0.27f}, {0.02f, 0.37f}, {0.05f, 0.26f}}, cord)))
        .Part("armB", "armB", Block(0.08f, 0.3f, 0.04f, Shade(tunic, -0.2f), {0, -0.14f}))
        .Part("handB", "armB", Disc(0.045f, Shade(skin, -0.12f), {0, -0.3f}))
        .Part("legB", "legB", Block(0.11f, 0.38f, 0.05f, Shade(pants, -0.2f), {0, -0.2f}))
        .Part("bootB", "legB", boot(Shade(boots, -0.2f)))
        .Part("legF", "legF", Block(0.11f, 0.38f, 0.05f, pants, {0, -0.2f}))
        .Part("bootF", "legF", boot(boots))
        .Part("cape", "torso", Shape({{0.04f, 0.44f}, {0.2f, 0.4f}, {0.25f, 0.08f}, {0.12f, 0.16f}}, hoodDark))
        .Part("tunic", "torso",
              Shape({{-0.15f, -0.1f}, {0.15f, -0.1f}, {0.13f, 0.2f}, {0.14f, 0.43f}, {-0.14f, 0.43f}, {-0.15f, 0.2f}}, tunic))
        .Part("belt", "torso", Block(0.32f, 0.06f, 0.02f, kLeather, {0, 0.08f}))
        .Part("hoodTip", "head", Shape({{0.08f, 0.25f}, {0.3f, 0.08f}, {0.12f, 0.05f}}, hood))
        .Part("hoodBack", "head", Oval({0.02f, 0.14f}, {0.17f, 0.17f}, hood))
        .Part("face", "head", Disc(0.12f, skin, {-0.04f, 0.11f}))
        .Part("hoodBrim", "head", Shape({{-0.17f, 0.16f}, {-0.1f, 0.27f}, {0.05f, 0.3f}, {0.11f, 0.2f}, {-0.02f, 0.2f}}, hood))
        .Part("mask", "head", Shape({{-0.17f, 0.1f}, {-0.16f, 0.02f}, {-0.08f, -0.03f}, {0.05f, 0.02f}, {0.06f, 0.1f}}, mask))
        .Part("eye", "head", Thin(Disc(0.034f, kEyeWhite, {-0.09f, 0.14f})))
        .Part("pupil", "head", Flat(Disc(0.017f, kOutline, {-0.105f, 0.138f})))
        .Part("armF", "armF", Block(0.08f, 0.3f, 0.04f, tunic, {0, -0.14f}))
        .HiddenPart("arrowShaft", "bow", Flat(Block(0.5f, 0.016f, 0, Color::Hex("#c99a5b"), {-0.02f, 0})))
        .HiddenPart("arrowHead", "bow", Thin(Shape({{-0.33f, 0}, {-0.25f, 0.035f}, {-0.25f, -0.035f}}, Color::Hex("#c8ced8"))))
        .Part("bowString", "bow", Flat(Block(0.012f, 0.68f, 0, cord, {0.035f, 0})))
        .Part("bow", "bow", Shape(BowPoints(0.35f, 0.11f, 0.065f), bow))
        .Part("handF", "armF", Disc(0.045f, skin, {0, -0.3f}));
    AddStunStars(r, "head", {0, 0.4f});

    const BipedBones bones{"hip", "torso", "head", "legF", "legB", "armF", "armB"};
    const BipedGait gait{.period = 0.7f, .stride = 24, .armSwing = 14, .bob = 0.03f, .lean = 3};
    AddBipedIdle(r, bones, gait);
    AddBipedWalk(r, bones, gait);

    // The bow's 85 cancels the arm's -85 at the same key times, so the bow keeps its upright angle
    // to the torso while the arm swings out level. Change one track and the other must follow.
    const float s = kBanditStrike;
    // The far hand draws until 0.45, holds until s and drops away by s + 0.06. Both arrow parts
    // appear at 0.15 and are hidden at s, when the projectile leaves, so two arrows are not seen
    // at once. s has to come after the 0.45 key, and s + 0.06 before 0.9.
    Animate(r, "attack")
        .Rot("armF", {{0, 0}, {0.2f, -85}, {0.72f, -85}, {0.9f, 0}})
        .Rot("bow", {{0, 0}, {0.2f, 85}, {0.72f, 85}, {0.9f, 0}})
        .Rot("armB", {{0, 0}, {0.2f, -95}, {0.45f, -62}, {s, -62}, {s + 0.06f, -25}, {0.9f, 0}})
        .Rot("torso", {{0, 0}, {0.2f, -2}, {0.45f, -5}, {s + 0.06f, 2}, {0.9f, 0}})
        .Show("arrowShaft", 0.15f, "arrowShaft")
        .Show("arrowHead", 0.15f, "arrowHead")
        .Show("arrowShaft", s, "")
        .Show("arrowHead", s, "")
        .Length(0.9f);
    AddHit(r, "torso");
    AddStun(r, "head", 8);
    AddDie(r, "root", {-86, {0.2f, 0.02f}, 0.85f});
    AddSpawn(r, "root");
    // Comes after the parts, whose names its colour list refers to.
    AddBanditBiomeSkins(r);
    return r.Finish();
}

}  // namespace content::units
