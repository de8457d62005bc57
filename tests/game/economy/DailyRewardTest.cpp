// The daily rewards streak on a clock the test moves: when a day becomes due, when the streak
// starts over, what a day pays, when the panel opens by itself, and what a clock set back or an
// unreadable date in the save record does.
#include <gtest/gtest.h>

#include <chrono>
#include <fmt/format.h>
#include <memory>

#include "EconomyTestFixture.h"
#include "game/core/SaveData.h"
#include "game/core/events/SendNotificationEvent.h"
#include "game/economy/DailyRewardSlot.h"
#include "game/economy/DailyRewardSystem.h"
#include "game/services/RemoteConfigManager.h"
#include "platform/Clock.h"
#include "platform/RemoteConfig.h"
#include "platform/TimeText.h"

using namespace std::chrono;
using game::DailyRewardSlot;
using game::DailyRewardSystem;
using game::ResourcesType;

namespace {

// A local time in March 2026. All tests share that month, so a case needs to give only the day and
// the hour.
local_seconds At(int day, int hour, int minute = 0) {
    return local_days(year(2026) / March / day) + hours(hour) + minutes(minute);
}

/// The daily notifications asked for, as seconds of delay.
class NotificationRequests : public game::IEventSubscriber<game::SendNotificationEvent> {
public:
    NotificationRequests() { game::EventBus::RegisterTo<game::SendNotificationEvent>(this); }
    ~NotificationRequests() override { game::EventBus::UnregisterFrom<game::SendNotificationEvent>(this); }
    void OnEvent(game::SendNotificationEvent e) override {
        // Other kinds of notification are ignored, so the counts in the tests concern the daily
        // reminder alone.
        if (e.TypeNotification == game::TypeNotication::DailyReward) delays.push_back(e.DelayShowSeconds);
    }
    std::vector<double> delays;
};

class DailyRewardTest : public economy_test::GameFixture {
protected:
    DailyRewardTest() { game::GameServices::SetClock(&clock); }

    /// The main scene's system with the seven days of the panel, at the given level (passed up to `passed`).
    DailyRewardSystem& Create(int levelPlaying = 4, int passed = 3) {
        Record().LevelPlaying = levelPlaying;
        Record().MaxLevelReached = passed;
        panel = engine::GameObject::Create("panel");
        // The panel starts hidden, so when a test finds it active, the system has opened it.
        panel->SetActive(false);
        auto* system = engine::GameObject::Create("DailyRewardSystem")->AddComponent<DailyRewardSystem>();
        const std::pair<ResourcesType, int> days[7] = {{ResourcesType::Coin, 100}, {ResourcesType::Gem, 5},
                                                       {ResourcesType::Coin, 200}, {ResourcesType::Key, 1},
                                                       {ResourcesType::Coin, 300}, {ResourcesType::Gem, 10},
                                                       {ResourcesType::Key, 3}};
        // No frame runs between adding the system and filling in its slots and panel, so the two
        // frames at the end are the first to use them.
        for (int day = 1; day <= 7; ++day) {
            auto* slot = engine::GameObject::Create("day", &panel->transform())->AddComponent<DailyRewardSlot>();
            slot->numDay = day;
            slot->typeReward = days[day - 1].first;
            slot->valueReward = days[day - 1].second;
            system->listSlotDailyReward.push_back(slot);
        }
        system->panel = panel;
        engine.Step(2);
        return *system;
    }
    // Days count from 1, the list from 0.
    DailyRewardSlot& Day(DailyRewardSystem& system, int day) { return *system.listSlotDailyReward[static_cast<size_t>(day - 1)]; }
    bool Collectable(DailyRewardSystem& system, int day) {
        // The slot is refreshed before it is asked, so the answer follows the present record and
        // clock and not an earlier view.
        Day(system, day).UpdateView();
        return Day(system, day).IsPrepareForGet();
    }
    /// Moves the clock and lets the system run one check.
    void MoveTo(local_seconds when, DailyRewardSystem& system) {
        // The check is called directly, so no frames have to pass for the system's own delay
        // between checks.
        clock.SetLocalNow(when);
        system.CheckDailyReward();
    }
    /// A streak whose day `day` was collected at `when`.
    void CollectedAt(int day, local_seconds when) {
        // Writes the streak straight into the record without paying anything. The tests call it
        // before Create, so the system starts with the streak already there. The streak level of 4
        // is what coin days are multiplied by.
        Record().LastDayGetReward = day;
        Record().DataGetLastReward = platform::FormatLocalIso8601(when);
        Record().RelevantLevel = 4;
        clock.SetLocalNow(when);
    }

    // 2 March at 23:00, the moment from which the new player's test counts.
    platform::ManualWallClock clock{At(2, 23)};
    engine::GameObject* panel = nullptr;
};

TEST_F(DailyRewardTest, ANewPlayerTakesDayOneAtOnceAndDayTwoAtTenNextMorning) {
    DailyRewardSystem& system = Create();
    ASSERT_TRUE(Collectable(system, 1));
    const int coins = Record().Coins;
    Day(system, 1).ApplyReward();
    EXPECT_EQ(Record().Coins, coins + 400);  // 100 per level of the streak, started at level 4
    EXPECT_EQ(Record().LastDayGetReward, 1);
    EXPECT_EQ(Record().DataGetLastReward, "2026-03-02T23:00:00");

    // The new date alone is not enough: at 09:59 day 2 is still closed, and one minute later it
    // opens, only eleven hours after day 1 was taken.
    MoveTo(At(3, 9, 59), system);
    EXPECT_FALSE(Collectable(system, 2));
    MoveTo(At(3, 10), system);
    EXPECT_TRUE(Collectable(system, 2));
    const int gems = Record().Gems;
    Day(system, 2).ApplyReward();
    // Gems are paid as they stand in the slot, without the streak level that turned 100 coins into
    // 400.
    EXPECT_EQ(Record().Gems, gems + 5);
    // Taking day 2 does not open day 3 at the same moment.
    EXPECT_FALSE(Collectable(system, 3));
}

TEST_F(DailyRewardTest, TheNextDayIsDueAtTenOnTheFollowingDateAndTheStreakLapsesAfter48Hours) {
    struct Case {
        const char* name;
        local_seconds collected;
        hours afterHours;
        minutes afterMinutes;
        bool due;
        int lastDayAfter;  // 0: the streak started over
    };
    // What counts is 10:00 on the next date, not 24 hours: from 09:00, a full day later is 09:00
    // again and too early, and the 25th hour reaches 10:00. From 12:00 on the 10th, 47 hours end
    // at 11:00 on the 12th with the streak kept, while 48 hours end it.
    const Case cases[] = {
        {"23:00, then 10:00 next morning", At(10, 23), hours(11), minutes(0), true, 2},
        {"23:00, then 09:59 next morning", At(10, 23), hours(10), minutes(59), false, 2},
        {"09:00, then 24 hours", At(10, 9), hours(24), minutes(0), false, 2},
        {"09:00, then 25 hours", At(10, 9), hours(25), minutes(0), true, 2},
        {"47 hours", At(10, 12), hours(47), minutes(0), true, 2},
        {"48 hours", At(10, 12), hours(48), minutes(0), true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CollectedAt(2, c.collected);
        // The record is carried from case to case, so a flag left true by the previous one would
        // hide a missed update.
        Record().CurrentRewardPrepare = false;
        DailyRewardSystem& system = Create();
        MoveTo(c.collected + c.afterHours + c.afterMinutes, system);
        EXPECT_EQ(Record().CurrentRewardPrepare, c.due);
        EXPECT_EQ(Record().LastDayGetReward, c.lastDayAfter);
        EXPECT_EQ(Collectable(system, 3), c.due && c.lastDayAfter == 2);
        // A lapsed streak is due as well, but for day 1: after 48 hours the last day is 0 and day
        // 3 is closed.
        EXPECT_EQ(Collectable(system, 1), c.lastDayAfter == 0);
        engine::Destroy(&system.gameObject());
        engine::Destroy(panel);
        engine.Step(1);
    }
}

TEST_F(DailyRewardTest, ThePanelOpensByItselfFromTheLevelUntilClosedAndAgainAfterTheBackground) {
    CollectedAt(2, At(10, 12));
    // Day 3 is due at this time, so the level alone keeps the panel closed.
    DailyRewardSystem& early = Create(3, 2);
    MoveTo(At(11, 10), early);
    EXPECT_FALSE(panel->activeSelf()) << "level 3 not passed yet";
    engine::Destroy(&early.gameObject());
    engine::Destroy(panel);
    engine.Step(1);

    DailyRewardSystem& system = Create(4, 3);
    MoveTo(At(11, 10), system);
    EXPECT_TRUE(panel->activeSelf());
    system.ClosePanelButton();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(Record().PlayerCancelGetReward);
    // Runs just past the delay between checks, at 60 frames a second with 10 to spare, so at least
    // one check takes place. The reward is still due; only the player's closing of the panel holds
    // it back.
    engine.Step(static_cast<int>(system.delayCheckLastData * 60) + 10, 1.f / 60.f);
    EXPECT_FALSE(panel->activeSelf()) << "closed during this visit";

    // Leaving and coming back clears the mark that the player closed the panel, which lets the
    // next check open it again.
    engine.SendApplicationFocus(false);
    engine.SendApplicationFocus(true);
    EXPECT_FALSE(Record().PlayerCancelGetReward);
    engine.Step(static_cast<int>(system.delayCheckLastData * 60) + 10, 1.f / 60.f);
    EXPECT_TRUE(panel->activeSelf()) << "reopened at the first check after coming back";
}

TEST_F(DailyRewardTest, ACollectionAsksForTheReminderAtTenTomorrowAndClosesThePanel) {
    NotificationRequests requests;
    CollectedAt(2, At(10, 12));
    DailyRewardSystem& system = Create();
    MoveTo(At(11, 20), system);
    ASSERT_TRUE(panel->activeSelf());
    Day(system, 3).ApplyReward();
    // From 20:00 on the 11th to 10:00 on the 12th is 4 hours to midnight and 10 more, 14 hours in
    // seconds.
    EXPECT_EQ(requests.delays, std::vector<double>{14 * 3600.0});
    engine.Step(static_cast<int>(system.delayToClosePanel * 60) + 5, 1.f / 60.f);
    EXPECT_FALSE(panel->activeSelf());

    engine.SendApplicationFocus(false);
    EXPECT_EQ(requests.delays.size(), 2u) << "going to the background asks again";
}

TEST_F(DailyRewardTest, AClockSetBackNeverPaysADayTwice) {
    CollectedAt(2, At(10, 12));
    DailyRewardSystem& system = Create();
    MoveTo(At(11, 10), system);
    const int coins = Record().Coins;
    Day(system, 3).ApplyReward();
    // Day 3 is 200 coins times the streak level of 4.
    EXPECT_EQ(Record().Coins, coins + 800);

    // One hour before the collection, then before the one that preceded it, then far back to the
    // start of the month. Each time both the day already paid and the next one are tried, and
    // neither may pay.
    for (local_seconds back : {At(11, 9), At(9, 12), At(1, 0)}) {
        MoveTo(back, system);
        Day(system, 3).ApplyReward();
        Day(system, 4).ApplyReward();
        EXPECT_EQ(Record().LastDayGetReward, 3) << "the streak neither moves nor starts over";
        EXPECT_EQ(Record().Coins, coins + 800);
        EXPECT_EQ(Record().Keys, 0);
    }
    // The next date at 10:00 after the collection on the 11th. The second ApplyReward comes at the
    // same moment and must add nothing to the one key.
    MoveTo(At(12, 10), system);
    Day(system, 4).ApplyReward();
    Day(system, 4).ApplyReward();
    EXPECT_EQ(Record().Keys, 1);
    EXPECT_EQ(Record().LastDayGetReward, 4);
}

TEST_F(DailyRewardTest, AnUnreadableLastCollectionCountsAsNoCollectionYet) {
    // The slashed date has another format, while the last two have the right shape but name a day
    // or an hour that does not exist.
    for (const char* text : {"", "03/10/2026 12:00:00", "2026-02-30T12:00:00", "2026-03-10T25:00:00"}) {
        SCOPED_TRACE(text);
        // Set again for each text, so that the fall to 0 is seen every time.
        Record().LastDayGetReward = 4;
        Record().DataGetLastReward = text;
        const local_seconds now = clock.LocalNow();
        EXPECT_EQ(DailyRewardSystem::LastCollection(), now - days(1));
        EXPECT_EQ(Record().LastDayGetReward, 0);
        // The unreadable text is also replaced in the record: with the clock at 23:00 on 2 March,
        // the stored time becomes 23:00 on 1 March.
        EXPECT_EQ(platform::ParseLocalIso8601(Record().DataGetLastReward), now - days(1));
        EXPECT_TRUE(log.Contains(fmt::format(
            "Daily rewards: the last collection time \"{}\" cannot be read; counting as no collection yet", text)));
    }
}

TEST_F(DailyRewardTest, TheLastCollectionReadsBackAsTheSameLocalTime) {
    for (local_seconds when : {At(1, 0), At(29, 23, 59), At(31, 10)}) {
        EXPECT_EQ(platform::ParseLocalIso8601(platform::FormatLocalIso8601(when)), when);
    }
    // Single digits are padded: day 7, minute 4 and second 5 are written as 07, 04 and 05.
    EXPECT_EQ(platform::FormatLocalIso8601(At(7, 18, 4) + seconds(5)), "2026-03-07T18:04:05");
}

TEST_F(DailyRewardTest, AtLevelTwoTheStreakWaitsForTheFirstArcherUpgrade) {
    DailyRewardSystem& system = Create(2, 1);
    EXPECT_FALSE(system.streakStarted());
    // Another finished step must not start the streak; only the upgrade step does.
    game::EventBus::RaiseEvent(game::EasyStepFinishEvent(game::StepType::PutFirstArcher));
    EXPECT_FALSE(system.streakStarted());
    game::EventBus::RaiseEvent(game::EasyStepFinishEvent(game::StepType::FirstUpgradeArcher));
    EXPECT_TRUE(system.streakStarted());
}

TEST_F(DailyRewardTest, ACoinDayWithoutAStreakLevelPaysAtLeastItsSceneAmount) {
    struct Case {
        int level;
        int coins;
    };
    // Day 3 has 200 coins in the scene. Levels 1, 4 and 5 pay just that, and level 10 rises above
    // it to 400.
    for (Case c : {Case{1, 200}, Case{4, 200}, Case{5, 200}, Case{10, 400}}) {
        SCOPED_TRACE(c.level);
        Record().RelevantLevel = 0;
        DailyRewardSystem& system = Create(c.level, 3);
        // Cleared again because starting the system can itself set the streak level, which would
        // then be used in place of the missing one.
        Record().RelevantLevel = 0;
        EXPECT_EQ(Day(system, 3).GetRewardValue(), c.coins);
        engine::Destroy(&system.gameObject());
        engine::Destroy(panel);
        engine.Step(1);
    }
}

TEST_F(DailyRewardTest, DayThreeWithRemoteValuesPaysBaseTimesMultiplierTimesTheStreakLevel) {
    platform::LocalRemoteConfig remote(
        "file://" + dir.Write("remote.json", R"({"day_3_coins": 500, "chests_coins_multiplier": 1.5})").string(), nullptr);
    // The service is set before the manager is created, and the values are used only once it
    // reports ready.
    game::GameServices::SetRemoteConfig(&remote);
    auto* manager = engine::GameObject::Create("RemoteConfig")->AddComponent<game::RemoteConfigManager>();
    ASSERT_TRUE(engine.StepUntil([&] { return manager->IsReady(); }, 10));
    CollectedAt(2, At(10, 12));
    DailyRewardSystem& system = Create();
    // 500 x 1.5 x 4 = 3000, with the remote 500 in place of the slot's 200. Day 1 gives 100 x 1.5
    // x 4 = 600, so the remote multiplier applies to it as well.
    EXPECT_EQ(Day(system, 3).GetRewardValue(), 3000);
    EXPECT_EQ(Day(system, 1).GetRewardValue(), 600) << "no remote value for day 1: its scene amount is the base";
}

}  // namespace
