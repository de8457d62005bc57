// The animal kinds: the wolf and the boar.
#include "content/art/Palette.h"
#include "content/units/EnemyRigs.h"
#include "content/units/RigCycles.h"
#include "content/units/UnitRig.h"

namespace content::units {

using art::kOutline;
using art::Shade;

namespace {

/// "die" of a four-legged animal: the legs give way, the body sinks onto its belly and tips.
void AddCollapse(Rig& r, const QuadBones& b, float height, float duration) {
    // Key times are fractions of the duration, so one clip suits both animals. With the wolf's 0.8
    // the body lifts until 0.12 and has dropped by 0.44.
    const float d = duration;
    Keys k = Animate(r, "die");
    // Positions are offsets from the rest pose. The wolf's height of 0.24 takes its body bone from
    // 0.47 to 0.23; the boar sinks by only 0.2, because its round body reaches 0.29 below the bone
    // against the wolf's 0.15. The repeated last position keeps the body down for the rest of the
    // clip.
    k.Move(b.body, {{0, {0, 0}}, {d * 0.15f, {0, 0.05f}}, {d * 0.55f, {0.05f, -height}}, {d, {0.05f, -height}}});
    // The turn goes past its end and back (10, 7, 8), so that the body seems to settle after the
    // fall.
    k.Rot(b.body, {{0, 0}, {d * 0.15f, -6}, {d * 0.55f, 10}, {d * 0.7f, 7}, {d, 8}});
    k.Rot(b.head, {{0, 0}, {d * 0.15f, -20}, {d * 0.6f, 18}, {d, 22}});
    // The legs are children of the body and sink with it, so they must fold almost flat or they
    // would reach through the ground. Front legs swing forward and back legs backward.
    for (std::string_view leg : {b.legFrontNear, b.legFrontFar}) k.Rot(leg, {{0, 0}, {d * 0.55f, -75}, {d, -80}});
    for (std::string_view leg : {b.legBackNear, b.legBackFar}) k.Rot(leg, {{0, 0}, {d * 0.55f, 70}, {d, 75}});
    k.Rot(b.tail, {{0, 0}, {d * 0.55f, -30}, {d, -35}});
    TintAll(r, k.animation(), 0, Color(1, 0.5f, 0.5f, 1));
    TintAll(r, k.animation(), d * 0.3f, Color::white());
    // The second white key holds the normal colours between 0.3 and 0.6 of the clip; without it
    // the final fade would begin as soon as the red flash ends.
    TintAll(r, k.animation(), d * 0.6f, Color::white());
    TintAll(r, k.animation(), d, Color(0.85f, 0.85f, 0.9f, 0.7f));
    k.Length(d);
}

/// The wolf's biome coats (ocean to lava mountains): sea-grey, a jackal's tan, white, charred.
void AddWolfBiomeSkins(Rig& r) {
    // Static, so that the lambda can read the table without a capture and still find it after this
    // function has returned.
    static const char* const kCoats[4][2] = {
        {"#6f8fa8", "#eef4f8"}, {"#c99a5b", "#f1dfb8"}, {"#e3ebf3", "#ffffff"}, {"#4a3a3a", "#ff8a3a"}};
    r.BiomeSkins([](int biome) {
        // Biomes count from 1 and the table has four rows, so only 1 to 4 are valid: biome 1 reads
        // row 0, biome 4 row 3.
        const Color fur = Color::Hex(kCoats[biome - 1][0]), light = Color::Hex(kCoats[biome - 1][1]);
        const Color dark = Shade(fur, -0.25f);
        // The keys must match the part names given in BuildWolf. Parts left out, such as the eye,
        // the fangs and the nose, have no biome colour here.
        return PartColours{{"tail", fur},   {"tailTip", light}, {"legFB", dark}, {"legBB", dark}, {"body", fur},
                           {"belly", light}, {"stripe", dark},  {"legBN", fur},  {"legFN", fur},  {"ruff", light},
                           {"jaw", dark},   {"ear", fur},       {"head", fur}};
    });
}

/// The boar's biome hides (ocean to lava mountains), the second colour its mane: a mud-dark
/// boar, a sand boar, a grey winter boar, a blackened lava boar with glowing bristles.
void AddBoarBiomeSkins(Rig& r) {
    static const char* const kHides[4][2] = {
        {"#6a5a52", "#3f9fc2"}, {"#c48a45", "#8a5a2b"}, {"#a7a9b3", "#e9f3fa"}, {"#3a2a2a", "#ff6a1a"}};
    r.BiomeSkins([](int biome) {
        // Takes biomes 1 to 4, like the wolf's coats. The ear follows the hide and the tail its
        // darker shade, although both have the mane's colour in the basic boar. Hooves, snout and
        // tusk are not listed.
        const Color hide = Color::Hex(kHides[biome - 1][0]), dark = Shade(hide, -0.2f);
        return PartColours{{"tail", dark},  {"legFB", dark}, {"legBB", dark},
                           {"mane", Color::Hex(kHides[biome - 1][1])}, {"body", hide},
                           {"belly", Shade(hide, 0.2f)}, {"legBN", hide}, {"legFN", hide}, {"ear", hide}, {"head", hide}};
    });
}

}  // namespace

// Builds the wolf in side view, facing negative x: first the bones, then the parts hung on them,
// the clips and last the biome coats. Bone and part names are plain strings shared by all these
// steps, so a renamed bone or part must be changed in each of them.
SkeletonPtr BuildWolf() {
    const Color fur = Color::Hex("#8d97ab"), furDark = Shade(fur, -0.25f), furLight = Color::Hex("#d5dbe5");
    const Color eye = Color::Hex("#ffd24a");
    Rig r("wolf");
    // The body hangs from the root, so a lunge can move the root while the body's own keys only
    // tilt it. The jaw hangs from the head and follows each turn of it.
    r.Bone("root", "", {0, 0})
        .Bone("body", "root", {0, 0.47f})
        .Bone("tail", "body", {0.4f, 0.08f}, 25)
        .Bone("legFB", "body", {-0.2f, -0.08f})
        .Bone("legBB", "body", {0.34f, -0.06f})
        .Bone("legBN", "body", {0.27f, -0.06f})
        .Bone("legFN", "body", {-0.28f, -0.08f})
        .Bone("head", "body", {-0.4f, 0.14f})
        .Bone("jaw", "head", {0.02f, -0.05f});
    // The paw's lowest point is 0.39 below the leg bone, which sits 0.08 below the body bone at
    // 0.47, so the front paws rest exactly at height 0.
    const auto front = [](Color c) {
        return Shape({{-0.05f, 0.05f}, {0.05f, 0.05f}, {0.035f, -0.33f}, {0.0f, -0.37f}, {-0.1f, -0.39f}, {-0.1f, -0.34f},
                      {-0.04f, -0.32f}},
                     c);
    };
    const auto hind = [](Color c) {
        return Shape({{-0.08f, 0.07f}, {0.09f, 0.07f}, {0.06f, -0.16f}, {0.03f, -0.35f}, {-0.08f, -0.37f}, {-0.08f, -0.33f},
                      {-0.03f, -0.31f}, {-0.03f, -0.17f}},
                     c);
    };
    // Parts are listed from back to front: the darker far legs come before the body and the near
    // legs after it. The jaw and fangs come before the head, so the closed muzzle hides the fangs
    // until the jaw drops.
    r.Part("tail", "tail", Shape({{0, 0.04f}, {0.2f, 0.07f}, {0.36f, 0.03f}, {0.42f, -0.03f}, {0.26f, -0.06f}, {0.05f, -0.05f}}, fur))
        .Part("tailTip", "tail", Flat(Shape({{0.3f, 0.04f}, {0.4f, 0.0f}, {0.3f, -0.045f}}, furLight)))
        .Part("legFB", "legFB", front(furDark))
        .Part("legBB", "legBB", hind(furDark))
        .Part("body", "body",
              Shape({{-0.4f, 0.1f}, {-0.3f, 0.2f}, {0.0f, 0.16f}, {0.3f, 0.15f}, {0.43f, 0.06f}, {0.41f, -0.08f},
                     {0.2f, -0.13f}, {-0.1f, -0.12f}, {-0.32f, -0.15f}, {-0.43f, -0.02f}},
                    fur))
        .Part("belly", "body", Flat(Shape({{-0.3f, -0.13f}, {0.12f, -0.11f}, {0.02f, -0.05f}, {-0.24f, -0.06f}}, furLight)))
        .Part("stripe", "body", Flat(Shape({{-0.22f, 0.17f}, {0.28f, 0.14f}, {0.06f, 0.1f}}, furDark)))
        .Part("legBN", "legBN", hind(fur))
        .Part("legFN", "legFN", front(fur))
        .Part("ruff", "body", Shape({{-0.46f, 0.1f}, {-0.36f, 0.24f}, {-0.24f, 0.16f}, {-0.18f, 0.02f}, {-0.26f, -0.12f}, {-0.4f, -0.14f}},
                                    furLight))
        .Part("jaw", "jaw", Shape({{0.06f, 0.0f}, {-0.26f, 0.0f}, {-0.27f, -0.04f}, {0.0f, -0.07f}}, furDark))
        .Part("fangs", "jaw", Flat(Shape({{-0.24f, 0.0f}, {-0.22f, 0.04f}, {-0.2f, 0.0f}, {-0.14f, 0.0f}, {-0.12f, 0.035f}, {-0.1f, 0.0f}},
                                         Color::white())))
        .Part("ear", "head", Shape({{-0.01f, 0.12f}, {0.05f, 0.31f}, {0.12f, 0.08f}}, fur))
        .Part("earInner", "head", Flat(Shape({{0.025f, 0.13f}, {0.05f, 0.25f}, {0.085f, 0.11f}}, Color::Hex("#e39a96"))))
        .Part("head", "head",
              Shape({{0.11f, 0.1f}, {-0.02f, 0.15f}, {-0.14f, 0.1f}, {-0.3f, 0.035f}, {-0.35f, -0.01f}, {-0.3f, -0.045f},
                     {-0.1f, -0.06f}, {0.09f, -0.06f}},
                    fur))
        .Part("eye", "head", Thin(Disc(0.032f, eye, {-0.1f, 0.065f})))
        .Part("pupil", "head", Flat(Disc(0.015f, kOutline, {-0.112f, 0.063f})))
        .Part("brow", "head", Flat(Shape({{-0.16f, 0.1f}, {-0.04f, 0.1f}, {-0.06f, 0.125f}}, kOutline)))
        .Part("nose", "head", Flat(Disc(0.032f, kOutline, {-0.335f, 0.0f})));
    AddStunStars(r, "head", {-0.05f, 0.3f});

    // The fields are filled by position, so the order matters: a swapped pair would put one leg's
    // motion on another without any error, since they are all just names.
    const QuadBones bones{"body", "head", "legFN", "legFB", "legBN", "legBB", "tail"};
    const QuadGait gait{.period = 0.42f, .stride = 32, .bob = 0.035f};
    AddQuadIdle(r, bones, gait);
    AddQuadWalk(r, bones, gait);

    // The strike constant times the key at which the bite lands, so the picture follows it when it
    // changes. It must stay between 0.24 and 0.38, the fixed keys around it, for the keys to
    // remain in order.
    const float s = kWolfStrike;
    // The wolf draws back to 0.08 with its jaw opening, then lunges to -0.28, a travel of 0.36,
    // and the jaw snaps from 38 degrees to 0 at the strike. The tracks start and end at zero, so
    // the clip leaves the wolf where it found it.
    Animate(r, "attack")
        .Move("root", {{0, {0, 0}}, {0.16f, {0.08f, 0}}, {s, {-0.28f, 0.05f}}, {0.38f, {-0.2f, 0}}, {0.55f, {0, 0}}})
        .Rot("body", {{0, 0}, {0.16f, -6}, {s, 8}, {0.55f, 0}})
        .Rot("head", {{0, 0}, {0.16f, -14}, {s, 10}, {0.55f, 0}})
        .Rot("jaw", {{0, 0}, {0.16f, 35}, {0.24f, 38}, {s, 0}, {0.55f, 0}})
        .Rot("legFN", {{0, 0}, {0.16f, 20}, {s, -45}, {0.55f, 0}})
        .Rot("legFB", {{0, 0}, {0.16f, 15}, {s, -35}, {0.55f, 0}})
        .Rot("legBN", {{0, 0}, {0.16f, -15}, {s, 35}, {0.55f, 0}})
        .Rot("legBB", {{0, 0}, {0.16f, -10}, {s, 28}, {0.55f, 0}})
        .Length(0.55f);
    AddHit(r, "body", -10, {0.08f, 0.02f});
    AddStun(r, "head", 10);
    AddCollapse(r, bones, 0.24f, 0.8f);
    AddSpawn(r, "root");
    AddWolfBiomeSkins(r);
    return r.Finish();
}

// Follows the same steps as the wolf and reuses its bone names apart from the jaw, which the boar
// does not have; that lets both share the four-legged cycles and the collapse.
SkeletonPtr BuildBoar() {
    const Color hide = Color::Hex("#8a5a3e"), mane = Color::Hex("#5a3826"), belly = Shade(hide, 0.2f);
    const Color snout = Color::Hex("#d98c7a"), tusk = Color::Hex("#f4ead2"), hoof = Color::Hex("#2f3340");
    Rig r("boar");
    r.Bone("root", "", {0, 0})
        .Bone("body", "root", {0, 0.45f})
        .Bone("tail", "body", {0.5f, 0.1f})
        .Bone("legFB", "body", {-0.22f, -0.18f})
        .Bone("legBB", "body", {0.36f, -0.18f})
        .Bone("legBN", "body", {0.28f, -0.18f})
        .Bone("legFN", "body", {-0.3f, -0.18f})
        .Bone("head", "body", {-0.44f, 0.0f});
    const auto leg = [&](Color c) { return Block(0.12f, 0.22f, 0.04f, c, {0, -0.1f}); };
    // The hoof is a separate part on the leg's bone, so it swings with the leg but keeps its own
    // colour. Its lower edge is 0.27 below the bone (0.235 plus half of 0.07), and the bone is
    // 0.45 - 0.18 = 0.27 up, so it stands at height 0.
    const auto hoofShape = [&](Color c) { return Block(0.13f, 0.07f, 0.02f, c, {-0.005f, -0.235f}); };
    r.Part("tail", "tail", Shape({{-0.02f, 0.02f}, {0.13f, 0.09f}, {0.1f, 0.02f}, {0.15f, -0.04f}, {0.0f, -0.03f}}, mane))
        .Part("legFB", "legFB", leg(Shade(hide, -0.25f)))
        .Part("hoofFB", "legFB", hoofShape(Shade(hoof, -0.2f)))
        .Part("legBB", "legBB", leg(Shade(hide, -0.25f)))
        .Part("hoofBB", "legBB", hoofShape(Shade(hoof, -0.2f)))
        .Part("mane", "body",
              Shape({{-0.4f, 0.16f}, {-0.34f, 0.36f}, {-0.24f, 0.27f}, {-0.14f, 0.4f}, {-0.04f, 0.3f}, {0.07f, 0.39f},
                     {0.16f, 0.29f}, {0.28f, 0.33f}, {0.34f, 0.2f}, {0.0f, 0.2f}},
                    mane))
        .Part("body", "body", Oval({0.02f, 0.02f}, {0.52f, 0.31f}, hide))
        .Part("belly", "body", Flat(Oval({-0.02f, -0.16f}, {0.36f, 0.1f}, belly)))
        .Part("legBN", "legBN", leg(hide))
        .Part("hoofBN", "legBN", hoofShape(hoof))
        .Part("legFN", "legFN", leg(hide))
        .Part("hoofFN", "legFN", hoofShape(hoof))
        .Part("ear", "head", Shape({{0.0f, 0.13f}, {0.13f, 0.32f}, {0.15f, 0.09f}}, mane))
        .Part("head", "head",
              Shape({{0.12f, 0.2f}, {-0.1f, 0.17f}, {-0.28f, 0.03f}, {-0.3f, -0.1f}, {-0.1f, -0.17f}, {0.14f, -0.13f}}, hide))
        .Part("snout", "head", Block(0.1f, 0.15f, 0.045f, snout, {-0.31f, -0.045f}))
        .Part("nostril", "head", Flat(Disc(0.016f, Shade(snout, -0.45f), {-0.34f, -0.01f})))
        .Part("nostril2", "head", Flat(Disc(0.016f, Shade(snout, -0.45f), {-0.34f, -0.075f})))
        .Part("tusk", "head", Shape({{-0.19f, -0.11f}, {-0.24f, -0.135f}, {-0.35f, 0.04f}, {-0.3f, 0.01f}}, tusk))
        .Part("eye", "head", Flat(Disc(0.026f, kOutline, {-0.1f, 0.06f})))
        .Part("glint", "head", Flat(Disc(0.009f, Color::white(), {-0.106f, 0.068f})))
        .Part("brow", "head", Flat(Shape({{-0.18f, 0.1f}, {-0.03f, 0.12f}, {-0.05f, 0.145f}}, kOutline)));
    AddStunStars(r, "head", {0.0f, 0.34f});

    const QuadBones bones{"body", "head", "legFN", "legFB", "legBN", "legBB", "tail"};
    const QuadGait gait{.period = 0.4f, .stride = 30, .bob = 0.03f, .tailWag = 20};
    AddQuadIdle(r, bones, gait);
    AddQuadWalk(r, bones, gait);

    // Must stay between the fixed keys at 0.18 and 0.5, or the attack's keys would be out of
    // order.
    const float s = kBoarStrike;
    // The head dips by 22 in the run-up and is tossed up to -25 at the strike, so the tusk rips
    // upward while the root travels from 0.14 to -0.38. Only the near legs have keys; the far ones
    // are just carried along by the body.
    Animate(r, "attack")
        .Move("root", {{0, {0, 0}}, {0.18f, {0.14f, 0}}, {s, {-0.38f, 0.02f}}, {0.5f, {-0.3f, 0}}, {0.7f, {0, 0}}})
        .Rot("head", {{0, 0}, {0.18f, 22}, {s, -25}, {0.5f, -10}, {0.7f, 0}})
        .Rot("body", {{0, 0}, {0.18f, 6}, {s, -6}, {0.7f, 0}})
        .Rot("legFN", {{0, 0}, {0.18f, 25}, {s, -35}, {0.7f, 0}})
        .Rot("legBN", {{0, 0}, {0.18f, -20}, {s, 30}, {0.7f, 0}})
        .Length(0.7f);
    AddHit(r, "body", -8, {0.06f, 0.02f});
    AddStun(r, "head", 8);
    AddCollapse(r, bones, 0.2f, 0.85f);
    AddSpawn(r, "root");
    AddBoarBiomeSkins(r);
    return r.Finish();
}

}  // namespace content::units
