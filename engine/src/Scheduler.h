#pragma once
// Runs the routines and delayed calls of components. Internal to the engine.
#include <coroutine>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Routine.h"

namespace engine {

namespace detail {
struct RoutineEntry {
    uint64_t id = 0;
    Component* owner = nullptr;
    Routine root;
    std::coroutine_handle<> leaf;
    WaitKind wait = WaitKind::None;
    double until = 0;
    int frameStamp = 0;
    int fixedStamp = 0;
    std::function<bool()> predicate;  // for Until and While
    bool async = false;
    bool running = false;
    bool cancelled = false;
    bool finished = false;
};
}  // namespace detail

class Scheduler {
public:
    Scheduler();
    ~Scheduler();

    Coroutine Start(Component* owner, Routine routine, bool async);
    void Stop(Component* owner, Coroutine routine);
    /// Stops the owner's routines (the async ones too when includeAsync) and delayed calls.
    void StopAll(Component* owner, bool includeAsync);

    void Invoke(Component* owner, std::function<void()> call, double delay, double repeat);
    void CancelInvokes(Component* owner);
    bool IsInvoking(const Component* owner) const;

    /// After Update: routines waiting for a frame, for time or for a condition; then delayed calls.
    void RunFrame();
    /// After each physics step: routines waiting for the fixed step.
    void RunFixedStep();
    void NoteFixedStep() { ++_fixedSteps; }
    int fixedSteps() const { return _fixedSteps; }

    size_t routineCount() const;
    /// Destroys every routine frame (engine shutdown).
    void Clear();

private:
    void Resume(detail::RoutineEntry& e);
    void Finish(detail::RoutineEntry& e);
    void Compact();
    struct InvokeEntry {
        Component* owner = nullptr;
        std::function<void()> call;
        double due = 0;
        double repeat = -1;
        bool dead = false;
    };
    std::vector<std::unique_ptr<detail::RoutineEntry>> _entries;
    std::vector<std::unique_ptr<detail::RoutineEntry>> _free;
    std::vector<InvokeEntry> _invokes;
    uint64_t _nextId = 0;
    int _fixedSteps = 0;
    int _depth = 0;  // nested RunFrame/RunFixedStep/Start calls: compact only at depth 0
    bool _dirty = false;
};

}  // namespace engine
