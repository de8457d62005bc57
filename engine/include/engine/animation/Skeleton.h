#pragma once
// Skeleton: one posed instance of a SkeletonData, and the geometry a renderer draws from it.
//
// Drawing a skeleton (renderer-agnostic; no graphics API here):
//
//   SkeletonGeometry geometry;                 // keep it: its buffers are reused, no allocation
//   skeleton.ComputeGeometry(geometry, toWorld);   // or SkeletonAnimation::ComputeGeometry
//   for (const DrawShape& s : geometry.shapes) {   // in draw order, back to front
//       std::span<const Vector2> outline = geometry.Outline(s);   // world space, closed
//       fill the polygon `outline` with s.fill (every shape is convex or a simple polygon as
//       authored; a triangle fan from the first point works for the convex built-in shapes),
//       then stroke it with s.outline when s.outlineWidth > 0 (width in world units);
//   }
//
// Each DrawShape also carries its kind and the attachment-to-world affine transform, so a
// renderer that draws circles or rounded rectangles natively can use the attachment's own
// parameters (radius, width, height, corner radius) with `world` instead of the outline.
// Circles are given as kCircleSegments points, rounded corners as kCornerSegments each.
// Colours are the attachment's colours tinted by the slot's and the skeleton's colour; shapes
// whose fill and outline are both fully transparent are left out.
//
// The pose an animation state asks for each frame is worked out when the skeleton is next read
// or changed, so a skeleton nobody looks at (headless, or never drawn) costs nothing to pose;
// whoever reads it sees exactly what posing it at once would have given.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/animation/SkeletonData.h"

namespace engine {

/// A 2D affine transform: (x, y) -> (a x + b y + tx, c x + d y + ty).
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    static Affine2 FromPose(float x, float y, float rotationDegrees, float scaleX, float scaleY);
    Vector2 Apply(Vector2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
    Affine2 operator*(const Affine2& o) const {  // this after o
        return {a * o.a + b * o.c, a * o.b + b * o.d, c * o.a + d * o.c, c * o.b + d * o.d,
                a * o.tx + b * o.ty + tx, c * o.tx + d * o.ty + ty};
    }
    float determinant() const { return a * d - b * c; }
};

inline constexpr int kCircleSegments = 24;
inline constexpr int kCornerSegments = 6;

struct DrawShape {
    int slot = 0;
    const Attachment* attachment = nullptr;
    AttachmentShape shape = AttachmentShape::Polygon;
    Affine2 world;  // attachment frame -> world
    Color fill;
    Color outline;
    float outlineWidth = 0;  // world units
    uint32_t firstPoint = 0, pointCount = 0;
};

struct SkeletonGeometry {
    std::vector<DrawShape> shapes;
    std::vector<Vector2> points;
    std::span<const Vector2> Outline(const DrawShape& s) const { return {points.data() + s.firstPoint, s.pointCount}; }
    void Clear() {
        shapes.clear();
        points.clear();
    }
};

class Skeleton {
public:
    struct Bone {
        BonePose pose;  // local, relative to the parent
        Affine2 world;  // bone frame -> skeleton frame, after UpdateWorldTransform
    };
    struct Slot {
        Color color = Color::white();
        int attachment = -1;  // attachment name id shown now, -1 none
        const Attachment* current = nullptr;
    };

    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    const SkeletonData& data() const { return *_data; }
    const std::shared_ptr<const SkeletonData>& dataPtr() const { return _data; }

    /// Bones and slots back to the setup pose (gear and skin stay chosen).
    void SetToSetupPose();
    void SetBonesToSetupPose();
    void SetSlotsToSetupPose();

    /// Switches the skin by name ("" or "default" for none). False (and a warning) when unknown.
    bool SetSkin(std::string_view name);
    const std::string& skinName() const;
    /// Shows gear variant n ("helmet_3" for Helmet, 3) in every slot of that part; 0 hides them.
    /// False (and a warning; nothing changes) when the skeleton has no such variant.
    bool SetGear(GearPart part, int variant);
    /// The variant chosen for the part, -1 while none was (the slots show their setup look).
    int gear(GearPart part) const { return _gear[static_cast<size_t>(part)]; }
    /// Sets the attachment a slot shows when no animation keys it ("" hides it).
    bool SetAttachment(std::string_view slot, std::string_view attachment);

    Color color() const { return _color; }
    void SetColor(Color c) { _color = c; }

    int boneCount() const { return static_cast<int>(_bones.size()); }
    Bone& bone(int index) {
        Posed();
        return _bones[static_cast<size_t>(index)];
    }
    const Bone& bone(int index) const {
        Posed();
        return _bones[static_cast<size_t>(index)];
    }
    Bone* FindBone(std::string_view name);
    int slotCount() const { return static_cast<int>(_slots.size()); }
    const Slot& slot(int index) const {
        Posed();
        return _slots[static_cast<size_t>(index)];
    }
    const Slot* FindSlot(std::string_view name) const;

    /// Recomputes every bone's world transform from the local poses (parents come first).
    void UpdateWorldTransform();
    /// World-space geometry of every visible attachment, in draw order (see the top of this file).
    void ComputeGeometry(SkeletonGeometry& out, const Affine2& skeletonToWorld) const;

    /// Bones to the setup pose, slots to their base look (setup, gear and SetAttachment).
    void ResetToBase();
    void ShowAttachment(int slot, int nameId);
    void SetSlotColor(int slot, Color c) {
        Posed();
        _slots[static_cast<size_t>(slot)].color = c;
    }

    // Used by AnimationState::Apply.
    /// Asks for the base pose with the animations added by PoseWith over it, in order, and the
    /// world transforms of that pose; replaces a pose asked for before and not yet worked out.
    void StartPose();
    void PoseWith(const SkeletonAnimationData& animation, float time);

private:
    struct PoseStep {
        const SkeletonAnimationData* animation;
        float time;
    };
    /// Works out the pose asked for, if any, before the skeleton is read or changed. Const:
    /// the bones and slots are then what they would have been had the pose been applied at once.
    void Posed() const {
        if (_posePending) const_cast<Skeleton*>(this)->ApplyPose();
    }
    void ApplyPose();
    void ApplyAnimation(const SkeletonAnimationData& animation, float time);
    void ResetBonesAndSlots();
    void ShowAttachmentNow(int slot, int nameId);
    void ComputeWorldTransforms();
    void ResolveSlot(int slot);
    int GearAttachment(GearPart part, int variant) const;
    void AppendOutline(const Attachment& a, const Affine2& m, std::vector<Vector2>& points) const;

    // What the animation pass writes each frame comes first, beside the animation state that
    // holds the skeleton: the pose asked for, its first steps in place (a unit plays one track).
    static constexpr size_t kPoseStepsInPlace = 4;
    bool _posePending = false;
    uint8_t _poseSteps = 0;
    std::array<PoseStep, kPoseStepsInPlace> _poseInPlace{};
    std::vector<PoseStep> _poseMore;  // the steps after those
    std::shared_ptr<const SkeletonData> _data;
    std::vector<Bone> _bones;
    std::vector<Slot> _slots;
    std::vector<int> _baseAttachment;  // per slot, name id
    int _skin = 0;
    std::array<int, kGearPartCount> _gear{};
    Color _color = Color::white();
};

}  // namespace engine
