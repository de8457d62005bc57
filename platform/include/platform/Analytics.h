#pragma once
// The two analytics services. Each appends its events as JSON lines to its own log in the data
// folder ({"time": "...Z", "event": "start_level_0001", "params": {...}}) and, when a collector
// address is set, posts them in batches:
//   POST <collector>  {"service": "analytics", "instanceId": "...", "events": [ ...lines... ]}
// A batch that does not reach the collector is kept and sent with the next one.
#include "platform/Http.h"

#include <cstddef>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

enum class DependencyStatus { Available, Unavailable };

/// The local log and collector upload shared by both services.
class EventLog {
public:
    struct Options {
        std::string service;              // "analytics", "metrics": names the log and the batches
        std::filesystem::path folder;     // where <service>.jsonl and <service>.id live
        std::string collectorUrl;         // empty: no upload
        std::shared_ptr<HttpClient> http; // needed only with a collector
        size_t batchSize = 20;            // events that start an upload by themselves
        size_t maxPending = 1000;         // events kept for the collector at most (oldest dropped)
    };
    explicit EventLog(Options options);
    ~EventLog();
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    void Append(std::string_view name, nlohmann::json params);
    /// Posts what is waiting, unless an upload is under way.
    void Flush();
    /// Made once and kept in the data folder.
    const std::string& instanceId() const { return _instanceId; }
    size_t pendingUpload() const { return _pending.size(); }
    bool uploading() const { return _inFlight > 0; }
    std::filesystem::path logFile() const;

private:
    Options _options;
    std::string _instanceId;
    std::deque<nlohmann::json> _pending;
    size_t _inFlight = 0;  // events of the batch under way
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

/// The first service: events with text parameters.
class AnalyticsService {
public:
    using Parameters = std::vector<std::pair<std::string, std::string>>;
    virtual ~AnalyticsService() = default;
    /// Reports on the main thread whether the service can be used.
    virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) = 0;
    virtual void LogEvent(std::string_view name, const Parameters& parameters = {}) = 0;
    virtual std::string instanceId() const = 0;
    virtual void Flush() = 0;
};

/// The second service: events with a JSON map of parameters (numbers stay numbers).
class MetricsService {
public:
    virtual ~MetricsService() = default;
    virtual void ReportEvent(std::string_view name, const nlohmann::json& parameters = nlohmann::json::object()) = 0;
    virtual std::string instanceId() const = 0;
    virtual void Flush() = 0;
};

class LocalAnalytics final : public AnalyticsService {
public:
    explicit LocalAnalytics(EventLog::Options options);
    void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override;
    void LogEvent(std::string_view name, const Parameters& parameters = {}) override;
    std::string instanceId() const override { return _log.instanceId(); }
    void Flush() override { _log.Flush(); }
    EventLog& log() { return _log; }

private:
    EventLog _log;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

class LocalMetrics final : public MetricsService {
public:
    explicit LocalMetrics(EventLog::Options options);
    void ReportEvent(std::string_view name, const nlohmann::json& parameters = nlohmann::json::object()) override;
    std::string instanceId() const override { return _log.instanceId(); }
    void Flush() override { _log.Flush(); }
    EventLog& log() { return _log; }

private:
    EventLog _log;
};

}  // namespace platform
