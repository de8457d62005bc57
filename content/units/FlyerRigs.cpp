// The flying kinds: the bat and the harpy. Both hover: the bone "body" floats above the root,
// which stays on the ground line under the unit (where its shadow is).
#include "content/art/Palette.h"
#include "content/units/EnemyRigs.h"
#include "content/units/UnitRig.h"

namespace content::units {

using art::kOutline;
using art::Shade;

namespace {

/// A flap: both wings beat down and up once per `period`, the far wing a little behind, and
/// the body rises on the down-stroke.
Keys AddFlap(Rig& r, std::string name, float period, float up, float down, float rise, float tilt) {
    // The first and last keys of each track match, so the flap repeats without a jump. With the
    // bat's idle values (period 0.36, up 20, down -55) the near wing reaches -55 at 0.162 s. The
    // far wing runs from 10 to -50 and gets there at 0.18 s, the moment the body is at its
    // highest.
    const float p = period;
    Keys k = Animate(r, std::move(name));
    k.Rot("wingF", {{0, up}, {p * 0.45f, down}, {p, up}});
    k.Rot("wingB", {{0, up - 10}, {p * 0.5f, down + 5}, {p, up - 10}});
    k.Move("body", {{0, {0, 0}}, {p * 0.5f, {0, rise}}, {p, {0, 0}}});
    k.Rot("body", {{0, tilt}, {p * 0.5f, tilt + 3}, {p, tilt}});
    k.Length(p);
    return k;
}

}  // namespace

// Bones come first, each after the parent it names, then the parts that ride on them, then the
// animations, which address bones by name. Renaming a bone therefore means changing its parts and
// its keys too.
SkeletonPtr BuildBat() {
    const Color fur = Color::Hex("#5e4a80"), wing = Color::Hex("#8068aa"), wingDark = Shade(wing, -0.28f);
    const Color belly = Color::Hex("#9a88bb"), eye = Color::Hex("#ff6b6b");
    Rig r("bat");
    r.Bone("root", "", {0, 0})
        .Bone("body", "root", {0, 1.6f})
        .Bone("wingB", "body", {0.05f, 0.06f}, 12)
        .Bone("wingF", "body", {0.0f, 0.04f});
    // One outline serves both wings. It starts and ends next to the bone's origin, so turning the
    // bone swings the wing from the shoulder.
    const std::vector<Vector2> wingShape{{0, -0.02f}, {0.04f, 0.2f},  {0.22f, 0.42f}, {0.56f, 0.47f}, {0.61f, 0.34f},
                                         {0.5f, 0.26f}, {0.43f, 0.31f}, {0.35f, 0.15f}, {0.25f, 0.17f}, {0.14f, -0.02f}};
    // Listed from back to front: far wing, far ear and feet, then the body, the face details over
    // it, and the near wing last.
    r.Part("wingB", "wingB", Shape(wingShape, wingDark))
        .Part("earB", "body", Shape({{0.0f, 0.13f}, {0.06f, 0.31f}, {0.1f, 0.1f}}, Shade(fur, -0.15f)))
        .Part("feet", "body", Flat(Shape({{0.02f, -0.15f}, {0.05f, -0.22f}, {0.07f, -0.14f}}, kOutline)))
        .Part("body", "body", Oval({0, 0}, {0.18f, 0.19f}, fur))
        .Part("belly", "body", Flat(Oval({-0.02f, -0.05f}, {0.1f, 0.09f}, belly)))
        .Part("earF", "body", Shape({{-0.12f, 0.1f}, {-0.13f, 0.31f}, {-0.02f, 0.15f}}, fur))
        .Part("earInner", "body", Flat(Shape({{-0.105f, 0.13f}, {-0.11f, 0.25f}, {-0.05f, 0.15f}}, Color::Hex("#e39a96"))))
        .Part("eye", "body", Thin(Disc(0.045f, eye, {-0.085f, 0.05f})))
        .Part("shine", "body", Flat(Disc(0.015f, Color::white(), {-0.1f, 0.065f})))
        .Part("nose", "body", Thin(Shape({{-0.17f, 0.0f}, {-0.12f, 0.02f}, {-0.12f, -0.03f}}, Shade(fur, 0.15f))))
        .Part("fangs", "body", Flat(Shape({{-0.14f, -0.05f}, {-0.125f, -0.1f}, {-0.11f, -0.05f}, {-0.09f, -0.05f}, {-0.08f, -0.09f}, {-0.065f, -0.05f}},
                                          Color::white())))
        .Part("wingF", "wingF", Shape(wingShape, wing))
        .Part("wingBone", "wingF", Flat(Shape({{0.02f, 0.0f}, {0.2f, 0.4f}, {0.54f, 0.45f}, {0.2f, 0.37f}}, wingDark)));
    // The bat has no head bone, so the stars hang on the body, at 0.32 just above the ear tips at
    // 0.31.
    AddStunStars(r, "body", {0, 0.32f});

    AddFlap(r, "idle", 0.36f, 20, -55, 0.05f, 0);
    AddFlap(r, "walk", 0.28f, 25, -70, 0.06f, 10);

    // The dive's lowest point is keyed to s, so the strike falls when the body is at 1.6 - 0.42 =
    // 1.18 above the root. s has to stay between the neighbouring keys at 0.1 and 0.32, or the
    // times fall out of order.
    const float s = kBatStrike;
    Animate(r, "attack")
        .Move("body", {{0, {0, 0}}, {0.1f, {0.1f, 0.12f}}, {s, {-0.32f, -0.42f}}, {0.32f, {-0.22f, -0.3f}}, {0.5f, {0, 0}}})
        .Rot("body", {{0, 0}, {0.1f, -12}, {s, 30}, {0.5f, 0}})
        .Rot("wingF", {{0, 10}, {0.1f, -60}, {s, 40}, {0.5f, 10}})
        .Rot("wingB", {{0, 0}, {0.1f, -55}, {s, 30}, {0.5f, 0}})
        .Length(0.5f);
    AddHit(r, "body", -18, {0.1f, 0.06f});
    AddStun(r, "body", 14).Rot("wingF", {{0, -30}, {0.4f, -50}, {0.8f, -30}}).Rot("wingB", {{0, -30}, {0.4f, -45}, {0.8f, -30}});
    // The offset brings the body from 1.6 down to 0.16 above the root, close to its radius of
    // 0.18, so it ends lying on the ground line. A change to the body bone's height needs a
    // matching change here.
    AddDie(r, "body", {-160, {0.1f, -1.44f}, 0.8f}).Rot("wingF", {{0, 0}, {0.4f, 40}, {0.8f, 60}});
    AddSpawn(r, "body", true);
    return r.Finish();
}

// The body's lean of 8 degrees is cancelled by the head's -8, so the face is level at rest. Wings,
// tail, legs and head hang from the body, so moving or turning that one bone carries the whole
// figure.
SkeletonPtr BuildHarpy() {
    const Color feather = Color::Hex("#c8693a"), featherDark = Shade(feather, -0.28f), featherLight = Color::Hex("#e9a15f");
    const Color skin = Color::Hex("#f0c6a0"), hair = Color::Hex("#583a70"), talon = Color::Hex("#ffd24a");
    Rig r("harpy");
    r.Bone("root", "", {0, 0})
        .Bone("body", "root", {0, 1.3f}, 8)
        .Bone("wingB", "body", {0.08f, 0.22f}, 10)
        .Bone("tail", "body", {0.12f, -0.14f}, -30)
        .Bone("legB", "body", {0.06f, -0.15f}, 6)
        .Bone("legF", "body", {-0.02f, -0.16f}, -6)
        .Bone("head", "body", {-0.03f, 0.3f}, -8)
        .Bone("wingF", "body", {0.02f, 0.2f});
    const std::vector<Vector2> wingShape{{0, -0.02f},    {0.1f, 0.18f},  {0.35f, 0.4f},  {0.7f, 0.52f},  {0.8f, 0.44f},
                                         {0.68f, 0.37f}, {0.77f, 0.3f},  {0.62f, 0.25f}, {0.68f, 0.16f}, {0.5f, 0.13f},
                                         {0.52f, 0.04f}, {0.3f, 0.03f},  {0.14f, -0.08f}};
    // The leg ends at -0.22 and the claws begin at about -0.2 on the same bone, so the two overlap
    // without a gap.
    const auto leg = [&](Color c) {
        return Shape({{-0.04f, 0.02f}, {0.04f, 0.02f}, {0.025f, -0.22f}, {-0.025f, -0.22f}}, c);
    };
    const auto claws = [&](Color c) {
        return Shape({{-0.1f, -0.28f}, {-0.03f, -0.2f}, {0.04f, -0.21f}, {0.06f, -0.28f}, {0.02f, -0.25f}, {-0.03f, -0.29f}}, c);
    };
    // The back of the hair comes before the torso and face so that they cover it; the fringe comes
    // after the face to lie over the forehead.
    r.Part("wingB", "wingB", Shape(wingShape, featherDark))
        .Part("hairBack", "head", Shape({{-0.02f, 0.26f}, {0.2f, 0.24f}, {0.32f, 0.04f}, {0.28f, -0.14f}, {0.14f, -0.06f}, {0.08f, -0.16f}, {0.02f, 0.0f}}, hair))
        .Part("tail", "tail", Shape({{0, 0.05f}, {0.34f, 0.1f}, {0.3f, 0.02f}, {0.38f, -0.03f}, {0.26f, -0.06f}, {0, -0.04f}}, featherDark))
        .Part("legB", "legB", leg(Shade(talon, -0.15f)))
        .Part("clawsB", "legB", claws(Shade(talon, -0.15f)))
        .Part("legF", "legF", leg(talon))
        .Part("clawsF", "legF", claws(talon))
        .Part("skirt", "body",
              Shape({{-0.16f, 0.04f}, {0.16f, 0.06f}, {0.16f, -0.1f}, {0.09f, -0.2f}, {0.05f, -0.12f}, {0.0f, -0.22f}, {-0.05f, -0.13f},
                     {-0.11f, -0.2f}, {-0.15f, -0.1f}},
                    feather))
        .Part("torso", "body", Shape({{-0.13f, 0.02f}, {0.13f, 0.04f}, {0.1f, 0.3f}, {-0.1f, 0.3f}}, skin))
        .Part("wrap", "body", Block(0.27f, 0.09f, 0.03f, featherLight, {0.0f, 0.17f}))
        .Part("face", "head", Disc(0.13f, skin, {0, 0.1f}))
        .Part("fringe", "head", Shape({{-0.13f, 0.14f}, {-0.08f, 0.23f}, {0.06f, 0.26f}, {0.14f, 0.16f}, {0.04f, 0.12f}, {-0.04f, 0.17f}}, hair))
        .Part("eye", "head", Thin(Disc(0.03f, Color::Hex("#fff8dc"), {-0.06f, 0.1f})))
        .Part("pupil", "head", Flat(Disc(0.015f, kOutline, {-0.072f, 0.1f})))
        .Part("mouth", "head", Flat(Shape({{-0.1f, 0.03f}, {-0.04f, 0.035f}, {-0.06f, 0.015f}}, Color::Hex("#b8434a"))))
        .Part("wingF", "wingF", Shape(wingShape, feather))
        .Part("wingStripe", "wingF", Flat(Shape({{0.08f, 0.1f}, {0.36f, 0.36f}, {0.66f, 0.46f}, {0.38f, 0.3f}}, featherLight)));
    AddStunStars(r, "head", {0, 0.36f});

    AddFlap(r, "idle", 0.6f, 25, -55, 0.07f, 0);
    AddFlap(r, "walk", 0.45f, 30, -65, 0.08f, 8);

    // The wings rise until about 0.25 and whip down to -85 at s, when the feather is let go. The
    // far wing trails by 0.02 s, so its key lands at 0.42. s must stay above 0.25 and below 0.55
    // to keep the times in order.
    const float s = kHarpyStrike;
    Animate(r, "attack")
        .Rot("wingF", {{0, 20}, {0.25f, 45}, {s, -85}, {0.55f, -70}, {0.75f, 20}})
        .Rot("wingB", {{0, 10}, {0.27f, 40}, {s + 0.02f, -75}, {0.57f, -60}, {0.75f, 10}})
        .Rot("body", {{0, 0}, {0.25f, -12}, {s, 10}, {0.75f, 0}})
        .Move("body", {{0, {0, 0}}, {0.25f, {0.06f, 0.1f}}, {s, {-0.05f, -0.03f}}, {0.75f, {0, 0}}})
        .Rot("head", {{0, 0}, {0.25f, -6}, {s, 8}, {0.75f, 0}})
        .Length(0.75f);
    AddHit(r, "body", -14, {0.08f, 0.05f});
    AddStun(r, "body", 10).Rot("wingF", {{0, -20}, {0.4f, -45}, {0.8f, -20}});
    // Same reckoning as for the bat: 1.3 - 1.12 leaves the body 0.18 above the root. The wing's
    // last key sits at 0.85, the time given for the fall, so both stop together.
    AddDie(r, "body", {-110, {0.15f, -1.12f}, 0.85f}).Rot("wingF", {{0, 0}, {0.4f, 50}, {0.85f, 70}});
    AddSpawn(r, "body", true);
    return r.Finish();
}

}  // namespace content::units
