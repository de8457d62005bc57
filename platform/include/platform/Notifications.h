#pragma once
// Local notifications: channels, scheduling, cancelling, and the intent data of the notification
// that opened the app. On the desktop the schedule is kept in a file and each notification is
// shown through the notification daemon (notify-send) once it is due while the game runs
// without focus; without the tool it is written to the log instead.
#include "platform/Process.h"
#include "platform/Result.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

/// Importance as the phone's channels number it.
enum class NotificationImportance : int { None = 0, Min = 1, Low = 2, Default = 3, High = 4, Max = 5 };

struct NotificationChannel {
    std::string id{};
    std::string name{};
    std::string description{};
    NotificationImportance importance = NotificationImportance::Default;
};

struct NotificationRequest {
    std::string channelId{};
    std::string title{};
    std::string text{};
    std::chrono::system_clock::time_point fireTime{};
    std::string intentData{};  // handed back when the notification opens the app
};

struct ScheduledNotification {
    int id = 0;
    NotificationRequest request;
};

class LocalNotifications {
public:
    virtual ~LocalNotifications() = default;
    virtual bool permissionGranted() const = 0;
    /// Asks the user; `done(granted)` runs on the main thread.
    virtual void RequestPermission(std::function<void(bool granted)> done) = 0;
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    /// Schedules on a registered channel; returns the notification's id.
    virtual Result<int> Schedule(const NotificationRequest& request) = 0;
    virtual void CancelAll() = 0;
    /// The intent data of the notification that opened the app, if one did.
    virtual std::optional<std::string> launchIntent() const = 0;
    virtual std::vector<ScheduledNotification> scheduled() const = 0;
    /// Whether the player is looking at the game (a phone shows notifications only while away).
    virtual void SetAppFocused(bool focused) = 0;
    /// Shows what is due at `now`; the game's façade calls it every frame.
    virtual void Update(std::chrono::system_clock::time_point now) = 0;
};

class DesktopNotifications final : public LocalNotifications {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;
    /// `launcher` runs notify-send; it fails when the tool is missing, and the notification is
    /// logged instead.
    explicit DesktopNotifications(std::filesystem::path scheduleFile, ProcessLauncher launcher = LaunchDetached);
    ~DesktopNotifications() override;

    bool permissionGranted() const override { return true; }
    void RequestPermission(std::function<void(bool granted)> done) override;
    void RegisterChannel(const NotificationChannel& channel) override;
    Result<int> Schedule(const NotificationRequest& request) override;
    void CancelAll() override;
    std::optional<std::string> launchIntent() const override { return _launchIntent; }
    std::vector<ScheduledNotification> scheduled() const override { return _scheduled; }

    /// The app's --notification-intent flag: the app was opened from a notification with this data.
    void SetLaunchIntent(std::string intentData) { _launchIntent = std::move(intentData); }
    /// Due notifications wait while the game has focus (the player is looking at it).
    void SetAppFocused(bool focused) override { _focused = focused; }
    void Update(std::chrono::system_clock::time_point now) override;

    /// The notify-send command for one notification.
    std::vector<std::string> NotifyCommand(const ScheduledNotification& n) const;

private:
    void Load();
    void Persist() const;

    std::filesystem::path _file;
    ProcessLauncher _launcher;
    std::map<std::string, NotificationChannel> _channels;
    std::vector<ScheduledNotification> _scheduled;
    std::optional<std::string> _launchIntent;
    int _nextId = 1;
    bool _focused = true;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace platform
