/*
 * Draws the heroes as jointed figures in code and pairs each with an animator controller. Body
 * lays the bones, the parts go on from back to front, Motion adds the shared clips, and the hero's
 * own attack clip comes last. Pictures face left, so negative x is the front. HeroSkeleton keeps
 * the finished figures and HeroController builds on them; the attack keys and the controller both
 * use kHeroStrike, so the two must keep sharing it.
 */
#include "content/heroes/HeroRigs.h"

#include <map>
#include <string>

#include "content/art/Palette.h"
#include "content/units/EnemyAnimator.h"
#include "content/units/RigCycles.h"
#include "content/units/UnitRig.h"

namespace content::heroes {

namespace {

using art::kOutline;
using art::Shade;
using engine::Color;
using engine::Vector2;
using namespace content::units;

const Color kSkin = Color::Hex("#f2c49b");
const Color kLeather = Color::Hex("#7a5230");
const Color kSteel = Color::Hex("#d3dbe3");
const Color kGold = Color::Hex("#f2b33d");
const Color kWood = Color::Hex("#a0703f");

// Filled by position, and the names have to match the bones laid by Body, since the shared idle
// and walk clips move these bones.
const BipedBones kBones{"hip", "torso", "head", "legF", "legB", "armF", "armB"};

/// The bones every hero shares: a biped a little taller than a knight, with a weapon bone in the
/// front hand and an item bone in the back hand.
void Body(Rig& r, float hip, float armF, float weaponAngle) {
    // A bone's place is relative to its parent, which is laid before it: with hip 0.5 the head
    // sits at 0.5 + 0.02 + 0.46 = 0.98. The attack clips start and end on these rest values (torso
    // 2, armB -10, held at -0.06, -0.24) and on the armF and weapon angles passed in. Change one
    // and the other has to follow, or the pose jumps.
    r.Bone("root", "", {0, 0})
        .Bone("hip", "root", {0, hip})
        .Bone("legB", "hip", {0.06f, 0})
        .Bone("legF", "hip", {-0.05f, 0})
        .Bone("torso", "hip", {0, 0.02f}, 2)
        .Bone("back", "torso", {0.12f, 0.3f}, -20)
        .Bone("armB", "torso", {-0.1f, 0.38f}, -10)
        .Bone("held", "armB", {-0.06f, -0.24f}, 10)
        .Bone("head", "torso", {-0.01f, 0.46f})
        .Bone("armF", "torso", {0.06f, 0.38f}, armF)
        .Bone("weapon", "armF", {0, -0.28f}, weaponAngle);
}

// Drawn in the leg's space, which starts at the hip: the sole at -0.5 meets the ground for a hip
// at 0.5 and goes 0.02 below it for the wizard's 0.48.
Attachment Foot(Color c) {
    return Shape({{-0.16f, -0.5f}, {0.07f, -0.5f}, {0.07f, -0.3f}, {-0.05f, -0.3f}, {-0.09f, -0.4f}}, c);
}

void Legs(Rig& r, Color trousers, Color boots) {
    for (const char* leg : {"legB", "legF"}) {
        // The fourth letter of the bone's name tells back from front. Arm reads it the same way,
        // so both depend on names such as legB and armB. The back leg is darker and is added
        // first, so the front one covers it.
        const bool back = leg[3] == 'B';
        r.Part(std::string(leg), leg, Block(0.13f, 0.36f, 0.05f, back ? Shade(trousers, -0.2f) : trousers, {0, -0.18f}));
        r.Part(std::string(leg) + "Boot", leg, Foot(back ? Shade(boots, -0.18f) : boots));
    }
}

void Face(Rig& r) {
    r.Part("face", "head", Oval({-0.02f, 0.14f}, {0.16f, 0.17f}, kSkin));
    r.Part("eye", "head", Flat(Disc(0.024f, kOutline, {-0.1f, 0.17f})));
    r.Part("nose", "head", Thin(Shape({{-0.16f, 0.15f}, {-0.22f, 0.08f}, {-0.15f, 0.08f}}, Color::Hex("#e6a980"))));
}

void Arm(Rig& r, const char* arm, Color sleeve, float length = 0.3f) {
    const bool back = arm[3] == 'B';
    // Sleeve and hand both follow the length: at 0.3 the hand lies 0.276 below the shoulder, next
    // to the weapon bone at 0.28. A much longer or shorter front arm would leave the weapon off
    // the hand.
    r.Part(arm, arm, Block(0.11f, length, 0.04f, back ? Shade(sleeve, -0.15f) : sleeve, {0, -length * 0.45f}));
    r.Part(std::string("hand") + (back ? "B" : "F"), arm,
           Disc(0.055f, back ? Shade(kSkin, -0.1f) : kSkin, {0, -length * 0.92f}));
}

/// The reactions and cycles every hero has; the walk carries the weapon a little.
void Motion(Rig& r, const BipedGait& gait, const char* weaponSlot) {
    AddStunStars(r, "head", {0, 0.56f});
    AddBipedIdle(r, kBones, gait).Show(weaponSlot, 0, weaponSlot);
    AddBipedWalk(r, kBones, gait).Show(weaponSlot, 0, weaponSlot);
    AddHit(r, "torso", -10, {0.05f, 0});
    AddStun(r, "head", 8);
    // The root lies at the feet, so turning it tips the whole figure over on them, while the hit
    // above acts on the torso and what hangs on it.
    AddDie(r, "root", {-85, {0.15f, 0}, 0.8f});
    AddSpawn(r, "root", false, 0.5f);
}

std::shared_ptr<const engine::SkeletonData> Spearman() {
    const Color tunic = Color::Hex("#3f7fd9");
    const Color bronze = Color::Hex("#d9a441");
    const Color crest = Color::Hex("#e5484d");
    Rig r("hero_spearman");
    Body(r, 0.5f, -30, 40);
    // Back to front: the javelins on his back, legs, the back arm, body, head, the throwing arm.
    for (int i = 0; i < 3; ++i) {
        const float x = -0.05f + 0.06f * static_cast<float>(i);
        r.Part("javelin" + std::to_string(i), "back", Thin(Block(0.035f, 0.72f, 0.015f, kWood, {x, 0.2f})));
        r.Part("javelinTip" + std::to_string(i), "back",
               Thin(Shape({{x - 0.04f, 0.55f}, {x + 0.04f, 0.55f}, {x, 0.7f}}, kSteel)));
    }
    Legs(r, Color::Hex("#e8dcc0"), kLeather);
    Arm(r, "armB", tunic);
    r.Part("tunic", "torso",
           Shape({{-0.19f, -0.12f}, {0.18f, -0.12f}, {0.2f, 0.2f}, {0.15f, 0.44f}, {-0.15f, 0.44f}, {-0.21f, 0.2f}}, tunic));
    r.Part("strap", "torso", Flat(Shape({{0.12f, 0.42f}, {0.17f, 0.36f}, {-0.12f, 0.0f}, {-0.17f, 0.06f}}, kLeather)));
    r.Part("belt", "torso", Block(0.4f, 0.06f, 0.02f, kLeather, {0, 0.04f}));
    Face(r);
    // A bronze helmet with cheek guards and a tall red crest from brow to nape.
    r.Part("crest", "head",
           Shape({{-0.16f, 0.36f}, {-0.06f, 0.48f}, {0.12f, 0.5f}, {0.26f, 0.36f}, {0.22f, 0.16f}, {0.12f, 0.34f}}, crest));
    r.Part("helmet", "head",
           Shape({{-0.19f, 0.2f}, {-0.17f, 0.06f}, {-0.1f, 0.04f}, {-0.1f, 0.2f}, {0.17f, 0.16f}, {0.18f, 0.3f}, {0.05f, 0.38f},
                  {-0.12f, 0.34f}},
                 bronze));
    // Arm is not used for the front arm here, because the hand has to come after the spear:
    // sleeve, shaft, tip, then fist, so that the fist closes over the shaft. The wizard's staff is
    // done the same way.
    r.Part("armF", "armF", Block(0.11f, 0.3f, 0.04f, tunic, {0, -0.14f}));
    // The javelin in hand, along +y through the grip.
    r.Part("spear", "weapon", Thin(Block(0.045f, 1.3f, 0.02f, kWood, {0, 0.18f})));
    r.Part("spearTip", "weapon", Shape({{-0.06f, 0.8f}, {0.06f, 0.8f}, {0, 1.02f}}, kSteel));
    r.Part("handF", "armF", Disc(0.055f, kSkin, {0, -0.28f}));
    Motion(r, {.period = 0.5f, .stride = 26, .armSwing = 8, .bob = 0.03f}, "spear");
    // Draw back over the shoulder, hurl at the strike: the javelin leaves the hand and a new one
    // is taken from the back.
    const float s = kHeroStrike;
    // Shaft and tip are separate slots, so each needs its own keys: both vanish at the strike and
    // return at 0.6, before the arm is back at rest at 0.7. The keys stay in time order only for a
    // strike between 0.1 and 0.4.
    Animate(r, "attack")
        .Rot("armF", {{0, -30}, {0.1f, 150}, {s, -85}, {0.4f, -60}, {0.7f, -30}})
        .Rot("weapon", {{0, 40}, {0.1f, -62}, {s, -5}, {0.7f, 40}})
        .Rot("torso", {{0, 2}, {0.1f, -10}, {s, 16}, {0.45f, 8}, {0.7f, 2}})
        .Rot("armB", {{0, -10}, {0.1f, -60}, {s, 20}, {0.7f, -10}})
        .Move("hip", {{0, {0, 0}}, {0.1f, {0.05f, 0}}, {s, {-0.08f, -0.02f}}, {0.7f, {0, 0}}})
        .Show("spear", 0, "spear")
        .Show("spearTip", 0, "spearTip")
        .Show("spear", s, "")
        .Show("spearTip", s, "")
        .Show("spear", 0.6f, "spear")
        .Show("spearTip", 0.6f, "spearTip")
        .Length(0.7f);
    return r.Finish();
}

std::shared_ptr<const engine::SkeletonData> Swordsman() {
    const Color plate = Color::Hex("#c8d0da");
    const Color red = Color::Hex("#c8373c");
    Rig r("hero_swordsman");
    Body(r, 0.5f, 20, 160);
    r.Part("cape", "torso", Shape({{0.1f, 0.44f}, {0.22f, 0.4f}, {0.34f, -0.42f}, {0.04f, -0.36f}}, Shade(red, -0.15f)));
    Legs(r, Shade(plate, -0.1f), Color::Hex("#3a3d45"));
    r.Part("armour", "torso",
           Shape({{-0.2f, -0.08f}, {0.19f, -0.08f}, {0.21f, 0.2f}, {0.17f, 0.44f}, {-0.17f, 0.44f}, {-0.22f, 0.2f}}, plate));
    r.Part("tabard", "torso", Flat(Shape({{-0.1f, -0.16f}, {0.1f, -0.16f}, {0.08f, 0.36f}, {-0.08f, 0.36f}}, red)));
    r.Part("belt", "torso", Block(0.42f, 0.06f, 0.02f, kLeather, {0, 0.06f}));
    r.Part("pauldron", "torso", Oval({0.04f, 0.4f}, {0.15f, 0.09f}, kGold));
    Face(r);
    // A great helm with a visor slit, gold trim and a red plume.
    r.Part("plume", "head", Shape({{-0.04f, 0.38f}, {0.06f, 0.38f}, {0.26f, 0.54f}, {0.16f, 0.62f}, {-0.02f, 0.52f}}, red));
    r.Part("helmet", "head",
           Shape({{-0.2f, -0.03f}, {0.19f, -0.03f}, {0.2f, 0.3f}, {0.06f, 0.4f}, {-0.1f, 0.4f}, {-0.21f, 0.3f}}, plate));
    r.Part("helmTrim", "head", Flat(Block(0.06f, 0.42f, 0.01f, kGold, {-0.05f, 0.18f})));
    r.Part("visor", "head", Flat(Block(0.18f, 0.04f, 0.01f, kOutline, {-0.1f, 0.17f})));
    // The sword arm behind the shield: the shield is the front of this hero.
    Arm(r, "armF", plate, 0.3f);
    r.Part("blade", "weapon",
           Shape({{-0.04f, 0.06f}, {0.04f, 0.06f}, {0.035f, 0.8f}, {0.0f, 0.9f}, {-0.035f, 0.8f}}, Color::Hex("#eef2f6")));
    r.Part("hilt", "weapon", Thin(Block(0.24f, 0.05f, 0.015f, kGold, {0, 0.06f})));
    r.Part("grip", "weapon", Thin(Block(0.055f, 0.12f, 0.015f, Color::Hex("#3a2a1e"), {0, 0})));
    // The back arm comes after the front arm and the sword, unlike on the other heroes, because
    // the shield it holds has to cover them. Arm still darkens it, going by its name.
    Arm(r, "armB", plate, 0.28f);
    // The tower shield, held in front and reaching from knee to chin, with a gold cross.
    r.Part("shield", "held",
           Shape({{-0.24f, 0.36f}, {0.24f, 0.36f}, {0.24f, -0.26f}, {0.0f, -0.46f}, {-0.24f, -0.26f}}, red));
    r.Part("shieldRim", "held",
           Flat(Shape({{-0.2f, 0.32f}, {0.2f, 0.32f}, {0.2f, 0.28f}, {-0.2f, 0.28f}}, kGold)));
    r.Part("shieldCrossV", "held", Flat(Block(0.07f, 0.56f, 0.01f, kGold, {0, -0.04f})));
    r.Part("shieldCrossH", "held", Flat(Block(0.34f, 0.07f, 0.01f, kGold, {0, 0.1f})));
    Motion(r, {.period = 0.6f, .stride = 22, .armSwing = 6, .bob = 0.025f}, "blade");
    // The shield shoves forward, then the sword comes down over it.
    const float s = kHeroStrike;
    // The shield is furthest forward at the strike and the blade lands 0.06 later. Angles add up
    // along torso, arm and weapon: 2 + 20 + 160 = 182 at rest, blade down; -6 + 150 + 200 = 344
    // raised, nearly upright; 14 - 70 + 150 = 94 at the blow, pointing forward. The strike plus
    // 0.06 has to stay under 0.45 to keep the keys in order.
    Animate(r, "attack")
        .Rot("armF", {{0, 20}, {0.1f, 150}, {s + 0.06f, -70}, {0.45f, -60}, {0.65f, 20}})
        .Rot("weapon", {{0, 160}, {0.1f, 200}, {s + 0.06f, 150}, {0.65f, 160}})
        .Rot("armB", {{0, -10}, {0.08f, -45}, {s, -55}, {0.4f, -30}, {0.65f, -10}})
        .Move("held", {{0, {-0.06f, -0.24f}}, {s, {-0.14f, -0.22f}}, {0.45f, {-0.06f, -0.24f}}})
        .Rot("torso", {{0, 2}, {0.1f, -6}, {s + 0.06f, 14}, {0.5f, 8}, {0.65f, 2}})
        .Move("hip", {{0, {0, 0}}, {s, {-0.1f, -0.02f}}, {0.65f, {0, 0}}})
        .Length(0.65f);
    return r.Finish();
}

std::shared_ptr<const engine::SkeletonData> Wizard() {
    const Color robe = Color::Hex("#6a3fb8");
    const Color robeDark = Shade(robe, -0.25f);
    const Color hat = Color::Hex("#3a2f7a");
    const Color orb = Color::Hex("#ffb43a");
    Rig r("hero_wizard");
    Body(r, 0.48f, -20, 30);
    // The robe added later hangs on the torso, so it does not swing with these legs. Its hem ends
    // 0.1 above the ground, which leaves the lower part of the boots in view.
    Legs(r, robeDark, Color::Hex("#4a3a2a"));
    Arm(r, "armB", robe, 0.3f);
    // The robe falls from the shoulders to the ankles, hiding the legs but for the shoes.
    r.Part("robe", "torso",
           Shape({{-0.17f, 0.46f}, {0.16f, 0.46f}, {0.22f, 0.0f}, {0.3f, -0.4f}, {-0.3f, -0.4f}, {-0.22f, 0.0f}}, robe));
    r.Part("robeHem", "torso", Flat(Block(0.58f, 0.05f, 0.01f, kGold, {0, -0.37f})));
    r.Part("sash", "torso", Flat(Block(0.36f, 0.06f, 0.02f, kGold, {0, 0.1f})));
    Face(r);
    // A long white beard and the pointed hat with a broad brim and a star.
    r.Part("beard", "head", Shape({{-0.17f, 0.1f}, {-0.02f, 0.06f}, {0.06f, 0.02f}, {-0.08f, -0.26f}, {-0.2f, -0.08f}},
                                  Color::Hex("#eeeae0")));
    r.Part("hatBrim", "head", Oval({0.0f, 0.27f}, {0.3f, 0.06f}, hat));
    r.Part("hat", "head", Shape({{-0.18f, 0.28f}, {0.18f, 0.28f}, {0.1f, 0.5f}, {0.26f, 0.78f}, {-0.02f, 0.56f}}, hat));
    r.Part("hatStar", "head", Flat(Shape({{-0.05f, 0.37f}, {0.03f, 0.37f}, {-0.01f, 0.45f}}, Color::Hex("#ffd34d"))));
    r.Part("armF", "armF", Block(0.13f, 0.3f, 0.04f, robe, {0, -0.14f}));
    // The staff along +y through the grip, crowned with the orb; the flare shows while casting.
    r.Part("staff", "weapon", Thin(Block(0.05f, 1.2f, 0.02f, kWood, {0, 0.14f})));
    r.Part("staffHead", "weapon", Shape({{-0.08f, 0.72f}, {0.08f, 0.72f}, {0.1f, 0.82f}, {-0.1f, 0.82f}}, Shade(kWood, -0.3f)));
    // Stays hidden until the attack shows it. It is added before the orb and shares its centre, so
    // the glow of radius 0.2 appears as a ring around the orb's 0.09.
    r.HiddenPart("flare", "weapon", Flat(Disc(0.2f, Color(1.0f, 0.75f, 0.25f, 0.55f), {0, 0.88f})));
    r.Part("orb", "weapon", Disc(0.09f, orb, {0, 0.88f}));
    r.Part("orbShine", "weapon", Flat(Disc(0.03f, Color::Hex("#fff6d0"), {-0.03f, 0.91f})));
    r.Part("handF", "armF", Disc(0.055f, kSkin, {0, -0.28f}));
    Motion(r, {.period = 0.7f, .stride = 14, .armSwing = 4, .bob = 0.02f}, "staff");
    // The staff rises, then points at the enemies as the fireball leaves the orb.
    const float s = kHeroStrike;
    // The flare is lit from 0.06 to 0.45, around the strike. Scaling the weapon bone enlarges
    // staff, orb and flare together about the grip: at 1.1 the orb moves from 0.88 to 0.97 along
    // the staff.
    Animate(r, "attack")
        .Rot("armF", {{0, -20}, {0.1f, 120}, {s, -80}, {0.55f, -70}, {0.8f, -20}})
        .Rot("weapon", {{0, 30}, {0.1f, -40}, {s, 20}, {0.8f, 30}})
        .Rot("torso", {{0, 2}, {0.1f, -8}, {s, 10}, {0.8f, 2}})
        .Rot("armB", {{0, -10}, {0.1f, 40}, {s, -20}, {0.8f, -10}})
        .Show("flare", 0.06f, "flare")
        .Show("flare", 0.45f, "")
        .Size("weapon", {{0, {1, 1}}, {s, {1.1f, 1.1f}}, {0.45f, {1, 1}}})
        .Length(0.8f);
    return r.Finish();
}

}  // namespace

// The first call builds all three heroes and later calls share them. The match is exact, capitals
// included, and an unknown name gives null.
std::shared_ptr<const engine::SkeletonData> HeroSkeleton(std::string_view name) {
    static const std::map<std::string, std::shared_ptr<const engine::SkeletonData>, std::less<>> skeletons{
        {"Spearman", Spearman()}, {"Swordsman", Swordsman()}, {"Wizard", Wizard()}};
    auto found = skeletons.find(name);
    return found == skeletons.end() ? nullptr : found->second;
}

// Builds a hero's controller when it is first asked for and returns that same one afterwards. Such
// a first call changes the map, which has no lock, so keep the calls to one thread.
std::shared_ptr<const engine::AnimatorController> HeroController(std::string_view name) {
    static std::map<std::string, std::shared_ptr<const engine::AnimatorController>, std::less<>> controllers;
    auto found = controllers.find(name);
    if (found != controllers.end()) return found->second;
    const auto skeleton = HeroSkeleton(name);
    if (!skeleton) return nullptr;
    // The heroes share one attack type, the spear thrower and the wizard included. The strike time
    // passed here has to be the one the attack clips are keyed on.
    auto made = units::BuildEnemyController(std::string(name), *skeleton, game::ATTACKTYPE::MELEE, kHeroStrike);
    controllers.emplace(std::string(name), made);
    return made;
}

}  // namespace content::heroes
