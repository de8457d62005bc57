// The other kinds: the slime and the imp shaman.
#include "content/art/Palette.h"
#include "content/units/EnemyRigs.h"
#include "content/units/RigCycles.h"
#include "content/units/UnitRig.h"

namespace content::units {

using art::kOutline;
using art::Shade;

// Builds the slime's skeleton, then its idle, walk, attack, hit, stun, die and spawn animations.
// Root and body share the origin at the flat base, so scaling the body squashes it against the
// ground instead of shrinking it towards its middle. The face hangs off the body and inherits
// every squash. All slots have to exist before the hit, die and spawn steps, because their tints
// go to the slots present at that moment.
SkeletonPtr BuildSlime() {
    const Color goo = Color::Hex("#4fd1b5").WithAlpha(0.94f), gooDark = Shade(Color::Hex("#4fd1b5"), -0.25f);
    const Color shine = Color(1, 1, 1, 0.6f), bubble = Shade(Color::Hex("#4fd1b5"), 0.3f);
    Rig r("slime");
    r.Bone("root", "", {0, 0}).Bone("body", "root", {0, 0}).Bone("face", "body", {-0.1f, 0.25f});
    // A dome with a flat, slightly spread base.
    std::vector<Vector2> dome;
    // Keeps the upper half of the ellipse. The samples run counter-clockwise from the right end,
    // and the peak is at 0.06 + 0.46 = 0.52.
    for (const Vector2& p : EllipsePoints({0, 0.06f}, {0.42f, 0.46f}, 28))
        if (p.y >= 0.06f) dome.push_back(p);
    // The sample at half a turn lies on the cut height within rounding and may miss the test, so
    // the left end is added by hand. The remaining points continue counter-clockwise along the
    // base. The flare to 0.45 makes the outline slightly concave.
    dome.push_back({-0.42f, 0.06f});
    dome.push_back({-0.45f, 0.01f});
    dome.push_back({-0.36f, 0.0f});
    dome.push_back({0.36f, 0.0f});
    dome.push_back({0.45f, 0.01f});
    // Order matters here: the darker base goes in before the body that covers its upper part, and
    // bubbles, shine and face follow so that they lie on top.
    r.Part("base", "body", Flat(Oval({0, 0.04f}, {0.4f, 0.06f}, gooDark)))
        .Part("body", "body", Shape(dome, goo))
        .Part("bubble1", "body", Flat(Disc(0.05f, bubble, {0.16f, 0.16f})))
        .Part("bubble2", "body", Flat(Disc(0.03f, bubble, {0.24f, 0.3f})))
        .Part("bubble3", "body", Flat(Disc(0.022f, bubble, {0.08f, 0.08f})))
        .Part("shine", "body", Flat(Oval({-0.2f, 0.38f}, {0.1f, 0.05f}, shine)))
        .Part("eyeB", "face", Thin(Oval({0.12f, 0.0f}, {0.055f, 0.08f}, kOutline)))
        .Part("eyeF", "face", Thin(Oval({-0.06f, 0.0f}, {0.06f, 0.085f}, kOutline)))
        .Part("glintF", "face", Flat(Disc(0.022f, Color::white(), {-0.075f, 0.03f})))
        .Part("glintB", "face", Flat(Disc(0.02f, Color::white(), {0.105f, 0.03f})))
        .Part("mouth", "face", Flat(Shape({{-0.02f, -0.12f}, {0.1f, -0.12f}, {0.04f, -0.16f}}, kOutline)));
    // Has to come before AddStun, which animates the bone and slots created here.
    AddStunStars(r, "face", {0.05f, 0.3f});

    // The last key of each track repeats the first, so the loop closes without a jump at 0.9.
    Animate(r, "idle")
        .Size("body", {{0, {1, 1}}, {0.45f, {1.06f, 0.93f}}, {0.9f, {1, 1}}})
        .Move("face", {{0, {0, 0}}, {0.45f, {0, -0.02f}}, {0.9f, {0, 0}}})
        .Length(0.9f);
    // One hop per cycle: squashed on the ground at 0, stretched at take-off, highest (0.12) at
    // 0.3, then squashed again on landing at 0.6, which is also the starting pose.
    Animate(r, "walk")
        .Size("body", {{0, {1.18f, 0.82f}}, {0.15f, {0.88f, 1.16f}}, {0.3f, {0.95f, 1.06f}}, {0.45f, {1.08f, 0.92f}}, {0.6f, {1.18f, 0.82f}}})
        .Move("body", {{0, {0, 0}}, {0.15f, {0, 0.04f}}, {0.3f, {0, 0.12f}}, {0.45f, {0, 0.02f}}, {0.6f, {0, 0}}})
        .Rot("body", {{0, 0}, {0.3f, 6}, {0.6f, 0}})
        .Length(0.6f);
    // The strike key is listed between 0.22 and 0.48, so the constant has to stay inside that
    // interval for the key times to keep rising.
    const float s = kSlimeStrike;
    // Forward is -x: the body flattens and draws back by 0.06, lunges to -0.3 at the strike, and
    // is back at rest by 0.65.
    Animate(r, "attack")
        .Size("body", {{0, {1, 1}}, {0.22f, {1.35f, 0.65f}}, {s, {1.3f, 0.85f}}, {0.48f, {0.95f, 1.08f}}, {0.65f, {1, 1}}})
        .Move("body", {{0, {0, 0}}, {0.22f, {0.06f, 0}}, {s, {-0.3f, 0.1f}}, {0.48f, {-0.15f, 0}}, {0.65f, {0, 0}}})
        .Rot("body", {{0, 0}, {0.22f, -4}, {s, 10}, {0.65f, 0}})
        .Length(0.65f);
    // AddHit returns the keys of the hit animation, so the squash joins the same clip. Its last
    // key at 0.3 matches the length AddHit has set.
    AddHit(r, "body", -8, {0.07f, 0}).Size("body", {{0, {1, 1}}, {0.06f, {1.2f, 0.8f}}, {0.18f, {0.92f, 1.08f}}, {0.3f, {1, 1}}});
    AddStun(r, "body", 6);
    // A slime does not fall over: it melts into a puddle.
    Keys die = Animate(r, "die");
    // The body ends at 1.6 times its width and 0.12 of its height, so the 0.52 tall dome is left
    // about 0.06 high.
    die.Size("body", {{0, {1, 1}}, {0.15f, {0.85f, 1.2f}}, {0.6f, {1.55f, 0.16f}}, {0.9f, {1.6f, 0.12f}}});
    TintAll(r, die.animation(), 0, Color(1, 0.5f, 0.5f, 1));
    // White ends the red flash of the first key. From here the tint fades towards the greyish 0.6
    // alpha at 0.9.
    TintAll(r, die.animation(), 0.3f, Color::white());
    TintAll(r, die.animation(), 0.9f, Color(0.85f, 0.9f, 0.9f, 0.6f));
    die.Length(0.9f);
    AddSpawn(r, "root");
    return r.Finish();
}

// Builds the imp from the shared two-legged cycles plus its own attack. The fireball has its own
// bone on the back arm, so it follows the throw without keys for its position, and the orb rides
// on the staff in the same way.
SkeletonPtr BuildImpShaman() {
    const Color skin = Color::Hex("#d9503f"), skinDark = Shade(skin, -0.22f), robe = Color::Hex("#5b3a8c");
    const Color bone = Color::Hex("#efe1bf"), wood = Color::Hex("#7a4a2a"), orb = Color::Hex("#ffb23a");
    const Color fire = Color::Hex("#ff7a1a"), fireCore = Color::Hex("#ffe066"), feather = Color::Hex("#4ad7ff");
    Rig r("imp shaman");
    // Rotations add up along the chain: torso 8, front arm -35 and staff 30 leave the staff 3
    // degrees off upright. Changing one of these angles tilts everything below it.
    r.Bone("root", "", {0, 0})
        .Bone("hip", "root", {0, 0.3f})
        .Bone("tail", "hip", {0.1f, 0.06f}, 55)
        .Bone("legB", "hip", {0.05f, 0})
        .Bone("legF", "hip", {-0.05f, 0})
        .Bone("torso", "hip", {0, 0.02f}, 8)
        .Bone("armB", "torso", {0.05f, 0.24f})
        .Bone("fireball", "armB", {0, -0.24f})
        .Bone("head", "torso", {-0.03f, 0.3f})
        .Bone("armF", "torso", {-0.07f, 0.22f}, -35)
        .Bone("staff", "armF", {0, -0.2f}, 30)
        .Bone("orb", "staff", {0, 0.72f});
    // Both legs share this outline and differ in colour alone. The foot reaches to -0.12, towards
    // the -x side the imp faces.
    const auto leg = [](Color c) {
        return Shape({{-0.05f, 0.02f}, {0.06f, 0.02f}, {0.07f, -0.12f}, {0.02f, -0.22f}, {0.04f, -0.3f}, {-0.12f, -0.3f}, {-0.04f, -0.22f},
                      {-0.02f, -0.12f}},
                     c);
    };
    // Slots are listed back to front: the back arm and fireball before the body, the staff before
    // the front arm so that the hand covers the grip. The hidden fireball parts sit before handB
    // for the same reason.
    r.Part("tail", "tail", Shape({{0, 0.02f}, {0.18f, 0.035f}, {0.2f, 0.075f}, {0.27f, 0.025f}, {0.2f, -0.02f}, {0.18f, 0.005f}, {0, -0.02f}}, skinDark))
        .Part("armB", "armB", Block(0.07f, 0.22f, 0.035f, skinDark, {0, -0.1f}))
        .HiddenPart("fireGlow", "fireball", Flat(Disc(0.12f, fire.WithAlpha(0.35f))))
        .HiddenPart("fireball", "fireball", Thin(Disc(0.075f, fire)))
        .HiddenPart("fireCore", "fireball", Flat(Disc(0.04f, fireCore, {-0.01f, 0.01f})))
        .Part("handB", "armB", Disc(0.042f, skinDark, {0, -0.22f}))
        .Part("legB", "legB", leg(skinDark))
        .Part("legF", "legF", leg(skin))
        .Part("belly", "torso", Oval({0, 0.15f}, {0.15f, 0.17f}, skin))
        .Part("robe", "torso",
              Shape({{-0.17f, 0.06f}, {0.17f, 0.06f}, {0.18f, -0.08f}, {0.1f, -0.02f}, {0.04f, -0.1f}, {-0.03f, -0.03f}, {-0.1f, -0.1f},
                     {-0.18f, -0.06f}},
                    robe))
        .Part("sash", "torso", Shape({{-0.12f, 0.3f}, {-0.04f, 0.3f}, {0.15f, 0.08f}, {0.08f, 0.06f}}, robe))
        .Part("beads", "torso", Thin(Shape({{-0.12f, 0.27f}, {-0.02f, 0.22f}, {0.06f, 0.27f}, {-0.02f, 0.25f}}, bone)))
        .Part("hornB", "head", Shape({{0.04f, 0.2f}, {0.16f, 0.36f}, {0.2f, 0.33f}, {0.12f, 0.18f}}, Shade(bone, -0.12f)))
        .Part("ear", "head", Shape({{0.08f, 0.12f}, {0.28f, 0.2f}, {0.12f, 0.04f}}, skin))
        .Part("head", "head", Oval({0, 0.11f}, {0.15f, 0.14f}, skin))
        .Part("hornF", "head", Shape({{-0.06f, 0.22f}, {-0.02f, 0.4f}, {0.02f, 0.39f}, {0.02f, 0.21f}}, bone))
        .Part("mask", "head", Shape({{-0.19f, 0.2f}, {-0.21f, 0.05f}, {-0.13f, -0.03f}, {-0.03f, 0.0f}, {-0.01f, 0.2f}, {-0.09f, 0.25f}}, bone))
        .Part("maskStripe", "head", Flat(Shape({{-0.2f, 0.12f}, {-0.02f, 0.14f}, {-0.02f, 0.11f}, {-0.2f, 0.09f}}, skin)))
        .Part("eyeHole", "head", Flat(Disc(0.03f, kOutline, {-0.12f, 0.16f})))
        .Part("eyeGlow", "head", Flat(Disc(0.014f, fireCore, {-0.125f, 0.16f})))
        .Part("staff", "staff", Block(0.035f, 0.95f, 0.015f, wood, {0, 0.2f}))
        .Part("feather1", "staff", Thin(Shape({{0.0f, 0.6f}, {0.08f, 0.46f}, {0.03f, 0.44f}}, feather)))
        .Part("feather2", "staff", Thin(Shape({{0.0f, 0.58f}, {0.13f, 0.5f}, {0.06f, 0.46f}}, Shade(feather, -0.2f))))
        .Part("orbGlow", "orb", Flat(Disc(0.13f, orb.WithAlpha(0.3f))))
        .Part("orb", "orb", Thin(Disc(0.07f, orb)))
        .Part("orbShine", "orb", Flat(Disc(0.022f, Color::white(), {-0.025f, 0.025f})))
        .Part("armF", "armF", Block(0.07f, 0.21f, 0.035f, skin, {0, -0.09f}))
        .Part("handF", "armF", Disc(0.042f, skin, {0, -0.2f}));
    // Placed above the head and its horns, whose tips reach 0.4.
    AddStunStars(r, "head", {0, 0.48f});

    // The fields are positional and all strings, so a swapped pair would compile and move the
    // wrong limb. The order is hip, torso, head, front leg, back leg, front arm, back arm.
    const BipedBones bones{"hip", "torso", "head", "legF", "legB", "armF", "armB"};
    const BipedGait gait{.period = 0.55f, .stride = 26, .armSwing = 12, .bob = 0.035f, .lean = 5};
    // The gait leaves idlePeriod at its default of 1.2, and the orb's pulse is written for that
    // length. A different idle period needs new key times here.
    AddBipedIdle(r, bones, gait).Size("orb", {{0, {1, 1}}, {0.6f, {1.18f, 1.18f}}, {1.2f, {1, 1}}});
    AddBipedWalk(r, bones, gait);

    // Listed between 0.28 and 0.55 in the tracks below, so it has to stay within those times.
    const float s = kImpShamanStrike;
    // The back arm makes one full turn: at 150 degrees it is raised behind, at 300 it points
    // forward for the throw, and 360 is the rest pose again. The fireball's size starts at 0.3
    // while its parts are still hidden, so it is already growing when they appear at 0.08.
    Animate(r, "attack")
        .Rot("armB", {{0, 0}, {0.28f, 150}, {s, 300}, {0.55f, 315}, {0.8f, 360}})
        .Rot("armF", {{0, 0}, {0.28f, -50}, {s, -20}, {0.8f, 0}})
        .Size("orb", {{0, {1, 1}}, {0.28f, {1.6f, 1.6f}}, {s, {1, 1}}})
        .Size("fireball", {{0, {0.3f, 0.3f}}, {0.28f, {1.1f, 1.1f}}, {s, {1, 1}}})
        .Rot("torso", {{0, 0}, {0.28f, -6}, {s, 14}, {0.8f, 0}})
        .Show("fireGlow", 0.08f, "fireGlow")
        .Show("fireball", 0.08f, "fireball")
        .Show("fireCore", 0.08f, "fireCore")
        .Show("fireGlow", s, "")
        .Show("fireball", s, "")
        .Show("fireCore", s, "")
        .Length(0.8f);
    AddHit(r, "torso");
    AddStun(r, "head", 10);
    // The negative angle tips the imp backwards, away from -x, over 0.75 seconds.
    AddDie(r, "root", {-88, {0.12f, 0.02f}, 0.75f});
    AddSpawn(r, "root");
    return r.Finish();
}

}  // namespace content::units
