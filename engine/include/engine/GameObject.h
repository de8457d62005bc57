#pragma once
// GameObject: a named object in a scene with a tag, a layer, an active flag, a transform and
// components. Objects are owned by their scene; hold them across frames through Ref<GameObject>.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Transform.h"

namespace engine {

class Scene;

class GameObject final : public Object {
public:
    /// A new object in the active scene (or under parent, in the parent's scene).
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    /// The first active object with this name in any loaded scene, or null.
    static GameObject* Find(std::string_view name);
    /// The first active object with this tag, or null.
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    ~GameObject() override;

    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    int layer() const { return _layer; }
    void SetLayer(int layer);

    bool activeSelf() const { return _activeSelf; }
    /// Kept up to date by SetActive and re-parenting, so the frame's passes read a flag.
    bool activeInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    Transform& transform() { return *_transform; }
    const Transform& transform() const { return *_transform; }
    Scene* scene() const { return _scene; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        raw->Component::_frameCallbacks = FrameCallbacksOf<T>();
        raw->Component::_hooks = HooksOf<T>();
        raw->Component::_kind = detail::ComponentKind<T>();
        Attach(std::move(owned));
        return raw;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : _components)
            if (auto* t = c->template As<T>()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : _components)
            if (auto* t = c->template As<T>()) out.push_back(t);
        return out;
    }
    /// Searches this object, then its descendants depth-first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (Transform* child : _transform->children())
            if (auto* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->_transform->parent() ? &o->_transform->parent()->gameObject() : nullptr)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }
    /// Whether some component of this object overrides one of the call-backs (see HooksOf).
    bool Hears(uint8_t hooks) const { return (_hooks & hooks) != 0; }
    /// Changes whenever a component is added or removed, so a system may cache what it found.
    uint32_t componentsVersion() const { return _componentsVersion; }

    /// Calls OnMessage(message) on every enabled component of this object.
    void SendMessage(std::string_view message);

private:
    friend class Scene;
    friend class Engine;
    friend class Transform;
    friend class Component;
    explicit GameObject(std::string name);
    void Attach(std::unique_ptr<Component> component);
    /// Recomputes activeInHierarchy from the parent's flag, and the descendants' when it changed.
    void RefreshActiveInHierarchy();
    /// Its components' mirror of its flags (Component::_live), after one of them changed.
    void RefreshComponentsLive();
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (const auto& c : _components)
            if (auto* t = c->template As<T>()) out.push_back(t);
        for (Transform* child : _transform->children())
            child->gameObject().CollectInChildren<T>(out, includeInactive);
    }

    // The flags, the transform and the components first, in the line beside the vtable pointer
    // that activation and the frame's walks read; the name and tag, rarely read, last.
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    uint32_t _componentsVersion = 0;
    uint8_t _frameCallbacks = 0;  // the frame call-backs some component of this object overrides
    uint8_t _hooks = 0;  // the HooksOf call-backs some component of it overrides
    uint64_t _creationOrder = 0;  // its place among the engine's objects
    Scene* _scene = nullptr;
    Transform* _transform = nullptr;
    std::vector<std::unique_ptr<Component>> _components;
    std::string _name;
    std::string _tag = "Untagged";
};

// Component conveniences that need GameObject.
template <class T>
T* Component::GetComponent() const { return _gameObject->GetComponent<T>(); }
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return _gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const { return _gameObject->GetComponentInParent<T>(); }
template <class T>
std::vector<T*> Component::GetComponents() const { return _gameObject->GetComponents<T>(); }
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return _gameObject->GetComponentsInChildren<T>(includeInactive);
}

/// Keeps the object (a root; a child's root is moved) across scene loads.
void DontDestroyOnLoad(GameObject* object);
/// Destroys the object and its children at the end of the frame, or after delaySeconds of game
/// time. Their handles read empty from then on; no call-back reaches them after Destroy.
void Destroy(GameObject* object, float delaySeconds = 0);
/// Destroys one component at the end of the frame.
void Destroy(Component* component);

template <class T>
bool ClaimInstance(Ref<T>& instance, T* self, bool keepAcrossLoads) {
    T* current = instance.get();
    if (current && current != self) {
        Destroy(&self->gameObject());
        return false;
    }
    instance = self;
    if (keepAcrossLoads) DontDestroyOnLoad(&self->gameObject());
    return true;
}

}  // namespace engine
