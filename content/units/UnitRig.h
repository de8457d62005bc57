#pragma once
// The toolkit the enemy skeletons are built with: house-style shapes (flat fill, dark outline),
// a small builder for bones and parts, keyframe shorthands, and the reactions every kind shares
// (hit flash, stun stars, death fall, spawn pop) so that they look alike across the bestiary.
//
// Conventions of every enemy skeleton: the bone "root" sits at the feet (the ground contact)
// and the picture faces left (forward is -x); one world unit is about 90 px at 720p.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Math.h"
#include "engine/animation/SkeletonData.h"

namespace content::units {

using engine::Attachment;
using engine::Color;
using engine::Vector2;

/// The outline of every unit shape: the same world width as the baked sprites' outline (3 px at
/// 100 px a unit), about 2 px at 720p.
inline constexpr float kOutlineWidth = 0.03f;
inline constexpr float kThinOutline = 0.02f;

/// Outlined shapes.
Attachment Shape(std::vector<Vector2> points, Color fill);
Attachment Disc(float radius, Color fill, Vector2 at = {});
Attachment Block(float width, float height, float corner, Color fill, Vector2 at = {}, float rotation = 0);
Attachment Oval(Vector2 center, Vector2 radii, Color fill, int segments = 20);
/// Details drawn without an outline (eye shine, pupils, markings).
Attachment Flat(Attachment a);
/// A thinner outline for small details.
Attachment Thin(Attachment a);
/// Points of an ellipse, counter-clockwise from the right.
std::vector<Vector2> EllipsePoints(Vector2 center, Vector2 radii, int segments = 20);

/// Parts and the fill each takes in a repainted skin.
using PartColours = std::vector<std::pair<std::string_view, Color>>;

class Rig {
public:
    explicit Rig(std::string name);
    /// A bone under `parent` ("" for none) with its setup pose.
    Rig& Bone(std::string name, std::string_view parent, Vector2 at, float rotation = 0, Vector2 scale = {1, 1});
    /// A slot at the end of the draw order on `bone`, showing one attachment named like the slot.
    Rig& Part(const std::string& slot, std::string_view bone, Attachment attachment);
    /// A slot that animations show (hidden in the setup pose).
    Rig& HiddenPart(const std::string& slot, std::string_view bone, Attachment attachment);
    /// A skin that repaints parts: each listed part keeps its shape and takes the new fill.
    Rig& Repaint(std::string_view skin, const PartColours& fills);
    /// The biome skins of an enemy: "Side" (summer) wears the default look, "1Side" to "4Side"
    /// (ocean to lava mountains) repaint the parts `paint` names for that biome (1 to 4).
    Rig& BiomeSkins(const std::function<PartColours(int biome)>& paint);
    /// A skin's own shape for a part (another weapon, a hood instead of ears).
    Rig& SkinPart(std::string_view skin, const std::string& slot, Attachment attachment);
    engine::SkeletonData& data() { return *_data; }
    std::shared_ptr<const engine::SkeletonData> Finish() { return _data; }

private:
    std::shared_ptr<engine::SkeletonData> _data;
};

/// Keyframe shorthands on one animation: Rot("arm", {{0, 10}, {0.3f, -20}}).
class Keys {
public:
    explicit Keys(engine::SkeletonAnimationData& animation) : _a(animation) {}
    Keys& Rot(std::string_view bone, std::initializer_list<std::pair<float, float>> keys);
    Keys& Move(std::string_view bone, std::initializer_list<std::pair<float, Vector2>> keys);
    Keys& Size(std::string_view bone, std::initializer_list<std::pair<float, Vector2>> keys);
    Keys& Show(std::string_view slot, float time, std::string_view attachment);
    Keys& Length(float seconds) {
        _a.SetDuration(seconds);
        return *this;
    }
    engine::SkeletonAnimationData& animation() { return _a; }

private:
    engine::SkeletonAnimationData& _a;
};

/// The attachment name of a gear part's variant: "armour_2".
std::string GearVariant(engine::GearPart part, int n);
/// A gear slot on `bone` at the end of the draw order, showing variant 1 in the setup pose when
/// `showFirst`, with variants 1..`variants` drawn by make(n).
template <class MakeAttachment>
void GearSlot(engine::SkeletonData& d, const std::string& slot, std::string_view bone, engine::GearPart part,
              int variants, bool showFirst, MakeAttachment make, int firstVariant = 1) {
    d.AddSlot(slot, bone, showFirst ? GearVariant(part, 1) : std::string());
    d.SetGearSlot(slot, part);
    // Variants below firstVariant show nothing in this slot.
    for (int n = firstVariant; n <= variants; ++n) d.AddAttachment("", slot, GearVariant(part, n), make(n));
}

/// Starts an animation of the skeleton.
Keys Animate(Rig& rig, std::string name);

// ---- Shared reactions ----

/// Three small stars circling above the head, shown only while stunned. Adds the bone "stars".
void AddStunStars(Rig& rig, std::string_view parentBone, Vector2 at);
/// The reactions return their animation, so a kind can add keys of its own.
/// "hit": a red flash over every slot and a flinch of `body` backwards (+x).
Keys AddHit(Rig& rig, std::string_view body, float flinchDegrees = -14, Vector2 recoil = {0.06f, 0});
/// "stun": the stars spin and `wobble` sways; loops.
Keys AddStun(Rig& rig, std::string_view wobble, float swayDegrees = 8);
/// "die": `root` tips over backwards onto the ground and the body fades to a dim corpse.
struct DeathFall {
    float degrees = -85;       // rotation of the root at rest (negative: falls backwards)
    Vector2 settle{0.1f, 0};   // where the root ends up
    float duration = 0.8f;
    float endAlpha = 0.7f;
};
Keys AddDie(Rig& rig, std::string_view root, const DeathFall& fall = {});
/// "spawn": the unit pops out of the ground (or drops from above for fliers), fading in.
Keys AddSpawn(Rig& rig, std::string_view root, bool fromAbove = false, float duration = 0.7f);
/// The slot colours of a whole-body flash or fade, keyed at `time`.
void TintAll(Rig& rig, engine::SkeletonAnimationData& animation, float time, Color tint);

}  // namespace content::units
