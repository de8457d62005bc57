// The start-up orders of the loading scene: it leaves as soon as the remote configuration is
// ready (and the analytics service, when asked), or after its maximum wait of wall-clock time,
// and the bar moves forward only, reaching full as the main scene arrives.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/ui/Graphic.h"
#include "game/core/GameServices.h"
#include "game/flow/FlashScene.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/RecordingAnalytics.h"
#include "game/services/RemoteConfigManager.h"
#include "support/ScriptedRemoteConfig.h"

using namespace game;

namespace {

constexpr const char* kLongWait = "GameLoaded_Without_Remote_Parameters";
constexpr const char* kWithRemote = "GameLoaded_WithRemote";

class FlashSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SceneManager::AddScene("Next", [](engine::Scene&) {});
        loads = engine::SceneManager::sceneLoaded().Connect([this](engine::Scene&) { ++scenesLoaded; });
    }
    void TearDown() override { GameServices::Reset(); }

    /// The loading scene's objects; `withRemote` false builds it with no remote service at all.
    void Build(bool withRemote = true) {
        if (withRemote) GameServices::SetRemoteConfig(&remote);
        recorded.Install();
        engine::GameObject::Create("RemoteConfigManager")->AddComponent<RemoteConfigManager>();
        analytics = engine::GameObject::Create("AnalyticsManager")->AddComponent<AnalyticsManager>();
        flash = engine::GameObject::Create("FlashScene")->AddComponent<FlashScene>();
        flash->sceneLoad = "Next";
        flash->_maxWaitTimeInMilliSec = 3000;
        flash->wallClock = [this] { return now; };
        bar = engine::GameObject::Create("bar")->AddComponent<engine::ui::Image>();
        flash->_loadingSlider = bar;
    }

    bool InNextScene() const { return engine::SceneManager::GetActiveScene().name() == "Next"; }

    /// One frame of a sixtieth of a second, with the wall clock moving by `wallSeconds`; records
    /// the bar while the loading scene lasts.
    void Frame(double wallSeconds = 1.0 / 60) {
        now += wallSeconds;
        engine.Tick(1.f / 60.f);
        if (!InNextScene() && bar) fills.push_back(bar->fillAmount());
    }
    void FramesFor(double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60) Frame();
    }
    void UntilNextScene() {
        for (int i = 0; i < 100 && !InNextScene(); ++i) Frame();
        ASSERT_TRUE(InNextScene());
    }
    /// How often the first analytics service was given `event`.
    long EventCount(const std::string& event) const { return recorded.CountFirst(event); }

    services_test::RecordedAnalytics recorded;  // outlives the engine's objects
    testing_support::ScriptedRemoteConfig remote;
    engine::Engine engine;
    double now = 1000;
    FlashScene* flash = nullptr;
    AnalyticsManager* analytics = nullptr;
    engine::Ref<engine::ui::Image> bar;
    std::vector<float> fills;
    int scenesLoaded = 0;
    engine::Connection loads;
};

TEST_F(FlashSceneTest, ARemoteConfigurationReadyAfterOneSecondLeavesInTheNextFrame) {
    Build();
    FramesFor(1.0);
    EXPECT_FALSE(flash->_startedLoadingScene);
    remote.Answer();
    Frame();
    EXPECT_TRUE(flash->_startedLoadingScene);
    EXPECT_TRUE(flash->_servicesReady);
    UntilNextScene();
    EXPECT_EQ(scenesLoaded, 1);
    EXPECT_EQ(EventCount(kLongWait), 0);
    EXPECT_EQ(EventCount(kWithRemote), 1);
}

TEST_F(FlashSceneTest, WithoutARemoteConfigurationTheMaximumWaitOfWallClockTimeLoadsTheMainScene) {
    Build();
    // Game time races ahead (a headless run): the wait still counts the wall clock.
    for (int i = 0; i < 600; ++i) Frame(0.001);
    EXPECT_FALSE(flash->_startedLoadingScene);
    FramesFor(3.0);
    UntilNextScene();
    EXPECT_EQ(scenesLoaded, 1);
    EXPECT_EQ(EventCount(kLongWait), 1);
    EXPECT_EQ(EventCount(kWithRemote), 0);
    ASSERT_FALSE(fills.empty());
    for (size_t i = 1; i < fills.size(); ++i) ASSERT_GE(fills[i], fills[i - 1]) << "frame " << i;
    EXPECT_FLOAT_EQ(fills.back(), 1.f);
}

TEST_F(FlashSceneTest, ReadinessInTheFrameTheWaitEndsLoadsTheSceneOnce) {
    Build();
    FramesFor(2.9);
    remote.Answer();
    Frame(0.2);  // past the maximum wait, with the configuration ready
    UntilNextScene();
    EXPECT_EQ(scenesLoaded, 1);
    EXPECT_EQ(EventCount(kLongWait), 0);
}

struct ServicesCase {
    const char* name;
    int await;
    bool analyticsComes;
    double leavesAfter;  // wall seconds after the configuration was ready
};

class FlashSceneServicesTest : public FlashSceneTest, public ::testing::WithParamInterface<ServicesCase> {};

TEST_P(FlashSceneServicesTest, AwaitLoadingServicesTwoWaitsForAnalyticsAndGivesUpAfterTheMaximumWait) {
    const ServicesCase& c = GetParam();
    remote.values["AwaitLoadingServices"] = platform::RemoteValue(c.await);
    recorded.first.status = platform::DependencyStatus::Unavailable;  // ready only when the case says
    Build();
    Frame();
    remote.Answer();
    double waited = 0;
    while (!flash->_startedLoadingScene && waited < 5) {
        if (c.analyticsComes && waited >= 1.0) analytics->SetReady(true);
        Frame(0.05);
        waited += 0.05;
    }
    EXPECT_NEAR(waited, c.leavesAfter + 0.05, 0.11);
    EXPECT_EQ(EventCount(kWithRemote), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, FlashSceneServicesTest,
                         ::testing::Values(ServicesCase{"NoWait", 0, false, 0}, ServicesCase{"AnalyticsComes", 2, true, 1.0},
                                           ServicesCase{"AnalyticsNeverComes", 2, false, 3.0}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(FlashSceneTest, WithNoRemoteServiceThereIsNothingToWaitFor) {
    Build(false);
    Frame();
    Frame();
    EXPECT_TRUE(flash->_startedLoadingScene);
    UntilNextScene();
}

TEST_F(FlashSceneTest, TheBarFillsWithGameTimeUntilTheWaitEnds) {
    Build();
    flash->_loadingSlider = nullptr;
    FramesFor(2.0);
    EXPECT_NEAR(flash->fill(), 0.3f, 0.01f);  // 0.15 a second
}

}  // namespace
