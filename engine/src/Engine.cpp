/*
 * Runs the game loop and owns the objects, systems, scenes and the queues through which they
 * change. Tick drives a frame in a fixed order, and call-backs ask for work that later steps carry
 * out: QueueStart feeds FlushStarts, RequestDestroy feeds ProcessDestroys, LoadScene feeds
 * SwitchScene. Components reach the per-frame calls through sorted pass lists, which they join
 * just before Start and leave when destroyed. During a build, Awake and OnEnable are held back
 * until the outermost EndBuild. Destruction has two stages: DestroyNow runs the hooks and clears
 * the scene pointer, then CompactObjects deletes the objects without a scene.
 */
#include "engine/Engine.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <thread>

#include "Scheduler.h"
#include "engine/Layers.h"
#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/Prefetch.h"

namespace engine {
namespace {
// Set by the constructor and put back by the destructor, separately for each thread: an engine
// made on one thread is not found by Current on another.
thread_local Engine* g_current = nullptr;
}

Engine& Engine::Current() {
    if (!g_current) {
        Debug::LogError("no engine is running on this thread");
        std::abort();
    }
    return *g_current;
}

bool Engine::HasCurrent() { return g_current != nullptr; }

// Engines nest on a thread: the new one becomes current and remembers the one before. They must
// therefore be destroyed in reverse order of creation, or the restored pointer would name the
// wrong engine. It becomes current first, so that what the rest of the constructor calls can
// already use Current.
Engine::Engine() : _scheduler(std::make_unique<Scheduler>()) {
    _previous = g_current;
    g_current = this;
    ResetLayerNames();
    MainThread::Clear();
    _persistent = std::make_unique<Scene>("DontDestroyOnLoad", -1);
    _persistent->_loaded = true;
    _active = std::make_unique<Scene>("Untitled", -1);
    _active->_loaded = true;
    // Room made up front, so that ordinary frames need not allocate until a list outgrows it.
    _objects.reserve(4096);
    _attached.reserve(kMostAttachedKept);
    _systems.reserve(32);
    _pendingSystems.reserve(8);
    _startQueue.reserve(1024);
    _destroyQueue.reserve(256);
    for (auto& pass : _passes) pass.reserve(4096);
}

Engine::~Engine() {
    // Objects first (their OnDisable/OnDestroy may still talk to the systems), then routines,
    // then the systems.
    ShutDownScene(*_active);
    ShutDownScene(*_persistent);
    ProcessDestroys();
    _scheduler->Clear();
    _systems.clear();
    _pendingSystems.clear();
    _systemSlots.clear();
    // Restored last, because the hooks and clean-up above still reach this engine through Current.
    g_current = _previous;
}

// Slots count up from 0 for the whole process, so a slot number means the same thing in each
// engine's _systemSlots.
int detail::NextSystemSlot() {
    static int next = 0;
    return next++;
}

int detail::NextTypeSearchSlot() {
    static int next = 0;
    return next++;
}

// Takes ownership of the system. The slot table holds plain pointers and grows on demand: slot 5
// in a table of 2 resizes it to 6, with null in the slots between.
void Engine::AddSystem(int slot, std::unique_ptr<EngineSystem> system) {
    const auto at = static_cast<size_t>(slot);
    if (at >= _systemSlots.size()) _systemSlots.resize(at + 1, nullptr);
    // Entered in the table at once, so the system can be looked up by its slot even while it still
    // waits in _pendingSystems.
    _systemSlots[at] = system.get();
    // A system made while the frame walks the list joins at the end of this phase, so that no
    // other system skips or repeats a call.
    _pendingSystems.push_back(std::move(system));
    if (_walkingSystems == 0) MergePendingSystems();
}

void Engine::MergePendingSystems() {
    if (_pendingSystems.empty()) return;
    // Each newcomer goes after the systems of its order or lower: a stable insertion, which
    // (unlike stable_sort) allocates nothing.
    for (auto& s : _pendingSystems) {
        _systems.push_back(std::move(s));
        // Strictly lower, so equals keep their order of arrival. With orders 0, 10, 10 in the
        // list, a newcomer of 5 swaps back twice and lands at index 1, while a newcomer of 10
        // stays at the end.
        for (size_t i = _systems.size() - 1; i > 0 && _systems[i]->order() < _systems[i - 1]->order(); --i)
            std::swap(_systems[i], _systems[i - 1]);
    }
    _pendingSystems.clear();
}

// The counter allows one walk inside another: AddSystem leaves _systems alone while it is above
// zero, and the newcomers are merged when the outermost walk ends. The indexes of the running
// walks thus stay right.
template <class F>
void Engine::ForEachSystem(F&& fn) {
    ++_walkingSystems;
    for (size_t i = 0; i < _systems.size(); ++i) fn(*_systems[i]);
    --_walkingSystems;
    if (_walkingSystems == 0) MergePendingSystems();
}

// ---- the frame ----

void Engine::Tick(float realDelta) {
    // A negative delta counts as zero, so that neither clock runs backwards.
    if (realDelta < 0) realDelta = 0;
    TimeState& t = _time;
    t.frameCount++;
    t.unscaledDeltaTime = realDelta;
    t.realtime += realDelta;
    t.unscaledTime += realDelta;
    // The cap applies to game time alone; the unscaled clocks take the whole delta. With a delta
    // of 0.5, a maximum of 0.1 and a time scale of 2, game time advances 0.2. This also bounds how
    // many fixed steps a long frame can cause.
    t.deltaTime = std::min(realDelta, t.maximumDeltaTime) * t.timeScale;
    t.time += t.deltaTime;

    MainThread::Drain();
    ForEachSystem([](EngineSystem& sys) { sys.BeginFrame(); });
    FlushStarts();

    // Fixed steps follow the accumulated game time.
    t.fixedAccumulator += t.deltaTime;
    // Read once, so a FixedUpdate that changes fixedDeltaTime does not alter the number of steps
    // in this frame. It must be above zero, or the loop would not end.
    const double step = t.fixedDeltaTime;
    // With a step of 0.02 and 0.05 accumulated, two steps run and 0.01 is carried to the next
    // frame. The small tolerance lets a sum that rounding left just short of a step still count as
    // one.
    while (t.fixedAccumulator + 1e-7 >= step) {
        t.fixedAccumulator -= step;
        t.inFixedStep = true;
        ForEachInPass(kFixedUpdate, [](Component& c) { c.FixedUpdate(); });
        ForEachSystem([&](EngineSystem& sys) { sys.FixedStep(t.fixedDeltaTime); });
        _scheduler->NoteFixedStep();
        _scheduler->RunFixedStep();
        t.inFixedStep = false;
    }
    // The tolerance above can take slightly more than was there; the tiny debt is dropped here.
    if (t.fixedAccumulator < 0) t.fixedAccumulator = 0;

    // Looked at a second time, so that components enabled during the fixed steps get Start before
    // this frame's Update.
    FlushStarts();
    ForEachInPass(kUpdate, [](Component& c) { c.Update(); });
    _scheduler->RunFrame();
    // Animation runs after Update and the routines but before LateUpdate, so LateUpdate can
    // correct the animated result before Render.
    ForEachSystem([&](EngineSystem& sys) { sys.Animate(t.deltaTime, t.unscaledDeltaTime); });
    ForEachInPass(kLateUpdate, [](Component& c) { c.LateUpdate(); });
    ForEachSystem([](EngineSystem& sys) { sys.Render(); });

    // End of frame: timed and deferred destroys, then scene switches.
    if (!_timedDestroys.empty()) {
        // The times are in game time: an object given a delay of 2 at time 10 goes in the first
        // frame whose time has reached 12, and a time scale of 0 holds it. The index stays put
        // after an erase, since the next entry has moved into its place. An object that is gone
        // already just loses its entry.
        for (size_t i = 0; i < _timedDestroys.size();) {
            if (_timedDestroys[i].at <= t.time) {
                if (GameObject* o = _timedDestroys[i].object.get()) RequestDestroy(o, 0);
                _timedDestroys.erase(_timedDestroys.begin() + static_cast<long>(i));
            } else {
                ++i;
            }
        }
    }
    // Must come after the timed requests above, so that objects falling due in this frame are
    // removed in it too.
    ProcessDestroys();
    for (size_t i = 0; i < _loads.size();) {
        AsyncOperation& op = *_loads[i];
        // Progress climbs by 0.1 a frame and is held at 0.9 until activation is allowed; the last
        // tenth stands for the switch itself. The small margin in the next test absorbs float
        // rounding.
        if (op._progress < 0.9f) op._progress = std::min(0.9f, op._progress + 0.1f);
        if (op._progress >= 0.9f - 1e-6f && op._allowActivation) {
            // The copy keeps the operation alive: the erase may drop the last other owner, and its
            // scene name and signal are used afterwards. Erasing before the switch also means that
            // loads asked for by the new scene find the list in order.
            auto done = _loads[i];
            _loads.erase(_loads.begin() + static_cast<long>(i));
            SwitchScene(done->_scene);
            done->_progress = 1.f;
            // Set before the signal, so that handlers already see a finished operation.
            done->_done = true;
            done->completed.Invoke();
            continue;
        }
        ++i;
    }
    if (!_pendingSwitch.empty()) {
        // Taken out and cleared before the switch, because the scene being built may itself call
        // LoadScene. That request then stays in _pendingSwitch until the end of the next frame.
        std::string name = std::move(_pendingSwitch);
        _pendingSwitch.clear();
        SwitchScene(name);
    }
    ForEachSystem([](EngineSystem& sys) { sys.EndOfFrame(); });
}

void Engine::Step(int frames, float secondsPerFrame) {
    for (int i = 0; i < frames; ++i) Tick(secondsPerFrame);
}

// The condition is tested before each frame and once more after the last, so success in the final
// frame counts, and a maxFrames of 0 tests it without running anything.
bool Engine::StepUntil(const std::function<bool()>& condition, int maxFrames, float secondsPerFrame) {
    for (int i = 0; i < maxFrames; ++i) {
        if (condition()) return true;
        Tick(secondsPerFrame);
    }
    return condition();
}

void Engine::RunRealtime() {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    // Quitting is noticed between frames: the frame in which it is requested still runs to its
    // end.
    while (!_time.quitRequested) {
        auto frameStart = Clock::now();
        float delta = std::chrono::duration<float>(frameStart - last).count();
        last = frameStart;
        Tick(delta);
        if (_time.targetFrameRate > 0) {
            // The wait is measured from the start of the frame, so the work counts towards it: at
            // a target of 50, a frame that worked 15 ms sleeps about 5 ms. If the moment has
            // passed already, sleep_until returns at once.
            auto next = frameStart + std::chrono::duration_cast<Clock::duration>(
                                         std::chrono::duration<double>(1.0 / _time.targetFrameRate));
            std::this_thread::sleep_until(next);
        }
    }
}

namespace {
constexpr size_t kPassPrefetchAhead = 4;
// A pass is a single bit, and its position is the list's index: the value 4 gives index 2. A value
// with several bits would select just the lowest one.
size_t PassIndex(FrameCallback pass) { return static_cast<size_t>(std::countr_zero(static_cast<unsigned>(pass))); }
}  // namespace

// The list is already sorted and holds started components, so a frame does no searching. Tick
// changes the lists in FlushStarts and ProcessDestroys, neither of which it runs during a pass.
template <class F>
void Engine::ForEachInPass(FrameCallback pass, F&& fn) {
    const auto& list = _passes[PassIndex(pass)];
    const size_t n = list.size();
    for (size_t i = 0; i < n && i < list.size(); ++i) {
        // The components lie scattered over the heap and each call-back is short: asking for
        // one a few entries ahead lets its lines arrive while this one runs.
        if (i + kPassPrefetchAhead < list.size()) PrefetchObject(list[i + kPassPrefetchAhead].component);
        Component& c = *list[i].component;
        // Tested right before the call: a component switched off or marked for destruction by an
        // earlier one in the same pass is left out, though its entry is still there.
        if (c._live) fn(c);
    }
}

// The slow way, over whole objects, for the rare application messages that have no pass list. The
// counts are taken beforehand, so objects and components made by a call-back are not visited. An
// object is looked up again through its reference, which stays good when _objects grows.
template <class F>
void Engine::ForEachLiveComponent(F&& fn) {
    const size_t n = _objects.size();
    for (size_t i = 0; i < n; ++i) {
        GameObject& o = *_objects[i];
        if (o.destroyPending() || !o.activeInHierarchy()) continue;
        const size_t m = o._components.size();
        for (size_t j = 1; j < m; ++j) {  // 0 is the transform
            Component& c = *o._components[j];
            if (!c._enabled || !c._started || c.destroyPending()) continue;
            // An earlier component's call-back may have deactivated or destroyed the object; its
            // remaining components are then skipped.
            if (!o.activeInHierarchy() || o.destroyPending()) break;
            fn(c);
        }
    }
}

// Enters the component in one list per set bit: bits 101 put it in lists 0 and 2. The lists must
// stay sorted, since LeavePasses finds an entry by binary search.
void Engine::JoinPasses(Component& c) {
    const PassEntry entry{c._gameObject->_creationOrder, c._attachOrder, &c};
    for (unsigned bits = c._frameCallbacks; bits; bits &= bits - 1) {
        auto& list = _passes[static_cast<size_t>(std::countr_zero(bits))];
        // Components start mostly in creation order: the end of the list is the usual place.
        if (list.empty() || list.back() < entry) list.push_back(entry);
        else list.insert(std::lower_bound(list.begin(), list.end(), entry), entry);
    }
}

// Builds the same entry that JoinPasses inserted, so neither the creation order nor the attach
// order may change once a component has started.
void Engine::LeavePasses(Component& c) {
    if (!c._started) return;
    const PassEntry entry{c._gameObject->_creationOrder, c._attachOrder, &c};
    for (unsigned bits = c._frameCallbacks; bits; bits &= bits - 1) {
        auto& list = _passes[static_cast<size_t>(std::countr_zero(bits))];
        auto at = std::lower_bound(list.begin(), list.end(), entry);
        if (at != list.end() && at->component == &c) list.erase(at);
    }
}

// Must run while the dead objects still exist, as both ways read their components. With 32 leavers
// each is searched for on its own; with 33 the lists are swept instead.
void Engine::LeavePasses(const std::vector<std::unique_ptr<GameObject>>& dead) {
    // A few leavers are found by their order; a whole scene going is one sweep of each list.
    constexpr size_t kOneByOne = 32;
    size_t leaving = 0;
    for (const auto& o : dead)
        for (const auto& c : o->_components)
            if (c->_started && c->_frameCallbacks) ++leaving;
    if (leaving == 0) return;
    if (leaving <= kOneByOne) {
        for (const auto& o : dead)
            for (const auto& c : o->_components) LeavePasses(*c);
        return;
    }
    // Dead objects are the ones without a scene (DestroyNow cleared it).
    for (auto& list : _passes)
        std::erase_if(list, [](const PassEntry& e) { return e.component->_gameObject->_scene == nullptr; });
}

void Engine::FlushStarts() {
    // Waiting components start only after an activation, an enable or a new entry; without
    // one since the last look there is nothing to start (the queue is walked twice a frame).
    if (_startQueue.empty() || _activityCount == _startsLookedAt) return;
    const uint64_t looking = _activityCount;  // what changes in the Starts below is looked at next time
    // Starts queued while flushing run in the same flush; components not yet active wait. The
    // head of the queue known to wait still is passed over as it is.
    size_t keep = std::min(_waitingStartsKnown, _startQueue.size());
    _waitingStartsKnown = _startQueue.size();  // kept unless something below comes alive
    // Compacts in place. In a queue of 5 whose first 3 are known to wait, the loop begins at index
    // 3: if that component starts and the next one waits, the latter moves to index 3 and the
    // queue shrinks to 4. The size is read on each turn, so entries added by a Start are reached
    // too.
    for (size_t i = keep; i < _startQueue.size(); ++i) {
        Component* c = _startQueue[i].get();
        // Entries of destroyed or already started components are not copied down, which removes
        // them.
        if (!c || c->_started) continue;
        if (c->_live) {
            // Set before Start runs, so that a Start which disables and enables its own component
            // does not queue it again. LeavePasses also relies on this flag to know that the
            // component is in the lists.
            c->_started = true;
            c->_startQueued = false;
            JoinPasses(*c);
            c->Start();
        } else {
            _startQueue[keep++] = _startQueue[i];
        }
    }
    _startQueue.resize(keep);
    // Taking the lower value preserves a smaller count set while the Starts ran, so that a
    // component which came alive in the passed-over head is not missed.
    _waitingStartsKnown = std::min(_waitingStartsKnown, keep);
    // The count from before the loop is stored, not the present one; otherwise activity caused by
    // the Starts would look as if it had been dealt with.
    _startsLookedAt = looking;
}

// ---- lifecycle ----

void Engine::QueueStart(Component* c) {
    // One entry per component: disabling and enabling it again before its Start keeps the first
    // entry and its place in the queue.
    if (c->_started || c->_startQueued) return;
    // Without this, FlushStarts could see an unchanged count and pass over the new entry.
    NoteActivity();
    c->_startQueued = true;
    _startQueue.emplace_back(c);
}

// The engine owns the object; callers get a plain pointer that is good until the object is
// destroyed. A child is created in its parent's scene, a root in the active one.
GameObject* Engine::CreateObject(std::string name, Transform* parent) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject* o = owned.get();
    o->_creationOrder = NextOrder();
    o->_scene = parent ? parent->gameObject().scene() : _active.get();
    auto transform = std::make_unique<Transform>();
    transform->_frameCallbacks = 0;  // the frame never calls a transform, nor a contact
    transform->_hooks = 0;
    transform->_kind = detail::ComponentKind<Transform>();
    // The transform has to be the first component attached: Attach takes it as the object's
    // transform, and loops over components start at 1 to skip it.
    o->Attach(std::move(transform));
    _objects.push_back(std::move(owned));
    if (parent) {
        // Linked directly, without SetParent: a new object has no world pose to preserve and is in
        // the right scene already. The refresh below makes it inactive if the parent is.
        o->_transform->_parent = parent;
        parent->_children.push_back(o->_transform);
        parent->NoteChildrenChanged();
        layout_changes::Note(parent->layoutSlot());
        o->RefreshActiveInHierarchy();
    }
    if (_buildDepth > 0) _pendingActivation.emplace_back(o);
    return o;
}

// During a build the object is just noted, possibly several times, since Attach calls this for
// each component. Repeats do no harm, because ActivateTree checks what has been called already.
void Engine::Activate(GameObject& o) {
    if (_buildDepth > 0) {
        _pendingActivation.emplace_back(&o);
        return;
    }
    if (o.activeInHierarchy() && !o.destroyPending()) ActivateTree(o);
}

void Engine::EndBuild() {
    // Nested builds count as one: the hooks wait for the outermost to end.
    if (--_buildDepth > 0) return;
    // Awake and OnEnable for what was built, parents before children, in creation order.
    std::vector<Ref<GameObject>> pending;
    // Swapped out first, because an Awake may start a build of its own, which fills and empties
    // _pendingActivation while this loop is running.
    pending.swap(_pendingActivation);
    for (auto& ref : pending) {
        GameObject* o = ref.get();
        if (o && o->activeInHierarchy() && !o->destroyPending()) ActivateTree(*o);
    }
}

// Each component gets Awake and then OnEnable before the next one has its turn, and the object's
// components come before its children. The conditions are tested again after each hook, since a
// hook may deactivate or destroy the object.
void Engine::ActivateTree(GameObject& o) {
    for (size_t j = 1; j < o._components.size(); ++j) {
        Component& c = *o._components[j];
        if (!o.activeInHierarchy() || o.destroyPending()) return;
        if (c.destroyPending()) continue;
        // Awake comes once in a component's life and does not depend on its being enabled; the
        // flag is set first, so that re-entry cannot repeat it.
        if (!c._awoken) {
            c._awoken = true;
            c.Awake();
        }
        if (c._enabled && !c._onEnableCalled && o.activeInHierarchy() && !c.destroyPending()) CallOnEnable(c);
    }
    // By index, without a copy (no allocation when pooled units come back); a child that
    // OnEnable moves elsewhere is simply not visited here.
    auto& children = o._transform->_children;
    for (size_t i = 0; i < children.size(); ++i) {
        GameObject& g = children[i]->gameObject();
        if (g._activeSelf && o.activeInHierarchy()) ActivateTree(g);
    }
}

// The active flags are already down when this runs. Only components that had OnEnable get
// OnDisable, so the two stay paired, and children switched off by themselves are skipped, as their
// own deactivation came earlier.
void Engine::DeactivateTree(GameObject& o) {
    for (size_t j = 1; j < o._components.size(); ++j) {
        Component& c = *o._components[j];
        if (c._onEnableCalled) CallOnDisable(c);
        _scheduler->StopAll(&c, false);
    }
    auto& children = o._transform->_children;
    for (size_t i = 0; i < children.size(); ++i) {
        GameObject& g = children[i]->gameObject();
        if (g._activeSelf) DeactivateTree(g);
    }
}

void Engine::OnActiveChanged(GameObject& o, bool nowActive) {
    if (nowActive) Activate(o);
    else DeactivateTree(o);
}

void Engine::OnComponentEnabledChanged(Component& c, bool nowEnabled) {
    NoteActivity();
    GameObject& o = c.gameObject();
    // Before Awake nothing is called here; ActivateTree reads the enabled flag when the object
    // first becomes active.
    if (!o.activeInHierarchy() || !c._awoken || c.destroyPending()) return;
    if (nowEnabled && !c._onEnableCalled) CallOnEnable(c);
    else if (!nowEnabled && c._onEnableCalled) CallOnDisable(c);
}

void Engine::CallOnEnable(Component& c) {
    // Set before the hook, so that a component disabling itself in OnEnable gets its OnDisable. It
    // is queued for Start all the same and waits there until it is live.
    c._onEnableCalled = true;
    c.OnEnable();
    QueueStart(&c);
}

void Engine::CallOnDisable(Component& c) {
    c._onEnableCalled = false;
    c.OnDisable();
}

// Changes the scene of the root and all its descendants, with a stack of its own in place of
// recursion.
void Engine::MoveToScene(GameObject& root, Scene& target) {
    std::vector<GameObject*> stack{&root};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->_scene = &target;
        for (Transform* c : o->_transform->children()) stack.push_back(&c->gameObject());
    }
}

// ---- destruction ----

void Engine::RequestDestroy(GameObject* o, float delaySeconds) {
    // A second request for an object already marked is ignored, so it is queued once at most.
    if (!o || o->destroyPending()) return;
    if (delaySeconds > 0) {
        // Not marked yet: until the time comes the object lives on as usual, and it may still be
        // destroyed sooner.
        _timedDestroys.push_back({Ref<GameObject>(o), _time.time + static_cast<double>(delaySeconds)});
        return;
    }
    // The whole tree stops receiving call-backs now; it is removed at the end of the frame.
    std::vector<GameObject*> stack{o};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        g->_destroyPending = true;
        g->_transform->NoteLayoutChange();
        for (auto& c : g->_components) c->_destroyPending = true;
        g->RefreshComponentsLive();
        for (Transform* child : g->_transform->children()) stack.push_back(&child->gameObject());
    }
    // Just the root of the tree is queued; DestroyNow collects the descendants again.
    _destroyQueue.emplace_back(o);
}

void Engine::RequestDestroy(Component* c) {
    if (!c || c->destroyPending()) return;
    c->_destroyPending = true;
    c->RefreshLive();
    layout_changes::Note(c->transform().layoutSlot());
    _componentDestroyQueue.emplace_back(c);
}

void Engine::ProcessDestroys() {
    bool any = false;
    // Repeats until both queues stay empty, because OnDisable and OnDestroy may request more. Each
    // batch is swapped out first, so those requests go to a fresh queue and not to the one being
    // walked. Objects are freed after the last round, so hooks can still read the others of their
    // batch.
    while (!_destroyQueue.empty() || !_componentDestroyQueue.empty()) {
        any = true;
        std::vector<Ref<Component>> comps;
        comps.swap(_componentDestroyQueue);
        for (auto& ref : comps)
            if (Component* c = ref.get()) DestroyComponentNow(*c);
        std::vector<Ref<GameObject>> objs;
        objs.swap(_destroyQueue);
        for (auto& ref : objs)
            if (GameObject* o = ref.get()) DestroyNow(*o);
        // The swap left the queue without storage; this gives it room again.
        if (_destroyQueue.capacity() == 0) _destroyQueue.reserve(256);
    }
    if (!any) return;
    NoteWaitingStartsChanged();  // a waiting component may be gone: its entry goes at the next flush
    CompactObjects();
}

void Engine::DestroyComponentNow(Component& c) {
    GameObject& o = c.gameObject();
    if (c._onEnableCalled) CallOnDisable(c);
    if (c._awoken) c.OnDestroy();
    _scheduler->StopAll(&c, true);
    _scheduler->CancelInvokes(&c);
    LeavePasses(c);
    auto& list = o._components;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
    // The clean-up around here has to precede the erase, which frees the component and leaves c
    // dangling.
    PurgeSearches(&c);
    if (it != list.end()) list.erase(it);
    ++o._componentsVersion;
    layout_changes::Note(o._transform->layoutSlot());
}

// Logs new components for the remembered searches; with none there is nothing to keep up to date.
// When the log is full it is emptied, and the searches must be marked invalid with it, since they
// could no longer learn what they missed.
void Engine::NoteAttached(Component& c) {
    if (_typeSearches.empty()) return;
    if (_attached.size() == kMostAttachedKept) {
        for (TypeSearch& search : _typeSearches) search.valid = false;
        _attached.clear();
    }
    _attached.push_back(&c);
}

void Engine::PurgeSearches(const Component* leaving) {
    // With no component named, the leavers are the objects CompactObjects is about to free.
    const auto leaves = [leaving](const Component* c) { return leaving ? c == leaving : c->_gameObject->_scene == nullptr; };
    for (TypeSearch& search : _typeSearches)
        if (search.valid) std::erase_if(search.found, [&](const Found& f) { return leaves(f.component); });
    // Nulled in place, so that the other entries of the log keep their positions.
    for (Component*& c : _attached)
        if (c && leaves(c)) c = nullptr;
}

void Engine::DestroyNow(GameObject& root) {
    // Every object of the tree, parents first.
    std::vector<GameObject*> tree{&root};
    for (size_t i = 0; i < tree.size(); ++i)
        for (Transform* child : tree[i]->_transform->children()) tree.push_back(&child->gameObject());
    // The whole tree gets OnDisable before the first OnDestroy, and no link is cut until both are
    // done, so the hooks still find the tree complete.
    for (GameObject* o : tree) {
        o->_destroyPending = true;
        o->RefreshComponentsLive();
        o->_transform->NoteLayoutChange();
        for (size_t j = 1; j < o->_components.size(); ++j) {
            Component& c = *o->_components[j];
            c._destroyPending = true;
            if (c._onEnableCalled) CallOnDisable(c);
        }
    }
    for (GameObject* o : tree)
        for (size_t j = 1; j < o->_components.size(); ++j) {
            Component& c = *o->_components[j];
            if (c._awoken) c.OnDestroy();
            _scheduler->StopAll(&c, true);
            _scheduler->CancelInvokes(&c);
        }
    // Just the root is cut from its parent here. The links inside the tree stay until
    // CompactObjects.
    if (Transform* p = root._transform->parent()) {
        auto& s = p->_children;
        s.erase(std::remove(s.begin(), s.end(), root._transform), s.end());
        p->NoteChildrenChanged();
        root._transform->_parent = nullptr;
        root._transform->MarkWorldDirty();
        // An object that was inactive because of its parent may become active by this, but no hook
        // follows, and the destroy flag keeps its components from being live.
        root.RefreshActiveInHierarchy();
    }
    // Marked for removal; the owning pointers are released in CompactObjects.
    for (GameObject* o : tree) o->_scene = nullptr;
}

void Engine::CompactObjects() {
    // Objects whose scene was cleared by DestroyNow are deleted here, children included.
    std::vector<std::unique_ptr<GameObject>> dead;
    size_t w = 0;
    // Survivors move down in their old order: from A, dead, C, the last moves to index 1 and the
    // list shrinks to 2.
    for (size_t r = 0; r < _objects.size(); ++r) {
        if (_objects[r]->_scene == nullptr) dead.push_back(std::move(_objects[r]));
        else _objects[w++] = std::move(_objects[r]);
    }
    _objects.resize(w);
    // Needed before the deletion below, as it reads the scene through each component's object.
    if (!dead.empty()) PurgeSearches(nullptr);
    // The links between the dead are cleared first, so that none points at a freed neighbour while
    // they are deleted one by one.
    for (auto& o : dead) {
        o->_transform->_parent = nullptr;
        o->_transform->_children.clear();
        o->_transform->_worldDirty = true;
        o->_activeInHierarchy = o->_activeSelf;
    }
    LeavePasses(dead);
    // The destructors run here, when _objects, the searches and the pass lists no longer mention
    // these objects.
    dead.clear();
}

// ---- scenes ----

void Engine::AddScene(const std::string& name, SceneManager::Builder builder) {
    // Adding a known name replaces its builder in place, so the scene keeps its index, which
    // SwitchScene hands to the Scene.
    for (auto& s : _sceneRegistry)
        if (s.name == name) {
            s.builder = std::move(builder);
            return;
        }
    _sceneRegistry.push_back({name, std::move(builder)});
}

std::vector<std::string> Engine::SceneNames() const {
    std::vector<std::string> names;
    names.reserve(_sceneRegistry.size());
    for (const auto& s : _sceneRegistry) names.push_back(s.name);
    return names;
}

bool Engine::HasScene(const std::string& name) const {
    return std::any_of(_sceneRegistry.begin(), _sceneRegistry.end(), [&](const auto& s) { return s.name == name; });
}

// Nothing is loaded during the call: the operation advances at the end of each Tick. For an
// unknown name it is returned already done and does not enter _loads.
std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    op->_scene = name;
    if (!HasScene(name)) {
        Debug::LogError("Scene '{}' couldn't be loaded because it has not been added to the build settings", name);
        op->_done = true;
        return op;
    }
    _loads.push_back(op);
    return op;
}

void Engine::LoadScene(const std::string& name) {
    if (!HasScene(name)) {
        Debug::LogError("Scene '{}' couldn't be loaded because it has not been added to the build settings", name);
        return;
    }
    // Recorded for the end of the frame; of several calls in one frame the last wins.
    _pendingSwitch = name;
}

void Engine::ShutDownScene(Scene& scene) {
    // Requesting the roots is enough, since RequestDestroy marks their trees. Objects moved to
    // another scene do not match and survive. The requests leave _objects unchanged, so the loop
    // may walk it directly.
    for (auto& o : _objects)
        if (o->_scene == &scene && !o->_transform->parent() && !o->destroyPending()) RequestDestroy(o.get(), 0);
    ProcessDestroys();
    scene._loaded = false;
}

void Engine::SwitchScene(const std::string& name) {
    auto it = std::find_if(_sceneRegistry.begin(), _sceneRegistry.end(), [&](const auto& s) { return s.name == name; });
    if (it == _sceneRegistry.end()) return;
    // The old objects must be gone before _active is replaced, because they point to the old
    // Scene.
    ShutDownScene(*_active);
    _active = std::make_unique<Scene>(name, static_cast<int>(it - _sceneRegistry.begin()));
    {
        // Holds back Awake and OnEnable until the builder has made the whole scene. They run as
        // the scope closes, ahead of the sceneLoaded signal, and Start follows in the next Tick.
        BuildScope scope;
        if (it->builder) it->builder(*_active);
    }
    _active->_loaded = true;
    _sceneLoaded.Invoke(*_active);
}

void Engine::SendApplicationFocus(bool focused) {
    // Stored before the messages go out, so that handlers read the new state.
    _time.focused = focused;
    ForEachLiveComponent([&](Component& c) { c.OnApplicationFocus(focused); });
}

void Engine::SendApplicationPause(bool paused) {
    ForEachLiveComponent([&](Component& c) { c.OnApplicationPause(paused); });
}

void Engine::SendApplicationQuit() {
    ForEachLiveComponent([](Component& c) { c.OnApplicationQuit(); });
}

size_t Engine::routineCount() const { return _scheduler->routineCount(); }

// ---- SceneManager façade ----

void SceneManager::AddScene(const std::string& name, Builder builder) { Engine::Current().AddScene(name, std::move(builder)); }
// These calls serve the engine current on the calling thread and abort through Current if there is
// none.
std::vector<std::string> SceneManager::SceneNames() { return Engine::Current().SceneNames(); }
bool SceneManager::HasScene(const std::string& name) { return Engine::Current().HasScene(name); }
Scene& SceneManager::GetActiveScene() { return Engine::Current().activeScene(); }
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    return Engine::Current().LoadSceneAsync(name);
}
void SceneManager::LoadScene(const std::string& name) { Engine::Current().LoadScene(name); }
Signal<Scene&>& SceneManager::sceneLoaded() { return Engine::Current().sceneLoaded(); }

}  // namespace engine
