/*
 * Holds scheduled notifications in memory, mirrors them to a JSON file and starts notify-send for
 * those that come due. Construction loads the file, and scheduling, cancelling and delivery each
 * write the whole list back. Time moves only through Update, which delivers nothing while the
 * application has the focus. Channels are not stored, so they must be registered in each run
 * before Schedule accepts requests for them.
 */
#include "platform/Notifications.h"

#include "platform/JsonFile.h"

#include "engine/Log.h"
#include "engine/MainThread.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace platform {
using nlohmann::json;

namespace {

// The order matters: indexing a const document by a missing name is undefined, so contains must be
// asked first.
bool IsSchedule(const json& doc) { return doc.is_object() && doc.contains("notifications") && doc["notifications"].is_array(); }

int64_t ToUnixMillis(std::chrono::system_clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
}

// The clock's unit may be finer than a millisecond, so this conversion multiplies and can
// overflow; values from the file must pass the fire time limits first.
std::chrono::system_clock::time_point FromUnixMillis(int64_t ms) {
    return std::chrono::system_clock::time_point(std::chrono::milliseconds(ms));
}

// A whole number of the schedule file within [low, high]; fractions, text and numbers past the
// range give nothing, so that no value from the file reaches arithmetic that could overflow.
std::optional<int64_t> WholeNumberIn(const json& value, int64_t low, int64_t high) {
    if (!value.is_number_integer()) return std::nullopt;
    // Must come before the signed read, where 18446744073709551615 would turn into -1 and could
    // pass the range check. The cast needs a high bound that is not negative.
    if (value.is_number_unsigned() && value.get<uint64_t>() > static_cast<uint64_t>(high)) return std::nullopt;
    auto n = value.get<int64_t>();
    if (n < low || n > high) return std::nullopt;
    return n;
}

// The fire times a time point can hold (about 292 years either side of 1970).
const int64_t kEarliestFireTimeMs = ToUnixMillis(std::chrono::system_clock::time_point::min());
// Conversion to milliseconds truncates toward zero, so both limits lie within the clock's range
// and convert back without overflow.
const int64_t kLatestFireTimeMs = ToUnixMillis(std::chrono::system_clock::time_point::max());
// The largest id leaves room for the next one.
constexpr int kLastId = std::numeric_limits<int>::max() - 1;

// Importance values are compared by order: up to Low is low, from Max on is critical, and what
// lies between is normal.
const char* Urgency(NotificationImportance importance) {
    if (importance <= NotificationImportance::Low) return "low";
    if (importance >= NotificationImportance::Max) return "critical";
    return "normal";
}

}  // namespace

DesktopNotifications::DesktopNotifications(std::filesystem::path scheduleFile, ProcessLauncher launcher)
    : _file(std::move(scheduleFile)), _launcher(std::move(launcher)) {
    Load();
}

DesktopNotifications::~DesktopNotifications() = default;

// Entries are judged one by one: a missing member or a wrong type throws and drops that entry
// alone. The file keeps a dropped entry until the next Persist.
void DesktopNotifications::Load() {
    LoadedJson loaded = LoadJsonDocument(_file, "notification schedule", &IsSchedule);
    if (loaded.source == JsonSource::Missing) return;
    for (const json& n : loaded.value["notifications"]) {
        try {
            ScheduledNotification s;
            std::optional<int64_t> id = WholeNumberIn(n.at("id"), std::numeric_limits<int>::min(), kLastId);
            std::optional<int64_t> fireTimeMs = WholeNumberIn(n.at("fireTimeMs"), kEarliestFireTimeMs, kLatestFireTimeMs);
            if (!id || !fireTimeMs) {
                engine::Debug::LogWarning("A notification in {} was dropped: its {} is out of range", _file.string(),
                                          id ? "fireTimeMs" : "id");
                continue;
            }
            s.id = static_cast<int>(*id);
            s.request.channelId = n.at("channel").get<std::string>();
            s.request.title = n.at("title").get<std::string>();
            s.request.text = n.value("text", "");
            s.request.intentData = n.value("intent", "");
            s.request.fireTime = FromUnixMillis(*fireTimeMs);
            // Keeps the next id above each loaded one. With the largest accepted id, 2147483646,
            // the sum is 2147483647 and still fits an int.
            _nextId = std::max(_nextId, s.id + 1);
            _scheduled.push_back(std::move(s));
        } catch (const json::exception& e) {
            engine::Debug::LogWarning("A notification in {} was dropped: {}", _file.string(), e.what());
        }
    }
}

// The member names must match those Load reads. A failed save is only logged, so memory can be
// ahead of the file until a later save succeeds.
void DesktopNotifications::Persist() const {
    json list = json::array();
    for (const ScheduledNotification& s : _scheduled)
        list.push_back({{"id", s.id},
                        {"channel", s.request.channelId},
                        {"title", s.request.title},
                        {"text", s.request.text},
                        {"intent", s.request.intentData},
                        {"fireTimeMs", ToUnixMillis(s.request.fireTime)}});
    if (Status st = SaveJsonDocument(_file, {{"notifications", std::move(list)}}, {.backups = 1}); !st)
        engine::Debug::LogWarning("Notification schedule not saved: {}", st.error());
}

void DesktopNotifications::RequestPermission(std::function<void(bool granted)> done) {
    // The weak pointer lets the posted call notice that this object is gone; done is then dropped,
    // not called.
    std::weak_ptr<bool> alive = _alive;
    engine::MainThread::Post([alive, done = std::move(done)] {
        if (!alive.expired() && done) done(true);
    });
}

// Registering an id again replaces the earlier channel.
void DesktopNotifications::RegisterChannel(const NotificationChannel& channel) { _channels[channel.id] = channel; }

Result<int> DesktopNotifications::Schedule(const NotificationRequest& request) {
    if (!_channels.contains(request.channelId))
        return Error{"notification channel \"" + request.channelId + "\" is not registered"};
    // Checked before the increment below, so _nextId stops at kLastId + 1 and cannot overflow.
    if (_nextId > kLastId) return Error{"the notification ids are used up"};
    ScheduledNotification s{_nextId++, request};
    _scheduled.push_back(s);
    Persist();
    // The id is returned even when saving failed; the notification is then scheduled in memory
    // only.
    return s.id;
}

void DesktopNotifications::CancelAll() {
    if (_scheduled.empty()) return;
    // _nextId is left as it is, so ids cancelled here are not handed out again by this object.
    _scheduled.clear();
    Persist();
}

std::vector<std::string> DesktopNotifications::NotifyCommand(const ScheduledNotification& n) const {
    auto channel = _channels.find(n.request.channelId);
    // An entry loaded from the file can come due before its channel is registered in this run; it
    // then gets the default importance.
    NotificationImportance importance =
        channel == _channels.end() ? NotificationImportance::Default : channel->second.importance;
    // "--" ends the options: a title beginning with "-" is still a title.
    return {"notify-send", "--app-name=fortline", std::string("--urgency=") + Urgency(importance), "--",
            n.request.title, n.request.text};
}

void DesktopNotifications::Update(std::chrono::system_clock::time_point now) {
    // Due entries are not lost while focused: they stay scheduled, and the first unfocused Update
    // delivers them.
    if (_focused) return;
    std::vector<ScheduledNotification> due;
    // Splits the list in two, keeping the order within each part. With now at 100 and fire times
    // 50, 200, 100, it becomes 200, then 50, 100, and notDue points at 50: a time equal to now is
    // due.
    auto notDue = std::stable_partition(_scheduled.begin(), _scheduled.end(),
                                        [&](const ScheduledNotification& s) { return s.request.fireTime > now; });
    due.assign(notDue, _scheduled.end());
    if (due.empty()) return;
    _scheduled.erase(notDue, _scheduled.end());
    // The due entries leave the file before any launch, so a crash during delivery does not show
    // them again at the next start, provided the save succeeded.
    Persist();
    for (const ScheduledNotification& n : due) {
        // When the launcher reports failure, the text goes to the log and there is no second
        // attempt.
        if (Status s = _launcher(NotifyCommand(n)); !s)
            engine::Debug::Log("Notification: {}: {}", n.request.title, n.request.text);
    }
}

}  // namespace platform
