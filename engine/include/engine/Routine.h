#pragma once
// Routines: C++20 coroutines started by a component and owned by it.
//
//   Routine Blink() {
//       for (int i = 0; i < 3; ++i) {
//           renderer->SetEnabled(false);
//           co_await WaitForSeconds(0.1f);      // game time: stops at time scale 0
//           renderer->SetEnabled(true);
//           co_await NextFrame();
//       }
//       co_await Fade();                          // a nested routine runs to its end first
//   }
//   StartCoroutine(Blink());
//
// A routine runs at once up to its first wait. It is stopped (its frame destroyed, so its
// locals are destroyed and it never resumes) when its owner's object is deactivated or
// destroyed, or by StopCoroutine. Routines started with StartAsync are real-time UI flows: they
// survive deactivation and are stopped only with their owner's destruction.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

class Component;

namespace detail {
struct RoutineEntry;
/// The routine entry whose coroutine is executing right now (null outside routines).
RoutineEntry* CurrentRoutineEntry();
bool EntryCancelled(const RoutineEntry* entry);
enum class WaitKind : uint8_t { None, Frame, GameTime, RealTime, FixedStep, Until, While, Child };
/// Records what the routine waits for. A condition is moved into the entry, so that the wait
/// never depends on the awaiter object's lifetime (GCC 12 can end co_await temporaries early).
void SetWait(RoutineEntry* entry, WaitKind kind, double until, std::function<bool()>* condition);
void SetLeaf(RoutineEntry* entry, std::coroutine_handle<> leaf);
void ReportRoutineException(std::exception_ptr error);
/// Routine frames come from size-class free lists, so that starting a routine in a steady battle
/// (a volley, a hit flash) reuses the memory of one that ended instead of allocating.
void* AllocateRoutineFrame(std::size_t size);
void FreeRoutineFrame(void* frame, std::size_t size) noexcept;
}  // namespace detail

class [[nodiscard]] Routine {
public:
    struct promise_type {
        std::coroutine_handle<> continuation;
        detail::RoutineEntry* entry = nullptr;

        static void* operator new(std::size_t size) { return detail::AllocateRoutineFrame(size); }
        static void operator delete(void* frame, std::size_t size) noexcept { detail::FreeRoutineFrame(frame, size); }

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                auto& p = h.promise();
                if (p.continuation && !detail::EntryCancelled(p.entry)) {
                    detail::SetLeaf(p.entry, p.continuation);
                    return p.continuation;
                }
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { detail::ReportRoutineException(std::current_exception()); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : _handle(h) {}
    Routine(Routine&& o) noexcept : _handle(std::exchange(o._handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            _handle = std::exchange(o._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool valid() const { return static_cast<bool>(_handle); }
    bool done() const { return !_handle || _handle.done(); }
    Handle handle() const { return _handle; }
    Handle Release() { return std::exchange(_handle, {}); }

    // Awaiting a routine runs it as a child: the parent resumes when the child has finished.
    bool await_ready() const noexcept { return !_handle || _handle.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept {
        auto* entry = detail::CurrentRoutineEntry();
        _handle.promise().continuation = parent;
        _handle.promise().entry = entry;
        detail::SetWait(entry, detail::WaitKind::Child, 0, nullptr);
        detail::SetLeaf(entry, _handle);
        return _handle;
    }
    void await_resume() const noexcept {}

private:
    void Reset() {
        if (_handle) _handle.destroy();
        _handle = {};
    }
    Handle _handle;
};

/// Identifies a started routine, for StopCoroutine. Stays valid (and harmless) after it ends.
struct Coroutine {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const Coroutine&) const = default;
};

namespace detail {
struct WaitAwaiter {
    WaitKind kind;
    double until;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const noexcept {
        SetWait(CurrentRoutineEntry(), kind, until, nullptr);
    }
    void await_resume() const noexcept {}
};
double GameTimeNow();
double RealTimeNow();
}  // namespace detail

/// Resumes on the next frame, after Update.
inline detail::WaitAwaiter NextFrame() { return {detail::WaitKind::Frame, 0}; }
/// Resumes once this many seconds of game time have passed (scaled by the time scale).
inline detail::WaitAwaiter WaitForSeconds(float seconds) {
    return {detail::WaitKind::GameTime, detail::GameTimeNow() + static_cast<double>(seconds)};
}
/// Resumes once this many seconds of real time have passed, whatever the time scale.
inline detail::WaitAwaiter WaitForSecondsRealtime(float seconds) {
    return {detail::WaitKind::RealTime, detail::RealTimeNow() + static_cast<double>(seconds)};
}
/// Real-time delay in milliseconds, for UI flows.
inline detail::WaitAwaiter Delay(int milliseconds) {
    return {detail::WaitKind::RealTime, detail::RealTimeNow() + milliseconds / 1000.0};
}
/// Resumes after the next fixed step (after physics).
inline detail::WaitAwaiter WaitForFixedUpdate() { return {detail::WaitKind::FixedStep, 0}; }

/// Resumes on the first frame (checked after Update) on which the condition holds.
/// Continues at once when it already holds.
class WaitUntil {
public:
    explicit WaitUntil(std::function<bool()> condition, bool negate = false)
        : _condition(std::move(condition)), _negate(negate) {}
    bool await_ready() const { return _condition() != _negate; }
    void await_suspend(std::coroutine_handle<>) noexcept {
        detail::SetWait(detail::CurrentRoutineEntry(), _negate ? detail::WaitKind::While : detail::WaitKind::Until, 0,
                        &_condition);
    }
    void await_resume() const noexcept {}

private:
    std::function<bool()> _condition;
    bool _negate;
};
/// Resumes on the first frame on which the condition no longer holds.
class WaitWhile : public WaitUntil {
public:
    explicit WaitWhile(std::function<bool()> condition) : WaitUntil(std::move(condition), true) {}
};

}  // namespace engine
