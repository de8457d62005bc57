// The network going away and coming back: the device is asked every two seconds of game time,
// each change is reported to analytics once, the main scene blocks behind the lost-connection
// screen with its music paused and its spawner stopped, and the game starts over from the
// loading scene when the connection returns.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "game/balance/BalanceFixture.h"
#include "game/core/GameServices.h"
#include "game/flow/ConnectionManager.h"
#include "game/levels/LevelEnemyManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/InternetCheck.h"
#include "game/services/RecordingAnalytics.h"
#include "game/services/SoundManager.h"
#include "platform/Device.h"

using namespace game;

namespace {

constexpr const char* kLost = "Current Internet Lost";
constexpr const char* kGood = "Current Internet good";

// Tests switch the network through SetOnline, let game time pass with RunFor, and read the outcome
// from the recorded events, the loaded scenes and the main scene's objects. BuildMainScene is
// optional.
class ConnectivityTest : public balance_test::BalanceTest {
protected:
    void SetUp() override {
        BalanceTest::SetUp();
        // The network and the recorder are installed before AnalyticsManager and InternetCheck are
        // created, so both components find them from the start.
        GameServices::SetNetwork(&network);
        recorded.Install();
        engine::SceneManager::AddScene("Logo", [](engine::Scene&) {});
        engine::SceneManager::AddScene("Elsewhere", [](engine::Scene&) {});
        // Collects scene names in load order, so a test can check which scenes were loaded and
        // also how often.
        loads = engine::SceneManager::sceneLoaded().Connect([this](engine::Scene& s) { loaded.push_back(s.name()); });
        engine::GameObject::Create("AnalyticsManager")->AddComponent<AnalyticsManager>();
        check = engine::GameObject::Create("InternetCheck")->AddComponent<InternetCheck>();
    }

    /// What the main scene holds of the connectivity: the screen, the music and the spawner.
    void BuildMainScene() {
        sound = engine::GameObject::Create("SoundManager")->AddComponent<SoundManager>();
        spawner = engine::GameObject::Create("LevelEnemyManager")->AddComponent<LevelEnemyManager>();
        lostScreen = engine::GameObject::Create("LostConnectUI");
        // Hidden before the manager receives it, so a visible screen later can only mean that it
        // was switched on during the test.
        lostScreen->SetActive(false);
        auto* connection = engine::GameObject::Create("ConnectionManager")->AddComponent<ConnectionManager>();
        connection->LostConnectUI = lostScreen;
    }

    // Adding up float steps can cost one frame more than expected, so the tests wait 2.1 s for a
    // two-second poll and do not rely on the exact frame.
    void RunFor(float seconds) {
        for (float t = 0; t < seconds; t += 1.f / 60) engine.Tick(1.f / 60);
    }
    void SetOnline(bool online) { network.SetOverride(online); }
    long Count(const char* event) const { return recorded.CountFirst(event); }
    // This and the next two helpers check the reference first, so they answer false when no main
    // scene was built.
    bool Blocked() const { return lostScreen && lostScreen->activeSelf(); }
    bool MusicMuted() const { return sound && sound->musicSource()->mute(); }
    bool Spawning() const { return spawner && spawner->gameObject().activeSelf(); }

    // The probe itself reports a connection, so the game is online until SetOnline overrides it.
    platform::InterfaceReachability network{[] { return true; }};
    services_test::RecordedAnalytics recorded;
    InternetCheck* check = nullptr;
    engine::Ref<SoundManager> sound;
    engine::Ref<LevelEnemyManager> spawner;
    engine::Ref<engine::GameObject> lostScreen;
    std::vector<std::string> loaded;
    engine::Connection loads;
};

TEST_F(ConnectivityTest, FlightModeInABattleBlocksWithinTwoSecondsReportsOnceAndReloadsWhenItEnds) {
    BuildMainScene();
    RunFor(2.1f);
    EXPECT_FALSE(Blocked());

    SetOnline(false);
    // Polls fall at about 2, 4 and 6 s. The network went away at 2.1 s, so the poll near 4 s
    // notices it before the check at 4.2 s.
    RunFor(2.1f);
    EXPECT_TRUE(Blocked());
    EXPECT_TRUE(MusicMuted());
    EXPECT_FALSE(Spawning());
    EXPECT_FALSE(check->currentConnectStatus);
    RunFor(6.f);  // three more lost polls
    EXPECT_EQ(Count(kLost), 1);
    // Losing the connection blocks the game but loads no scene; the load comes only with the
    // return.
    EXPECT_TRUE(loaded.empty());

    SetOnline(true);
    RunFor(2.1f);
    EXPECT_FALSE(Blocked());
    EXPECT_FALSE(MusicMuted());
    EXPECT_EQ(Count(kGood), 1);
    // Leaves time for the scene load to finish. The single entry expected below also shows that
    // the return did not load the scene twice.
    RunFor(1.f);
    EXPECT_EQ(loaded, std::vector<std::string>{"Logo"});
}

// Nothing is asked at start-up: at 1.9 s the screen is still hidden, and the poll near 2 s brings
// it up. No good event is expected, since the connection was never seen.
TEST_F(ConnectivityTest, AGameStartedOfflineShowsTheLossAtTheFirstPoll) {
    SetOnline(false);
    BuildMainScene();
    RunFor(1.9f);
    EXPECT_FALSE(Blocked());
    RunFor(0.2f);
    EXPECT_TRUE(Blocked());
    EXPECT_EQ(Count(kLost), 1);
    EXPECT_EQ(Count(kGood), 0);
}

TEST_F(ConnectivityTest, PollingStopsWhileTheGameIsPausedAtSpeedZero) {
    BuildMainScene();
    SetOnline(false);
    engine::Time::SetTimeScale(0);
    // At time scale 0 these five seconds of frames add no game time, so the two-second wait makes
    // no progress until the scale is 1 again.
    RunFor(5.f);
    EXPECT_FALSE(Blocked());
    engine::Time::SetTimeScale(1);
    RunFor(2.1f);
    EXPECT_TRUE(Blocked());
}

// No ConnectionManager exists here, so the case covers the reload outside the main scene. The
// return of the network loads Logo again when Logo is active and loads nothing in another scene.
TEST_F(ConnectivityTest, TheConnectionBackReloadsTheLoadingSceneOnlyWhenItIsRunning) {
    struct Case {
        const char* scene;
        std::vector<std::string> loadsAfterReturn;
    };
    for (const Case& c : {Case{"Logo", {"Logo"}}, Case{"Elsewhere", {}}}) {
        SCOPED_TRACE(c.scene);
        SetOnline(true);
        engine.LoadScene(c.scene);
        RunFor(0.1f);
        // Drops the entry made by the test's own LoadScene, so only loads caused by the network
        // remain.
        loaded.clear();
        SetOnline(false);
        // Long enough for one poll to see the loss; without it the return would be no change and
        // nothing would react.
        RunFor(2.1f);
        SetOnline(true);
        RunFor(3.f);
        EXPECT_EQ(loaded, c.loadsAfterReturn);
    }
}

}  // namespace
