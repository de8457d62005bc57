// The notification façade over the desktop notifications, on a clock the test sets: what it
// schedules for each request, the leave reminder when the player leaves, cancelling on return,
// and the report of an app opened from a notification.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "engine/Engine.h"
#include "game/core/EventBus.h"
#include "game/core/GameServices.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/NotificationManager.h"
#include "game/services/RecordingAnalytics.h"
#include "platform/Clock.h"
#include "platform/Notifications.h"
#include "support/TempDir.h"

using namespace std::chrono;
using game::NotificationManager;

namespace {

class NotificationManagerTest : public ::testing::Test {
protected:
    NotificationManagerTest() {
        game::GameServices::SetClock(&clock);
        game::GameServices::SetNotifications(&notifications);
    }
    ~NotificationManagerTest() override { game::GameServices::Reset(); }

    // Steps one frame so that the manager has started, and cancelled old notifications, before the
    // test uses it. Whatever a test wants it to find at start must be set up before this call.
    NotificationManager& Create() {
        auto* manager = engine::GameObject::Create("NotificationManager")->AddComponent<NotificationManager>();
        engine.Step(1);
        return *manager;
    }
    /// What is scheduled, as "channel|title|intent|hours from now".
    std::vector<std::string> Scheduled() const {
        std::vector<std::string> out;
        for (const platform::ScheduledNotification& n : notifications.scheduled()) {
            // The clock moves only when a test advances it, so the difference is exact. Cutting
            // the six-decimal text to four characters gives "16.0" for 16 hours but "1.00" for
            // one.
            const double in = duration<double, std::ratio<3600>>(n.request.fireTime - clock.Now()).count();
            out.push_back(n.request.channelId + "|" + n.request.title + "|" + n.request.intentData + "|" +
                          std::to_string(in).substr(0, 4));
        }
        return out;
    }

    testing_support::TempDir dir;
    // A fixed local time, 18:00 on 2 March; a request 16 hours ahead therefore falls at 10:00 on 3
    // March.
    platform::ManualWallClock clock{local_days(year(2026) / March / 2) + hours(18)};
    std::vector<std::vector<std::string>> shown;
    // Records each display command in place of running it. The callback writes to shown, which is
    // declared earlier and so outlives the notifications object.
    platform::DesktopNotifications notifications{dir / "notifications.json", [this](const std::vector<std::string>& command) {
                                                     shown.push_back(command);
                                                     return platform::Status{};
                                                 }};
    engine::Engine engine;
    engine::LogCapture log;
};

TEST_F(NotificationManagerTest, StartCancelsWhatWasScheduledAndRequestsAreScheduledByType) {
    notifications.RegisterChannel({"old", "Old", "", platform::NotificationImportance::Default});
    // Asserted because the empty list after Create would prove nothing if this request had never
    // been scheduled.
    ASSERT_TRUE(notifications.Schedule({"old", "Left over", "", clock.Now() + hours(1), {}}).ok());
    Create();
    EXPECT_TRUE(notifications.scheduled().empty());

    using game::TypeNotication;
    game::EventBus::RaiseEvent(game::SendNotificationEvent("Reward", "Take it", 16 * 3600.0, TypeNotication::DailyReward));
    game::EventBus::RaiseEvent(game::SendNotificationEvent("Plain", "Hello", 3600.0, TypeNotication::Default));
    game::EventBus::RaiseEvent(game::SendNotificationEvent("Timer", "Nothing", 60.0, TypeNotication::Time));
    game::EventBus::RaiseEvent(game::SendNotificationEvent("", "No title", 60.0, TypeNotication::Default));
    // Only two of the four requests remain: the Time type and the empty title schedule nothing.
    // The type picks channel and intent, the default one having an empty intent, and the list
    // keeps the order of the requests, not of their firing times.
    EXPECT_EQ(Scheduled(), (std::vector<std::string>{"reward|Reward|notifReward|16.0", "channel_id|Plain||1.00"}));
    EXPECT_TRUE(log.Contains("Notification \"Reward\" scheduled on \"reward\" for 2026-03-03T10:00:00"));
}

TEST_F(NotificationManagerTest, LeavingSchedulesTheLeaveReminderAndComingBackCancelsIt) {
    NotificationManager& manager = Create();
    // Losing focus schedules the reminder within the call, 24 hours ahead; no frame is needed.
    engine.SendApplicationFocus(false);
    EXPECT_EQ(Scheduled(), (std::vector<std::string>{"channel_id|" + manager.titleNotificationQuit + "|notifExit|24.0"}));

    clock.Advance(hours(24));
    // Due notifications are shown during a frame, so advancing the clock alone would display
    // nothing.
    engine.Step(1);
    ASSERT_EQ(shown.size(), 1u) << "shown while the player is away";
    EXPECT_EQ(shown[0].back(), manager.textNotificationQuit);

    engine.SendApplicationFocus(true);
    // Leaving again plans a new reminder, which gives the final return something to cancel; the
    // first one has already been shown.
    engine.SendApplicationFocus(false);
    engine.SendApplicationFocus(true);
    EXPECT_TRUE(notifications.scheduled().empty());
}

TEST_F(NotificationManagerTest, QuittingFromTheWindowSchedulesTheLeaveReminderOnce) {
    Create();
    engine.SendApplicationQuit();
    // A quit without an earlier loss of focus has to schedule the reminder itself. The later quit,
    // coming after both a quit and a focus loss, leaves the total at 2.
    EXPECT_EQ(notifications.scheduled().size(), 1u);
    engine.SendApplicationFocus(false);
    engine.SendApplicationQuit();
    EXPECT_EQ(notifications.scheduled().size(), 2u) << "the focus loss asked once more, the quit did not";
}

TEST_F(NotificationManagerTest, OpeningFromTheDailyReminderIsReported) {
    // The intent must be set before Create, because the manager reports the opening when it
    // starts.
    notifications.SetLaunchIntent("notifReward");
    services_test::RecordedAnalytics analytics;
    analytics.Install();
    engine::GameObject::Create("AnalyticsManager")->AddComponent<game::AnalyticsManager>();
    engine.Step(1);  // the analytics manager is ready once its service has answered
    Create();
    // One event in total, so an opening from a notification is reported once and nothing else is
    // sent with it.
    EXPECT_EQ(analytics.first.events.size(), 1u);
    EXPECT_EQ(analytics.CountFirst("EnterGameWithNotication_notifReward"), 1);
    EXPECT_EQ(services_test::RecordedAnalytics::Names(analytics.second.events),
              std::vector<std::string>{"EnterGameWithNotication_notifReward"});
}

}  // namespace
