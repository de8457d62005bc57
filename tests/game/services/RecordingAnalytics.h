/*
 * Stands in for the two analytics services and keeps each reported event in a vector that tests
 * can read and compare. Both recorders turn an event into the same record of name and JSON
 * parameters, so one comparison serves both. The pair object owns them and registers their
 * addresses with the game services. Install has to come before the code under test looks the
 * services up, and the pair has to outlive that use.
 */
#pragma once
// Both analytics services as a test sees them: every event kept in memory, in order, and handed
// to the game with Install() (before the façades wake).
#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/GameServices.h"
#include "platform/Analytics.h"

namespace services_test {

struct RecordedEvent {
    std::string name;
    nlohmann::json params;
    // Compares name and parameters together, so a test can check a whole list of events with one
    // equality.
    bool operator==(const RecordedEvent&) const = default;
};

class RecordingAnalytics final : public platform::AnalyticsService {
public:
    // Answers at once, inside the call, with whatever the status field holds. A test that wants
    // another outcome sets the field beforehand.
    void CheckAndFixDependencies(std::function<void(platform::DependencyStatus)> done) override { done(status); }
    void LogEvent(std::string_view name, const Parameters& parameters = {}) override {
        // Starts as an empty object because a default json value is null, and an event without
        // parameters would then differ from one recorded by the metrics service, whose default is
        // an object.
        nlohmann::json params = nlohmann::json::object();
        for (const auto& [key, value] : parameters) params[key] = value;
        events.push_back({std::string(name), std::move(params)});
    }
    std::string instanceId() const override { return "first-id"; }
    void Flush() override {}

    platform::DependencyStatus status = platform::DependencyStatus::Available;
    std::vector<RecordedEvent> events;
};

class RecordingMetrics final : public platform::MetricsService {
public:
    void ReportEvent(std::string_view name, const nlohmann::json& parameters = nlohmann::json::object()) override {
        events.push_back({std::string(name), parameters});
    }
    std::string instanceId() const override { return "second-id"; }
    void Flush() override {}

    std::vector<RecordedEvent> events;
};

struct RecordedAnalytics {
    RecordingAnalytics first;
    RecordingMetrics second;

    // Passes the addresses of this object's own members, so it must not be moved or destroyed
    // while the services are in use.
    void Install() {
        game::GameServices::SetAnalytics(&first);
        game::GameServices::SetMetrics(&second);
    }
    static std::vector<std::string> Names(const std::vector<RecordedEvent>& events) {
        std::vector<std::string> names;
        for (const RecordedEvent& e : events) names.push_back(e.name);
        return names;
    }
    /// How often the first service was given `name`.
    long CountFirst(std::string_view name) const {
        return std::count_if(first.events.begin(), first.events.end(), [&](const RecordedEvent& e) { return e.name == name; });
    }
};

}  // namespace services_test
