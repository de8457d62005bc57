#pragma once
// The game's façade over the local notifications. Created by the loading scene and kept for the
// app's life. On start it cancels whatever was scheduled, reports to analytics when the app was
// opened from one of its notifications, and registers its two channels. It schedules what the
// game asks for through SendNotificationEvent (the daily-reward reminder), and the leave reminder
// when the player leaves the app (focus lost, or quitting while still in front); coming back
// cancels everything, so reminders only fire while the player is away.
#include <string>

#include "game/core/GameServices.h"
#include "game/core/IEventSubscriber.h"
#include "game/core/events/SendNotificationEvent.h"
#include "game/services/ServiceFacade.h"

namespace platform {
class LocalNotifications;
struct NotificationRequest;
}  // namespace platform

namespace game {

class NotificationManager : public ServiceFacade<NotificationManager, platform::LocalNotifications, &GameServices::notifications>,
                            public IEventSubscriber<SendNotificationEvent> {
public:
    static constexpr const char* kMainChannel = "channel_id";
    static constexpr const char* kRewardChannel = "reward";
    static constexpr const char* kRewardIntent = "notifReward";
    static constexpr const char* kExitIntent = "notifExit";

    /// Hours after leaving the app at which the leave reminder fires.
    int delayHour = 24;
    std::string titleNotificationQuit = "Your fortress misses you";
    std::string textNotificationQuit = "The enemies are gathering. Come back and defend!";

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationQuit() override;
    void OnEvent(SendNotificationEvent request) override;

    /// Sends a plain push message to a device through the push sender (nothing in the game calls it).
    void SendPushNotification(const std::string& token, const std::string& title, const std::string& text);

private:
    void ScheduleLeaveReminder();
    void Schedule(platform::NotificationRequest request);

    bool _subscribed = false;
    bool _leaveReminderScheduled = false;
};

}  // namespace game
