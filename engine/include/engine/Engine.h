#pragma once
// The engine: scenes, the frame loop, routines, delayed calls, and the subsystems (physics,
// animation, tweens, rendering, audio) that hook into fixed points of a frame.
//
// One frame:
//   posted completions, platform events (BeginFrame) -> pending Starts -> fixed steps (each:
//   FixedUpdate, FixedStep systems such as physics and trigger call-backs, routines waiting for
//   the fixed step) -> pending Starts -> Update -> routines and delayed calls due -> Animate
//   systems (animators, tweens) -> LateUpdate -> Render systems -> deferred destroys and scene
//   switches (EndOfFrame).
//
// Tests and the simulator drive it with a virtual clock: Step(frames, seconds per frame).
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefab.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/Time.h"

namespace engine {

/// A subsystem hooked into the frame. Override the phases it needs.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void BeginFrame() {}
    virtual void FixedStep(float dt) {}
    virtual void Animate(float dt, float unscaledDt) {}
    virtual void Render() {}
    virtual void EndOfFrame() {}
    /// Order among systems of the same phase (lower first).
    virtual int order() const { return 0; }
};

class Scheduler;

namespace detail {
int NextSystemSlot();
/// A small number per system type, so that finding a system is an index, not a hash of its name.
template <class T>
int SystemSlot() {
    static const int slot = NextSystemSlot();
    return slot;
}
}  // namespace detail

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The engine of this thread (one at a time; tests make a fresh one per test).
    static Engine& Current();
    static bool HasCurrent();

    /// Runs one frame whose real duration is realDelta seconds.
    void Tick(float realDelta);
    /// Runs frames with a virtual clock.
    void Step(int frames, float secondsPerFrame = 1.f / 60.f);
    /// Runs frames until the condition holds or maxFrames ran; returns whether it held.
    bool StepUntil(const std::function<bool()>& condition, int maxFrames, float secondsPerFrame = 1.f / 60.f);
    /// Runs at the wall clock until Application::Quit (sleeping to the target frame rate).
    void RunRealtime();

    // Subsystems.
    template <class T>
    T& System() {
        if (T* found = FindSystem<T>()) return *found;
        auto owned = std::make_unique<T>();
        T& ref = *owned;
        AddSystem(detail::SystemSlot<T>(), std::move(owned));
        return ref;
    }
    template <class T>
    T* FindSystem() {
        const auto slot = static_cast<size_t>(detail::SystemSlot<T>());
        return slot < _systemSlots.size() ? static_cast<T*>(_systemSlots[slot]) : nullptr;
    }

    // Scenes.
    Scene& activeScene() { return *_active; }
    Scene& persistentScene() { return *_persistent; }
    void AddScene(const std::string& name, SceneManager::Builder builder);
    bool HasScene(const std::string& name) const;
    std::vector<std::string> SceneNames() const;
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    void LoadScene(const std::string& name);
    Signal<Scene&>& sceneLoaded() { return _sceneLoaded; }
    /// Every object of the loaded scenes, in creation order.
    template <class F>
    void ForEachObject(F&& fn) {
        for (size_t i = 0; i < _objects.size(); ++i) fn(*_objects[i]);
    }
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return _objects; }
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) {
        for (const Found& f : EveryOfType<T>())
            if (!f.object->destroyPending() && (includeInactive || f.object->activeInHierarchy())) return static_cast<T*>(f.typed);
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
        std::vector<T*> out;
        for (const Found& f : EveryOfType<T>())
            if (!f.object->destroyPending() && (includeInactive || f.object->activeInHierarchy()))
                out.push_back(static_cast<T*>(f.typed));
        return out;
    }
    /// A component was attached: the searches by type look at it when they next run.
    void NoteAttached(Component& c);

    // Application events from the platform (the window).
    void SendApplicationFocus(bool focused);
    void SendApplicationPause(bool paused);
    void SendApplicationQuit();

    Scheduler& scheduler() { return *_scheduler; }
    /// Routines running now (all components).
    size_t routineCount() const;

    // Used by the object model.
    void QueueStart(Component* c);
    void RequestDestroy(GameObject* o, float delaySeconds);
    void RequestDestroy(Component* c);
    GameObject* CreateObject(std::string name, Transform* parent);
    void Activate(GameObject& root);        // after building: Awake/OnEnable for the tree
    void OnActiveChanged(GameObject& o, bool nowActive);
    void OnComponentEnabledChanged(Component& c, bool nowEnabled);
    /// An object's activity or a component's enabled flag changed: a waiting Start may be due.
    void NoteActivity() { ++_activityCount; }
    /// A component whose Start waits came alive, or one was destroyed: the waiting Starts are
    /// looked at again at the next flush (until then they are known to wait still).
    void NoteWaitingStartsChanged() { _waitingStartsKnown = 0; }
    /// Counts the times some object came to hear a hook it did not hear before (hooks only grow),
    /// so a list of the objects that hear one stays right while the count stays.
    void NoteHooksGrew() { ++_hooksGrown; }
    uint64_t hooksGrown() const { return _hooksGrown; }
    void MoveToScene(GameObject& root, Scene& target);
    /// Increasing numbers that put objects in creation order and components in attach order.
    uint64_t NextOrder() { return ++_nextOrder; }
    int buildDepth() const { return _buildDepth; }
    void BeginBuild() { ++_buildDepth; }
    void EndBuild();

    struct TimeState {
        float deltaTime = 0, unscaledDeltaTime = 0, fixedDeltaTime = 0.02f, timeScale = 1,
              maximumDeltaTime = 1.f / 3.f;
        double time = 0, unscaledTime = 0, realtime = 0, fixedAccumulator = 0;
        int frameCount = 0, targetFrameRate = -1, sleepTimeout = SleepTimeout::SystemSetting;
        bool inFixedStep = false, focused = true, quitRequested = false, fullScreen = false;
        int screenWidth = 1280, screenHeight = 720;
    };
    TimeState& time() { return _time; }

private:
    /// Where the components of one type (or derived) are, kept for searches by type: every one
    /// with its object, in the object walk's order (creation order, then attach order), inactive
    /// and dying ones included. Leavers are taken out as they go (PurgeSearches); comers are
    /// looked at at the next search, from the list of components attached since (_attached).
    struct Found {
        uint64_t objectOrder, attachOrder;
        GameObject* object;
        Component* component;
        void* typed;  // the component as the searched type
        bool operator<(const Found& o) const {
            return objectOrder != o.objectOrder ? objectOrder < o.objectOrder : attachOrder < o.attachOrder;
        }
    };
    struct TypeSearch {
        bool valid = false;
        size_t seen = 0;  // how much of _attached this search has looked at
        std::vector<Found> found;
    };
    /// A search repeated every few frames (the bot looking at the field) costs a pass over what
    /// it finds and the components attached since, not a dynamic_cast of every component.
    template <class T>
    const std::vector<Found>& EveryOfType() {
        const auto slot = static_cast<size_t>(detail::TypeSearchSlot<T>());
        if (slot >= _typeSearches.size()) _typeSearches.resize(slot + 1);
        TypeSearch& search = _typeSearches[slot];
        const auto consider = [&search](GameObject& o, Component& c, bool inOrder) {
            // Component::As asks each concrete type once (a walk of every object asked each
            // component a dynamic_cast that compares type names, most of the walk's cost).
            void* t = c.template As<T>();
            if (!t) return;
            const Found entry{o._creationOrder, c._attachOrder, &o, &c, t};
            auto& found = search.found;
            found.insert(inOrder ? found.end() : std::upper_bound(found.begin(), found.end(), entry), entry);
        };
        if (!search.valid) {
            search.found.clear();
            for (const auto& o : _objects)
                for (const auto& c : o->components()) consider(*o, *c, true);
            search.valid = true;
        } else {
            for (size_t i = search.seen; i < _attached.size(); ++i)
                if (Component* c = _attached[i]) consider(*c->_gameObject, *c, false);
        }
        search.seen = _attached.size();
        return search.found;
    }
    /// Takes the component (or, with null, every component of an object marked dead by
    /// DestroyNow) out of the searches' lists, before it is freed.
    void PurgeSearches(const Component* leaving);
    void AddSystem(int slot, std::unique_ptr<EngineSystem> system);
    void MergePendingSystems();
    template <class F>
    void ForEachSystem(F&& fn);
    void FlushStarts();
    /// Calls fn on each started, enabled component of an active object that overrides the
    /// frame call-back, in object creation order, then attach order.
    template <class F>
    void ForEachInPass(FrameCallback pass, F&& fn);
    /// Calls fn on each started, enabled component of an active object (the application hooks).
    template <class F>
    void ForEachLiveComponent(F&& fn);
    /// The pass lists hold the started components: joined at Start, left before destruction.
    void JoinPasses(Component& c);
    void LeavePasses(Component& c);
    void LeavePasses(const std::vector<std::unique_ptr<GameObject>>& dead);
    void ProcessDestroys();
    void CompactObjects();
    void DestroyNow(GameObject& o);
    void DestroyComponentNow(Component& c);
    void SwitchScene(const std::string& name);
    void ShutDownScene(Scene& scene);
    void CallOnEnable(Component& c);
    void CallOnDisable(Component& c);
    void DeactivateTree(GameObject& o);
    void ActivateTree(GameObject& o);

    TimeState _time;
    std::unique_ptr<Scheduler> _scheduler;
    std::vector<std::unique_ptr<EngineSystem>> _systems;
    std::vector<std::unique_ptr<EngineSystem>> _pendingSystems;
    int _walkingSystems = 0;
    std::vector<EngineSystem*> _systemSlots;  // by detail::SystemSlot, null where none
    std::vector<std::unique_ptr<GameObject>> _objects;  // every object, in creation order
    // Per frame call-back (FixedUpdate, Update, LateUpdate): the started components whose type
    // overrides it, in the order of the object walk (object creation order, then attach order),
    // so that a pass visits only what it calls. Entries join in FlushStarts and leave in
    // ProcessDestroys, never during a pass.
    struct PassEntry {
        uint64_t objectOrder, attachOrder;
        Component* component;
        bool operator<(const PassEntry& o) const {
            return objectOrder != o.objectOrder ? objectOrder < o.objectOrder : attachOrder < o.attachOrder;
        }
    };
    std::array<std::vector<PassEntry>, 3> _passes;
    uint64_t _nextOrder = 0;
    std::vector<TypeSearch> _typeSearches;  // by detail::TypeSearchSlot
    /// The components attached since the searches were last made afresh (null once freed);
    /// when it fills up, every search is made afresh instead (a scene being built).
    std::vector<Component*> _attached;
    static constexpr size_t kMostAttachedKept = 4096;
    std::unique_ptr<Scene> _persistent;
    std::unique_ptr<Scene> _active;
    struct SceneEntry {
        std::string name;
        SceneManager::Builder builder;
    };
    std::vector<SceneEntry> _sceneRegistry;
    std::vector<std::shared_ptr<AsyncOperation>> _loads;
    std::string _pendingSwitch;
    Signal<Scene&> _sceneLoaded;
    std::vector<Ref<Component>> _startQueue;
    uint64_t _activityCount = 0, _startsLookedAt = ~uint64_t{0};
    /// How many entries at the head of _startQueue were not alive at the last flush and have
    /// not come alive since, so still wait (hidden panels: some 180 in a battle of the main
    /// scene, each a cold line or two that every unit's arrival read again).
    size_t _waitingStartsKnown = 0;
    uint64_t _hooksGrown = 0;
    std::vector<Ref<GameObject>> _destroyQueue;
    std::vector<Ref<Component>> _componentDestroyQueue;
    struct TimedDestroy {
        Ref<GameObject> object;
        double at;
    };
    std::vector<TimedDestroy> _timedDestroys;
    std::vector<Ref<GameObject>> _pendingActivation;
    int _buildDepth = 0;
    Engine* _previous = nullptr;
};

/// The active scene's objects and components, by type.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    return Engine::Current().FindObjectOfType<T>(includeInactive);
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    return Engine::Current().FindObjectsOfType<T>(includeInactive);
}

}  // namespace engine
