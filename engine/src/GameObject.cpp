/*
 * Keeps the object tree and its cached state: which objects are active, which components are live,
 * and where each transform is in the world. Changes set the flags of the whole subtree first and
 * then tell the Engine, which calls the hooks, so hooks see a finished state. World poses are
 * computed when read; a change marks them stale, and parents remember which children were posed to
 * keep that marking short. Prefabs are built inside a BuildScope, which delays the hooks until the
 * new tree is placed. Most functions need a current engine on the calling thread.
 */
#include "engine/GameObject.h"

#include <algorithm>
#include <bit>

#include "Scheduler.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine {

// ---- the memo of component casts ----

namespace {
// The entries of one searched type for 15 concrete kinds side by side: the kinds of an object's
// components were mostly made one after another, so GetComponent over an object reads one or
// two lines of the table, not one per component.
constexpr int kKindsPerGroup = 15;
// The key and its 15 entries fill 32 bytes. Entries read 0 until the caller of CastMemoEntry
// writes its result there.
struct CastGroup {
    uint16_t key = 0;  // (search slot + 1) << 6 | kind / kKindsPerGroup; 0 for a free group
    int16_t where[kKindsPerGroup] = {};
};
constexpr uint32_t kCastBits = 12;
// 4096 groups of 32 bytes make a table of 128 KiB. The count has to be a power of two, because the
// search wraps its index with a mask.
constexpr size_t kCastGroups = size_t{1} << kCastBits;
// Filled to half at most, so that a search ends soon at a free group.
constexpr size_t kCastMostUsed = kCastGroups / 2;
// Only grows, since a group once claimed is not given back.
size_t castGroupsUsed = 0;

std::vector<CastGroup>& CastTable() {
    // Made whole at the first cast (the scene's build), so that a battle frame meeting a new
    // pair allocates nothing and touches no fresh page; never freed, so that a component cast
    // while statics are destroyed at exit still finds it.
    static std::vector<CastGroup>& table = *new std::vector<CastGroup>(kCastGroups);
    return table;
}
}  // namespace

// Counts before returning, so the first kind is 1 and 0 is left for a component without one.
uint16_t detail::NextComponentKind() {
    static uint16_t next = 0;
    return ++next;
}

// Finds or claims the entry for a searched type and a concrete kind. For slot 2 and kind 37 the
// group is 2, the key (3 << 6) | 2 = 194 and the place in the group 7. A null result means that
// there is no memo for the pair. The pointer stays good, as the table is never resized.
int16_t* detail::CastMemoEntry(int searchSlot, uint16_t kind) {
    const int group = kind / kKindsPerGroup;
    // The key has 16 bits, 10 for the slot plus one and 6 for the group. Larger values would run
    // into each other and return another pair's entry.
    if (searchSlot < 0 || searchSlot >= 1023 || group >= 64) return nullptr;
    const auto key = static_cast<uint16_t>((searchSlot + 1) << 6 | group);
    std::vector<CastGroup>& table = CastTable();
    // The multiplication spreads neighbouring keys and its top 12 bits give the first index. From
    // there the search goes group by group, from 4095 back to 0, and ends because at least half of
    // the groups are free.
    for (size_t i = (key * 2654435761u) >> (32 - kCastBits);; i = (i + 1) & (kCastGroups - 1)) {
        CastGroup& entry = table[i];
        if (entry.key == key) return &entry.where[kind % kKindsPerGroup];
        if (entry.key != 0) continue;
        if (castGroupsUsed >= kCastMostUsed) return nullptr;  // the caller casts every time
        ++castGroupsUsed;
        entry.key = key;
        return &entry.where[kind % kKindsPerGroup];
    }
}

// ---- GameObject ----

GameObject::GameObject(std::string name) : _name(std::move(name)) {}

// Taken from the back, components go in reverse order of attachment, so one attached later can
// still use an earlier one in its destructor.
GameObject::~GameObject() {
    // Components go first, the transform (always the first component) last.
    while (_components.size() > 1) _components.pop_back();
    _components.clear();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return Engine::Current().CreateObject(std::move(name), parent);
}

// Returns the first match in the engine's order, or null; inactive objects and those marked for
// destruction are not found. The walk goes on after a match, so the cost grows with the number of
// objects.
GameObject* GameObject::Find(std::string_view name) {
    GameObject* found = nullptr;
    Engine::Current().ForEachObject([&](GameObject& o) {
        if (!found && !o.destroyPending() && o.activeInHierarchy() && o.name() == name) found = &o;
    });
    return found;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    GameObject* found = nullptr;
    Engine::Current().ForEachObject([&](GameObject& o) {
        if (!found && !o.destroyPending() && o.activeInHierarchy() && o.CompareTag(tag)) found = &o;
    });
    return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    Engine::Current().ForEachObject([&](GameObject& o) {
        if (!o.destroyPending() && o.activeInHierarchy() && o.CompareTag(tag)) out.push_back(&o);
    });
    return out;
}

// Out-of-range layers are moved to the nearest end: 40 becomes 31 and -3 becomes 0.
void GameObject::SetLayer(int layer) { _layer = std::clamp(layer, 0, 31); }

// Works from the parent's cached flag, so the parent must be refreshed first; the recursion goes
// downwards for that reason. It sets flags and calls no hooks, which are left to OnActiveChanged.
void GameObject::RefreshActiveInHierarchy() {
    const Transform* p = _transform->parent();
    const bool now = _activeSelf && (!p || p->gameObject()._activeInHierarchy);
    if (now == _activeInHierarchy) return;  // the descendants' flags follow from this one
    _activeInHierarchy = now;
    RefreshComponentsLive();
    // Tells FlushStarts that waiting components may now be able to start.
    Engine::Current().NoteActivity();
    for (Transform* child : _transform->_children) child->gameObject().RefreshActiveInHierarchy();
}

void GameObject::RefreshComponentsLive() {
    for (const auto& c : _components) c->RefreshLive();
}

// Under an inactive parent just the object's own flag changes: was and now are both false, and no
// hook runs until the parent becomes active.
void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _transform->NoteLayoutChange();
    bool was = activeInHierarchy();
    _activeSelf = active;
    RefreshActiveInHierarchy();
    bool now = activeInHierarchy();
    if (was != now) Engine::Current().OnActiveChanged(*this, now);
}

// Takes ownership and brings the component to the state its object is in: queued during a build,
// silent on an inactive object, otherwise Awake and OnEnable before this returns.
void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    Engine& engine = Engine::Current();
    // Set before RefreshLive, which reads the object's state through it.
    c->_gameObject = this;
    c->_attachOrder = engine.NextOrder();
    c->RefreshLive();
    _frameCallbacks |= c->_frameCallbacks;
    // Has to be compared before the bits are merged below, or no growth would ever be seen.
    if ((c->_hooks & ~_hooks) != 0) engine.NoteHooksGrew();
    _hooks |= c->_hooks;
    ++_componentsVersion;
    if (_transform) layout_changes::Note(_transform->layoutSlot());
    _components.push_back(std::move(component));
    engine.NoteAttached(*c);
    // The first component becomes the transform, so it must be one; CreateObject sees to that. It
    // returns early, without Awake or OnEnable.
    if (!_transform) {
        _transform = dynamic_cast<Transform*>(c);
        c->_transform = _transform;
        return;
    }
    c->_transform = _transform;
    if (engine.buildDepth() > 0) {
        engine.Activate(*this);  // queued until the build ends
        return;
    }
    if (!activeInHierarchy() || destroyPending()) return;  // Awake comes with first activation
    c->_awoken = true;
    c->Awake();
    // Awake may have disabled the component or destroyed the object, so everything is tested
    // again. The steps match Engine::CallOnEnable and should change together with it.
    if (c->_enabled && !c->_onEnableCalled && activeInHierarchy() && !c->destroyPending()) {
        c->_onEnableCalled = true;
        c->OnEnable();
        engine.QueueStart(c);
    }
}

void GameObject::SendMessage(std::string_view message) {
    // By index, with the size read each time: a handler may attach a component, which can move the
    // vector's storage, and the newcomer gets the message too.
    for (size_t i = 0; i < _components.size(); ++i) {
        Component* c = _components[i].get();
        if (c->enabled() && !c->destroyPending()) c->OnMessage(message);
    }
}

void DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    Engine& e = Engine::Current();
    // Moves the whole tree from its root, because a child belongs to the scene of its parent.
    e.MoveToScene(object->transform().root()->gameObject(), e.persistentScene());
}

void Destroy(GameObject* object, float delaySeconds) {
    if (object) Engine::Current().RequestDestroy(object, delaySeconds);
}

void Destroy(Component* component) {
    if (!component) return;
    if (auto* t = dynamic_cast<Transform*>(component)) {
        Debug::LogWarning("a Transform cannot be destroyed on its own; destroy its object ({})", t->name());
        return;
    }
    Engine::Current().RequestDestroy(component);
}

// ---- Component ----

const std::string& Component::name() const { return _gameObject->name(); }
const std::string& Component::tag() const { return _gameObject->tag(); }
bool Component::CompareTag(std::string_view t) const { return _gameObject->CompareTag(t); }

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    // Refreshed before the hooks, so that during OnDisable the component no longer counts as live.
    RefreshLive();
    if (_gameObject) layout_changes::Note(_gameObject->transform().layoutSlot());
    Engine::Current().OnComponentEnabledChanged(*this, enabled);
}

// Folds five conditions into one flag, so that the passes test a single value. Whatever changes
// one of them must call this afterwards, or the component would be called while off or missed
// while on.
void Component::RefreshLive() {
    const bool was = _live;
    _live = _enabled && !destroyPending() && _gameObject && _gameObject->activeInHierarchy() &&
            !_gameObject->destroyPending();
    // FlushStarts passes over entries it knows to be waiting; one that has just come alive among
    // them makes it look again.
    if (_live && !was && _startQueued) Engine::Current().NoteWaitingStartsChanged();
}

// Unlike _live this ignores a pending destruction, so it can stay true until the object is removed
// at the end of the frame.
bool Component::isActiveAndEnabled() const {
    return _enabled && _gameObject && _gameObject->activeInHierarchy();
}

// Needs an active object but not an enabled component. If refused, it returns an empty Coroutine,
// which StopCoroutine ignores.
Coroutine Component::StartCoroutine(Routine routine) {
    if (!_gameObject->activeInHierarchy() || destroyPending()) {
        Debug::LogWarning("Coroutine couldn't be started because the game object '{}' is inactive!", name());
        return {};
    }
    return Engine::Current().scheduler().Start(this, std::move(routine), false);
}

// In contrast to StartCoroutine this works on an inactive object too; just a pending destruction
// prevents it.
Coroutine Component::StartAsync(Routine routine) {
    if (destroyPending()) return {};
    return Engine::Current().scheduler().Start(this, std::move(routine), true);
}

void Component::StopCoroutine(Coroutine routine) {
    if (routine) Engine::Current().scheduler().Stop(this, routine);
}

void Component::StopAllCoroutines() { Engine::Current().scheduler().StopAll(this, false); }

void Component::Invoke(std::function<void()> call, float delaySeconds) {
    if (!_gameObject->activeInHierarchy() || destroyPending()) return;
    // A repeat rate of -1 marks a call made once; InvokeRepeating passes the caller's rate in the
    // same place.
    Engine::Current().scheduler().Invoke(this, std::move(call), delaySeconds, -1);
}

void Component::InvokeRepeating(std::function<void()> call, float delaySeconds, float repeatRate) {
    if (!_gameObject->activeInHierarchy() || destroyPending()) return;
    Engine::Current().scheduler().Invoke(this, std::move(call), delaySeconds, repeatRate);
}

void Component::CancelInvoke() { Engine::Current().scheduler().CancelInvokes(this); }

bool Component::IsInvoking() const { return Engine::Current().scheduler().IsInvoking(this); }

// ---- Transform ----

void Transform::RefreshWorld() const {
    // Asking the parent for World first brings the chain above up to date. With the parent at (10,
    // 0, 0), unrotated and scaled by 2, a local position of (1, 0, 0) becomes (12, 0, 0).
    if (_parent) {
        const WorldPose& p = _parent->World();
        _world._position = p._position + p._rotation * Vector3::Scale(p._scale, _localPosition);
        _world._rotation = p._rotation * _localRotation;
        _world._scale = Vector3::Scale(p._scale, _localScale);
        // Tells the parent that this child now holds a fresh pose. Without it MarkWorldDirty would
        // pass the child over and leave it with an old one.
        _parent->NoteChildPosed(*this);
    } else {
        _world = {_localPosition, _localRotation, _localScale};
    }
    _worldDirty = false;
}

// Relies on a rule: below a stale transform all are stale, because posing a child poses its
// parents first. So the marking can stop at the first stale one and need visit just the children
// posed since the last time.
void Transform::MarkWorldDirty() {
    if (_worldDirty) return;  // the descendants are marked already
    _worldDirty = true;
    // Every change after the pose was last read passes here: whoever read it sees a new number.
    if (++_worldVersion == 0) _worldVersion = 1;
    uint64_t posed = _childrenPosed;
    _childrenPosed = 0;
    if (posed == kAllChildren) {  // every child, in order, without passing over 64 bits for a few
        for (Transform* child : _children) child->MarkWorldDirty();
        return;
    }
    // Bits 0 to 62 stand for one child each, and bit 63 for all children from index 63 on. If
    // children 2 and 70 were posed, child 2 is marked, then those from 63 to the end, where the
    // ones not posed return at once.
    constexpr size_t kLastBit = 63;
    while (posed) {
        const size_t bit = static_cast<size_t>(std::countr_zero(posed));
        posed &= posed - 1;
        if (bit < kLastBit) {
            if (bit < _children.size()) _children[bit]->MarkWorldDirty();
        } else {
            for (size_t i = kLastBit; i < _children.size(); ++i) _children[i]->MarkWorldDirty();
        }
    }
}

// The remembered index is a mere hint, checked against the list before use, so reordering siblings
// cannot make it wrong, just slower: a miss costs one linear search and stores the new index.
void Transform::NoteChildPosed(const Transform& child) const {
    size_t at = child._siblingHint;
    if (at >= _children.size() || _children[at] != &child) {
        at = static_cast<size_t>(std::find(_children.begin(), _children.end(), &child) - _children.begin());
        if (at == _children.size()) {  // not listed (yet): look at every child next time
            NoteAllChildrenPosed();
            return;
        }
        child._siblingHint = static_cast<uint32_t>(at);
    }
    _childrenPosed |= uint64_t{1} << std::min<size_t>(at, 63);
}

void Transform::SetPosition(Vector3 world) {
    // Positions are stored relative to the parent, so a world position is first taken through the
    // parent's inverse transform.
    Store(_localPosition, _parent ? _parent->InverseTransformPoint(world) : world);
}

void Transform::SetRotation(Quaternion world) {
    Store(_localRotation, _parent ? _parent->rotation().inverse() * world : world);
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    return position() + rotation() * Vector3::Scale(lossyScale(), local);
}

// Undoes TransformPoint in reverse order: offset, rotation, scale. From a transform at (10, 0, 0)
// with scale 2 and no rotation, the point (14, 0, 0) gives (2, 0, 0). An axis of zero scale yields
// 0 in place of a division by zero.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector3 s = lossyScale();
    Vector3 v = rotation().inverse() * (world - position());
    auto div = [](float a, float b) { return b != 0.f ? a / b : 0.f; };
    return {div(v.x, s.x), div(v.y, s.y), div(v.z, s.z)};
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent || parent == this) return;
    // Prevents a loop in the tree, in which walks such as root and IsChildOf would not end.
    if (parent && parent->IsChildOf(this)) {
        Debug::LogWarning("cannot parent '{}' under its own descendant", name());
        return;
    }
    // The world values and the active state have to be read before the links change, as they
    // depend on the old parent.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();
    bool wasActive = gameObject().activeInHierarchy();
    NoteLayoutChange();
    if (parent) layout_changes::Note(parent->_layoutSlot);
    if (_parent) {
        auto& siblings = _parent->_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
        _parent->NoteChildrenChanged();
    }
    _parent = parent;
    if (parent) {
        parent->_children.push_back(this);
        parent->NoteChildrenChanged();
    }
    _worldDirty = false;  // marks the whole subtree, whatever its state
    MarkWorldDirty();
    gameObject().RefreshActiveInHierarchy();
    // Otherwise the local values stay and the object moves with its new parent. The scale is
    // divided per axis: a world scale of 4 under a parent of 2 is stored as 2, and under a zero
    // axis as 0.
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vector3 ps = parent ? parent->lossyScale() : Vector3::one();
        auto div = [](float a, float b) { return b != 0.f ? a / b : 0.f; };
        Store(_localScale, Vector3{div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)});
    }
    Engine& e = Engine::Current();
    // Comes before the hooks, so that they see the new scene. An object detached to the root stays
    // in the scene it was in.
    if (parent && parent->gameObject().scene() != gameObject().scene())
        e.MoveToScene(gameObject(), *parent->gameObject().scene());
    bool nowActive = gameObject().activeInHierarchy();
    if (wasActive != nowActive) e.OnActiveChanged(gameObject(), nowActive);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return _children[static_cast<size_t>(index)];
}

// Goes down one level per name: "Arm/Hand" takes the first direct child named Arm and then a Hand
// among its children. It does not go back to try a second Arm. Inactive children are found as
// well, and an empty path gives null.
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : at->_children)
            if (c->name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return at == this ? nullptr : const_cast<Transform*>(at);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->_parent) t = t->_parent;
    return t;
}

// Counts a transform as a child of itself, because the walk begins there.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t == other) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    if (!_parent) return 0;
    auto& s = _parent->_children;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

// The index applies to the list without this child. Moving A to 2 in A, B, C leaves B, C and then
// gives B, C, A; values outside the range are clamped to the ends.
void Transform::SetSiblingIndex(int index) {
    if (!_parent) return;
    NoteLayoutChange();
    auto& s = _parent->_children;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    _parent->NoteChildrenChanged();
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    // The count is one too high once this child is taken out; the clamp in SetSiblingIndex turns
    // it into the end of the list.
    if (_parent) SetSiblingIndex(_parent->childCount());
}

// ---- Scene ----

std::vector<GameObject*> Scene::objects() const {
    // A scene keeps no list of its own, so this goes through all objects of the engine. Those
    // marked for destruction are included until DestroyNow clears their scene.
    std::vector<GameObject*> out;
    for (const auto& o : Engine::Current().objects())
        if (o->scene() == this) out.push_back(o.get());
    return out;
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    for (const auto& o : Engine::Current().objects())
        if (o->scene() == this && !o->transform().parent()) out.push_back(o.get());
    return out;
}

int Scene::objectCount() const {
    int n = 0;
    for (const auto& o : Engine::Current().objects())
        if (o->scene() == this) ++n;
    return n;
}

// ---- Prefabs ----

namespace {
uint64_t g_nextPrefabId = 0;
}

// The ids start at 1 and are counted for the whole process, so 0 does not belong to any prefab.
Prefab::Prefab(std::string name, Factory factory)
    : _name(std::move(name)), _id(++g_nextPrefabId), _factory(std::move(factory)) {}

GameObject* Prefab::Build() const {
    BuildScope scope;
    // Without a factory, or if it returns null, an empty object with the prefab's name is made, so
    // callers need not test for null.
    GameObject* root = _factory ? _factory() : nullptr;
    if (!root) root = GameObject::Create(_name);
    return root;
}

GameObject* Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation, Transform* parent) {
    // Encloses the scope inside Build, so that Awake and OnEnable run after the parent and
    // position are set. They run before the caller gets the root; if one destroys it, the pointer
    // still holds until the end of the frame.
    BuildScope scope;
    GameObject* root = prefab.Build();
    if (parent) root->transform().SetParent(parent, false);
    // Set after the parent and taken as world coordinates, whatever the parent's pose.
    root->transform().SetPosition(position);
    root->transform().SetRotation(rotation);
    return root;
}

GameObject* Instantiate(const Prefab& prefab, Transform* parent) {
    BuildScope scope;
    GameObject* root = prefab.Build();
    // The local pose from the factory is kept, so the new object sits relative to the parent.
    if (parent) root->transform().SetParent(parent, false);
    return root;
}

// The two ends look up the engine separately, so the same engine must be current at both. Leaving
// the outermost scope runs the waiting hooks.
BuildScope::BuildScope() { Engine::Current().BeginBuild(); }
BuildScope::~BuildScope() { Engine::Current().EndBuild(); }

}  // namespace engine
