/*
 * Provides the building blocks for unit skeletons: functions that make outlined shapes, a Rig that
 * adds bones, slots and skins to shared skeleton data, and Keys that writes animation tracks. On
 * top of these sit ready-made stun, hit, death and spawn clips. A rig is built bones and parts
 * first, since tinting goes through the slots that exist at that time. Most calls return something
 * to chain on.
 */
#include "content/units/UnitRig.h"

#include "game/combat/enemies/SkinChangerOnBiomes.h"

#include <cmath>

#include "content/art/Palette.h"

namespace content::units {

// Joins the part's name and the number with an underscore, so variant 2 ends in "_2".
std::string GearVariant(engine::GearPart part, int n) {
    return std::string(engine::GearPartName(part)) + "_" + std::to_string(n);
}


namespace {
const Color kStar = Color::Hex("#ffe066");
}

// Starts at the right end and runs counter-clockwise with y up. The first point is not repeated at
// the end: 4 segments give right, top, left and bottom. The count must not be negative.
std::vector<Vector2> EllipsePoints(Vector2 center, Vector2 radii, int segments) {
    std::vector<Vector2> points;
    points.reserve(static_cast<size_t>(segments));
    for (int i = 0; i < segments; ++i) {
        const float a = 2.f * engine::Mathf::PI * static_cast<float>(i) / static_cast<float>(segments);
        points.push_back({center.x + radii.x * std::cos(a), center.y + radii.y * std::sin(a)});
    }
    return points;
}

Attachment Shape(std::vector<Vector2> points, Color fill) {
    return Attachment::Polygon(std::move(points), fill, art::kOutline, kOutlineWidth);
}
Attachment Disc(float radius, Color fill, Vector2 at) {
    return Attachment::Circle(radius, fill, art::kOutline, kOutlineWidth).At(at);
}
Attachment Block(float width, float height, float corner, Color fill, Vector2 at, float rotation) {
    return Attachment::RoundedRect(width, height, corner, fill, art::kOutline, kOutlineWidth).At(at, rotation);
}
// Built as a polygon from sampled points, unlike Disc, which uses the circle attachment.
Attachment Oval(Vector2 center, Vector2 radii, Color fill, int segments) {
    return Shape(EllipsePoints(center, radii, segments), fill);
}
// Drops the outline by clearing both its colour and width. Applying Thin afterwards restores a
// width but not the colour.
Attachment Flat(Attachment a) {
    a.outline = Color::clear();
    a.outlineWidth = 0;
    return a;
}
Attachment Thin(Attachment a) {
    a.outlineWidth = kThinOutline;
    return a;
}

Rig::Rig(std::string name) : _data(std::make_shared<engine::SkeletonData>(std::move(name))) {}

Rig& Rig::Bone(std::string name, std::string_view parent, Vector2 at, float rotation, Vector2 scale) {
    _data->AddBone(std::move(name), parent, {at.x, at.y, rotation, scale.x, scale.y});
    return *this;
}

// Slot and attachment share one name, which is also passed to AddSlot as the starting attachment.
// Show relies on this shared naming.
Rig& Rig::Part(const std::string& slot, std::string_view bone, Attachment attachment) {
    _data->AddSlot(slot, bone, slot);
    _data->AddAttachment("", slot, slot, std::move(attachment));
    return *this;
}

// Registers the attachment but does not name it when adding the slot, so the part stays out of
// sight until an animation shows it.
Rig& Rig::HiddenPart(const std::string& slot, std::string_view bone, Attachment attachment) {
    _data->AddSlot(slot, bone);
    _data->AddAttachment("", slot, slot, std::move(attachment));
    return *this;
}

// The Side skin is added without repaints, while the skins with values 1 to 4 each get the colours
// paint returns. Parts have to be added first, as Repaint copies them.
Rig& Rig::BiomeSkins(const std::function<PartColours(int biome)>& paint) {
    _data->AddSkin(game::SkinName(game::TypeSkinForBiomes::Side));
    for (int biome = 1; biome <= 4; ++biome) Repaint(game::SkinName(static_cast<game::TypeSkinForBiomes>(biome)), paint(biome));
    return *this;
}

Rig& Rig::Repaint(std::string_view skin, const PartColours& fills) {
    _data->AddSkin(skin);
    for (const auto& [slot, fill] : fills) {
        // Looks up the part in skin 0, where Part and HiddenPart put it. Slots without an
        // attachment of their own name are skipped.
        const Attachment* own = _data->FindAttachment(0, _data->FindSlot(slot), _data->FindAttachmentName(slot));
        if (!own) continue;
        // Works on a copy, so the shape and outline carry over and the original keeps its fill.
        Attachment repainted = *own;
        repainted.fill = fill;
        _data->AddAttachment(skin, slot, slot, std::move(repainted));
    }
    return *this;
}

// Unlike Repaint, this can replace the whole shape. Keeping the slot's name lets the same
// animations work in this skin.
Rig& Rig::SkinPart(std::string_view skin, const std::string& slot, Attachment attachment) {
    _data->AddAttachment(skin, slot, slot, std::move(attachment));
    return *this;
}

Keys& Keys::Rot(std::string_view bone, std::initializer_list<std::pair<float, float>> keys) {
    for (const auto& [t, v] : keys) _a.Rotate(bone, t, v);
    return *this;
}
Keys& Keys::Move(std::string_view bone, std::initializer_list<std::pair<float, Vector2>> keys) {
    for (const auto& [t, v] : keys) _a.Translate(bone, t, v);
    return *this;
}
Keys& Keys::Size(std::string_view bone, std::initializer_list<std::pair<float, Vector2>> keys) {
    for (const auto& [t, v] : keys) _a.Scale(bone, t, v);
    return *this;
}
Keys& Keys::Show(std::string_view slot, float time, std::string_view attachment) {
    _a.SlotAttachment(slot, time, attachment);
    return *this;
}

Keys Animate(Rig& rig, std::string name) { return Keys(rig.data().AddAnimation(std::move(name))); }

// Hidden slots are tinted too. Slots added after the call get no key, which is why parts and stars
// come first.
void TintAll(Rig& rig, engine::SkeletonAnimationData& animation, float time, Color tint) {
    for (const engine::SlotData& slot : rig.data().slots()) animation.SlotColor(slot.name, time, tint);
}

// Spreads three stars at 120 degree steps around a flattened ring, 0.16 wide and 0.05 high from
// its centre. The names "stars" and "star0" to "star2" are what AddStun looks for.
void AddStunStars(Rig& rig, std::string_view parentBone, Vector2 at) {
    rig.Bone("stars", parentBone, at);
    for (int i = 0; i < 3; ++i) {
        const float a = 2.f * engine::Mathf::PI * static_cast<float>(i) / 3.f;
        const Vector2 c{0.16f * std::cos(a), 0.05f * std::sin(a)};
        std::vector<Vector2> star;
        // Ten corners, 36 degrees apart, alternate between tip and notch radius. Starting at a
        // quarter turn points the first tip upwards.
        for (int k = 0; k < 10; ++k) {
            const float r = (k % 2 == 0) ? 0.06f : 0.026f;
            const float b = engine::Mathf::PI / 2 + engine::Mathf::PI * static_cast<float>(k) / 5.f;
            star.push_back({c.x + r * std::cos(b), c.y + r * std::sin(b)});
        }
        rig.HiddenPart("star" + std::to_string(i), "stars", Thin(Shape(std::move(star), kStar)));
    }
}

// Flinch and recoil peak together at 0.06, then ease back to rest at 0.3 while the red tint clears
// to white. The returned keys let a caller add more tracks.
Keys AddHit(Rig& rig, std::string_view body, float flinchDegrees, Vector2 recoil) {
    Keys k = Animate(rig, "hit");
    k.Rot(body, {{0, 0}, {0.06f, flinchDegrees}, {0.3f, 0}});
    k.Move(body, {{0, {0, 0}}, {0.06f, recoil}, {0.3f, {0, 0}}});
    TintAll(rig, k.animation(), 0, Color(1, 0.45f, 0.45f, 1));
    TintAll(rig, k.animation(), 0.12f, Color(1, 0.8f, 0.8f, 1));
    TintAll(rig, k.animation(), 0.3f, Color::white());
    k.Length(0.3f);
    return k;
}

// Needs AddStunStars to have run on this rig. The stars turn a full -360 degrees in 0.8 seconds
// and so end in their starting pose, and the body sways once to each side.
Keys AddStun(Rig& rig, std::string_view wobble, float swayDegrees) {
    Keys k = Animate(rig, "stun");
    for (int i = 0; i < 3; ++i) k.Show("star" + std::to_string(i), 0, "star" + std::to_string(i));
    k.Rot("stars", {{0, 0}, {0.4f, -180}, {0.8f, -360}});
    k.Size("stars", {{0, {1, 1}}, {0.4f, {0.85f, 1.1f}}, {0.8f, {1, 1}}});
    k.Rot(wobble, {{0, 0}, {0.2f, swayDegrees}, {0.6f, -swayDegrees}, {0.8f, 0}});
    k.Length(0.8f);
    return k;
}

Keys AddDie(Rig& rig, std::string_view root, const DeathFall& fall) {
    Keys k = Animate(rig, "die");
    const float d = fall.duration;
    // A small counter-lean comes first, then the fall, a slight bounce and rest. For -88 degrees
    // over 0.75 seconds: about 7 at 0.09, -88 at 0.41, -82 at 0.51 and -88 at 0.6.
    k.Rot(root, {{0, 0}, {d * 0.12f, -fall.degrees * 0.08f}, {d * 0.55f, fall.degrees}, {d * 0.68f, fall.degrees * 0.93f},
                 {d * 0.8f, fall.degrees}});
    k.Move(root, {{0, {0, 0}}, {d * 0.12f, {0, 0.06f}}, {d * 0.55f, fall.settle}, {d, fall.settle}});
    TintAll(rig, k.animation(), 0, Color(1, 0.5f, 0.5f, 1));
    TintAll(rig, k.animation(), d * 0.3f, Color::white());
    // Repeats the white key to hold the normal colours until 60 percent, so the fade starts after
    // the body has landed.
    TintAll(rig, k.animation(), d * 0.6f, Color::white());
    TintAll(rig, k.animation(), d, Color(0.85f, 0.85f, 0.9f, fall.endAlpha));
    k.Length(d);
    return k;
}

Keys AddSpawn(Rig& rig, std::string_view root, bool fromAbove, float duration) {
    Keys k = Animate(rig, "spawn");
    const float d = duration;
    // From above, the unit drops from 1.2, dips slightly below its place and settles. Otherwise it
    // rises from -0.25, starting almost flat at a tenth of its height and overshooting to 1.15
    // halfway.
    if (fromAbove) {
        k.Move(root, {{0, {0, 1.2f}}, {d * 0.6f, {0, -0.05f}}, {d, {0, 0}}});
        k.Size(root, {{0, {0.6f, 0.6f}}, {d * 0.6f, {1.05f, 1.05f}}, {d, {1, 1}}});
    } else {
        k.Move(root, {{0, {0, -0.25f}}, {d * 0.5f, {0, 0.08f}}, {d, {0, 0}}});
        k.Size(root, {{0, {1.3f, 0.1f}}, {d * 0.5f, {0.9f, 1.15f}}, {d * 0.75f, {1.06f, 0.95f}}, {d, {1, 1}}});
    }
    // Starts fully transparent and is opaque by 40 percent of the duration, while the unit is
    // still moving.
    TintAll(rig, k.animation(), 0, Color(1, 1, 1, 0));
    TintAll(rig, k.animation(), d * 0.4f, Color::white());
    k.Length(d);
    return k;
}

}  // namespace content::units
