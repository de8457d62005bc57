#pragma once
// Prefab: a named template for an object tree, with a stable identity (pools key on it).
// Instantiate builds a fresh tree: the factory creates the objects and wires their internal
// references; Awake and OnEnable run only once the whole tree exists.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/Math.h"

namespace engine {

class Prefab {
public:
    using Factory = std::function<GameObject*()>;
    Prefab(std::string name, Factory factory);
    const std::string& name() const { return _name; }
    /// Stable for the life of the process, distinct per prefab.
    uint64_t id() const { return _id; }
    /// Builds the tree in the active scene without running Awake (Instantiate runs it).
    GameObject* Build() const;

private:
    std::string _name;
    uint64_t _id;
    Factory _factory;
};
using PrefabRef = std::shared_ptr<const Prefab>;

inline PrefabRef MakePrefab(std::string name, Prefab::Factory factory) {
    return std::make_shared<const Prefab>(std::move(name), std::move(factory));
}

GameObject* Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation, Transform* parent = nullptr);
GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
inline GameObject* Instantiate(const PrefabRef& prefab, Vector3 position, Quaternion rotation,
                               Transform* parent = nullptr) {
    return Instantiate(*prefab, position, rotation, parent);
}
inline GameObject* Instantiate(const PrefabRef& prefab, Transform* parent = nullptr) {
    return Instantiate(*prefab, parent);
}

/// Runs a block of object creation with the lifecycle held back: objects created inside get
/// their Awake and OnEnable when the outermost scope ends (scene builders and prefab factories
/// run inside one, so references can be wired before any Awake).
class BuildScope {
public:
    BuildScope();
    ~BuildScope();
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;
};

}  // namespace engine
