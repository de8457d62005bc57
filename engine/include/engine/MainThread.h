#pragma once
// Hands work from worker threads back to the main thread. Posted calls run at the start of the
// next frame, in the order they were posted.
#include <functional>

namespace engine {

namespace MainThread {
/// Queues a call for the main thread. Safe from any thread.
void Post(std::function<void()> call);
/// Runs every call posted so far (the frame loop calls this; tests may too). Main thread only.
/// Returns the number of calls run.
int Drain();
/// Number of calls waiting.
int Pending();
/// Forgets waiting calls without running them (a fresh engine starts with none).
void Clear();
}  // namespace MainThread

}  // namespace engine
