#pragma once
// The shared workings of the two object pools (SpawnSystemHelper and PoolMobsForLevel): copies of
// each template made in advance and handed out in turn.
//
// Templates are told apart by their identity (Prefab::id()), never by name. A copy is a full
// clone of its template, built at (0, 100, 0) and deactivated before its first Awake. Nothing is
// given back: a copy is handed out again when the cursor comes round to it, whether or not it is
// still in use, so a template needs as many copies as can be in use at once. Handing out is two
// hash lookups and an index step, without allocation.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefab.h"

namespace game {

class PrefabPoolBase : public engine::Component {
public:
    /// Copies are made at this position.
    static constexpr engine::Vector3 CopyPosition{0, 100, 0};

    /// What to create in advance, with how many copies of each (parallel arrays).
    std::vector<engine::PrefabRef> objectsToPreload;
    std::vector<int> objectsToPreloadTimes;
    /// Editor-only: keeps copies out of the scene hierarchy view. The engine has no such view,
    /// so the flag is carried for the scene data and changes nothing here.
    bool hideObjectsInHierarchy = false;
    /// False while a preload runs, true after it.
    bool allObjectsLoaded = false;
    /// The copies of each template, in creation order, by template identity.
    std::unordered_map<uint64_t, std::vector<engine::Ref<engine::GameObject>>> instantiatedObjects;
    /// The index of the copy to hand out next, by template identity.
    std::unordered_map<uint64_t, size_t> poolCursors;

    /// Creates `poolSize` more copies of the template (a second preload adds to the first).
    void PreloadCopies(const engine::PrefabRef& sourceObj, int poolSize);
    /// The next copy of the template, cycling; null (with an error line) for a template never
    /// preloaded, or when that copy no longer exists.
    engine::GameObject* NextCopy(const engine::PrefabRef& sourceObj, bool activateObject);
    /// Preloads every entry of objectsToPreload.
    void PreloadAll();

};

/// A pool class with its class-wide `instance` (the last one created) and the class-wide
/// operations acting on it. `Self` names itself through `static constexpr const char* Name`.
template <class Self>
class PrefabPool : public PrefabPoolBase {
public:
    static inline engine::Ref<Self> instance;

    /// The next copy of the template from the scene's pool, or null.
    static engine::GameObject* GetNextObject(const engine::PrefabRef& sourceObj, bool activateObject = true) {
        Self* pool = Require();
        return pool ? pool->NextCopy(sourceObj, activateObject) : nullptr;
    }
    /// Creates `poolSize` more copies of the template in the scene's pool.
    static void PreloadObject(const engine::PrefabRef& sourceObj, int poolSize) {
        if (Self* pool = Require()) pool->PreloadCopies(sourceObj, poolSize);
    }

    void Awake() override {
        Self* previous = instance.get();
        if (previous && previous != this)
            engine::Debug::LogWarning("{}: there should be only one such pool per scene; the newest one is used",
                                      Self::Name);
        instance = static_cast<Self*>(this);
    }
    void OnDestroy() override {
        if (instance.get() == this) instance = nullptr;
    }

private:
    static Self* Require() {
        Self* pool = instance.get();
        if (!pool) engine::Debug::LogError("{}: no pool in the scene", Self::Name);
        return pool;
    }
};

}  // namespace game
