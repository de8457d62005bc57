/*
 * Holds a fetch open until the test ends it: Fetch only stores the callback, and Answer later runs
 * it. Activation reports success at once, and lookups read the public map directly, so a changed
 * value shows without another fetch.
 */
#pragma once
// A remote-configuration service that answers when the test says so, with the values it holds.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/RemoteConfig.h"

namespace testing_support {

class ScriptedRemoteConfig final : public platform::RemoteConfigService {
public:
    std::map<std::string, platform::RemoteValue> values;

    /// Ends the fetch under way successfully.
    void Answer() {
        _status = platform::FetchStatus::Success;
        // Emptying the slot before the call lets the callback start another Fetch without losing
        // it; with nothing pending, only the status changes.
        if (auto done = std::exchange(_pending, nullptr)) done({});
    }

    // A second Fetch before Answer replaces the first callback, which then never runs.
    void Fetch(std::chrono::seconds, std::function<void(platform::Status)> done) override { _pending = std::move(done); }
    platform::FetchStatus lastFetchStatus() const override { return _status; }
    void Activate(std::function<void(bool)> done) override { done(true); }
    std::vector<std::string> allKeys() const override {
        std::vector<std::string> keys;
        for (const auto& [key, value] : values) keys.push_back(key);
        return keys;
    }
    std::optional<platform::RemoteValue> GetValue(std::string_view key) const override {
        auto it = values.find(std::string(key));
        if (it == values.end()) return std::nullopt;
        return it->second;
    }

private:
    std::function<void(platform::Status)> _pending;
    platform::FetchStatus _status = platform::FetchStatus::Pending;
};

}  // namespace testing_support
