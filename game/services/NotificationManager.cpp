/*
 * Turns game requests and the player's leaving into scheduled local notifications. Start takes the
 * subscription that switches the other callbacks on; from then on Update feeds the service the
 * current time and the focus and quit callbacks manage the leave reminder. Both kinds of request
 * end in Schedule, which hands them to the service and logs the outcome.
 */
#include "game/services/NotificationManager.h"

#include "engine/Log.h"
#include "game/core/EventBus.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/PushNotificationSender.h"
#include "platform/Clock.h"
#include "platform/Notifications.h"
#include "platform/TimeText.h"

namespace game {

void NotificationManager::Start() {
    platform::LocalNotifications* notifications = service();
    // Returning here leaves _subscribed false, which in turn keeps Update, the focus and quit
    // callbacks and the unregistering in OnDestroy from doing anything for a second copy or
    // without a service.
    if (Instance.get() != this || !notifications) return;
    notifications->CancelAll();
    EventBus::RegisterTo<SendNotificationEvent>(this);
    _subscribed = true;
    if (std::optional<std::string> intent = notifications->launchIntent()) {
        if (AnalyticsManager* analytics = AnalyticsManager::Instance.get()) analytics->EnterGameWithNoticationEvent(*intent);
    }
    const auto high = platform::NotificationImportance::High;
    notifications->RegisterChannel({kMainChannel, "Main notifications", "Generic notifications", high});
    notifications->RegisterChannel({kRewardChannel, "Main notifications Rewards", "Generic notifications", high});
}

void NotificationManager::Update() {
    if (platform::LocalNotifications* notifications = service(); notifications && _subscribed)
        notifications->Update(GameServices::clock().Now());
}

void NotificationManager::OnDestroy() {
    if (_subscribed) EventBus::UnregisterFrom<SendNotificationEvent>(this);
    _subscribed = false;
    ServiceFacade::OnDestroy();
}

void NotificationManager::OnApplicationFocus(bool hasFocus) {
    platform::LocalNotifications* notifications = service();
    if (!notifications || !_subscribed) return;
    notifications->SetAppFocused(hasFocus);
    if (hasFocus) {
        // The cancelled reminder has to be forgotten as well: with the flag left set, a later quit
        // that loses no focus first would schedule nothing.
        notifications->CancelAll();
        _leaveReminderScheduled = false;
    } else {
        ScheduleLeaveReminder();
    }
}

// Closing the window is the desktop's usual way to leave, and it need not lose the focus first.
void NotificationManager::OnApplicationQuit() {
    // Losing the focus and then quitting is one departure, so the flag keeps the second callback
    // from adding a second reminder.
    if (service() && _subscribed && !_leaveReminderScheduled) ScheduleLeaveReminder();
}

void NotificationManager::OnEvent(SendNotificationEvent request) {
    if (!service() || request.TitleNotification.empty()) return;
    // The delay is counted as fractional seconds first, so 1.5 stays one and a half seconds until
    // the cast cuts it to the clock's own tick.
    const auto fireTime = GameServices::clock().Now() + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                                                            std::chrono::duration<double>(request.DelayShowSeconds));
    switch (request.TypeNotification) {
        case TypeNotication::Default:
            Schedule({kMainChannel, request.TitleNotification, request.TextNotification, fireTime, {}});
            break;
        case TypeNotication::DailyReward:
            Schedule({kRewardChannel, request.TitleNotification, request.TextNotification, fireTime, kRewardIntent});
            break;
        // This type is accepted but schedules nothing.
        case TypeNotication::Time: break;
    }
}

void NotificationManager::ScheduleLeaveReminder() {
    const auto fireTime = GameServices::clock().Now() + std::chrono::hours(delayHour);
    Schedule({kMainChannel, titleNotificationQuit, textNotificationQuit, fireTime, kExitIntent});
    _leaveReminderScheduled = true;
}

// Uses service() without a test, so callers must have checked it first. A refusal ends as a
// warning in the log and is not passed back to them.
void NotificationManager::Schedule(platform::NotificationRequest request) {
    platform::WallClock& clock = GameServices::clock();
    const std::string when = platform::FormatLocalIso8601(clock.ToLocal(request.fireTime));
    platform::Result<int> id = service()->Schedule(request);
    if (!id.ok()) {
        engine::Debug::LogWarning("Notification \"{}\" not scheduled: {}", request.title, id.error());
        return;
    }
    engine::Debug::Log("Notification \"{}\" scheduled on \"{}\" for {}", request.title, request.channelId, when);
}

void NotificationManager::SendPushNotification(const std::string& token, const std::string& title, const std::string& text) {
    if (PushNotificationSender* sender = PushNotificationSender::Instance.get())
        sender->SendNotificationAsync({.to = token, .title = title, .body = text});
}

}  // namespace game
