/*
 * Queues calls under a mutex and runs them in posting order on whichever thread calls Drain.
 */
#include "engine/MainThread.h"

#include <mutex>
#include <vector>

namespace engine {
namespace {
std::mutex g_mutex;
std::vector<std::function<void()>> g_queue;
}  // namespace

void MainThread::Post(std::function<void()> call) {
    std::lock_guard lock(g_mutex);
    g_queue.push_back(std::move(call));
}

int MainThread::Drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(g_mutex);
        if (g_queue.empty()) return 0;
        // Taking the whole queue lets the calls run outside the lock, so one may Post again
        // without deadlock; what it posts waits for the next Drain.
        batch.swap(g_queue);
    }
    for (auto& call : batch) call();
    return static_cast<int>(batch.size());
}

int MainThread::Pending() {
    std::lock_guard lock(g_mutex);
    return static_cast<int>(g_queue.size());
}

void MainThread::Clear() {
    std::lock_guard lock(g_mutex);
    g_queue.clear();
}

}  // namespace engine
