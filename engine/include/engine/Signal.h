#pragma once
// Class-wide multicast notifications ("on start game"). Adding returns a token; invoking calls
// the listeners present when the call began (a snapshot): a listener removed during the call is
// still called in it, one added during the call is not.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

using SignalToken = uint64_t;

/// Move-only ownership of one listener: disconnects when destroyed. Safe if the signal dies first.
class Connection {
public:
    Connection() = default;
    Connection(std::function<void()> disconnect) : _disconnect(std::move(disconnect)) {}  // NOLINT
    Connection(Connection&& o) noexcept : _disconnect(std::move(o._disconnect)) { o._disconnect = nullptr; }
    Connection& operator=(Connection&& o) noexcept {
        if (this != &o) {
            Disconnect();
            _disconnect = std::move(o._disconnect);
            o._disconnect = nullptr;
        }
        return *this;
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { Disconnect(); }
    void Disconnect() {
        if (_disconnect) {
            auto d = std::move(_disconnect);
            _disconnect = nullptr;
            d();
        }
    }
    bool connected() const { return static_cast<bool>(_disconnect); }

private:
    std::function<void()> _disconnect;
};

template <class... Args>
class Signal {
public:
    using Listener = std::function<void(Args...)>;

    SignalToken Add(Listener listener) {
        SignalToken token = ++_state->nextToken;
        _state->listeners.push_back({token, std::make_shared<Listener>(std::move(listener))});
        return token;
    }
    void Remove(SignalToken token) {
        auto& ls = _state->listeners;
        for (auto it = ls.begin(); it != ls.end(); ++it) {
            if (it->token == token) {
                ls.erase(it);
                return;
            }
        }
    }
    /// Adds a listener owned by the returned connection.
    [[nodiscard]] Connection Connect(Listener listener) {
        SignalToken token = Add(std::move(listener));
        std::weak_ptr<State> weak = _state;
        return Connection([weak, token] {
            if (auto s = weak.lock()) {
                auto& ls = s->listeners;
                for (auto it = ls.begin(); it != ls.end(); ++it)
                    if (it->token == token) {
                        ls.erase(it);
                        return;
                    }
            }
        });
    }
    void Invoke(Args... args) {
        if (_state->listeners.empty()) return;
        auto snapshot = _state->listeners;  // keeps each callable alive for the whole call
        for (auto& entry : snapshot) (*entry.fn)(args...);
    }
    void operator()(Args... args) { Invoke(args...); }
    void Clear() { _state->listeners.clear(); }
    size_t size() const { return _state->listeners.size(); }
    bool empty() const { return _state->listeners.empty(); }

private:
    struct Entry {
        SignalToken token;
        std::shared_ptr<Listener> fn;
    };
    struct State {
        std::vector<Entry> listeners;
        SignalToken nextToken = 0;
    };
    std::shared_ptr<State> _state = std::make_shared<State>();
};

}  // namespace engine
