#pragma once
// The remote-configuration service: a key-value document fetched from an address (http(s)://,
// or file:// / a path for a local document), activated, then read as typed values.
// Fetching and activation complete on the main thread; nothing else changes the values.
#include "platform/Http.h"
#include "platform/Result.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class FetchStatus { Success, Failure, Pending };

/// One stored value, seen as each type the service offers. A view that does not fit the value
/// (text that is not a number, a fraction read as a whole number) gives no value.
class RemoteValue {
public:
    RemoteValue() = default;
    explicit RemoteValue(nlohmann::json value) : _value(std::move(value)) {}
    std::optional<int64_t> asInt64() const;
    std::optional<double> asDouble() const;
    /// true/false, 1/0, and the texts "true", "false", "1", "0", "yes", "no", "on", "off".
    std::optional<bool> asBool() const;
    /// Text as it is; numbers and booleans as written in JSON; objects and arrays as JSON text.
    std::string asString() const;
    const nlohmann::json& json() const { return _value; }
    bool operator==(const RemoteValue&) const = default;

private:
    nlohmann::json _value;
};

class RemoteConfigService {
public:
    virtual ~RemoteConfigService() = default;
    /// Fetches the document unless the last successful fetch is younger than `cacheExpiry`
    /// (zero: always fetch). `done` runs on the main thread with the outcome; a fetch asked for
    /// while one is under way joins it.
    virtual void Fetch(std::chrono::seconds cacheExpiry, std::function<void(Status)> done) = 0;
    /// Pending until a fetch ends (and while one is under way), then Success or Failure.
    virtual FetchStatus lastFetchStatus() const = 0;
    /// Makes the fetched values the active ones; `done(changed)` runs on the main thread.
    virtual void Activate(std::function<void(bool changed)> done) = 0;
    /// Every key of the active values.
    virtual std::vector<std::string> allKeys() const = 0;
    virtual std::optional<RemoteValue> GetValue(std::string_view key) const = 0;
};

/// The service over libcurl and local files. An empty address makes every fetch fail.
class LocalRemoteConfig final : public RemoteConfigService {
public:
    LocalRemoteConfig(std::string address, std::shared_ptr<HttpClient> http,
                      std::chrono::milliseconds timeout = std::chrono::seconds(15));
    ~LocalRemoteConfig() override;

    void Fetch(std::chrono::seconds cacheExpiry, std::function<void(Status)> done) override;
    FetchStatus lastFetchStatus() const override;
    void Activate(std::function<void(bool changed)> done) override;
    std::vector<std::string> allKeys() const override;
    std::optional<RemoteValue> GetValue(std::string_view key) const override;

    /// The reason of the last failed fetch (for logs).
    std::string lastFetchError() const;

private:
    struct State;
    std::shared_ptr<State> _state;
};

/// Reads a key-to-value document: one JSON object. `source` names it in the error.
Result<std::map<std::string, RemoteValue>> ParseRemoteDocument(std::string_view text, std::string_view source);

}  // namespace platform
