#pragma once
// SkeletonData: the shared, immutable-once-built description of a 2D skeleton.
//
//   bones        a hierarchy with a setup pose (x, y, rotation in degrees, scale), parents first
//   slots        draw order; each belongs to a bone and shows at most one attachment
//   attachments  shapes (polygon, circle, rounded rectangle) with fill and outline, placed
//                relative to their slot's bone; found by (slot, attachment name) in the
//                current skin first, then in the default skin
//   skins        named sets of attachments that replace the default ones
//   gear         slots tagged with a GearPart show the variant "<part>_<n>" chosen on the
//                skeleton (SetGear(GearPart::Helmet, 3) shows "helmet_3"; 0 shows nothing)
//   animations   keyframed bone rotation, translation and scale (offsets from the setup pose:
//                rotation and translation add, scale multiplies), slot colour and attachment
//                switches, and named events; linear or stepped keys
//
// Build it once (content/ does), then share it as std::shared_ptr<const SkeletonData>.
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace engine {

enum class GearPart : uint8_t { Arm, Armour, Weapon, Shoulder, Face, Feet, Hair, Helmet, Shield, Quiver };
inline constexpr int kGearPartCount = 10;
/// The attachment-name prefix of a gear part: "arm", "armour", "weapon", "shoulder", "face",
/// "feet", "hair", "helmet", "shield", "quiver".
std::string_view GearPartName(GearPart part);

struct BonePose {
    float x = 0, y = 0;
    float rotation = 0;  // degrees, counter-clockwise
    float scaleX = 1, scaleY = 1;
};

struct BoneData {
    std::string name;
    int parent = -1;
    BonePose setup;
};

enum class AttachmentShape : uint8_t { Polygon, Circle, RoundedRect };

/// A shape drawn for a slot. Geometry is in the attachment's own frame, which sits at `offset`
/// and `rotation` (degrees) in its bone's frame.
struct Attachment {
    AttachmentShape shape = AttachmentShape::Polygon;
    std::vector<Vector2> points;  // polygon outline, counter-clockwise
    float radius = 0;             // circle
    float width = 0, height = 0;  // rounded rectangle, centred on the origin
    float cornerRadius = 0;
    Vector2 offset;
    float rotation = 0;
    Color fill = Color::white();
    Color outline = Color::clear();
    float outlineWidth = 0;  // in the attachment's frame (scaled with the bone)

    static Attachment Polygon(std::vector<Vector2> points, Color fill, Color outline = Color::clear(), float outlineWidth = 0);
    static Attachment Circle(float radius, Color fill, Color outline = Color::clear(), float outlineWidth = 0);
    static Attachment RoundedRect(float width, float height, float cornerRadius, Color fill,
                                  Color outline = Color::clear(), float outlineWidth = 0);
    Attachment& At(Vector2 offsetInBone, float rotationDegrees = 0) {
        offset = offsetInBone;
        rotation = rotationDegrees;
        return *this;
    }
};

struct SlotData {
    std::string name;
    int bone = 0;
    Color color = Color::white();
    int setupAttachment = -1;  // attachment name id, -1 none
    int gearPart = -1;         // GearPart, -1 when not a gear slot
};

struct SkinEntry {
    int slot = 0;
    int name = 0;  // attachment name id
    Attachment attachment;
};

struct SkinData {
    std::string name;
    std::vector<SkinEntry> entries;
};

enum class CurveType : uint8_t { Linear, Stepped };

/// A key: the value from `time` on, blended towards the next key unless stepped.
template <class T>
struct Keyframe {
    float time = 0;
    T value{};
    CurveType curve = CurveType::Linear;
};
using FloatKey = Keyframe<float>;
using Vector2Key = Keyframe<Vector2>;
using ColorKey = Keyframe<Color>;
struct AttachmentKey {
    float time = 0;
    int name = -1;  // attachment name id; -1 hides the slot
};

template <class Key>
struct BoneTimeline {
    int bone = 0;
    std::vector<Key> keys;
};
template <class Key>
struct SlotTimeline {
    int slot = 0;
    std::vector<Key> keys;
};
using BoneRotateTimeline = BoneTimeline<FloatKey>;
using BoneVector2Timeline = BoneTimeline<Vector2Key>;
using SlotColorTimeline = SlotTimeline<ColorKey>;
using SlotAttachmentTimeline = SlotTimeline<AttachmentKey>;
struct SkeletonEvent {
    float time = 0;
    std::string name;
};

class SkeletonData;

/// One named animation. Keys must be added in time order per timeline.
struct SkeletonAnimationData {
    std::string name;
    float duration = 0;  // grows with the keys; may be set longer
    std::vector<BoneRotateTimeline> rotations;
    std::vector<BoneVector2Timeline> translations;
    std::vector<BoneVector2Timeline> scales;
    std::vector<SlotColorTimeline> colors;
    std::vector<SlotAttachmentTimeline> attachments;
    std::vector<SkeletonEvent> events;  // sorted by time

    SkeletonAnimationData& Rotate(std::string_view bone, float time, float degrees, CurveType c = CurveType::Linear);
    SkeletonAnimationData& Translate(std::string_view bone, float time, Vector2 offset, CurveType c = CurveType::Linear);
    SkeletonAnimationData& Scale(std::string_view bone, float time, Vector2 factor, CurveType c = CurveType::Linear);
    SkeletonAnimationData& SlotColor(std::string_view slot, float time, Color color, CurveType c = CurveType::Linear);
    /// Shows the named attachment from `time` on (empty name hides the slot).
    SkeletonAnimationData& SlotAttachment(std::string_view slot, float time, std::string_view attachment);
    SkeletonAnimationData& Event(float time, std::string eventName);
    SkeletonAnimationData& SetDuration(float seconds);

private:
    friend class SkeletonData;
    template <class Timeline, class Key>
    SkeletonAnimationData& AddKey(std::vector<Timeline>& list, int Timeline::*field, int index, Key key);
    void Extend(float time);
    SkeletonData* _owner = nullptr;
};

class SkeletonData {
public:
    explicit SkeletonData(std::string name = "skeleton") : _name(std::move(name)) { _skins.push_back({"default", {}}); }
    SkeletonData(const SkeletonData&) = delete;
    SkeletonData& operator=(const SkeletonData&) = delete;

    const std::string& name() const { return _name; }

    /// Adds a bone (its parent must exist already; "" for the root). Returns its index.
    int AddBone(std::string name, std::string_view parent = {}, BonePose setup = {});
    /// Adds a slot at the end of the draw order, showing `setupAttachment` ("" for none).
    int AddSlot(std::string name, std::string_view bone, std::string_view setupAttachment = {}, Color color = Color::white());
    /// Tags a slot as a gear slot: the skeleton shows "<part>_<n>" there for gear variant n.
    void SetGearSlot(std::string_view slot, GearPart part);
    /// Adds an attachment to a skin ("" or "default" for the default skin; created on first use).
    void AddAttachment(std::string_view skin, std::string_view slot, std::string_view name, Attachment attachment);
    /// Creates an empty skin (the default look under another name) unless it exists. Its index.
    int AddSkin(std::string_view skin);
    SkeletonAnimationData& AddAnimation(std::string name);

    int FindBone(std::string_view name) const;
    int FindSlot(std::string_view name) const;
    int FindSkin(std::string_view name) const;
    const SkeletonAnimationData* FindAnimation(std::string_view name) const;
    /// Id of an attachment name, or -1 when no attachment of that name exists.
    int FindAttachmentName(std::string_view name) const;
    const std::string& attachmentName(int id) const { return _attachmentNames[static_cast<size_t>(id)]; }
    /// The attachment of (slot, name) in the skin, else in the default skin; null when neither has it.
    const Attachment* FindAttachment(int skin, int slot, int name) const;

    const std::vector<BoneData>& bones() const { return _bones; }
    const std::vector<SlotData>& slots() const { return _slots; }
    const std::vector<SkinData>& skins() const { return _skins; }
    const std::deque<SkeletonAnimationData>& animations() const { return _animations; }

private:
    friend struct SkeletonAnimationData;
    int InternName(std::string_view name);
    int RequireBone(std::string_view name) const;
    int RequireSlot(std::string_view name) const;

    std::string _name;
    std::vector<BoneData> _bones;
    std::vector<SlotData> _slots;
    std::vector<SkinData> _skins;  // [0] is the default skin
    std::deque<SkeletonAnimationData> _animations;  // deque: references stay valid while building
    std::vector<std::string> _attachmentNames;
};

}  // namespace engine
