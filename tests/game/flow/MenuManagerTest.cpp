/*
 * Drives the battle scene's menu flow and checks what is on screen, how fast time runs and which
 * state the game is in. A test usually writes the saved level, speed or adverts first, builds the
 * scene with StartedRig, then makes the calls the buttons would make and advances whole frames.
 * Waits are checked from both sides, just before and just after the moment something should
 * change. The saved record, the manager instances and the time scale are static, so the tests that
 * loop over scenes build a new engine and a new SaveManager for each pass.
 */
#include "BattleRig.h"
#include "engine/Time.h"
#include "game/core/events/EasyStepAsignEvent.h"
#include "game/core/events/EasyStepFinishEvent.h"
#include "game/services/RemoteConfigManager.h"
#include "platform/RemoteConfig.h"

using namespace game;
using namespace flow_test;

namespace {

using MenuManagerTest = BattleFixture;

TEST_F(MenuManagerTest, TheSceneStartsOnThePreBattlePanelWithEveryOtherPanelHidden) {
    Rig r = StartedRig();
    // The static handle must point at this rig's menu, because other code reaches the menu through
    // it.
    EXPECT_EQ(MenuManager::Instance.get(), r.menu);
    EXPECT_TRUE(r.prestart->gameObject().activeSelf());
    for (engine::GameObject* o : {r.startUI, r.hud, r.pauseUI, r.loadingUI, &r.victory->gameObject(), &r.fail->gameObject()})
        EXPECT_FALSE(o->activeSelf()) << o->name();
    EXPECT_FALSE(r.menu->paused);
    // The pre-battle panel settled the game speed with the built-in factors.
    EXPECT_FLOAT_EQ(SaveManager::Instance->GameSpeed_Multiplier(), 1.3f);
    EXPECT_FLOAT_EQ(SaveManager::Instance->GameSpeed_x2_Multiplier(), 2.15f);
}

TEST_F(MenuManagerTest, StartRaisesTheSpeedShowsTheBannerForOneSecondOfGameTimeThenStartsTheBattle) {
    // Saved before the rig starts, as the pre-battle panel settles the speed while starting. A
    // value of 1.5 differs from the built-in 1.3, so the check below shows that a stored factor is
    // kept and used.
    SaveManager::Instance->SetGameSpeed_Multiplier(1.5f);
    Rig r = StartedRig();
    r.prestart->StartWave();  // the start button's notification
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.5f);
    EXPECT_TRUE(r.startUI->activeSelf());
    EXPECT_FALSE(r.prestart->gameObject().activeSelf());
    // Frames last 1/60 s: 39 of them at speed 1.5 give 0.975 s, and the two that follow bring it
    // to 1.025 s. In real time that is about 0.68 s, so a banner timed by the real clock would
    // still be showing at the second check.
    engine.Step(39);  // 0.975 s of game time
    EXPECT_TRUE(r.startUI->activeSelf());
    EXPECT_EQ(r.game->State(), GameState::Menu);
    engine.Step(2);
    EXPECT_FALSE(r.startUI->activeSelf());
    EXPECT_TRUE(r.hud->activeSelf());
    EXPECT_EQ(r.game->State(), GameState::Playing);
}

TEST_F(MenuManagerTest, PauseTogglesTimeAndTheHudAndRestoresTheSpeedInForceBefore) {
    // The HUD is hidden by a pause in the Playing state alone. In the Menu state it keeps whatever
    // visibility it had, and a HUD that was hidden before the pause must not appear when the pause
    // ends.
    struct Case {
        GameState state;
        bool hudBefore, hudWhilePaused, hudAfter;
    };
    const std::vector<Case> cases = {
        {GameState::Playing, true, false, true},
        {GameState::Menu, true, true, true},
        {GameState::Menu, false, false, false},
    };
    Rig r = StartedRig();
    int pauses = 0, unpauses = 0;
    engine::Connection p = MenuManager::onPause.Connect([&] { ++pauses; });
    engine::Connection u = MenuManager::onUnPause.Connect([&] { ++unpauses; });
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ToString(c.state)) + (c.hudBefore ? " hud" : " no hud"));
        r.game->SetState(c.state);
        r.hud->SetActive(c.hudBefore);
        // Set again before each pause and different from 1, so resuming at a fixed normal speed
        // would fail the check after the second call.
        engine::Time::SetTimeScale(2.15f);  // the raised speed
        r.menu->Pause();
        EXPECT_TRUE(r.menu->paused);
        EXPECT_EQ(engine::Time::timeScale(), 0.f);
        EXPECT_TRUE(r.pauseUI->activeSelf());
        EXPECT_EQ(r.hud->activeSelf(), c.hudWhilePaused);
        // The same call both pauses and resumes; the paused flag decides which, so calls have to
        // come in pairs.
        r.menu->Pause();
        EXPECT_FALSE(r.menu->paused);
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 2.15f);
        EXPECT_FALSE(r.pauseUI->activeSelf());
        EXPECT_EQ(r.hud->activeSelf(), c.hudAfter);
        EXPECT_EQ(r.game->State(), c.state);  // pausing leaves the state alone
    }
    // Three cases, each with one pause and one resume. A larger count would mean that an event was
    // raised on the wrong half of the toggle.
    EXPECT_EQ(pauses, 3);
    EXPECT_EQ(unpauses, 3);
}

TEST_F(MenuManagerTest, TheVictoryScreenFollowsOneAndAHalfSecondsAfterTheVictoryWhateverTheSpeed) {
    Rig r = StartedRig();
    r.prestart->StartWave();
    // Sixty frames at the default 1.3 are 1.3 s of game time, which outlasts the one-second
    // banner, so the victory arrives in a running battle.
    engine.Step(60);
    engine::Time::SetTimeScale(2.15f);  // the speed-up button
    r.game->Victory();
    // Victory puts the time scale back to 1 itself. Left at 2.15, a wait of 1.5 s in game time
    // would be over after about 0.7 s.
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
    EXPECT_FALSE(r.hud->activeSelf());
    // The two runs stop at 1.4 s and 1.6 s, on either side of the 1.5 s wait.
    RunFor(1.4f);
    EXPECT_FALSE(r.victory->gameObject().activeSelf());
    RunFor(0.2f);
    EXPECT_TRUE(r.victory->gameObject().activeSelf());
    EXPECT_FALSE(r.fail->gameObject().activeSelf());
}

TEST_F(MenuManagerTest, DefeatShowsALoadedInterstitialThenTheDefeatScreen) {
    struct Case {
        const char* name;
        bool controller, loaded;
    };
    for (const Case& c : {Case{"no ads controller", false, false}, Case{"nothing loaded", true, false},
                          Case{"interstitial loaded", true, true}}) {
        SCOPED_TRACE(c.name);
        // From here on the frames are stepped on this engine and not on the fixture's, since it is
        // the one that holds the objects of the case.
        engine::Engine fresh;  // a scene of its own for each case
        // The static handle still refers to the SaveManager of the previous scene, so it is
        // cleared before a new one is added.
        SaveManager::Instance = nullptr;
        engine::GameObject::Create("Save")->AddComponent<SaveManager>();
        if (c.controller) AddAds(c.loaded, false);
        Rig r = StartedRig();
        r.prestart->StartWave();
        fresh.Step(60);
        r.game->GameOver();
        EXPECT_FALSE(r.hud->activeSelf());
        fresh.Step(84);  // 1.4 s
        EXPECT_FALSE(r.fail->gameObject().activeSelf());
        // Without an ads controller there is no houseAds object to ask, hence the guard. Where
        // there is one, the advert must wait for the defeat screen too.
        if (houseAds) {
            EXPECT_FALSE(houseAds->showing());
        }
        // Brings the total to 96 frames, 1.6 s, past the 1.5 s wait.
        fresh.Step(12);
        EXPECT_TRUE(r.fail->gameObject().activeSelf());
        EXPECT_FALSE(r.victory->gameObject().activeSelf());
        if (c.loaded) {
            // An assertion that stops the test, because the next line dereferences the advert.
            ASSERT_TRUE(houseAds->showing());
            EXPECT_EQ(houseAds->showing()->placement, MenuManager::kDefeatPlacement);
        } else if (houseAds) {
            EXPECT_FALSE(houseAds->showing());
        }
        // Dropped while the engine of this case still exists, and so that a case without a
        // controller finds the pointer empty.
        houseAds.reset();
    }
}

TEST_F(MenuManagerTest, TheLevelStartInterstitialNeedsVariantOneALoadedAdvertAndALevelAboveOne) {
    struct Case {
        int level, variant;
        bool loaded, shown;
    };
    // The second row is the one that shows the advert. Every other row differs from it in a single
    // condition: the level, the variant (2 or 3) or the loaded advert.
    const std::vector<Case> cases = {
        {1, 1, true, false}, {3, 1, true, true}, {3, 2, true, false}, {3, 3, true, false}, {3, 1, false, false},
    };
    for (const Case& c : cases) {
        // Packs the case into one number for the failure message: level 3, variant 1, loaded reads
        // 311.
        SCOPED_TRACE(c.level * 100 + c.variant * 10 + c.loaded);
        engine::Engine fresh;
        SaveManager::Instance = nullptr;
        engine::GameObject::Create("Save")->AddComponent<SaveManager>();
        GlobalValue::SetlevelPlaying(c.level);
        AddAds(c.loaded, false);
        AddTasks(c.variant);
        Rig r = StartedRig();
        // Called directly, and no frame is stepped before the check, so the decision about the
        // advert has to be made inside this call.
        r.menu->StartGame();
        EXPECT_EQ(static_cast<bool>(houseAds->showing()), c.shown);
        if (c.shown) {
            EXPECT_EQ(houseAds->showing()->placement, "interstitial_on_level_start");
        }
        houseAds.reset();
    }
}

TEST_F(MenuManagerTest, TheAdvertVariantIsSettledOnceTheRemoteConfigurationIsReady) {
    NewTaskSystem* tasks = engine::GameObject::Create("Tasks")->AddComponent<NewTaskSystem>();
    StartedRig();
    // Three seconds without any remote configuration must leave the variant open. It reads as 2
    // meanwhile, so callers have to ask AdsTypeSettled to tell a default from a decision.
    RunFor(3);
    EXPECT_FALSE(tasks->AdsTypeSettled());
    EXPECT_EQ(tasks->AdsFrequencyType(), 2);

    auto remoteFile = dir.Write("remote.json", R"({"ads_test": 3})");
    // GameServices is given a pointer to this local object, so whatever uses the service has to be
    // finished before the test returns.
    platform::LocalRemoteConfig service("file://" + remoteFile.string(), nullptr);
    GameServices::SetRemoteConfig(&service);
    auto* remote = engine::GameObject::Create("Remote")->AddComponent<RemoteConfigManager>();
    // The variant cannot be settled before the configuration is ready, so there is no point in
    // going on if that fails.
    ASSERT_TRUE(engine.StepUntil([&] { return remote->IsReady(); }, 10));
    RunFor(1.1f);
    EXPECT_TRUE(tasks->AdsTypeSettled());
    EXPECT_EQ(tasks->AdsFrequencyType(), 3);

    // A later scene finds the variant settled and leaves it.
    tasks->SetAdsFrequencyType(1);
    // The variant was changed to 1 by hand, while the remote file still says 3. If the new scene
    // read the configuration again, the value would go back to 3.
    StartedRig();
    RunFor(1.1f);
    EXPECT_EQ(tasks->AdsFrequencyType(), 1);
    // The manager is destroyed, and a frame run, while the service it was working with is still in
    // scope.
    engine::Destroy(&remote->gameObject());
    engine.Step(1);
}

TEST_F(MenuManagerTest, OnTheFirstTwoLevelsTheStateIsAnnouncedAgainAfterFiveFrames) {
    for (int level : {1, 2, 3}) {
        SCOPED_TRACE(level);
        engine::Engine fresh;
        SaveManager::Instance = nullptr;
        engine::GameObject::Create("Save")->AddComponent<SaveManager>();
        GlobalValue::SetlevelPlaying(level);
        services_test::RecordedAnalytics recorded;
        recorded.Install();
        auto* analytics = engine::GameObject::Create("Analytics")->AddComponent<AnalyticsManager>();
        analytics->SetReady(true);
        Rig r = StartedRig();
        int announced = 0;
        // Connected after the rig has started, so announcements made during the start are not
        // counted and one on level 1 or 2 is the repeated one.
        engine::Connection c = r.game->OnGameStateChange.Connect([&](GameState) { ++announced; });
        // One frame more than the five-frame wait. The analytics event is expected on the same
        // levels as the repeated announcement.
        fresh.Step(6);
        const bool counted = level <= 2;
        EXPECT_EQ(announced, counted ? 1 : 0);
        EXPECT_EQ(recorded.CountFirst("Game_scene_played_5_frames"), counted ? 1 : 0);
    }
}

// Writes tutorial steps down as text in the order they are raised, so a single comparison covers
// the kind, the step and the sequence. Each event type needs its own registration.
class TutorialJournal : public IEventSubscriber<EasyStepAsignEvent>, public IEventSubscriber<EasyStepFinishEvent> {
public:
    TutorialJournal() {
        EventBus::RegisterTo<EasyStepAsignEvent>(this);
        EventBus::RegisterTo<EasyStepFinishEvent>(this);
    }
    void OnEvent(EasyStepAsignEvent e) override { notes.push_back("assign " + std::to_string(static_cast<int>(e.StepType))); }
    void OnEvent(EasyStepFinishEvent e) override { notes.push_back("finish " + std::to_string(static_cast<int>(e.StepType))); }
    economy_test::Notes notes;
};

TEST_F(MenuManagerTest, OnLevelFiveTheBossStepRunsForFiveSecondsOfRealTime) {
    GlobalValue::SetlevelPlaying(5);
    Rig r = StartedRig();
    TutorialJournal journal;
    r.prestart->StartWave();
    // The exact figure is 50 / 60 × 1.3 = 1.08 s, just past the banner, so hardly any of the five
    // seconds has gone. The 4.9 s that follow stay short of the end and the last 0.2 s pass it.
    engine.Step(50);  // 1 s of game time at 1.3
    EXPECT_EQ(journal.notes, (economy_test::Notes{"assign 9"}));
    engine::Time::SetTimeScale(2.15f);  // real time: the speed does not matter
    RunFor(4.9f);
    EXPECT_EQ(journal.notes.size(), 1u);
    RunFor(0.2f);
    EXPECT_EQ(journal.notes, (economy_test::Notes{"assign 9", "finish 9"}));
}

// LoadingText is static and needs no scene, hence the plain TEST. Whole values carry no decimals,
// while 0.1 / 0.9 comes out with seven significant digits.
TEST(LoadingTextTest, ShowsTheFillAsAPercentage) {
    const std::vector<std::pair<float, std::string>> cases = {
        {0.f, "0 %"}, {0.5f, "50 %"}, {1.f, "100 %"}, {0.1f / 0.9f, "11.11111 %"}};
    for (const auto& [fill, text] : cases) EXPECT_EQ(MenuManager::LoadingText(fill), text);
}

/// Calls a function after the frame's routines (the last look before a scene switch).
struct LateProbe : engine::Component {
    // Has to be set before the first frame runs: LateUpdate calls it without a check, and calling
    // an empty std::function throws.
    std::function<void()> look;
    void LateUpdate() override { look(); }
};

TEST_F(MenuManagerTest, ARestartLoadsTheSceneAgainWithTheLoadingBarMovingOn) {
    std::vector<Rig> built;
    std::vector<float> fills;
    std::string lastText;
    // Runs once for every load of the scene, so the size of built tells how many times the scene
    // was loaded.
    engine.AddScene("Battle", [&](engine::Scene&) {
        Rig r = BuildRig();
        auto* probe = engine::GameObject::Create("Probe")->AddComponent<LateProbe>();
        // The rig is captured by value because the local copy is gone when the probe runs. The two
        // records are captured by reference and outlive the scenes.
        probe->look = [&fills, &lastText, r] {
            if (r.loadingUI->activeSelf()) {
                fills.push_back(r.loadingBar->fillAmount());
                lastText = r.loadingText->text();
            }
        };
        built.push_back(r);
    });
    engine.LoadScene("Battle");
    engine.Step(2);
    ASSERT_EQ(built.size(), 1u);
    built[0].menu->RestartLevel();
    built[0].menu->RestartLevel();  // a second press is ignored
    EXPECT_TRUE(built[0].loadingUI->activeSelf());
    // Stops at the second build. From then on the pointers in built[0] belong to the scene that
    // was replaced, so the checks below use built[1].
    engine.StepUntil([&] { return built.size() == 2; }, 60);
    ASSERT_EQ(built.size(), 2u);
    ASSERT_FALSE(fills.empty());
    // Equal neighbours pass, so the bar may stand still for a frame but must not move back.
    EXPECT_TRUE(std::is_sorted(fills.begin(), fills.end()));
    EXPECT_GT(fills.back(), 0.8f);  // the switch comes as the load reaches 0.9
    EXPECT_EQ(lastText, MenuManager::LoadingText(fills.back()));
    EXPECT_EQ(MenuManager::Instance.get(), built[1].menu);
}

}  // namespace
