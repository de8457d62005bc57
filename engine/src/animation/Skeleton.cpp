/*
 * Poses a skeleton instance from shared, read-only skeleton data and turns it into drawable
 * outlines. StartPose() and PoseWith() record a pose; ApplyPose() works it out by resetting bones
 * and slots, laying the animations over them in order and computing world transforms. A slot has
 * two layers: the base attachment, set by the setup pose, gear or SetAttachment(), and the one
 * currently shown, which animations may change until the next reset. Bones changed by hand need
 * UpdateWorldTransform() before ComputeGeometry() reads them.
 */
#include "engine/animation/Skeleton.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Log.h"

namespace engine {

// ---- sampling ----

namespace {
/// Index of the last key at or before t, or -1 before the first key.
template <class Key>
int KeyAt(const std::vector<Key>& keys, float t) {
    // This is a binary search, so keys must be in ascending time order. With keys at 0, 1 and 1, t
    // = 1 gives index 2: the last of equal keys wins.
    auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float x, const Key& k) { return x < k.time; });
    return static_cast<int>(it - keys.begin()) - 1;
}

/// The segment around t: the key before it, the key after it, and the blend between them.
template <class Key>
bool Segment(const std::vector<Key>& keys, float t, const Key*& a, const Key*& b, float& u) {
    if (keys.empty()) return false;
    const int i = KeyAt(keys, t);
    // Before the first key, that key's value is held.
    if (i < 0) {
        a = b = &keys.front();
        u = 0;
        return true;
    }
    a = &keys[static_cast<size_t>(i)];
    // After the last key, or on a stepped key, both ends are the same key, so the callers' blend
    // yields its value unchanged.
    if (static_cast<size_t>(i) + 1 >= keys.size() || a->curve == CurveType::Stepped) {
        b = a;
        u = 0;
        return true;
    }
    b = a + 1;
    const float span = b->time - a->time;
    // Keys at 1 and 3 with t = 1.5 give u = 0.25. The test on span avoids dividing by zero.
    u = span > 0 ? (t - a->time) / span : 1.f;
    return true;
}

// Brings an angle into [-180, 180): 270 gives floor(450 / 360) = 1 and so -90, while 180 becomes
// -180.
float WrapDegrees(float d) { return d - 360.f * std::floor((d + 180.f) / 360.f); }
}  // namespace

// Scales first, then rotates, then translates. With rotation 90 and scaleX 2, the point (1, 0)
// lands at (x, y + 2).
Affine2 Affine2::FromPose(float x, float y, float rotationDegrees, float scaleX, float scaleY) {
    const float r = rotationDegrees * Mathf::Deg2Rad;
    const float cs = std::cos(r), sn = std::sin(r);
    return {cs * scaleX, -sn * scaleY, sn * scaleX, cs * scaleY, x, y};
}

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : _data(std::move(data)) {
    // -1 means that no variant has been chosen. It must be set before SetToSetupPose(), which
    // reads it for gear slots.
    _gear.fill(-1);
    // Null data is replaced by an empty skeleton, so the other methods can use _data without
    // testing it.
    if (!_data) _data = std::make_shared<const SkeletonData>("empty");
    _bones.resize(_data->bones().size());
    _slots.resize(_data->slots().size());
    _baseAttachment.resize(_data->slots().size(), -1);
    SetToSetupPose();
    UpdateWorldTransform();
}

void Skeleton::SetToSetupPose() {
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
    Posed();
    const auto& bones = _data->bones();
    for (size_t i = 0; i < bones.size(); ++i) _bones[i].pose = bones[i].setup;
}

// Rebuilds the base attachments as well as what is shown. Gear choices survive this, but
// attachments set through SetAttachment() are dropped.
void Skeleton::SetSlotsToSetupPose() {
    Posed();
    const auto& slots = _data->slots();
    for (size_t i = 0; i < slots.size(); ++i) {
        int base = slots[i].setupAttachment;
        // A gear slot keeps its authored look until a variant is chosen.
        if (slots[i].gearPart >= 0 && _gear[static_cast<size_t>(slots[i].gearPart)] >= 0)
            base = GearAttachment(static_cast<GearPart>(slots[i].gearPart), _gear[static_cast<size_t>(slots[i].gearPart)]);
        _baseAttachment[i] = base;
        _slots[i].color = slots[i].color;
        ShowAttachmentNow(static_cast<int>(i), base);
    }
}

int Skeleton::GearAttachment(GearPart part, int variant) const {
    // Variant 0 means bare, hence no attachment. Other variants are found by a built name: the
    // weapon part with variant 2 looks for "weapon_2", and the result is -1 if the data has no
    // such name.
    if (variant == 0) return -1;
    return _data->FindAttachmentName(std::string(GearPartName(part)) + "_" + std::to_string(variant));
}

void Skeleton::ResetToBase() {
    Posed();
    ResetBonesAndSlots();
}

// Bones return to the setup pose but slots to their base attachment, so gear and SetAttachment()
// choices outlast an animation that swapped them.
void Skeleton::ResetBonesAndSlots() {
    const auto& bones = _data->bones();
    for (size_t i = 0; i < bones.size(); ++i) _bones[i].pose = bones[i].setup;
    const auto& slots = _data->slots();
    for (size_t i = 0; i < slots.size(); ++i) {
        _slots[i].color = slots[i].color;
        ShowAttachmentNow(static_cast<int>(i), _baseAttachment[i]);
    }
}

void Skeleton::ShowAttachment(int slot, int nameId) {
    Posed();
    ShowAttachmentNow(slot, nameId);
}

void Skeleton::ShowAttachmentNow(int slot, int nameId) {
    Slot& s = _slots[static_cast<size_t>(slot)];
    // Skips the lookup when nothing changes. A name that found no attachment last time is looked
    // up again.
    if (s.attachment == nameId && (nameId < 0 || s.current)) return;
    s.attachment = nameId;
    s.current = _data->FindAttachment(_skin, slot, nameId);
}

// Looks the attachment up without the early return of ShowAttachmentNow(), which would keep the
// old skin's attachment because the name has not changed.
void Skeleton::ResolveSlot(int slot) {
    Slot& s = _slots[static_cast<size_t>(slot)];
    s.current = _data->FindAttachment(_skin, slot, s.attachment);
}

bool Skeleton::SetSkin(std::string_view name) {
    const int k = name == "default" ? 0 : _data->FindSkin(name);
    if (k < 0) {
        Debug::LogWarning("Skeleton '{}': no skin '{}'", _data->name(), name);
        return false;
    }
    Posed();
    _skin = k;
    for (int i = 0; i < slotCount(); ++i) ResolveSlot(i);
    return true;
}

const std::string& Skeleton::skinName() const { return _data->skins()[static_cast<size_t>(_skin)].name; }

bool Skeleton::SetGear(GearPart part, int variant) {
    const int p = static_cast<int>(part);
    if (p < 0 || p >= kGearPartCount || variant < 0) return false;
    const int nameId = GearAttachment(part, variant);
    // The checks come before any change, so a refused variant leaves the old gear on.
    if (variant != 0 && nameId < 0) {
        Debug::LogWarning("Skeleton '{}': no gear '{}_{}'", _data->name(), GearPartName(part), variant);
        return false;
    }
    Posed();
    _gear[static_cast<size_t>(p)] = variant;
    const auto& slots = _data->slots();
    for (size_t i = 0; i < slots.size(); ++i) {
        if (slots[i].gearPart != p) continue;
        // Setting the base too makes the gear survive the reset that begins each ApplyPose().
        _baseAttachment[i] = nameId;
        ShowAttachmentNow(static_cast<int>(i), nameId);
    }
    return true;
}

bool Skeleton::SetAttachment(std::string_view slot, std::string_view attachment) {
    const int s = _data->FindSlot(slot);
    // An empty attachment name is a request to hide the slot and is stored as -1. That is also the
    // result of a failed lookup, so the test below checks for emptiness as well.
    const int id = attachment.empty() ? -1 : _data->FindAttachmentName(attachment);
    if (s < 0 || (!attachment.empty() && id < 0)) {
        Debug::LogWarning("Skeleton '{}': no attachment '{}' for slot '{}'", _data->name(), attachment, slot);
        return false;
    }
    Posed();
    _baseAttachment[static_cast<size_t>(s)] = id;
    ShowAttachmentNow(s, id);
    return true;
}

Skeleton::Bone* Skeleton::FindBone(std::string_view name) {
    const int b = _data->FindBone(name);
    return b < 0 ? nullptr : &bone(b);
}

const Skeleton::Slot* Skeleton::FindSlot(std::string_view name) const {
    const int s = _data->FindSlot(name);
    return s < 0 ? nullptr : &slot(s);
}

void Skeleton::UpdateWorldTransform() {
    Posed();
    ComputeWorldTransforms();
}

void Skeleton::ComputeWorldTransforms() {
    const auto& bones = _data->bones();
    for (size_t i = 0; i < bones.size(); ++i) {
        Bone& b = _bones[i];
        const BonePose& p = b.pose;
        const Affine2 local = Affine2::FromPose(p.x, p.y, p.rotation, p.scaleX, p.scaleY);
        // Parents are added before their children, so the parent's world is current.
        b.world = bones[i].parent >= 0 ? _bones[static_cast<size_t>(bones[i].parent)].world * local : local;
    }
}

// ---- posing ----

void Skeleton::StartPose() {
    _poseSteps = 0;
    _poseMore.clear();
    _posePending = true;  // the pose asked for before is replaced whole: it needs no working out
}

// Keeps the animation's address, not a copy, so the animation must live until ApplyPose() has run.
// The first kPoseStepsInPlace steps go into a fixed array and the rest into a vector, so short
// lists need no allocation.
void Skeleton::PoseWith(const SkeletonAnimationData& animation, float time) {
    if (_poseSteps < kPoseStepsInPlace) _poseInPlace[_poseSteps++] = {&animation, time};
    else _poseMore.push_back({&animation, time});
}

void Skeleton::ApplyPose() {
    _posePending = false;
    ResetBonesAndSlots();
    // Array first, then vector, repeats the order of the PoseWith() calls. The order matters:
    // where two animations key the same bone property, the later one replaces the earlier instead
    // of adding to it.
    for (size_t i = 0; i < _poseSteps; ++i) ApplyAnimation(*_poseInPlace[i].animation, _poseInPlace[i].time);
    for (const PoseStep& step : _poseMore) ApplyAnimation(*step.animation, step.time);
    ComputeWorldTransforms();
}

// Writes just the properties the animation has keys for; the others keep what the reset or an
// earlier step left.
void Skeleton::ApplyAnimation(const SkeletonAnimationData& a, float t) {
    const auto& bones = _data->bones();
    for (const auto& tl : a.rotations) {
        const FloatKey *k0, *k1;
        float u;
        if (!Segment(tl.keys, t, k0, k1, u)) continue;
        // Turns the shorter way round: from 170 to -170 the difference of -340 wraps to 20, so
        // halfway is 180 and not 0.
        const float angle = k0->value + WrapDegrees(k1->value - k0->value) * u;
        _bones[static_cast<size_t>(tl.bone)].pose.rotation = bones[static_cast<size_t>(tl.bone)].setup.rotation + angle;
    }
    for (const auto& tl : a.translations) {
        const Vector2Key *k0, *k1;
        float u;
        if (!Segment(tl.keys, t, k0, k1, u)) continue;
        const Vector2 v = k0->value + (k1->value - k0->value) * u;
        BonePose& p = _bones[static_cast<size_t>(tl.bone)].pose;
        p.x = bones[static_cast<size_t>(tl.bone)].setup.x + v.x;
        p.y = bones[static_cast<size_t>(tl.bone)].setup.y + v.y;
    }
    for (const auto& tl : a.scales) {
        const Vector2Key *k0, *k1;
        float u;
        if (!Segment(tl.keys, t, k0, k1, u)) continue;
        const Vector2 v = k0->value + (k1->value - k0->value) * u;
        BonePose& p = _bones[static_cast<size_t>(tl.bone)].pose;
        // Scale keys are factors on the setup scale, whereas translation keys are offsets: setup 2
        // with key 1.5 gives 3, and key 1 changes nothing.
        p.scaleX = bones[static_cast<size_t>(tl.bone)].setup.scaleX * v.x;
        p.scaleY = bones[static_cast<size_t>(tl.bone)].setup.scaleY * v.y;
    }
    for (const auto& tl : a.colors) {
        const ColorKey *k0, *k1;
        float u;
        if (!Segment(tl.keys, t, k0, k1, u)) continue;
        // Colour keys replace the slot's setup colour; they do not multiply it.
        _slots[static_cast<size_t>(tl.slot)].color = Color::Lerp(k0->value, k1->value, u);
    }
    for (const auto& tl : a.attachments) {
        // Attachments switch without blending. Before the first key i is -1 and the slot keeps
        // what it shows, while a key whose name is -1 hides it.
        const int i = KeyAt(tl.keys, t);
        if (i >= 0) ShowAttachmentNow(tl.slot, tl.keys[static_cast<size_t>(i)].name);
    }
}

// ---- geometry ----

void Skeleton::AppendOutline(const Attachment& a, const Affine2& m, std::vector<Vector2>& points) const {
    switch (a.shape) {
        case AttachmentShape::Polygon:
            for (Vector2 p : a.points) points.push_back(m.Apply(p));
            break;
        case AttachmentShape::Circle:
            for (int i = 0; i < kCircleSegments; ++i) {
                // Dividing by the full count stops one step short of a whole turn, so the first
                // point is not repeated at the end.
                const float t = 2 * Mathf::PI * static_cast<float>(i) / kCircleSegments;
                points.push_back(m.Apply({a.radius * std::cos(t), a.radius * std::sin(t)}));
            }
            break;
        case AttachmentShape::RoundedRect: {
            const float hw = a.width / 2, hh = a.height / 2, r = a.cornerRadius;
            // Without this case a zero radius would emit kCornerSegments + 1 identical points at
            // each corner.
            if (r <= 0) {
                for (Vector2 p : {Vector2{-hw, -hh}, Vector2{hw, -hh}, Vector2{hw, hh}, Vector2{-hw, hh}}) points.push_back(m.Apply(p));
                break;
            }
            // Corner centres counter-clockwise from bottom right, each sweeping a quarter turn.
            const Vector2 centres[4] = {{hw - r, -hh + r}, {hw - r, hh - r}, {-hw + r, hh - r}, {-hw + r, -hh + r}};
            for (int c = 0; c < 4; ++c)
                for (int i = 0; i <= kCornerSegments; ++i) {
                    // Corner c sweeps from (c - 1) * 90 to c * 90 degrees, so corner 0 runs from
                    // -90 to 0. Both ends are included, and the straight edges form between the
                    // last point of one corner and the first of the next.
                    const float t = (static_cast<float>(c) - 1 + static_cast<float>(i) / kCornerSegments) * Mathf::PI / 2;
                    points.push_back(m.Apply(centres[c] + Vector2{r * std::cos(t), r * std::sin(t)}));
                }
            break;
        }
    }
}

void Skeleton::ComputeGeometry(SkeletonGeometry& out, const Affine2& skeletonToWorld) const {
    Posed();
    out.Clear();
    const auto& slots = _data->slots();
    // Shapes come out in slot order, which is the order in which slots were added to the data.
    for (size_t i = 0; i < slots.size(); ++i) {
        const Slot& s = _slots[i];
        const Attachment* a = s.current;
        if (!a) continue;
        const Color tint = _color * s.color;
        const Color fill = a->fill * tint, outline = a->outline * tint;
        // Skips a shape that would show nothing: a transparent fill together with an outline that
        // is transparent or has no width.
        if (fill.a <= 0 && (outline.a <= 0 || a->outlineWidth <= 0)) continue;
        DrawShape d;
        d.slot = static_cast<int>(i);
        d.attachment = a;
        d.shape = a->shape;
        // Read right to left: the attachment's own offset and rotation, then its bone, then the
        // placement of the whole skeleton.
        d.world = skeletonToWorld * _bones[static_cast<size_t>(slots[i].bone)].world *
                  Affine2::FromPose(a->offset.x, a->offset.y, a->rotation, 1, 1);
        d.fill = fill;
        d.outline = outline;
        // One width has to serve uneven scaling, so the square root of the area factor is used:
        // scales 2 and 8 give determinant 16 and factor 4. Mirroring makes the determinant
        // negative, hence fabs.
        d.outlineWidth = a->outlineWidth * std::sqrt(std::fabs(d.world.determinant()));
        // The outlines share one point array, and a shape finds its own part by start index and
        // count.
        d.firstPoint = static_cast<uint32_t>(out.points.size());
        AppendOutline(*a, d.world, out.points);
        d.pointCount = static_cast<uint32_t>(out.points.size()) - d.firstPoint;
        out.shapes.push_back(d);
    }
}

}  // namespace engine
