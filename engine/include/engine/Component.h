#pragma once
// Component: a behaviour on a game object, called by the engine at fixed moments.
//
// Lifecycle, in order: Awake (once, when its object is first active), OnEnable, Start (once,
// before its first Update), then each frame FixedUpdate (zero or more times), Update,
// LateUpdate; OnDisable when it or its object goes inactive; OnDestroy when destroyed.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider2D;
class Component;

/// The per-frame call-backs a component type overrides: the frame skips the others, which
/// would do nothing.
enum FrameCallback : uint8_t { kFixedUpdate = 1, kUpdate = 2, kLateUpdate = 4, kAllFrameCallbacks = 7 };

template <class T>
constexpr uint8_t FrameCallbacksOf() {
    // A call-back T does not declare names Component's own; one it declares privately is not
    // reachable here and counts as overridden.
    uint8_t mask = 0;
    if constexpr (!requires { &T::FixedUpdate; }) mask |= kFixedUpdate;
    else if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) mask |= kFixedUpdate;
    if constexpr (!requires { &T::Update; }) mask |= kUpdate;
    else if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) mask |= kUpdate;
    if constexpr (!requires { &T::LateUpdate; }) mask |= kLateUpdate;
    else if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) mask |= kLateUpdate;
    return mask;
}

/// The contact and visibility call-backs a component type overrides: contacts and visibility
/// changes skip the components that would do nothing, and the render system tests only the
/// renderers someone hears about when it draws nothing (as above).
enum Hook : uint8_t {
    kTriggerEnter = 1,
    kTriggerStay = 2,
    kTriggerExit = 4,
    kBecameVisible = 8,
    kBecameInvisible = 16,
    kAllHooks = 31
};

template <class T>
constexpr uint8_t HooksOf() {
    using Contact = void (Component::*)(Collider2D*);
    using Plain = void (Component::*)();
    uint8_t mask = 0;
    if constexpr (!requires { &T::OnTriggerEnter2D; }) mask |= kTriggerEnter;
    else if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter2D), Contact>) mask |= kTriggerEnter;
    if constexpr (!requires { &T::OnTriggerStay2D; }) mask |= kTriggerStay;
    else if constexpr (!std::is_same_v<decltype(&T::OnTriggerStay2D), Contact>) mask |= kTriggerStay;
    if constexpr (!requires { &T::OnTriggerExit2D; }) mask |= kTriggerExit;
    else if constexpr (!std::is_same_v<decltype(&T::OnTriggerExit2D), Contact>) mask |= kTriggerExit;
    if constexpr (!requires { &T::OnBecameVisible; }) mask |= kBecameVisible;
    else if constexpr (!std::is_same_v<decltype(&T::OnBecameVisible), Plain>) mask |= kBecameVisible;
    if constexpr (!requires { &T::OnBecameInvisible; }) mask |= kBecameInvisible;
    else if constexpr (!std::is_same_v<decltype(&T::OnBecameInvisible), Plain>) mask |= kBecameInvisible;
    return mask;
}

namespace detail {
int NextTypeSearchSlot();
/// A small number per searched component type, for the memos of where that type is.
template <class T>
int TypeSearchSlot() {
    static const int slot = NextTypeSearchSlot();
    return slot;
}
uint16_t NextComponentKind();
/// A small number (from 1) per concrete component type, given by AddComponent to what it makes.
template <class T>
uint16_t ComponentKind() {
    static const uint16_t kind = NextComponentKind();
    return kind;
}
/// Where the searched type sits in a concrete component type: 0 until first asked, then
/// kNotOfType, or the offset from the component's address plus one. Null when the memo is full.
int16_t* CastMemoEntry(int searchSlot, uint16_t kind);
inline constexpr int16_t kNotOfType = INT16_MIN;
}  // namespace detail

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject& gameObject() const { return *_gameObject; }
    /// Its object's transform (kept beside the object pointer: the frame asks for it constantly).
    Transform& transform() const { return *_transform; }
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    bool enabled() const { return _enabled; }
    /// Whether its type overrides one of the call-backs (see HooksOf).
    bool Hears(uint8_t hooks) const { return (_hooks & hooks) != 0; }
    void SetEnabled(bool enabled);
    /// Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const;
    /// Active and enabled, and neither it nor its object being destroyed: what a frame pass asks
    /// before calling it, read from the component alone.
    bool isLive() const { return _live; }

    /// This component as T, or null: a dynamic_cast, remembered per concrete type. A cast
    /// that fails compares type names all the way up the class tree, and GetComponent asks one
    /// of each component it passes (a unit's first activation asked some 150).
    template <class T>
    T* As();

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    // Routines (see Routine.h). Stopped when the object is deactivated or destroyed.
    Coroutine StartCoroutine(Routine routine);
    void StopCoroutine(Coroutine routine);
    void StopAllCoroutines();
    /// A real-time UI flow: survives deactivation, stopped only when this component is destroyed.
    Coroutine StartAsync(Routine routine);

    // Delayed calls in game time. Cancelled when the object is deactivated or destroyed.
    void Invoke(std::function<void()> call, float delaySeconds);
    void InvokeRepeating(std::function<void()> call, float delaySeconds, float repeatRate);
    void CancelInvoke();
    bool IsInvoking() const;

    // Engine call-backs.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool hasFocus) {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationQuit() {}
    virtual void OnTriggerEnter2D(Collider2D* other) {}
    virtual void OnTriggerStay2D(Collider2D* other) {}
    virtual void OnTriggerExit2D(Collider2D* other) {}
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}
    /// A named message sent to every component of the object (animation events use this).
    virtual void OnMessage(std::string_view message) {}

private:
    friend class GameObject;
    friend class Engine;
    friend class Scheduler;
    /// Recomputes _live from the flags it mirrors; called wherever one of them changes.
    void RefreshLive();
    /// Enabled, not being destroyed, and its object active in the hierarchy and not being
    /// destroyed: all a frame pass asks before calling, kept here so that a pass reads the
    /// component alone, not its object too. Declared first, so it sits beside the vtable pointer
    /// that the call reads anyway.
    bool _live = false;
    uint16_t _kind = 0;  // detail::ComponentKind of its concrete type; 0 when not known
    GameObject* _gameObject = nullptr;
    Transform* _transform = nullptr;  // the object's; set when attached
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _startQueued = false;
    bool _onEnableCalled = false;  // OnEnable ran and OnDisable has not yet
    uint8_t _frameCallbacks = kAllFrameCallbacks;  // set by AddComponent from the type
    uint8_t _hooks = kAllHooks;                    // likewise
    int _routineCount = 0;      // routines and delayed calls owned, to skip scans when none
    uint64_t _attachOrder = 0;  // its place among its object's components (Engine::NextOrder)
};

template <class T>
T* Component::As() {
    if constexpr (std::is_base_of_v<T, Component>) {
        return this;
    } else {
        int16_t* where = _kind ? detail::CastMemoEntry(detail::TypeSearchSlot<T>(), _kind) : nullptr;
        if (where && *where == detail::kNotOfType) return nullptr;
        if (where && *where != 0) return reinterpret_cast<T*>(reinterpret_cast<char*>(this) + (*where - 1));
        T* t = dynamic_cast<T*>(this);
        const std::ptrdiff_t offset = t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(this) : 0;
        if (where && !t) *where = detail::kNotOfType;
        else if (where && offset > INT16_MIN + 1 && offset < INT16_MAX && offset != -1)
            *where = static_cast<int16_t>(offset + 1);
        return t;
    }
}

/// A named single-instance pattern for managers: the first copy becomes `Instance` (and may be
/// kept across scene loads), a second copy destroys its own object.
///   class SaveManager : public Component {
///   public:
///       static inline Ref<SaveManager> Instance;
///       void Awake() override { if (!ClaimInstance(Instance, this, true)) return; ... }
///   };
template <class T>
bool ClaimInstance(Ref<T>& instance, T* self, bool keepAcrossLoads);

}  // namespace engine
