#pragma once
// Transform: position, rotation (Euler degrees) and scale relative to a parent, and the children.
#include <cstring>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/LayoutChanges.h"
#include "engine/Math.h"

namespace engine {

class Transform final : public Component {
public:
    // Local values.
    Vector3 localPosition() const { return _localPosition; }
    void SetLocalPosition(Vector3 p) { Store(_localPosition, p); }
    Quaternion localRotation() const { return _localRotation; }
    void SetLocalRotation(Quaternion q) { Store(_localRotation, q); }
    Vector3 localEulerAngles() const { return _localRotation.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 e) { Store(_localRotation, Quaternion::Euler(e)); }
    Vector3 localScale() const { return _localScale; }
    void SetLocalScale(Vector3 s) { Store(_localScale, s); }

    // World values.
    Vector3 position() const { return World()._position; }
    void SetPosition(Vector3 world);
    Quaternion rotation() const { return World()._rotation; }
    void SetRotation(Quaternion world);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    Vector3 lossyScale() const { return World()._scale; }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }

    void Translate(Vector3 delta) { SetPosition(position() + delta); }
    void Rotate(Vector3 euler) { Store(_localRotation, _localRotation * Quaternion::Euler(euler)); }
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }

    /// Changes whenever the world pose may have changed (a change of this transform or of an
    /// ancestor), so whoever computed something from the world pose may keep it while this
    /// number stays the same.
    uint32_t worldVersion() const { return _worldVersion; }
    /// Forgets the world poses worked out in this subtree, as a move of this transform does
    /// (each is worked out again, the same, when next read): the next move then visits only the
    /// transforms read since, not every one read since the subtree was built.
    void ForgetWorldPoses() {
        _worldDirty = false;
        MarkWorldDirty();
    }

    // Hierarchy.
    Transform* parent() const { return _parent; }
    /// Re-parents; with worldPositionStays the world pose is kept, otherwise the local one.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return _children; }
    /// Room for this many children, for a parent that pooled copies are put under when used.
    void ReserveChildren(size_t count) { _children.reserve(count); }
    /// A child by name, or a path of names "Body/Arm". Null when absent.
    Transform* Find(std::string_view path) const;
    Transform* root();
    bool IsChildOf(const Transform* other) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }

    /// The layout_changes slot of the root canvas whose layout visited this transform last
    /// (kUntracked when none did): its changes are counted there.
    uint8_t layoutSlot() const { return _layoutSlot; }
    void TrackForLayout(uint8_t slot) { _layoutSlot = slot; }
    /// Counts a change of this transform's place in the tree (activity, parent, order, its end),
    /// which its parent's layout reads too.
    void NoteLayoutChange() const {
        layout_changes::Note(_layoutSlot);
        if (_parent && _parent->_layoutSlot != _layoutSlot) layout_changes::Note(_parent->_layoutSlot);
    }

private:
    friend class GameObject;
    friend class Scene;
    friend class Engine;
    // The world pose, cached: computed on first read after a change of this transform or of an
    // ancestor (a change marks the subtree; a marked transform's descendants are all marked).
    struct WorldPose {
        Vector3 _position;
        Quaternion _rotation;
        Vector3 _scale;
    };
    const WorldPose& World() const {
        if (_worldDirty) RefreshWorld();
        return _world;
    }
    void RefreshWorld() const;
    void MarkWorldDirty();
    template <class V>
    void Store(V& field, const V& value) {
        // An unchanged value (bit for bit) keeps the cache; the UI re-sets its roots each frame.
        if (std::memcmp(&field, &value, sizeof(V)) == 0) return;
        field = value;
        MarkWorldDirty();
        layout_changes::NoteGeometry(_layoutSlot, this);
    }
    mutable WorldPose _world;
    mutable bool _worldDirty = true;
    // Which children may hold a worked-out world pose (bit i: child i; bit 63: child 63 and
    // beyond): set as a child works its pose out, cleared as this transform marks its children,
    // so a moving unit visits only the children read since (the others are marked already). Any
    // change of the children list sets every bit.
    static constexpr uint64_t kAllChildren = ~uint64_t{0};
    mutable uint64_t _childrenPosed = 0;
    mutable uint32_t _siblingHint = 0;  // where this transform last was among its parent's children
    void NoteChildPosed(const Transform& child) const;
    void NoteAllChildrenPosed() const { _childrenPosed = kAllChildren; }
    void NoteChildrenChanged() { NoteAllChildrenPosed(); }
    uint32_t _worldVersion = 1;  // bumped as the cache goes stale, so never 0 (a "never seen" mark)
    uint8_t _layoutSlot = layout_changes::kUntracked;
    Vector3 _localPosition;
    Quaternion _localRotation;
    Vector3 _localScale{1, 1, 1};
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
};

}  // namespace engine
