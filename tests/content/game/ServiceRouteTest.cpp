// The one route from a platform service to the game: the app's services, handed over once, reach
// each façade the loading scene creates, and the façades outlive the move to the main scene.
#include <gtest/gtest.h>

#include <string>

#include "content/scenes/GameScenes.h"
#include "engine/Engine.h"
#include "game/core/GameServices.h"
#include "game/services/AdsController.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/InternetCheck.h"
#include "game/services/MetricsManager.h"
#include "game/services/NotificationManager.h"
#include "game/services/PushNotificationSender.h"
#include "game/services/RemoteConfigManager.h"
#include "platform/Services.h"
#include "support/TempDir.h"

namespace {

// Runs the game headless from its logo scene to the menu and compares service pointers at the end
// of that trip. Local services are built over a temporary data folder and the source tree's
// assets, then registered before any scene loads. Once the menu is active, each façade's Instance
// must still exist and hold the very object that the services own. Declaration order matters:
// locals die in reverse, so the engine goes first, then the registry is reset, and the services go
// last.
TEST(ServiceRoute, TheLoadingSceneGivesEveryFacadeItsAppService) {
    testing_support::TempDir data;
    platform::LaunchOptions options;
    options.dataDir = data.path();
    options.settingOverrides = {std::string("assetsDir=") + FORTLINE_SOURCE_DIR + "/assets"};
    auto created = platform::CreateLocalServices(options);
    ASSERT_TRUE(created.ok()) << created.error();
    platform::LocalServices& services = *created.value();

    struct Forget {  // the services go with this test, so the registry must not keep them
        ~Forget() { game::GameServices::Reset(); }
    } forget;
    engine::Engine engine;
    // Registration comes before the scene load, so the services are already in place when the
    // loading scene builds its façades.
    game::GameServices::UseLocalServices(services);
    content::RegisterGameScenes();
    engine::SceneManager::LoadScene(content::kLogoScene);
    // The limit works out to 600 steps; if the menu is not active by then the test stops here,
    // before it reads any Instance.
    ASSERT_TRUE(engine.StepUntil(
        [] { return engine::SceneManager::GetActiveScene().name() == content::kMenuScene; }, 60 * 10));

    ASSERT_TRUE(game::RemoteConfigManager::Instance);
    EXPECT_EQ(game::RemoteConfigManager::Instance->service(), services.remoteConfig.get());
    ASSERT_TRUE(game::AdsController::Instance);
    EXPECT_EQ(game::AdsController::Instance->service(), services.ads.get());
    ASSERT_TRUE(game::AnalyticsManager::Instance);
    EXPECT_EQ(game::AnalyticsManager::Instance->service(), services.analytics.get());
    ASSERT_TRUE(game::MetricsManager::Instance);
    EXPECT_EQ(game::MetricsManager::Instance->service(), services.metrics.get());
    ASSERT_TRUE(game::NotificationManager::Instance);
    EXPECT_EQ(game::NotificationManager::Instance->service(), services.notifications.get());
    ASSERT_TRUE(game::PushNotificationSender::Instance);
    EXPECT_EQ(game::PushNotificationSender::Instance->service(), services.pushSender.get());
    ASSERT_TRUE(game::InternetCheck::Instance);
    EXPECT_EQ(game::InternetCheck::Instance->service(), services.network.get());
    // These three have no façade in this test, so the registry itself is asked for them.
    EXPECT_EQ(game::GameServices::browser(), services.browser.get());
    EXPECT_EQ(game::GameServices::cloudStorage(), services.cloudStorage.get());
    EXPECT_EQ(game::GameServices::app(), services.app.get());
}

}  // namespace
