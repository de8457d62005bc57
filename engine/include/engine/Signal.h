#pragma once
// Class-wide multicast notifications ("on start game"). Adding returns a token; invoking calls
// the listeners present when the call began (a snapshot): a listener removed during the call is
// still called in it, one added during the call is not.
//
// Connecting and disconnecting allocate nothing once the signal has held as many listeners
// before (pooled units connect at every Start): each callable sits in a node of its own that is
// kept for the next listener, so a callable never moves while it runs. Removals during a call
// leave a mark and are swept when the outermost call ends.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

using SignalToken = uint64_t;

namespace detail {
/// What a connection needs of its signal, whatever the signal's arguments.
struct SignalStateBase {
    virtual ~SignalStateBase() = default;
    virtual void Remove(SignalToken token) = 0;
};
}  // namespace detail

/// Move-only ownership of one listener: disconnects when destroyed. Safe if the signal dies first.
class Connection {
public:
    Connection() = default;
    Connection(std::weak_ptr<detail::SignalStateBase> signal, SignalToken token)
        : _signal(std::move(signal)), _token(token) {}
    Connection(Connection&& o) noexcept : _signal(std::move(o._signal)), _token(o._token) { o._token = 0; }
    Connection& operator=(Connection&& o) noexcept {
        if (this != &o) {
            Disconnect();
            _signal = std::move(o._signal);
            _token = o._token;
            o._token = 0;
        }
        return *this;
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { Disconnect(); }
    void Disconnect() {
        if (_token == 0) return;
        const SignalToken token = _token;
        _token = 0;
        if (auto signal = _signal.lock()) signal->Remove(token);
        _signal.reset();
    }
    bool connected() const { return _token != 0; }

private:
    std::weak_ptr<detail::SignalStateBase> _signal;
    SignalToken _token = 0;
};

template <class... Args>
class Signal {
public:
    using Listener = std::function<void(Args...)>;

    SignalToken Add(Listener listener) { return _state->Add(std::move(listener)); }
    void Remove(SignalToken token) { _state->Remove(token); }
    /// Adds a listener owned by the returned connection.
    [[nodiscard]] Connection Connect(Listener listener) {
        const SignalToken token = Add(std::move(listener));
        return Connection(std::weak_ptr<detail::SignalStateBase>(_state), token);
    }
    void Invoke(Args... args) {
        if (_state->live == 0) return;
        const std::shared_ptr<State> keep = _state;  // a listener may destroy the signal
        State& s = *keep;
        const size_t count = s.entries.size();
        const uint64_t removalsBefore = s.removals;
        ++s.invoking;
        struct EndOfCall {
            State& s;
            ~EndOfCall() {
                if (--s.invoking == 0) s.Sweep();
            }
        } endOfCall{s};
        for (size_t i = 0; i < count; ++i) {
            const Entry& e = s.entries[i];
            if (e.removedAt != 0 && e.removedAt <= removalsBefore) continue;  // gone before the call
            Listener& fn = *e.fn;  // the node stays put while entries grow
            fn(args...);
        }
    }
    void operator()(Args... args) { Invoke(args...); }
    /// Makes room for this many listeners at once, so that adding them allocates nothing.
    void Reserve(size_t listeners) { _state->Reserve(listeners); }
    void Clear() { _state->Clear(); }
    size_t size() const { return _state->live; }
    bool empty() const { return _state->live == 0; }

private:
    struct Entry {
        SignalToken token;
        std::unique_ptr<Listener> fn;
        uint64_t removedAt = 0;  // the removal's number while a call still runs, else 0
    };
    struct State final : detail::SignalStateBase {
        std::vector<Entry> entries;  // in the order added
        std::vector<std::unique_ptr<Listener>> spare;
        SignalToken nextToken = 0;
        uint64_t removals = 0;
        size_t live = 0;
        size_t marked = 0;
        int invoking = 0;

        SignalToken Add(Listener listener) {
            std::unique_ptr<Listener> node;
            if (spare.empty()) {
                node = std::make_unique<Listener>(std::move(listener));
            } else {
                node = std::move(spare.back());
                spare.pop_back();
                *node = std::move(listener);
            }
            const SignalToken token = ++nextToken;
            entries.push_back({token, std::move(node), 0});
            ++live;
            return token;
        }
        void Reserve(size_t listeners) {
            entries.reserve(listeners);
            spare.reserve(listeners);
            while (entries.size() + spare.size() < listeners) spare.push_back(std::make_unique<Listener>());
        }
        void Remove(SignalToken token) override {
            for (size_t i = 0; i < entries.size(); ++i)
                if (entries[i].token == token && entries[i].removedAt == 0) {
                    Drop(i);
                    return;
                }
        }
        void Clear() {
            for (size_t i = entries.size(); i-- > 0;)
                if (entries[i].removedAt == 0) Drop(i);
        }
        void Drop(size_t i) {
            --live;
            if (invoking > 0) {
                entries[i].removedAt = ++removals;
                ++marked;
                return;
            }
            Erase(i);
        }
        void Sweep() {
            while (marked > 0) {
                size_t i = 0;
                while (entries[i].removedAt == 0) ++i;
                --marked;
                Erase(i);
            }
        }
        /// Takes the entry out, then destroys its callable: what its captures do when they die
        /// (even touch this signal) finds the list whole.
        void Erase(size_t i) {
            std::unique_ptr<Listener> node = std::move(entries[i].fn);
            entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
            Listener dying = std::move(*node);
            *node = nullptr;
            spare.push_back(std::move(node));
        }
    };
    std::shared_ptr<State> _state = std::make_shared<State>();
};

}  // namespace engine
