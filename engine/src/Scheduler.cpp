/*
 * Runs coroutines and delayed calls on behalf of components. Start resumes a routine at once up to
 * its first wait; the wait is recorded on the routine's entry, and RunFrame or RunFixedStep
 * resumes it when due. Finish destroys the coroutine frames but leaves the entry in its place.
 * Compact moves finished entries to a free list once _depth is back to 0, so that indices stay
 * valid through nested calls. Coroutine frames come from a per-thread pool sorted by size.
 */
#include "Scheduler.h"

#include <algorithm>
#include <stdexcept>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace engine {
namespace {
// The entry being resumed on this thread. Resume saves and restores it, so a routine that starts
// another gets its own entry back afterwards.
thread_local detail::RoutineEntry* g_current = nullptr;
}  // namespace

namespace detail {
RoutineEntry* CurrentRoutineEntry() { return g_current; }
bool EntryCancelled(const RoutineEntry* entry) { return entry && entry->cancelled; }

void SetWait(RoutineEntry* entry, WaitKind kind, double until, std::function<bool()>* condition) {
    if (!entry) return;
    if (kind == WaitKind::Child) return;  // the child's own waits are recorded on the same entry
    entry->wait = kind;
    entry->until = until;
    if (condition) entry->predicate = std::move(*condition);
    else entry->predicate = nullptr;
    // RunFrame skips an entry stamped with the current frame, so a wait begun in frame 10 is first
    // checked in frame 11. The fixed-step stamp does the same for RunFixedStep.
    entry->frameStamp = Time::frameCount();
    entry->fixedStamp = Engine::HasCurrent() ? Engine::Current().scheduler().fixedSteps() : 0;
}

// The leaf is the coroutine that Resume continues; while a routine awaits a child, that must be
// the child and not the root.
void SetLeaf(RoutineEntry* entry, std::coroutine_handle<> leaf) {
    if (entry) entry->leaf = leaf;
}

void ReportRoutineException(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Debug::LogError("routine stopped by an exception: {}", e.what());
    } catch (...) {
        Debug::LogError("routine stopped by an unknown exception");
    }
    // Makes Resume finish the entry as soon as control returns to it.
    if (g_current) g_current->cancelled = true;
}

namespace {
constexpr std::size_t kFrameGrain = 64;
constexpr std::size_t kPooledFrameLimit = 4096;
#if defined(__SANITIZE_ADDRESS__)
// Under the address sanitizer every frame is its own allocation, so a use after the end of a
// routine is still caught.
constexpr bool kPoolFrames = false;
#else
constexpr bool kPoolFrames = true;
#endif
// One free list per 64-byte size class; frames still pooled when the thread ends go back to the
// heap.
struct FramePool {
    std::vector<void*> free[kPooledFrameLimit / kFrameGrain];
    ~FramePool() {
        for (auto& list : free)
            for (void* p : list) ::operator delete(p);
    }
};
thread_local FramePool g_framePool;
// Rounds up to whole grains: 64 bytes is class 0, 65 is class 1 and 4096 is class 63, the last
// list.
std::size_t FrameClass(std::size_t size) { return (size + kFrameGrain - 1) / kFrameGrain - 1; }

// Frames for the routines of a battle's first moments (each unit, arrow and floating number runs
// a few small ones), made with the engine rather than in the frame that first needs them.
void ReserveRoutineFrames() {
    constexpr std::size_t kSmallClasses = 8;  // frames up to 512 bytes
    constexpr std::size_t kFramesPerClass = 16;
    if (!kPoolFrames) return;
    for (std::size_t c = 0; c < kSmallClasses; ++c) {
        auto& list = g_framePool.free[c];
        // Room for 64 pointers, so the first frames handed back do not make the list itself
        // allocate.
        list.reserve(4 * kFramesPerClass);
        while (list.size() < kFramesPerClass) list.push_back(::operator new((c + 1) * kFrameGrain));
    }
}
}  // namespace

void* AllocateRoutineFrame(std::size_t size) {
    if (!kPoolFrames || size > kPooledFrameLimit) return ::operator new(size);
    auto& list = g_framePool.free[FrameClass(size)];
    // Allocated at the full class size, because the block may later serve a larger frame of the
    // same class: 70 bytes takes a 128-byte block.
    if (list.empty()) return ::operator new((FrameClass(size) + 1) * kFrameGrain);
    void* frame = list.back();
    list.pop_back();
    return frame;
}

// The size must be the one given to AllocateRoutineFrame, as it alone selects the list. The frame
// joins the pool of the thread that frees it.
void FreeRoutineFrame(void* frame, std::size_t size) noexcept {
    if (!kPoolFrames || size > kPooledFrameLimit) {
        ::operator delete(frame);
        return;
    }
    auto& list = g_framePool.free[FrameClass(size)];
    // Growing the list can throw, which would end the program in a noexcept function, so the frame
    // is then given to the heap.
    try {
        list.push_back(frame);
    } catch (...) {
        ::operator delete(frame);
    }
}

double GameTimeNow() { return Time::timeAsDouble(); }
double RealTimeNow() { return Time::realtimeSinceStartupAsDouble(); }
}  // namespace detail

Scheduler::Scheduler() {
    detail::ReserveRoutineFrames();
    _entries.reserve(1024);
    _invokes.reserve(256);
}

Scheduler::~Scheduler() { Clear(); }

Coroutine Scheduler::Start(Component* owner, Routine routine, bool async) {
    if (!routine.valid() || routine.done()) return {};
    std::unique_ptr<detail::RoutineEntry> owned;
    if (!_free.empty()) {
        owned = std::move(_free.back());
        _free.pop_back();
        *owned = detail::RoutineEntry{};
    } else {
        owned = std::make_unique<detail::RoutineEntry>();
    }
    detail::RoutineEntry& e = *owned;
    e.id = ++_nextId;
    e.owner = owner;
    e.async = async;
    e.root = std::move(routine);
    // The promise keeps this address, which is why entries are held by unique_ptr: growing or
    // compacting _entries must not move them.
    e.root.handle().promise().entry = &e;
    e.leaf = e.root.handle();
    _entries.push_back(std::move(owned));
    if (owner) owner->_routineCount++;
    // Copied before the resume, so the returned handle does not depend on the entry once the
    // routine has run.
    uint64_t id = e.id;
    ++_depth;
    Resume(e);  // runs up to its first wait, as engines do
    --_depth;
    if (_depth == 0 && _dirty) Compact();
    return Coroutine{id};
}

void Scheduler::Resume(detail::RoutineEntry& e) {
    detail::RoutineEntry* previous = g_current;
    g_current = &e;
    e.running = true;
    // Cleared so that the check after the resume can tell whether the routine recorded a new wait
    // through SetWait.
    e.wait = detail::WaitKind::None;
    e.leaf.resume();
    e.running = false;
    g_current = previous;
    // A routine that was stopped while running, or that threw, is cancelled; its frames can be
    // destroyed only now that it no longer executes.
    if (e.cancelled || e.root.done()) Finish(e);
    else if (e.wait == detail::WaitKind::None) {
        // Suspended on something that is not one of ours: treat it as a one-frame wait.
        e.wait = detail::WaitKind::Frame;
        e.frameStamp = Time::frameCount();
    }
}

void Scheduler::Finish(detail::RoutineEntry& e) {
    if (e.finished) return;
    // Set before the frames are destroyed, since destructors of their locals may call back into
    // the scheduler and reach this entry again.
    e.finished = true;
    if (e.owner) e.owner->_routineCount--;
    e.root = Routine{};  // destroys the frame chain and its locals
    e.leaf = {};  // the condition stays until the entry is reused: it may be running right now
    _dirty = true;
}

// A null owner stops the routine whoever owns it; with an owner given, another component's routine
// is left running.
void Scheduler::Stop(Component* owner, Coroutine routine) {
    for (auto& e : _entries) {
        if (e->id != routine.id || e->finished) continue;
        if (owner && e->owner != owner) return;
        if (e->running) e->cancelled = true;  // destroyed once it reaches its next wait
        else Finish(*e);
        return;
    }
}

void Scheduler::StopAll(Component* owner, bool includeAsync) {
    // The count covers both routines and delayed calls, so zero means there is nothing to look
    // for. The owner must not be null here, unlike in Stop.
    if (owner->_routineCount == 0) return;
    // Walked by index because destroying a frame may run code that starts a routine and so grows
    // _entries.
    for (size_t i = 0; i < _entries.size(); ++i) {
        auto& e = *_entries[i];
        if (e.owner != owner || e.finished || (e.async && !includeAsync)) continue;
        if (e.running) e.cancelled = true;
        else Finish(e);
    }
    for (auto& inv : _invokes)
        if (inv.owner == owner && !inv.dead) {
            inv.dead = true;
            owner->_routineCount--;
            _dirty = true;
        }
    if (_depth == 0 && _dirty) Compact();
}

// A repeat below 0 means a single call, 0 or more means repeating, and a negative delay counts as
// 0.
void Scheduler::Invoke(Component* owner, std::function<void()> call, double delay, double repeat) {
    _invokes.push_back({owner, std::move(call), Time::timeAsDouble() + std::max(0.0, delay), repeat, false});
    if (owner) owner->_routineCount++;
}

// Only marks calls dead, since a delayed call may cancel others while RunFrame walks the list;
// Compact erases them. A null owner cancels the calls that have no owner.
void Scheduler::CancelInvokes(Component* owner) {
    for (auto& inv : _invokes)
        if (inv.owner == owner && !inv.dead) {
            inv.dead = true;
            if (owner) owner->_routineCount--;
            _dirty = true;
        }
}

bool Scheduler::IsInvoking(const Component* owner) const {
    return std::any_of(_invokes.begin(), _invokes.end(),
                       [&](const InvokeEntry& inv) { return inv.owner == owner && !inv.dead; });
}

void Scheduler::RunFrame() {
    ++_depth;
    const int frame = Time::frameCount();
    const double now = Time::timeAsDouble();
    const double realNow = Time::realtimeSinceStartupAsDouble();
    // Taken once, so routines started during this pass are not visited before the next one.
    const size_t n = _entries.size();
    for (size_t i = 0; i < n && i < _entries.size(); ++i) {
        detail::RoutineEntry& e = *_entries[i];
        if (e.finished || e.running || e.frameStamp >= frame) continue;
        bool due = false;
        switch (e.wait) {
            case detail::WaitKind::Frame: due = true; break;
            case detail::WaitKind::GameTime: due = now >= e.until; break;
            case detail::WaitKind::RealTime: due = realNow >= e.until; break;
            case detail::WaitKind::Until: due = e.predicate(); break;
            case detail::WaitKind::While: due = !e.predicate(); break;
            // Fixed-step waits end in RunFixedStep instead.
            default: break;
        }
        // The predicate may itself have stopped this routine, so its state is checked again before
        // resuming.
        if (due && !e.finished && !e.cancelled) Resume(e);
    }
    // Delayed calls in game time, in the order they were made.
    const size_t m = _invokes.size();
    for (size_t i = 0; i < m && i < _invokes.size(); ++i) {
        if (_invokes[i].dead || _invokes[i].due > now) continue;
        // Moved out so that the call may add or cancel delayed calls safely.
        std::function<void()> call = std::move(_invokes[i].call);
        bool repeat = _invokes[i].repeat >= 0;
        if (!repeat) {
            // Marked and uncounted before the call runs, so inside it IsInvoking no longer sees
            // this entry.
            _invokes[i].dead = true;
            if (_invokes[i].owner) _invokes[i].owner->_routineCount--;
            _dirty = true;
        }
        call();
        // A repeating call that cancelled itself is dead by now and is not put back.
        if (repeat && !_invokes[i].dead) {
            _invokes[i].call = std::move(call);
            // Steps from the due time and not from now, so the rhythm does not drift: due at 2.0
            // with repeat 0.5 and run at 2.1, it is next due at 2.5. The minimum step keeps a
            // repeat of 0 moving forward.
            _invokes[i].due += std::max(_invokes[i].repeat, 1e-4);
        }
    }
    --_depth;
    if (_depth == 0 && _dirty) Compact();
}

void Scheduler::RunFixedStep() {
    ++_depth;
    const size_t n = _entries.size();
    for (size_t i = 0; i < n && i < _entries.size(); ++i) {
        detail::RoutineEntry& e = *_entries[i];
        // A routine that waits for a fixed step again during this pass carries the current count
        // and is skipped until the count has grown.
        if (e.finished || e.running || e.wait != detail::WaitKind::FixedStep || e.fixedStamp >= _fixedSteps) continue;
        if (!e.cancelled) Resume(e);
    }
    --_depth;
    if (_depth == 0 && _dirty) Compact();
}

// Must run only at _depth 0, as it shifts the positions that the loops index by. Live entries keep
// their order: A, finished B, C becomes A, C, and B goes to _free for Start to reuse.
void Scheduler::Compact() {
    _dirty = false;
    size_t w = 0;
    for (size_t r = 0; r < _entries.size(); ++r) {
        if (_entries[r]->finished) _free.push_back(std::move(_entries[r]));
        else _entries[w++] = std::move(_entries[r]);
    }
    _entries.resize(w);
    _invokes.erase(std::remove_if(_invokes.begin(), _invokes.end(), [](const InvokeEntry& i) { return i.dead; }),
                   _invokes.end());
}

size_t Scheduler::routineCount() const {
    return static_cast<size_t>(std::count_if(_entries.begin(), _entries.end(), [](const auto& e) { return !e->finished; }));
}

void Scheduler::Clear() {
    for (auto& e : _entries) {
        // Without an owner, Finish leaves the component's routine count alone, so the component
        // need not exist any more.
        e->owner = nullptr;
        Finish(*e);
    }
    _entries.clear();
    _free.clear();
    _invokes.clear();
}

}  // namespace engine
