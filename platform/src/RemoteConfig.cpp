/*
 * Fetches a JSON object of settings from a file or HTTP address and hands out its values with
 * lenient type conversion. Fetch fills the fetched map, Activate copies it to the active map, and
 * the getters read the active one, so visible values change just when Activate runs. Both maps sit
 * in a shared State. Pending tasks hold it weakly, so once the config object is destroyed they do
 * nothing, and their callbacks are not called.
 */
#include "platform/RemoteConfig.h"

#include "platform/Address.h"
#include "platform/Files.h"
#include "platform/JsonFile.h"

#include "engine/MainThread.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

namespace platform {
using nlohmann::json;

namespace {

// Accepts text only if the number uses all of it: "12" parses, while "12px" and " 12" give
// nullopt. from_chars ignores the locale and takes no leading plus sign.
template <class T>
std::optional<T> ParseWhole(std::string_view text) {
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

std::string Lower(std::string text) {
    // tolower is undefined for negative char values, so the lambda takes an unsigned char.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

std::optional<int64_t> RemoteValue::asInt64() const {
    // The JSON library parses non-negative integers as unsigned, and is_number_integer is true for
    // both forms, so the unsigned ones are excluded here and range-checked below.
    if (_value.is_number_integer() && !_value.is_number_unsigned()) return _value.get<int64_t>();
    if (_value.is_number_unsigned()) {
        auto u = _value.get<uint64_t>();
        if (u > static_cast<uint64_t>(INT64_MAX)) return std::nullopt;
        return static_cast<int64_t>(u);
    }
    if (_value.is_number_float()) {
        // NaN fails the trunc comparison and infinity the range test, so the cast is reached only
        // with a value that fits. 3.0 gives 3; 3.5 gives nullopt.
        double d = _value.get<double>();
        // Whole values only; 2^63 and beyond do not fit.
        if (std::trunc(d) != d || !(d >= -9.2233720368547758e18 && d < 9.2233720368547758e18)) return std::nullopt;
        return static_cast<int64_t>(d);
    }
    if (_value.is_string()) return ParseWhole<int64_t>(_value.get_ref<const std::string&>());
    return std::nullopt;
}

std::optional<double> RemoteValue::asDouble() const {
    if (_value.is_number()) return _value.get<double>();
    if (_value.is_string()) return ParseWhole<double>(_value.get_ref<const std::string&>());
    return std::nullopt;
}

std::optional<bool> RemoteValue::asBool() const {
    if (_value.is_boolean()) return _value.get<bool>();
    // Covers signed and unsigned integers, but 1.0 is a float and ends as nullopt.
    if (_value.is_number_integer()) {
        auto n = _value.get<int64_t>();
        if (n == 0 || n == 1) return n == 1;
        return std::nullopt;
    }
    if (_value.is_string()) {
        std::string t = Lower(_value.get<std::string>());
        if (t == "true" || t == "1" || t == "yes" || t == "on") return true;
        if (t == "false" || t == "0" || t == "no" || t == "off") return false;
    }
    return std::nullopt;
}

std::string RemoteValue::asString() const {
    if (_value.is_string()) return _value.get<std::string>();
    if (_value.is_null()) return {};
    // Anything that is neither text nor null comes back as JSON text: true gives "true", and an
    // array keeps its brackets.
    return _value.dump();
}

// source only labels the error messages. Values keep their JSON type until one of the as methods
// converts them, so a value of an unexpected type is not an error here.
Result<std::map<std::string, RemoteValue>> ParseRemoteDocument(std::string_view text, std::string_view source) {
    Result<json> doc = ParseJson(text);
    if (!doc) return Error{fmt::format("{}: not valid JSON: {}", source, doc.error())};
    if (!doc.value().is_object())
        return Error{fmt::format("{}: must hold one JSON object of key to value", source)};
    std::map<std::string, RemoteValue> values;
    for (auto& [key, value] : doc.value().items()) values.emplace(key, RemoteValue(value));
    return values;
}

struct LocalRemoteConfig::State {
    std::string address;
    std::shared_ptr<HttpClient> http;
    std::chrono::milliseconds timeout{};
    FetchStatus status = FetchStatus::Pending;
    std::string error;
    bool fetching = false;
    // Callbacks of the Fetch calls that share the running request; they all get the same outcome.
    std::vector<std::function<void(Status)>> waiting;
    // Set only by a successful fetch, so an empty value also means there is nothing to activate
    // yet.
    std::optional<std::chrono::steady_clock::time_point> fetchedAt;
    std::map<std::string, RemoteValue> fetched;
    std::map<std::string, RemoteValue> active;

    // Ends a fetch for everyone waiting on it. A failure keeps the last fetched map and its time,
    // so an older good document can still be activated or answer a cached Fetch.
    void Complete(Result<std::map<std::string, RemoteValue>> result) {
        fetching = false;
        Status outcome = result.status();
        if (result) {
            fetched = std::move(result).value();
            fetchedAt = std::chrono::steady_clock::now();
            status = FetchStatus::Success;
            error.clear();
        } else {
            status = FetchStatus::Failure;
            error = result.error();
        }
        // Taken out before the loop, with fetching already false, so a callback may call Fetch
        // again without changing the list being walked.
        auto callbacks = std::move(waiting);
        waiting.clear();
        for (auto& cb : callbacks)
            if (cb) cb(outcome);
    }
};

LocalRemoteConfig::LocalRemoteConfig(std::string address, std::shared_ptr<HttpClient> http,
                                     std::chrono::milliseconds timeout)
    : _state(std::make_shared<State>()) {
    _state->address = std::move(address);
    _state->http = std::move(http);
    _state->timeout = timeout;
}

LocalRemoteConfig::~LocalRemoteConfig() = default;

void LocalRemoteConfig::Fetch(std::chrono::seconds cacheExpiry, std::function<void(Status)> done) {
    State& s = *_state;
    std::weak_ptr<State> weak = _state;
    // With an expiry of 60 s, a document fetched 30 s ago is reused and one 90 s old is requested
    // again; an expiry of zero skips the cache. The steady clock keeps this right when the wall
    // clock is changed.
    if (s.fetchedAt && cacheExpiry.count() > 0 && std::chrono::steady_clock::now() - *s.fetchedAt < cacheExpiry) {
        engine::MainThread::Post([weak, done = std::move(done)] {
            if (auto st = weak.lock()) {
                st->status = FetchStatus::Success;
                if (done) done(Status());
            }
        });
        return;
    }
    // Queued before the check below, so a call made during a running request joins it instead of
    // starting a second one.
    s.waiting.push_back(std::move(done));
    if (s.fetching) return;
    s.fetching = true;
    s.status = FetchStatus::Pending;

    // Outcomes known at once are posted to the main thread rather than completed inside Fetch, so
    // the caller's callback does not run in the middle of its own call.
    auto completeLater = [weak](Result<std::map<std::string, RemoteValue>> result) {
        engine::MainThread::Post([weak, result = std::move(result)]() mutable {
            if (auto st = weak.lock()) st->Complete(std::move(result));
        });
    };
    const std::string& address = s.address;
    Scheme scheme = SchemeOf(address);
    if (address.empty()) {
        completeLater(Error{"no remote-configuration address is set"});
    } else if (scheme == Scheme::File) {
        Result<std::filesystem::path> path = PathFromFileUrl(address);
        Result<std::string> text = path ? ReadFile(path.value()) : Result<std::string>(Error{path.error()});
        if (!text)
            completeLater(Error{text.error()});
        else
            completeLater(ParseRemoteDocument(text.value(), address));
    } else if (scheme == Scheme::Http || scheme == Scheme::Https) {
        HttpRequest request = HttpRequest::Get(address);
        request.timeout = s.timeout;
        request.headers = {{"Accept", "application/json"}};
        s.http->Send(std::move(request), [weak, address](HttpResponse response) {
            // The lock keeps State alive while Complete runs, even if a callback destroys the
            // config object.
            auto st = weak.lock();
            if (!st) return;
            if (!response.ok())
                st->Complete(Error{response.Describe(address)});
            else
                st->Complete(ParseRemoteDocument(response.body, address));
        });
    } else {
        completeLater(Error{fmt::format("\"{}\": only http, https and file addresses are fetched", address)});
    }
}

FetchStatus LocalRemoteConfig::lastFetchStatus() const { return _state->status; }
std::string LocalRemoteConfig::lastFetchError() const { return _state->error; }

void LocalRemoteConfig::Activate(std::function<void(bool changed)> done) {
    std::weak_ptr<State> weak = _state;
    engine::MainThread::Post([weak, done = std::move(done)] {
        auto st = weak.lock();
        if (!st) return;
        // False before the first successful fetch, and when the fetched document equals the active
        // one.
        bool changed = st->fetchedAt.has_value() && st->fetched != st->active;
        if (changed) st->active = st->fetched;
        if (done) done(changed);
    });
}

std::vector<std::string> LocalRemoteConfig::allKeys() const {
    std::vector<std::string> keys;
    keys.reserve(_state->active.size());
    for (const auto& [key, value] : _state->active) keys.push_back(key);
    return keys;
}

// A key that has been fetched but not yet activated gives nullopt.
std::optional<RemoteValue> LocalRemoteConfig::GetValue(std::string_view key) const {
    auto it = _state->active.find(std::string(key));
    if (it == _state->active.end()) return std::nullopt;
    return it->second;
}

}  // namespace platform
