/*
 * Holds the shared definition of a skeleton: bones, slots, skins with their attachments, and keyed
 * animations. Builder calls turn names into indices as they are made, so bones come before their
 * children and slots, and both come before the animations that key them. Attachment names are the
 * exception: they are interned on first use and may be mentioned before the attachment exists.
 * Lookups by name scan linearly and return -1 or null when nothing matches, and the Require
 * variants also log an error.
 */
#include "engine/animation/SkeletonData.h"

#include <algorithm>

#include "engine/Log.h"

namespace engine {

std::string_view GearPartName(GearPart part) {
    // The order must match the GearPart values, which index this table. The names also form the
    // start of gear attachment names, so changing one breaks the lookup in
    // Skeleton::GearAttachment().
    static constexpr std::string_view names[kGearPartCount] = {"arm",  "armour", "weapon", "shoulder", "face",
                                                                "feet", "hair",   "helmet", "shield",   "quiver"};
    const auto i = static_cast<size_t>(part);
    // A negative value becomes huge in the cast, so this one comparison covers both ends of the
    // range and yields an empty name.
    return i < static_cast<size_t>(kGearPartCount) ? names[i] : std::string_view{};
}

// ---- attachments ----

Attachment Attachment::Polygon(std::vector<Vector2> points, Color fill, Color outline, float outlineWidth) {
    Attachment a;
    a.shape = AttachmentShape::Polygon;
    a.points = std::move(points);
    a.fill = fill;
    a.outline = outline;
    a.outlineWidth = outlineWidth;
    return a;
}

Attachment Attachment::Circle(float radius, Color fill, Color outline, float outlineWidth) {
    Attachment a;
    a.shape = AttachmentShape::Circle;
    a.radius = radius;
    a.fill = fill;
    a.outline = outline;
    a.outlineWidth = outlineWidth;
    return a;
}

Attachment Attachment::RoundedRect(float width, float height, float cornerRadius, Color fill, Color outline,
                                   float outlineWidth) {
    Attachment a;
    a.shape = AttachmentShape::RoundedRect;
    a.width = width;
    a.height = height;
    // The radius cannot exceed half the shorter side, or the corner arcs would overlap: 10 by 4
    // with radius 3 is stored as 2. Width and height must not be negative, because clamp needs its
    // upper bound to be at least 0.
    a.cornerRadius = std::clamp(cornerRadius, 0.f, std::min(width, height) / 2);
    a.fill = fill;
    a.outline = outline;
    a.outlineWidth = outlineWidth;
    return a;
}

// ---- skeleton data ----

int SkeletonData::AddBone(std::string name, std::string_view parent, BonePose setup) {
    int p = -1;
    if (!parent.empty()) {
        // The parent must already be present, which guarantees that its index is lower than the
        // child's. Skeleton::ComputeWorldTransforms() depends on this to work in one pass. With an
        // unknown parent the bone becomes a root.
        p = FindBone(parent);
        if (p < 0) Debug::LogError("Skeleton '{}': bone '{}' has an unknown parent '{}'", _name, name, parent);
    }
    _bones.push_back({std::move(name), p, setup});
    return static_cast<int>(_bones.size()) - 1;
}

int SkeletonData::AddSlot(std::string name, std::string_view bone, std::string_view setupAttachment, Color color) {
    SlotData s;
    s.name = std::move(name);
    // An unknown bone is logged and the slot is attached to bone 0 instead.
    s.bone = std::max(RequireBone(bone), 0);
    s.color = color;
    // Interning, not looking up, lets a slot name its attachment before AddAttachment() supplies
    // it.
    s.setupAttachment = setupAttachment.empty() ? -1 : InternName(setupAttachment);
    _slots.push_back(std::move(s));
    return static_cast<int>(_slots.size()) - 1;
}

void SkeletonData::SetGearSlot(std::string_view slot, GearPart part) {
    const int s = RequireSlot(slot);
    if (s >= 0) _slots[static_cast<size_t>(s)].gearPart = static_cast<int>(part);
}

int SkeletonData::AddSkin(std::string_view skin) {
    const int k = FindSkin(skin);
    // An existing skin is reused, so AddAttachment() can call this without checking first.
    if (k >= 0) return k;
    _skins.push_back({std::string(skin), {}});
    return static_cast<int>(_skins.size()) - 1;
}

void SkeletonData::AddAttachment(std::string_view skin, std::string_view slot, std::string_view name, Attachment attachment) {
    const int s = RequireSlot(slot);
    if (s < 0) return;
    const int k = AddSkin(skin);
    const int id = InternName(name);
    auto& entries = _skins[static_cast<size_t>(k)].entries;
    // A slot and name pair is unique within a skin; adding it again replaces the attachment in
    // place.
    for (auto& e : entries)
        if (e.slot == s && e.name == id) {
            e.attachment = std::move(attachment);
            return;
        }
    entries.push_back({s, id, std::move(attachment)});
}

SkeletonAnimationData& SkeletonData::AddAnimation(std::string name) {
    // A duplicate is still appended for the caller to fill in, but FindAnimation() returns the
    // first one.
    if (FindAnimation(name)) Debug::LogError("Skeleton '{}': animation '{}' is declared twice", _name, name);
    SkeletonAnimationData& a = _animations.emplace_back();
    a.name = std::move(name);
    // The builders use this pointer to resolve bone and slot names, so the data must stay at the
    // same address while keys are added.
    a._owner = this;
    return a;
}

int SkeletonData::FindBone(std::string_view name) const {
    for (size_t i = 0; i < _bones.size(); ++i)
        if (_bones[i].name == name) return static_cast<int>(i);
    return -1;
}

int SkeletonData::FindSlot(std::string_view name) const {
    for (size_t i = 0; i < _slots.size(); ++i)
        if (_slots[i].name == name) return static_cast<int>(i);
    return -1;
}

int SkeletonData::FindSkin(std::string_view name) const {
    // An empty name stands for the first skin, index 0.
    if (name.empty()) return 0;
    for (size_t i = 0; i < _skins.size(); ++i)
        if (_skins[i].name == name) return static_cast<int>(i);
    return -1;
}

const SkeletonAnimationData* SkeletonData::FindAnimation(std::string_view name) const {
    for (const auto& a : _animations)
        if (a.name == name) return &a;
    return nullptr;
}

int SkeletonData::FindAttachmentName(std::string_view name) const {
    for (size_t i = 0; i < _attachmentNames.size(); ++i)
        if (_attachmentNames[i] == name) return static_cast<int>(i);
    return -1;
}

const Attachment* SkeletonData::FindAttachment(int skin, int slot, int name) const {
    if (name < 0) return nullptr;
    // Tries the given skin, then falls back to skin 0, so a skin needs entries just for what it
    // changes. If skin 0 has no match either, the result is null.
    for (int k : {skin, 0}) {
        if (k < 0 || static_cast<size_t>(k) >= _skins.size()) continue;
        for (const auto& e : _skins[static_cast<size_t>(k)].entries)
            if (e.slot == slot && e.name == name) return &e.attachment;
    }
    return nullptr;
}

// Gives equal names the same id across slots and skins, so attachments can be compared by integer.
// New names go at the end, which keeps earlier ids valid.
int SkeletonData::InternName(std::string_view name) {
    const int id = FindAttachmentName(name);
    if (id >= 0) return id;
    _attachmentNames.emplace_back(name);
    return static_cast<int>(_attachmentNames.size()) - 1;
}

int SkeletonData::RequireBone(std::string_view name) const {
    const int b = FindBone(name);
    if (b < 0) Debug::LogError("Skeleton '{}': no bone '{}'", _name, name);
    return b;
}

int SkeletonData::RequireSlot(std::string_view name) const {
    const int s = FindSlot(name);
    if (s < 0) Debug::LogError("Skeleton '{}': no slot '{}'", _name, name);
    return s;
}

// ---- animation builders ----

void SkeletonAnimationData::Extend(float time) { duration = std::max(duration, time); }

// Appends a key to the timeline for one bone or slot, creating the timeline on first use. The
// member pointer says which field holds the index, so one template serves bones and slots. Keys
// are not sorted here: within a timeline they must be added in ascending time, because sampling
// uses a binary search.
template <class Timeline, class Key>
SkeletonAnimationData& SkeletonAnimationData::AddKey(std::vector<Timeline>& list, int Timeline::*field, int index, Key key) {
    // The name was unknown and already logged by the caller's Require call; the key is dropped and
    // the duration stays as it was.
    if (index < 0) return *this;
    auto it = std::find_if(list.begin(), list.end(), [&](const Timeline& t) { return t.*field == index; });
    Timeline& timeline = it != list.end() ? *it : list.emplace_back();
    timeline.*field = index;
    // Must come before the move below, since key is handed over there.
    Extend(key.time);
    timeline.keys.push_back(std::move(key));
    return *this;
}

SkeletonAnimationData& SkeletonAnimationData::Rotate(std::string_view bone, float time, float degrees, CurveType c) {
    return AddKey(rotations, &BoneRotateTimeline::bone, _owner->RequireBone(bone), FloatKey{time, degrees, c});
}

SkeletonAnimationData& SkeletonAnimationData::Translate(std::string_view bone, float time, Vector2 offset, CurveType c) {
    return AddKey(translations, &BoneVector2Timeline::bone, _owner->RequireBone(bone), Vector2Key{time, offset, c});
}

SkeletonAnimationData& SkeletonAnimationData::Scale(std::string_view bone, float time, Vector2 factor, CurveType c) {
    return AddKey(scales, &BoneVector2Timeline::bone, _owner->RequireBone(bone), Vector2Key{time, factor, c});
}

SkeletonAnimationData& SkeletonAnimationData::SlotColor(std::string_view slot, float time, Color color, CurveType c) {
    return AddKey(colors, &SlotColorTimeline::slot, _owner->RequireSlot(slot), ColorKey{time, color, c});
}

SkeletonAnimationData& SkeletonAnimationData::SlotAttachment(std::string_view slot, float time, std::string_view attachment) {
    // An empty name is stored as -1, a key that hides the slot from that time on.
    const int id = attachment.empty() ? -1 : _owner->InternName(attachment);
    return AddKey(attachments, &SlotAttachmentTimeline::slot, _owner->RequireSlot(slot), AttachmentKey{time, id});
}

SkeletonAnimationData& SkeletonAnimationData::Event(float time, std::string eventName) {
    SkeletonEvent e{time, std::move(eventName)};
    // Unlike keys, events may be added in any order. Those with equal times keep their call order.
    auto at = std::upper_bound(events.begin(), events.end(), time, [](float t, const SkeletonEvent& x) { return t < x.time; });
    events.insert(at, std::move(e));
    Extend(time);
    return *this;
}

// Replaces the length gathered from keys and events, and may be shorter than the last key. Call it
// last: after keys up to 1.0, SetDuration(0.8) gives 0.8, but a later key at 1.2 raises it to 1.2.
SkeletonAnimationData& SkeletonAnimationData::SetDuration(float seconds) {
    duration = std::max(seconds, 0.f);
    return *this;
}

}  // namespace engine
