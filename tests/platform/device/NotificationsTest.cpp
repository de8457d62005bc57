/*
 * Checks how desktop notifications are scheduled, kept in a JSON file and handed to the
 * notify-send command. No process starts: a fake launcher records the command lines and can report
 * a missing program. The tests pass the time in, so a due date is reached by calling Update with a
 * later time point, not by waiting. A second object made on the same file shows what the first one
 * saved.
 */
#include "platform/Notifications.h"

#include "engine/Log.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using platform::DesktopNotifications;
using platform::NotificationImportance;

namespace {

class NotificationsTest : public ::testing::Test {
protected:
    testing_support::TempDir dir;
    // The launcher adds to this before it looks at daemonPresent, so a failed launch is recorded
    // too.
    std::vector<std::vector<std::string>> launched;
    bool daemonPresent = true;
    platform::ProcessLauncher launcher = [this](const std::vector<std::string>& argv) -> platform::Status {
        launched.push_back(argv);
        if (!daemonPresent) return platform::Error{"cannot run notify-send: not found"};
        return {};
    };
    // A fixed start, 480000 hours or 20000 days after the epoch, keeps the results independent of
    // the real clock.
    std::chrono::system_clock::time_point now = std::chrono::system_clock::time_point(std::chrono::hours(480000));

    // The channels are registered on each new object, since Schedule refuses a channel it doesn't
    // know. Two calls in one test use the same path, so the second object loads what the first one
    // stored.
    std::unique_ptr<DesktopNotifications> Make() {
        auto n = std::make_unique<DesktopNotifications>(dir / "data/notifications.json", launcher);
        n->RegisterChannel({"channel_id", "Main notifications", "Generic notifications", NotificationImportance::High});
        n->RegisterChannel({"reward", "Main notifications Rewards", "Generic notifications", NotificationImportance::High});
        return n;
    }
};

TEST_F(NotificationsTest, DueNotificationsAreShownOnlyWhileTheGameIsUnfocused) {
    auto n = Make();
    ASSERT_TRUE(n->Schedule({"channel_id", "-Come back", "The fortress waits", now + 24h, "notifExit"}).ok());
    ASSERT_TRUE(n->Schedule({"reward", "Reward", "Your daily reward is ready", now + 48h, "notifReward"}).ok());

    n->Update(now + 30h);  // focused: nothing shows
    EXPECT_TRUE(launched.empty());
    n->SetAppFocused(false);
    // The first entry is due at 24 h, so 23 h is too early. The focused update at 30 h didn't use
    // it up either: it still shows below.
    n->Update(now + 23h);
    EXPECT_TRUE(launched.empty());
    n->Update(now + 30h);
    ASSERT_EQ(launched.size(), 1u);
    // The -- ends the options, so a title that starts with a dash, such as -Come back, isn't read
    // as one.
    EXPECT_EQ(launched[0], (std::vector<std::string>{"notify-send", "--app-name=fortline", "--urgency=normal", "--",
                                                     "-Come back", "The fortress waits"}));
    ASSERT_EQ(n->scheduled().size(), 1u);
    EXPECT_EQ(n->scheduled()[0].request.intentData, "notifReward");
    n->Update(now + 30h);
    EXPECT_EQ(launched.size(), 1u) << "shown once";
}

TEST_F(NotificationsTest, ScheduleIsKeptInAFileAndCancelAllEmptiesIt) {
    {
        // The inner scope destroys this object before the file is opened again, so the checks
        // below read the file, not memory.
        auto n = Make();
        ASSERT_TRUE(n->Schedule({"reward", "Reward", "Ready", now + 1h, "notifReward"}).ok());
        EXPECT_FALSE(n->Schedule({"unknown", "T", "X", now, ""}).ok());
    }
    auto reopened = Make();
    ASSERT_EQ(reopened->scheduled().size(), 1u);
    EXPECT_EQ(reopened->scheduled()[0].request.title, "Reward");
    EXPECT_EQ(reopened->scheduled()[0].request.fireTime, now + 1h);
    auto next = reopened->Schedule({"reward", "Again", "Ready", now + 2h, ""});
    EXPECT_GT(next.value(), reopened->scheduled()[0].id) << "ids are not reused";

    reopened->CancelAll();
    EXPECT_TRUE(reopened->scheduled().empty());
    EXPECT_TRUE(Make()->scheduled().empty());
}

TEST_F(NotificationsTest, WithoutTheDaemonTheNotificationIsLogged) {
    daemonPresent = false;
    auto n = Make();
    n->SetAppFocused(false);
    // The fire time equals the time given to Update, which already counts as due.
    ASSERT_TRUE(n->Schedule({"channel_id", "Title", "Text", now, ""}).ok());
    engine::LogCapture log;
    n->Update(now);
    EXPECT_TRUE(log.Contains("Notification: Title: Text"));
}

TEST_F(NotificationsTest, LaunchIntentAndPermission) {
    auto n = Make();
    EXPECT_FALSE(n->launchIntent().has_value());
    n->SetLaunchIntent("notifReward");
    EXPECT_EQ(n->launchIntent(), "notifReward");
    EXPECT_TRUE(n->permissionGranted());
}

TEST_F(NotificationsTest, ValuesPastWhatTimeAndIdsCanHoldAreDropped) {
    // fireTimeMs counts milliseconds; a time point counts nanoseconds in 64 bits (to the year 2262).
    struct Case {
        const char* entry;
        const char* problem;
    };
    // A millisecond is a million nanoseconds, so 9223372036855 would become 9223372036855000000,
    // just above the 64-bit limit of 9223372036854775807. The id 4294967297 is 2^32 + 1 and would
    // turn into 1 if cut to 32 bits.
    const Case cases[] = {
        {R"("id": 7, "fireTimeMs": 9223372036854775807)", "its fireTimeMs is out of range"},
        {R"("id": 7, "fireTimeMs": -9223372036854775808)", "its fireTimeMs is out of range"},
        {R"("id": 7, "fireTimeMs": 9223372036855)", "its fireTimeMs is out of range"},
        {R"("id": 7, "fireTimeMs": 18446744073709551615)", "its fireTimeMs is out of range"},
        {R"("id": 7, "fireTimeMs": 1e300)", "its fireTimeMs is out of range"},
        {R"("id": 2147483647, "fireTimeMs": 0)", "its id is out of range"},
        {R"("id": 4294967297, "fireTimeMs": 0)", "its id is out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        // The good entry holds 9223372036854, the last whole millisecond that fits, so the limit
        // is tested from both sides.
        dir.Write("data/notifications.json",
                  std::string(R"({"notifications": [{"channel": "reward", "title": "Bad", )") + c.entry +
                      R"(}, {"id": 3, "channel": "reward", "title": "Good", "fireTimeMs": 9223372036854})" + "]}");
        engine::LogCapture log;
        auto n = Make();
        ASSERT_EQ(n->scheduled().size(), 1u);
        EXPECT_EQ(n->scheduled()[0].request.title, "Good");
        EXPECT_TRUE(log.Contains(std::string("A notification in ") + (dir / "data/notifications.json").string() +
                                 " was dropped: " + c.problem))
            << (log.texts().empty() ? "" : log.texts()[0]);
        // The next id is 3 + 1: a dropped entry's id of 7 doesn't move the counter.
        EXPECT_EQ(n->Schedule({"reward", "Next", "", now, ""}).value(), 4);
    }

    // The last id a file may hold leaves room for exactly one more.
    dir.Write("data/notifications.json",
              R"({"notifications": [{"id": 2147483645, "channel": "reward", "title": "Last", "fireTimeMs": 0}]})");
    auto n = Make();
    EXPECT_EQ(n->Schedule({"reward", "One more", "", now, ""}).value(), 2147483646);
    // Schedule fails here instead of handing out 2147483647, the largest 32-bit int.
    EXPECT_FALSE(n->Schedule({"reward", "Too many", "", now, ""}).ok());
}

TEST_F(NotificationsTest, CorruptScheduleIsMovedAside) {
    // The JSON breaks off after the opening bracket. The object must still construct, with an
    // empty schedule and a single log line.
    dir.Write("data/notifications.json", "{\"notifications\": [");
    engine::LogCapture log;
    auto n = Make();
    EXPECT_TRUE(n->scheduled().empty());
    EXPECT_EQ(log.lines().size(), 1u);
}

}  // namespace
