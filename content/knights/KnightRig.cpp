/*
 * Draws the knight as a bone rig with gear pictures for each tier, adds its animations, and hands
 * the result out as shared, read-only data. Build sets up the bones first, then the slots from
 * back to front, then the animations that turn those bones by name. Most tier colours come from
 * one table that the slots look up by variant number. The animator controller is made from the
 * finished skeleton, and both take the moment of the blow from kKnightStrike.
 */
#include "content/knights/KnightRig.h"

#include <array>

#include "content/art/Palette.h"
#include "content/units/EnemyAnimator.h"
#include "content/units/RigCycles.h"
#include "content/units/UnitRig.h"

namespace content::knights {

namespace {

using art::kOutline;
using art::Shade;
using engine::Color;
using engine::GearPart;
using engine::Vector2;
using namespace content::units;

/// One tier's colours: the body armour, its trim, the shield's field and rim, the blade.
struct Outfit {
    Color armour, trim, shieldField, shieldRim, blade, boots, plume;
};

// Row 0 is tier 1. The colours follow the member order of Outfit; as they share one type, two
// swapped entries would still compile.
const std::array<Outfit, 5> kOutfits{{
    {Color::Hex("#9a6a3f"), Color::Hex("#6b4a2e"), Color::Hex("#b07a45"), Color::Hex("#6b4a2e"), Color::Hex("#c9d2dc"), Color::Hex("#5a3a24"), Color::Hex("#000000")},
    {Color::Hex("#9aa4b0"), Color::Hex("#5aa0e6"), Color::Hex("#2f6eb8"), Color::Hex("#dfe6ee"), Color::Hex("#dfe6ee"), Color::Hex("#4a3a2a"), Color::Hex("#000000")},
    {Color::Hex("#d3dbe3"), Color::Hex("#e5484d"), Color::Hex("#c8373c"), Color::Hex("#dfe6ee"), Color::Hex("#eef2f6"), Color::Hex("#3a3d45"), Color::Hex("#e5484d")},
    {Color::Hex("#4a505c"), Color::Hex("#f2b33d"), Color::Hex("#2b2f3a"), Color::Hex("#f2b33d"), Color::Hex("#eef2f6"), Color::Hex("#2b2f3a"), Color::Hex("#7a3f8f")},
    {Color::Hex("#f2c94b"), Color::Hex("#ffffff"), Color::Hex("#f6f1e3"), Color::Hex("#e2a82e"), Color::Hex("#8fe8ff"), Color::Hex("#b8862b"), Color::Hex("#ffffff")},
}};

// Turns a 1-based tier into a table row, so Tier(1) reads kOutfits[0]. n must be 1 to 5: the index
// is not checked, and 0 would wrap to a huge size_t.
const Outfit& Tier(int n) { return kOutfits[static_cast<size_t>(n - 1)]; }

const Color kSkin = Color::Hex("#f2c49b");
const Color kHair = Color::Hex("#6b4a2e");

/// The shield in the shield bone's frame (held in front, facing left): round at tier 1, a kite
/// from tier 2, taller with the tiers.
Attachment ShieldOf(int n) {
    const Outfit& o = Tier(n);
    if (n == 1) return Disc(0.22f, o.shieldField);
    // The tip lies at -h and the top edge at 0.7 h: tier 2 gives h = 0.32 and a shield 0.544 tall,
    // tier 5 gives h = 0.41 and 0.697.
    const float h = 0.26f + 0.03f * static_cast<float>(n);
    return Shape({{-0.2f, h * 0.7f}, {0.2f, h * 0.7f}, {0.19f, 0.0f}, {0.0f, -h}, {-0.19f, 0.0f}}, o.shieldField);
}

/// The sword along +y in the sword bone's frame; the blade grows with the tiers.
Attachment BladeOf(int n) {
    // Tier 1 gives 0.55 with the point at 0.63, tier 5 gives 0.75 with the point at 0.83. The
    // blade starts at y = 0.06, where the hilt is centred.
    const float length = 0.5f + 0.05f * static_cast<float>(n);
    return Shape({{-0.035f, 0.06f}, {0.035f, 0.06f}, {0.03f, length}, {0.0f, length + 0.08f}, {-0.03f, length}},
                 Tier(n).blade);
}

std::shared_ptr<const engine::SkeletonData> Build() {
    Rig r("knight");
    // Each parent is listed before its children, and offsets count from the parent. The hip's 0.46
    // has to match the boot's sole, drawn at -0.46 under the leg bone, so that the feet land at y
    // = 0, the root; change one alone and the knight floats or sinks.
    r.Bone("root", "", {0, 0})
        .Bone("hip", "root", {0, 0.46f})
        .Bone("legB", "hip", {0.06f, 0})
        .Bone("legF", "hip", {-0.05f, 0})
        .Bone("torso", "hip", {0, 0.02f}, 2)
        .Bone("armB", "torso", {-0.1f, 0.36f}, -10)
        .Bone("shield", "armB", {-0.08f, -0.2f}, 10)
        .Bone("head", "torso", {-0.01f, 0.44f})
        .Bone("armF", "torso", {0.06f, 0.36f}, 20)
        .Bone("sword", "armF", {0, -0.26f}, 160);
    engine::SkeletonData& d = r.data();
    const auto foot = [](Color c) {
        return Shape({{-0.15f, -0.46f}, {0.07f, -0.46f}, {0.07f, -0.28f}, {-0.05f, -0.28f}, {-0.08f, -0.37f}}, c);
    };

    // Back to front: the legs, the shield arm's back, body, head, the shield, the sword arm.
    for (const char* leg : {"legB", "legF"}) {
        const bool back = leg[3] == 'B';
        GearSlot(d, std::string(leg) + "Greave", leg, GearPart::Arm, 5, true, [back](int n) {
            const Color c = n == 1 ? Color::Hex("#4a4f6a") : Tier(n).armour;
            return Block(0.12f, 0.32f, 0.05f, back ? Shade(c, -0.18f) : c, {0, -0.16f});
        });
        // The lambda holds foot by reference, so it may be called only while Build is running.
        GearSlot(d, std::string(leg) + "Boot", leg, GearPart::Feet, 5, true,
                 [back, &foot](int n) { return foot(back ? Shade(Tier(n).boots, -0.15f) : Tier(n).boots); });
    }
    GearSlot(d, "armour", "torso", GearPart::Armour, 5, true, [](int n) {
        return Shape({{-0.18f, -0.06f}, {0.17f, -0.06f}, {0.19f, 0.2f}, {0.15f, 0.42f}, {-0.15f, 0.42f}, {-0.2f, 0.2f}},
                     Tier(n).armour);
    });
    GearSlot(d, "tabard", "torso", GearPart::Armour, 5, true, [](int n) {
        return Flat(Shape({{-0.09f, -0.1f}, {0.09f, -0.1f}, {0.07f, 0.34f}, {-0.07f, 0.34f}}, Tier(n).trim));
    });
    r.Part("belt", "torso", Block(0.38f, 0.05f, 0.02f, Color::Hex("#3a2a1e"), {0, 0.08f}));

    // The picture ignores the variant number, so faces 1 to 5 look alike.
    GearSlot(d, "face", "head", GearPart::Face, 5, true, [](int) { return Oval({-0.02f, 0.13f}, {0.15f, 0.16f}, kSkin); });
    r.Part("eye", "head", Flat(Disc(0.022f, kOutline, {-0.1f, 0.16f})));
    r.Part("nose", "head", Thin(Shape({{-0.15f, 0.14f}, {-0.2f, 0.08f}, {-0.14f, 0.08f}}, Color::Hex("#e6a980"))));
    GearSlot(d, "hair", "head", GearPart::Hair, 5, true, [](int n) {
        return Shape({{0.15f, 0.04f}, {0.15f, 0.22f}, {0.06f, 0.3f}, {-0.09f, 0.29f}, {-0.15f, 0.22f}, {-0.03f, 0.23f}, {0.06f, 0.12f}},
                     n == 5 ? Color::Hex("#e8e2d0") : kHair);
    });
    GearSlot(d, "helmet", "head", GearPart::Helmet, 5, true, [](int n) {
        const Outfit& o = Tier(n);
        if (n == 1) return Shape({{-0.18f, 0.2f}, {0.17f, 0.2f}, {0.13f, 0.34f}, {-0.12f, 0.34f}}, o.armour);
        if (n == 2)  // an open steel cap with a nose guard
            return Shape({{-0.19f, 0.19f}, {-0.17f, 0.05f}, {-0.13f, 0.05f}, {-0.13f, 0.19f}, {0.18f, 0.19f}, {0.15f, 0.32f},
                          {0.02f, 0.38f}, {-0.13f, 0.33f}},
                         o.armour);
        // A closed helm with a visor slit; the plume stands on top from tier 3.
        return Shape({{-0.19f, -0.02f}, {0.18f, -0.02f}, {0.19f, 0.28f}, {0.06f, 0.38f}, {-0.1f, 0.38f}, {-0.2f, 0.28f}}, o.armour);
    });
    // The closed helm is drawn after the eye and covers it, so the slit is centred on the eye's
    // own spot, (-0.1, 0.16).
    GearSlot(d, "visor", "head", GearPart::Helmet, 5, false,
             [](int) { return Flat(Block(0.16f, 0.035f, 0.01f, kOutline, {-0.1f, 0.16f})); }, 3);
    GearSlot(d, "plume", "head", GearPart::Helmet, 5, false, [](int n) {
        return Shape({{-0.04f, 0.36f}, {0.05f, 0.36f}, {0.2f, 0.5f}, {0.12f, 0.56f}, {-0.02f, 0.48f}}, Tier(n).plume);
    }, 3);
    // The four variants stand for tiers 2 to 5, hence the n + 1: variant 1 takes tier 2's colour,
    // variant 4 tier 5's. A fifth variant would read past the table.
    GearSlot(d, "shoulder", "torso", GearPart::Shoulder, 4, false, [](int n) {
        const Outfit& o = Tier(n + 1);
        return Oval({0.05f, 0.37f}, {0.13f, 0.08f}, o.armour);
    });

    // The shield arm and shield, in front of the body.
    GearSlot(d, "armB", "armB", GearPart::Arm, 5, true,
             [](int n) { return Block(0.1f, 0.26f, 0.04f, Shade(n == 1 ? Color::Hex("#4a4f6a") : Tier(n).armour, -0.1f), {0, -0.12f}); });
    GearSlot(d, "shield", "shield", GearPart::Shield, 5, true, ShieldOf);
    GearSlot(d, "shieldRim", "shield", GearPart::Shield, 5, true, [](int n) {
        const Outfit& o = Tier(n);
        if (n == 1) return Thin(Disc(0.07f, o.shieldRim));  // the boss
        return Flat(Shape({{-0.035f, 0.25f}, {0.035f, 0.25f}, {0.035f, -0.25f}, {-0.035f, -0.25f}}, o.shieldRim));
    });
    GearSlot(d, "shieldBar", "shield", GearPart::Shield, 5, false,
             [](int n) { return Flat(Block(0.34f, 0.06f, 0.01f, Tier(n).shieldRim, {0, 0.08f})); }, 2);

    // The sword arm, frontmost.
    GearSlot(d, "armF", "armF", GearPart::Arm, 5, true,
             [](int n) { return Block(0.1f, 0.28f, 0.04f, n == 1 ? Color::Hex("#5a5f7a") : Tier(n).armour, {0, -0.13f}); });
    GearSlot(d, "blade", "sword", GearPart::Weapon, 5, true, BladeOf);
    GearSlot(d, "hilt", "sword", GearPart::Weapon, 5, true, [](int n) {
        return Thin(Block(0.2f, 0.045f, 0.015f, n >= 4 ? Color::Hex("#f2b33d") : Color::Hex("#8a5a2b"), {0, 0.06f}));
    });
    r.Part("grip", "sword", Thin(Block(0.05f, 0.1f, 0.015f, Color::Hex("#3a2a1e"), {0, 0})));
    r.Part("handF", "armF", Disc(0.05f, kSkin, {0, -0.27f}));
    AddStunStars(r, "head", {0, 0.5f});

    const BipedBones bones{"hip", "torso", "head", "legF", "legB", "armF", "armB"};
    const BipedGait gait{.period = 0.55f, .stride = 24, .armSwing = 10, .bob = 0.03f};
    AddBipedIdle(r, bones, gait);
    AddBipedWalk(r, bones, gait);
    // s sits among fixed key times, so kKnightStrike has to stay between 0.18 and 0.42 to keep the
    // keys in order. Adding the torso, arm and sword angles shows the swing: at 0.18 they give -8
    // + 150 + 200 = 342, the blade up and tilted back; at s they give 14 - 70 + 150 = 94, the
    // blade pointing left. The first and last keys equal the bones' rest angles, so the attack
    // starts and ends in the rig's own stance.
    const float s = kKnightStrike;
    // Raise the sword over the shoulder, bring it down in front on the blow.
    Animate(r, "attack")
        .Rot("armF", {{0, 20}, {0.18f, 150}, {s, -70}, {0.42f, -60}, {0.6f, 20}})
        .Rot("sword", {{0, 160}, {0.18f, 200}, {s, 150}, {0.6f, 160}})
        .Rot("torso", {{0, 2}, {0.18f, -8}, {s, 14}, {0.45f, 10}, {0.6f, 2}})
        .Rot("armB", {{0, -10}, {s, -25}, {0.6f, -10}})
        .Move("hip", {{0, {0, 0}}, {0.18f, {0.03f, 0}}, {s, {-0.08f, -0.02f}}, {0.6f, {0, 0}}})
        .Length(0.6f);
    AddHit(r, "torso", -10, {0.05f, 0});
    AddStun(r, "head", 8);
    AddDie(r, "root", {-85, {0.15f, 0}, 0.8f});
    AddSpawn(r, "root", false, 0.5f);
    return r.Finish();
}

}  // namespace

// Built on the first call and kept for the whole run; later calls return the same pointer, so all
// knights share one copy.
std::shared_ptr<const engine::SkeletonData> KnightSkeleton() {
    static const std::shared_ptr<const engine::SkeletonData> skeleton = Build();
    return skeleton;
}

// The first call also builds the skeleton if nothing has asked for it yet. The strike time passed
// here is the one Build keys the blow on, which keeps controller and picture on the same moment.
std::shared_ptr<const engine::AnimatorController> KnightController() {
    static const std::shared_ptr<const engine::AnimatorController> controller =
        BuildEnemyController("Knight", *KnightSkeleton(), game::ATTACKTYPE::MELEE, kKnightStrike);
    return controller;
}

}  // namespace content::knights
