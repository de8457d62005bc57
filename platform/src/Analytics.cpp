/*
 * Writes events as JSON lines to a local file and, when a collector address is set, uploads them
 * in batches as well. LocalAnalytics and LocalMetrics only shape their parameters and pass them to
 * an EventLog. There _pending holds the events not yet accepted, oldest first, and _inFlight says
 * how many at its front are in the current upload. One upload runs at a time.
 */
#include "platform/Analytics.h"

#include "platform/Files.h"
#include "platform/Identity.h"
#include "platform/TimeText.h"

#include "engine/Log.h"
#include "engine/MainThread.h"

#include <chrono>
#include <fmt/format.h>

namespace platform {
using nlohmann::json;

EventLog::EventLog(Options options) : _options(std::move(options)) {
    _instanceId = LoadOrCreateIdentifier(_options.folder / (_options.service + ".id"), 16);
}

EventLog::~EventLog() = default;

std::filesystem::path EventLog::logFile() const { return _options.folder / (_options.service + ".jsonl"); }

// The file gets the event first, whether or not it is ever uploaded. Bytes that are not valid
// UTF-8 are replaced, as dump would otherwise throw.
void EventLog::Append(std::string_view name, json params) {
    json line = {{"time", FormatUtcIso8601(std::chrono::system_clock::now(), 3)}, {"event", std::string(name)}, {"params", std::move(params)}};
    if (Status s = AppendLine(logFile(), line.dump(-1, ' ', false, json::error_handler_t::replace)); !s)
        engine::Debug::LogWarning("Analytics event not logged: {}", s.error());
    if (_options.collectorUrl.empty()) return;
    _pending.push_back(std::move(line));
    if (_pending.size() > _options.maxPending) {
        _pending.pop_front();
        if (_inFlight > 0) --_inFlight;  // the oldest sent event is the one dropped
    }
    // _inFlight never exceeds the queue length, so this subtraction cannot wrap below zero.
    if (_pending.size() - _inFlight >= _options.batchSize) Flush();
}

void EventLog::Flush() {
    if (_options.collectorUrl.empty() || !_options.http || _inFlight > 0 || _pending.empty()) return;
    // Takes up to five batches to work off a backlog: with a batch size of 20 at most 100 events
    // go at once. A batch size of 0 counts as 1.
    _inFlight = std::min(_pending.size(), std::max<size_t>(_options.batchSize, 1) * 5);
    json events = json::array();
    for (size_t i = 0; i < _inFlight; ++i) events.push_back(_pending[i]);
    json batch = {{"service", _options.service}, {"instanceId", _instanceId}, {"events", std::move(events)}};
    std::weak_ptr<bool> alive = _alive;
    std::string url = _options.collectorUrl;
    _options.http->Send(HttpRequest::PostJson(url, batch.dump(-1, ' ', false, json::error_handler_t::replace)),
                        [this, alive, url](HttpResponse response) {
                            if (alive.expired()) return;
                            // Read now and not at sending time, because Append may have dropped
                            // sent events meanwhile: if 20 were sent and 3 dropped, 17 are left to
                            // erase.
                            size_t sent = _inFlight;
                            _inFlight = 0;
                            if (response.ok()) {
                                _pending.erase(_pending.begin(),
                                               _pending.begin() + static_cast<std::ptrdiff_t>(std::min(sent, _pending.size())));
                                // After a failure there is no immediate retry; the next Append
                                // that finds a full batch, or a direct Flush, sends the events
                                // again.
                                if (_pending.size() >= _options.batchSize) Flush();
                            } else {
                                // Kept for the next upload.
                                engine::Debug::LogWarning("Analytics upload failed: {}", response.Describe(url));
                            }
                        });
}

LocalAnalytics::LocalAnalytics(EventLog::Options options) : _log(std::move(options)) {}

// The answer is posted and not given inside the call, and is dropped if this object is gone by
// then.
void LocalAnalytics::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
    std::weak_ptr<bool> alive = _alive;
    engine::MainThread::Post([alive, done = std::move(done)] {
        if (!alive.expired() && done) done(DependencyStatus::Available);
    });
}

void LocalAnalytics::LogEvent(std::string_view name, const Parameters& parameters) {
    json params = json::object();
    for (const auto& [key, value] : parameters) params[key] = value;
    _log.Append(name, std::move(params));
}

LocalMetrics::LocalMetrics(EventLog::Options options) : _log(std::move(options)) {}

void LocalMetrics::ReportEvent(std::string_view name, const json& parameters) {
    // Null becomes an empty object, so params is {} in the log for an event without parameters.
    _log.Append(name, parameters.is_null() ? json::object() : parameters);
}

}  // namespace platform
