/*
 * Checks which events the analytics manager sends to its two services, under which names and with
 * which parameters. Events arrive by two paths: direct calls on the manager, which reach the
 * services even when it is not ready, and the game's static notifications, which it follows only
 * once ready and while enabled. Both services are recorders, so a test clears their event lists,
 * triggers something and compares what was added. Counters and the battle clock are static and
 * shared by all tests, so the fixture zeroes them before and after each one.
 */
#include <gtest/gtest.h>

#include "game/core/BattleReports.h"
#include "game/core/GameManager.h"
#include "game/economy/EconomyTestFixture.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/MetricsManager.h"
#include "game/services/RecordingAnalytics.h"
#include "platform/Notifications.h"
#include "platform/Push.h"

namespace {

using game::AnalyticsManager;
using game::BattleReports;
using nlohmann::json;
using services_test::RecordedEvent;

class AnalyticsManagerTest : public economy_test::GameFixture {
protected:
    AnalyticsManagerTest() {
        // The recorders are installed before SetUp creates the manager, so that it meets them from
        // its first frame.
        recorded.Install();
        BattleReports::KnightsSpawned = 0;
        BattleReports::SpeedChanges = 0;
        game::GameManager::TimeGame = 0;
    }
    ~AnalyticsManagerTest() override {
        // These statics outlive the fixture; a count left here, such as 7 knights, would otherwise
        // carry over into other tests in the same process.
        BattleReports::KnightsSpawned = 0;
        BattleReports::SpeedChanges = 0;
        game::GameManager::TimeGame = 0;
    }

    // The manager is created here and not in the constructor because SetUp runs after the
    // constructors of derived fixtures, which still have to change a service's status or register
    // further services.
    void SetUp() override {
        analytics = engine::GameObject::Create("Analytics")->AddComponent<AnalyticsManager>();
    }

    services_test::RecordedAnalytics recorded;
    AnalyticsManager* analytics = nullptr;
};

/// The same, with a first service whose dependency check fails.
class UnavailableAnalyticsTest : public AnalyticsManagerTest {
protected:
    // Set in the constructor, so the status is in place before SetUp creates the manager that will
    // check it.
    UnavailableAnalyticsTest() { recorded.first.status = platform::DependencyStatus::Unavailable; }
};

TEST(AnalyticsNumberForms, FourDigitsPadToFourAndWriteOtherValuesInFullWithAWarning) {
    struct Case {
        int value;
        const char* text;
        bool warned;
    };
    // Values from 0 to 9999 fit the four digits and pass silently. 12345 and -3 do not fit: they
    // are written without padding and logged, so a caller still gets usable text.
    for (const Case& c : {Case{7, "0007", false}, Case{42, "0042", false}, Case{123, "0123", false},
                          Case{2024, "2024", false}, Case{0, "0000", false}, Case{9999, "9999", false},
                          Case{12345, "12345", true}, Case{-3, "-3", true}}) {
        SCOPED_TRACE(c.value);
        // A new capture for each case, so a warning logged by one value can't satisfy the check of
        // another.
        engine::LogCapture log;
        EXPECT_EQ(AnalyticsManager::AddLeadingZeros(c.value), c.text);
        const std::string warning = fmt::format("Invalid value or amount of digits  =int value={}", c.value);
        EXPECT_EQ(log.Contains(warning), c.warned);
    }
}

TEST(AnalyticsNumberForms, TwoDigitsPadToTwoAndRefuseOtherValues) {
    struct Case {
        int value;
        std::optional<std::string> text;
    };
    for (const Case& c : {Case{0, "00"}, Case{7, "07"}, Case{15, "15"}, Case{99, "99"}, Case{100, std::nullopt},
                          Case{-1, std::nullopt}}) {
        SCOPED_TRACE(c.value);
        engine::LogCapture log;
        // Unlike the four-digit form, this one returns no text outside 0 to 99, so callers must
        // handle the empty result; 100 and -1 are the nearest values on either side.
        EXPECT_EQ(AnalyticsManager::AddLeadingZeros2Digits(c.value), c.text);
        EXPECT_EQ(log.Contains("Invalid value or amount of digits"), !c.text.has_value());
    }
}

TEST_F(AnalyticsManagerTest, AWinGivesTheFirstServiceFourDigitTextAndTheSecondNumbersAndTheMoney) {
    Record().Coins = 12345;
    BattleReports::KnightsSpawned = 7;
    BattleReports::SpeedChanges = 2;
    game::GameManager::TimeGame = 95'400;
    analytics->WinLevelXEvent(12, 95);
    ASSERT_EQ(recorded.first.events.size(), 1u);
    EXPECT_EQ(recorded.first.events[0],
              (RecordedEvent{"win_level_0012", json{{"Level_number_knight", "0007"}, {"time_seconds", "0095"}, {"Level_speed", "0002"}}}));
    ASSERT_EQ(recorded.second.events.size(), 1u);
    // The same win in two shapes: the first service gets padded text, such as "0007" for 7
    // knights, the second plain numbers. Only the second gets the money, and that is text even
    // here.
    EXPECT_EQ(recorded.second.events[0],
              (RecordedEvent{"win_level_0012",
                             json{{"Level_number_knight", 7}, {"time_seconds", 95}, {"Level_speed", 2}, {"Player_money", "12345"}}}));
    // The money goes through the four-digit form as well, so five-digit coins are sent in full but
    // leave a warning in the log.
    EXPECT_TRUE(log.Contains("Invalid value or amount of digits  =int value=12345"));
}

TEST_F(AnalyticsManagerTest, Level2WonWithFewerThanAHundredKnightsAddsTheKnightsTutorialEvent) {
    Record().Coins = 40;
    // 15 lies below the limit and 100 is the first count that no longer adds the tutorial event,
    // so the comparison is strictly less than 100.
    for (int knights : {15, 100}) {
        SCOPED_TRACE(knights);
        recorded.first.events.clear();
        recorded.second.events.clear();
        BattleReports::KnightsSpawned = knights;
        analytics->WinLevelXEvent(2, 30);
        if (knights < 100) {
            ASSERT_EQ(recorded.first.events.size(), 2u);
            EXPECT_EQ(recorded.first.events[1].name, "Tutorial_level_2_knights_15");
            // The first service carries the count in the event's name, the second keeps one fixed
            // name, ending in an underscore, and puts the count in "amount". Index 1 is used
            // because the win event itself comes first.
            EXPECT_EQ(recorded.second.events[1],
                      (RecordedEvent{"Tutorial_level_2_knights_", json{{"amount", "15"}, {"Player_money", "0040"}}}));
        } else {
            EXPECT_EQ(recorded.first.events.size(), 1u);
            EXPECT_EQ(recorded.second.events.size(), 1u);
        }
    }
}

TEST_F(AnalyticsManagerTest, EachOperationNamesItsEventForBothServices) {
    Record().Coins = 150;
    const json money = {{"Player_money", "0150"}};
    // An event without parameters is recorded with an empty object. A default json value is null
    // and would not compare equal to it.
    const json none = json::object();
    struct Case {
        std::function<void()> send;
        std::vector<RecordedEvent> first, second;
    };
    // Cases that depart from the common pattern: level 1 adds a tutorial event for the second
    // service only, rank 100 sends nothing because the two-digit form refuses it, and a
    // monetization event gets its prefix put before the given name for the second service, even
    // when the name already has one.
    const std::vector<Case> cases = {
        {[&] { analytics->FirstAppOpen(true); }, {{"first_open", none}}, {{"first_open_metrics", none}}},
        {[&] { analytics->StartLevelXEvent(3); }, {{"start_level_0003", none}}, {{"start_level_0003", money}}},
        {[&] { analytics->StartLevelXEvent(1); },
         {{"start_level_0001", none}},
         {{"start_level_0001", money}, {"Tutorial_button_battle", money}}},
        {[&] { analytics->ArcherUpgradeRankXEvent(4); }, {{"archer_upgrade_rank_04", none}}, {{"archer_upgrade_rank_04", money}}},
        {[&] { analytics->ArcherUpgradeRankXEvent(100); }, {}, {}},
        {[&] { analytics->SendTutorialEvent("Tutorial_FLevel_01"); }, {{"Tutorial_FLevel_01", none}}, {{"Tutorial_FLevel_01", money}}},
        {[&] { analytics->SendMonetizationEvent("Monetization_chest_fell"); },
         {{"Monetization_chest_fell", none}},
         {{"Monetization_Monetization_chest_fell", money}}},
        {[&] { analytics->SendGameSceneLoadedEvent("Game_scene_loaded"); }, {{"Game_scene_loaded", none}}, {{"Game_scene_loaded", none}}},
        {[&] { analytics->SendConnectionTrueEvent(); }, {{"Current Internet good", none}}, {{"Current Internet good", none}}},
        {[&] { analytics->SendConnectionFalseEvent(); }, {{"Current Internet Lost", none}}, {{"Current Internet Lost", none}}},
        {[&] { analytics->SendRemoteConfigLongWaitEvent(); },
         {{"GameLoaded_Without_Remote_Parameters", none}},
         {{"Loading Without RemoteConfig", none}}},
        {[&] { analytics->SendRemoteConfigSuccessfulLoadEvent(); },
         {{"GameLoaded_WithRemote", none}},
         {{"RemoteConfig successfully loaded", none}}},
        {[&] { analytics->ApplyDailyRewardEvent(3); }, {{"Daily_Day_3", none}}, {{"Daily_Day_3", none}}},
        {[&] { analytics->EnterGameWithNoticationEvent("notifReward"); },
         {{"EnterGameWithNotication_notifReward", none}},
         {{"EnterGameWithNotication_notifReward", none}}},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        recorded.first.events.clear();
        recorded.second.events.clear();
        // No frame has been stepped, so the manager is not ready yet; direct calls don't wait for
        // that.
        cases[i].send();
        EXPECT_EQ(recorded.first.events, cases[i].first);
        EXPECT_EQ(recorded.second.events, cases[i].second);
    }
}

TEST_F(AnalyticsManagerTest, ATutorialEventIsLogged) {
    analytics->SendTutorialEvent("Tutorial_Chest_Win");
    EXPECT_TRUE(log.Contains("Easy: Sending Tutorial event Tutorial_Chest_Win"));
}

TEST_F(AnalyticsManagerTest, OnceReadyItListensToTheGameManagersNotificationsWhileEnabled) {
    game::GameManager::onStartGame.Invoke(4);
    EXPECT_TRUE(recorded.first.events.empty()) << "not ready before its first frame";
    // The first frame makes the manager ready. The notification raised before it is dropped, not
    // queued, which the list of names below confirms by starting with a single start event.
    engine.Step(1);
    ASSERT_TRUE(analytics->IsReady());
    EXPECT_EQ(analytics->installID, "first-id");

    game::GameManager::onStartGame.Invoke(4);
    game::GameManager::onGameEnd.Invoke(4);
    game::GameManager::onGameOver.Invoke(4);
    game::GameManager::onVictory.Invoke(5, 61);
    game::GameManager::onFirstPlayApp.Invoke(true);
    BattleReports::onArcherUpgrade.Invoke(3);
    EXPECT_EQ(services_test::RecordedAnalytics::Names(recorded.first.events),
              (std::vector<std::string>{"start_level_0004", "finish_level_0004", "lost_level_0004", "win_level_0005",
                                        "first_open", "archer_upgrade_rank_03"}));

    recorded.first.events.clear();
    analytics->gameObject().SetActive(false);
    game::GameManager::onStartGame.Invoke(4);
    EXPECT_TRUE(recorded.first.events.empty());
    analytics->gameObject().SetActive(true);
    game::GameManager::onStartGame.Invoke(4);
    // Exactly one event shows that enabling connects the manager again without doubling its
    // earlier connection.
    EXPECT_EQ(recorded.first.events.size(), 1u);
}

TEST_F(UnavailableAnalyticsTest, AFailedDependencyCheckLeavesItNotReadyAndDeaf) {
    // One frame is enough for a successful check to make the manager ready, so staying unready
    // here comes from the failed check and not from too short a wait.
    engine.Step(1);
    EXPECT_FALSE(analytics->IsReady());
    EXPECT_TRUE(log.Contains("Could not resolve all analytics dependencies: unavailable"));
    game::GameManager::onStartGame.Invoke(4);
    EXPECT_TRUE(recorded.first.events.empty());
    // Events sent straight to it still reach both services.
    analytics->SendGameSceneLoadedEvent("Game_scene_loaded");
    EXPECT_EQ(recorded.first.events.size(), 1u);
}

TEST_F(AnalyticsManagerTest, TheMetricsManagerForwardsToTheSecondServiceOnly) {
    auto* metrics = engine::GameObject::Create("Metrics")->AddComponent<game::MetricsManager>();
    metrics->TrackEvent("session");
    metrics->TrackEvent("loaded", json{{"seconds", 3}});
    EXPECT_TRUE(recorded.first.events.empty());
    // A call without parameters still sends an empty object, and given parameters arrive
    // unchanged.
    EXPECT_EQ(recorded.second.events,
              (std::vector<RecordedEvent>{{"session", json::object()}, {"loaded", json{{"seconds", 3}}}}));
}

}  // namespace

namespace {

TEST_F(AnalyticsManagerTest, TheGamesEndCarriesTheLengthOfTheBattleJustEnded) {
    // The game's end is announced before the battle's length is stored: it reads the battle clock.
    auto* manager = engine::GameObject::Create("Game")->AddComponent<game::GameManager>();
    // Makes the analytics manager ready before the battle starts; earlier notifications would be
    // ignored.
    engine.Step(1);
    manager->StartGame();
    // 186 frames are 3.1 s at 60 a second. The six extra frames keep the time clear of the 3 s
    // boundary, so a frame more or less still gives "0003".
    engine.Step(60 * 3 + 6);
    // Drops the events of the battle's start, so index 0 is the finish event and index 1 the loss
    // that follows it.
    recorded.first.events.clear();
    manager->GameOver();
    ASSERT_GE(recorded.first.events.size(), 2u);
    EXPECT_EQ(recorded.first.events[0].name, "finish_level_0001");
    EXPECT_EQ(recorded.first.events[0].params["time_seconds"], "0003");
    EXPECT_EQ(recorded.first.events[1].name, "lost_level_0001");
    EXPECT_EQ(recorded.first.events[1].params["time_seconds"], "0003");
}

}  // namespace

namespace {

/// Local notifications the player has not allowed yet; they count the requests for permission.
class UngrantedNotifications final : public platform::LocalNotifications {
public:
    bool permissionGranted() const override { return false; }
    // Answers at once, inside the call, and always with a refusal, so permission stays missing
    // however often it is asked for.
    void RequestPermission(std::function<void(bool)> done) override {
        ++requests;
        done(false);
    }
    void RegisterChannel(const platform::NotificationChannel&) override {}
    platform::Result<int> Schedule(const platform::NotificationRequest&) override { return 0; }
    void CancelAll() override {}
    std::optional<std::string> launchIntent() const override { return std::nullopt; }
    std::vector<platform::ScheduledNotification> scheduled() const override { return {}; }
    void SetAppFocused(bool) override {}
    void Update(std::chrono::system_clock::time_point) override {}

    int requests = 0;
};

/// The analytics manager with local notifications not yet allowed and the local push messaging.
class AnalyticsWithPushTest : public AnalyticsManagerTest {
protected:
    // Both services are registered before SetUp creates the manager, which can then find them when
    // it starts.
    AnalyticsWithPushTest() {
        game::GameServices::SetNotifications(&notifications);
        game::GameServices::SetPush(&push);
    }
    UngrantedNotifications notifications;
    platform::LocalPushMessaging push{dir / "push-token"};
};

TEST_F(AnalyticsWithPushTest, StartAsksOnceForTheMissingNotificationPermission) {
    // Permission is still missing in the second and third frames, so a request repeated on each
    // frame would give a count of 3.
    engine.Step(3);
    EXPECT_EQ(notifications.requests, 1);
}

TEST_F(AnalyticsWithPushTest, OnceReadyItKeepsThePushTokenAndLogsMessagesButNeverTheToken) {
    engine.Step(2);
    ASSERT_TRUE(analytics->IsReady());
    // Needed for the checks below: two empty tokens would compare equal and prove nothing, and a
    // search for an empty text can't show that a token stayed out of the log.
    ASSERT_FALSE(push.token().empty());
    EXPECT_EQ(analytics->TokenDevice(), push.token());
    EXPECT_TRUE(log.Contains("Push: registration token received"));
    push.Deliver({.from = "sender", .channelId = "news", .link = "https://example.org/n", .data = {{"offer", "chest"}}});
    engine.Step(1);
    EXPECT_TRUE(log.Contains("Push: message received on channel \"news\""));
    EXPECT_TRUE(log.Contains("Push: message link https://example.org/n"));
    EXPECT_TRUE(log.Contains("Push: message data offer = chest"));
    EXPECT_FALSE(log.Contains(push.token()));
}

}  // namespace
