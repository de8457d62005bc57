// The golem kinds: the stone golem and the crystal golem.
#include "content/art/Palette.h"
#include "content/units/EnemyRigs.h"
#include "content/units/RigCycles.h"
#include "content/units/UnitRig.h"

namespace content::units {

using art::Shade;

namespace {
// Both golem builders pass these names to the shared idle and walk, so each rig must declare a
// bone under each of the seven names.
const BipedBones kGolemBones{"hip", "torso", "head", "legF", "legB", "armF", "armB"};

// Golems stomp: long slow steps and barely a breath.
constexpr BipedGait kGolemGait{
    .period = 1.0f, .stride = 16, .armSwing = 12, .bob = 0.045f, .lean = 3, .breath = 0.015f, .idlePeriod = 1.6f};
}  // namespace

SkeletonPtr BuildStoneGolem() {
    const Color stone = Color::Hex("#a29d90"), stoneDark = Shade(stone, -0.2f), stoneLight = Shade(stone, 0.12f);
    const Color moss = Color::Hex("#6fa04a"), glow = Color::Hex("#ffb347"), crack = Shade(stone, -0.45f);
    Rig r("stone golem");
    // The hip height equals the leg's reach: the foot block is centred at -0.405 and 0.11 high, so
    // its sole is at -0.46, and the hip at 0.46 puts it on the root's ground line. Change one
    // without the other and the golem floats or sinks.
    r.Bone("root", "", {0, 0})
        .Bone("hip", "root", {0, 0.46f})
        .Bone("legB", "hip", {0.22f, 0})
        .Bone("legF", "hip", {-0.2f, 0})
        .Bone("torso", "hip", {0, 0.02f}, 4)
        .Bone("armB", "torso", {0.42f, 0.62f})
        .Bone("fistB", "armB", {0, -0.3f})
        .Bone("head", "torso", {-0.14f, 0.74f})
        .Bone("armF", "torso", {-0.4f, 0.6f})
        .Bone("fistF", "armF", {0, -0.3f});
    const auto leg = [](Color c) { return Block(0.27f, 0.36f, 0.06f, c, {0, -0.2f}); };
    const auto foot = [](Color c) { return Block(0.34f, 0.11f, 0.04f, c, {-0.03f, -0.405f}); };
    // Parts run from back to front, so the far arm lies behind the legs and torso, and the near
    // arm with its fist covers them. Cracks, rune and moss follow the torso block for the same
    // reason.
    r.Part("armB", "armB", Block(0.26f, 0.38f, 0.08f, Shade(stoneDark, -0.1f), {0, -0.12f}))
        .Part("fistB", "fistB", Block(0.34f, 0.34f, 0.1f, Shade(stoneDark, -0.1f), {0, -0.14f}))
        .Part("legB", "legB", leg(stoneDark))
        .Part("footB", "legB", foot(Shade(stoneDark, -0.1f)))
        .Part("legF", "legF", leg(stone))
        .Part("footF", "legF", foot(stoneDark))
        .Part("torso", "torso", Block(0.96f, 0.74f, 0.15f, stone, {0, 0.41f}))
        .Part("crack1", "torso", Flat(Shape({{-0.2f, 0.6f}, {-0.1f, 0.46f}, {-0.14f, 0.3f}, {-0.12f, 0.3f}, {-0.07f, 0.46f}, {-0.17f, 0.6f}}, crack)))
        .Part("crack2", "torso", Flat(Shape({{0.22f, 0.2f}, {0.3f, 0.3f}, {0.38f, 0.26f}, {0.39f, 0.28f}, {0.3f, 0.33f}, {0.21f, 0.22f}}, crack)))
        .Part("rune", "torso", Thin(Shape({{-0.05f, 0.5f}, {0.05f, 0.38f}, {-0.05f, 0.26f}, {-0.15f, 0.38f}}, glow)))
        .Part("moss", "torso", Flat(Shape({{-0.46f, 0.7f}, {-0.2f, 0.79f}, {0.16f, 0.78f}, {0.36f, 0.72f}, {0.1f, 0.68f}, {-0.1f, 0.72f}, {-0.3f, 0.64f}}, moss)))
        .Part("head", "head", Block(0.4f, 0.32f, 0.08f, stoneLight, {0, 0.1f}))
        .Part("brow", "head", Shape({{-0.24f, 0.18f}, {-0.2f, 0.26f}, {0.06f, 0.26f}, {0.04f, 0.16f}}, stone))
        .Part("eye", "head", Flat(Block(0.09f, 0.045f, 0.015f, glow, {-0.12f, 0.12f})))
        .Part("jaw", "head", Flat(Block(0.22f, 0.025f, 0.01f, crack, {-0.08f, 0.0f})))
        .Part("headMoss", "head", Flat(Shape({{-0.12f, 0.26f}, {0.0f, 0.31f}, {0.16f, 0.26f}}, moss)))
        .Part("shoulder", "armF", Disc(0.17f, stoneLight, {0, -0.02f}))
        .Part("armF", "armF", Block(0.27f, 0.36f, 0.08f, stone, {0, -0.14f}))
        .Part("fistF", "fistF", Block(0.37f, 0.36f, 0.1f, stoneLight, {0, -0.15f}))
        .Part("knuckles", "fistF", Flat(Block(0.26f, 0.025f, 0.01f, crack, {-0.02f, -0.22f})));
    AddStunStars(r, "head", {0, 0.45f});

    const BipedGait& gait = kGolemGait;
    AddBipedIdle(r, kGolemBones, gait);
    AddBipedWalk(r, kGolemBones, gait);

    // The arms turn a full circle in one direction: back and up to 165, over the head, down in
    // front to 325 at s, then on to 360. A last key of 0 would wind the arm back the way it came,
    // while 360 shows the same pose as the start. The far arm follows 0.03 s later, at 0.61. s has
    // to stay between 0.4 and 0.75 to keep the keys in order.
    const float s = kStoneGolemStrike;
    Animate(r, "attack")
        .Rot("armF", {{0, 0}, {0.4f, 165}, {s, 325}, {0.75f, 330}, {1.0f, 360}})
        .Rot("armB", {{0, 0}, {0.42f, 160}, {s + 0.03f, 320}, {0.78f, 328}, {1.0f, 360}})
        .Rot("fistF", {{0, 0}, {0.4f, 20}, {s, -10}, {1.0f, 0}})
        .Rot("torso", {{0, 0}, {0.4f, -10}, {s, 18}, {0.75f, 14}, {1.0f, 0}})
        .Rot("head", {{0, 0}, {0.4f, -6}, {s, 6}, {1.0f, 0}})
        .Move("hip", {{0, {0, 0}}, {0.4f, {0.04f, 0.04f}}, {s, {-0.06f, -0.07f}}, {0.75f, {-0.05f, -0.06f}}, {1.0f, {0, 0}}})
        .Length(1.0f);
    AddHit(r, "torso", -6, {0.04f, 0});
    AddStun(r, "head", 6);
    // Turning the root tips the whole figure over backwards, because the other bones all descend
    // from it.
    AddDie(r, "root", {-80, {0.3f, 0.05f}, 0.95f, 0.75f});
    AddSpawn(r, "root", false, 0.8f);
    return r.Finish();
}

SkeletonPtr BuildCrystalGolem() {
    const Color rock = Color::Hex("#5e637b"), rockLight = Shade(rock, 0.16f), rockDark = Shade(rock, -0.22f);
    const Color crystal = Color::Hex("#7fe0ff"), crystal2 = Color::Hex("#b48cff"), shine = Color(1, 1, 1, 0.55f);
    const Color glow = Color::Hex("#c4f6ff");
    Rig r("crystal golem");
    // The shard has a bone of its own at the end of the near arm, so the attack can scale it
    // without scaling the arm.
    r.Bone("root", "", {0, 0})
        .Bone("hip", "root", {0, 0.44f})
        .Bone("legB", "hip", {0.16f, 0})
        .Bone("legF", "hip", {-0.14f, 0})
        .Bone("torso", "hip", {0, 0.02f}, 6)
        .Bone("crystals", "torso", {0.2f, 0.6f})
        .Bone("armB", "torso", {0.3f, 0.6f})
        .Bone("head", "torso", {-0.08f, 0.7f})
        .Bone("armF", "torso", {-0.32f, 0.58f})
        .Bone("shard", "armF", {0, -0.52f});
    // Leg and foot are one outline here; its lowest points at -0.44 match the hip height of 0.44,
    // which keeps the soles on the ground.
    const auto leg = [](Color c) {
        return Shape({{-0.11f, 0.04f}, {0.11f, 0.04f}, {0.13f, -0.3f}, {0.08f, -0.44f}, {-0.2f, -0.44f}, {-0.16f, -0.34f}, {-0.1f, -0.3f}}, c);
    };
    const auto arm = [](Color c) {
        return Shape({{-0.1f, 0.06f}, {0.11f, 0.06f}, {0.09f, -0.3f}, {0.13f, -0.48f}, {-0.12f, -0.5f}, {-0.1f, -0.3f}}, c);
    };
    // Makes a triangle whose base is twice `width`. `lean` is a fraction of the height, so equal
    // leans give the same slant at different sizes: height 0.5 with lean 0.35 moves the tip 0.175
    // sideways, giving (-0.1, 0), (0.175, 0.5), (0.1, 0) for the biggest crystal.
    const auto spike = [](Vector2 at, float height, float width, float lean) {
        const float dx = lean * height;
        return std::vector<Vector2>{{at.x - width, at.y}, {at.x + dx, at.y + height}, {at.x + width, at.y}};
    };
    // The crystals come before the torso, which hides their bases so they seem to grow out of the
    // back. The shard comes before the near arm, which closes over it. The attack refers to the
    // parts shard and shardShine by name.
    r.Part("crystalBig", "crystals", Shape(spike({0, 0}, 0.5f, 0.1f, 0.35f), crystal))
        .Part("crystalBack", "crystals", Shape(spike({0.16f, -0.12f}, 0.34f, 0.08f, 0.9f), crystal2))
        .Part("crystalFront", "crystals", Shape(spike({-0.2f, 0.04f}, 0.32f, 0.08f, 0.1f), crystal2))
        .Part("crystalShine", "crystals", Flat(Shape(spike({0.02f, 0.06f}, 0.32f, 0.025f, 0.38f), shine)))
        .Part("armB", "armB", arm(rockDark))
        .Part("legB", "legB", leg(rockDark))
        .Part("legF", "legF", leg(rock))
        .Part("torso", "torso",
              Shape({{-0.34f, 0.04f}, {0.3f, 0.04f}, {0.4f, 0.46f}, {0.22f, 0.72f}, {-0.28f, 0.72f}, {-0.42f, 0.42f}}, rock))
        .Part("facet", "torso", Flat(Shape({{-0.3f, 0.66f}, {0.16f, 0.66f}, {0.3f, 0.46f}, {-0.36f, 0.42f}}, rockLight)))
        .Part("core", "torso", Thin(Shape({{-0.1f, 0.48f}, {0.0f, 0.34f}, {-0.1f, 0.2f}, {-0.2f, 0.34f}}, crystal)))
        .Part("coreShine", "torso", Flat(Shape({{-0.12f, 0.42f}, {-0.08f, 0.36f}, {-0.12f, 0.3f}, {-0.16f, 0.36f}}, glow)))
        .Part("head", "head", Shape({{-0.18f, -0.02f}, {0.15f, -0.02f}, {0.17f, 0.17f}, {0.03f, 0.27f}, {-0.2f, 0.18f}}, rockLight))
        .Part("horn", "head", Shape(spike({0.04f, 0.22f}, 0.2f, 0.05f, 0.6f), crystal))
        .Part("eye", "head", Flat(Shape({{-0.16f, 0.1f}, {-0.04f, 0.13f}, {-0.06f, 0.07f}}, glow)))
        .Part("armSpike", "armF", Shape(spike({0.06f, -0.2f}, 0.2f, 0.05f, 1.2f), crystal2))
        .Part("shard", "shard", Shape({{0, -0.13f}, {0.08f, 0}, {0, 0.17f}, {-0.08f, 0}}, crystal))
        .Part("shardShine", "shard", Flat(Shape({{-0.01f, -0.06f}, {0.02f, 0}, {-0.01f, 0.1f}, {-0.04f, 0}}, shine)))
        .Part("armF", "armF", arm(rock));
    AddStunStars(r, "head", {0, 0.42f});

    // Works on a copy, because kGolemGait also drives the stone golem; fields not set here, such
    // as armSwing and bob, keep the shared values.
    BipedGait gait = kGolemGait;
    gait.period = 0.9f;
    gait.stride = 18;
    AddBipedIdle(r, kGolemBones, gait);
    AddBipedWalk(r, kGolemBones, gait);

    // The held shard swells to 1.25 in the wind-up and vanishes at s, when the thrown one takes
    // over. It shrinks to 0.2 while hidden, comes back at 0.7 and regrows by 0.9, so the shrinking
    // is not seen. Shard and shine are separate parts and must be hidden and shown at the same
    // times. s has to stay above 0.32 and below 0.62.
    const float s = kCrystalGolemStrike;
    Animate(r, "attack")
        .Rot("armF", {{0, 0}, {0.32f, 160}, {s, 300}, {0.62f, 320}, {0.9f, 360}})
        .Rot("torso", {{0, 0}, {0.32f, -8}, {s, 14}, {0.9f, 0}})
        .Rot("head", {{0, 0}, {0.32f, -5}, {s, 6}, {0.9f, 0}})
        .Move("hip", {{0, {0, 0}}, {0.32f, {0.05f, 0}}, {s, {-0.06f, -0.03f}}, {0.9f, {0, 0}}})
        .Size("shard", {{0, {1, 1}}, {0.32f, {1.25f, 1.25f}}, {s, {1.25f, 1.25f}}, {0.7f, {0.2f, 0.2f}}, {0.9f, {1, 1}}})
        .Show("shard", s, "")
        .Show("shardShine", s, "")
        .Show("shard", 0.7f, "shard")
        .Show("shardShine", 0.7f, "shardShine")
        .Length(0.9f);
    AddHit(r, "torso", -8, {0.05f, 0});
    AddStun(r, "head", 7);
    AddDie(r, "root", {-82, {0.26f, 0.04f}, 0.9f, 0.75f});
    AddSpawn(r, "root", false, 0.8f);
    return r.Finish();
}

}  // namespace content::units
