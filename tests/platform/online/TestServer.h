#pragma once
// A real HTTP server on 127.0.0.1 (a free port) for the online-service clients, and a helper
// that runs the main-thread queue until a completion has arrived.
#include "engine/MainThread.h"

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace testing_support {

class TestServer {
public:
    explicit TestServer(const std::function<void(httplib::Server&)>& routes) {
        routes(server);
        port = server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~TestServer() {
        Release();
        server.stop();
        _thread.join();
    }
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }

    /// Called by a handler that should hang (to provoke a client time-out); returns when the
    /// test ends, or after a few seconds at the latest.
    void Hang() {
        std::unique_lock lock(_mutex);
        _released.wait_for(lock, std::chrono::seconds(5), [this] { return _release; });
    }
    void Release() {
        {
            std::lock_guard lock(_mutex);
            _release = true;
        }
        _released.notify_all();
    }

    httplib::Server server;
    int port = 0;

private:
    std::thread _thread;
    std::mutex _mutex;
    std::condition_variable _released;
    bool _release = false;
};

/// Drains the main-thread queue until `done()` holds (a deadline only guards against a hung test).
inline bool DrainUntil(const std::function<bool()>& done) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        if (engine::MainThread::Drain() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace testing_support
