#include "content/scenes/LogoScene.h"

#include <memory>

#include "content/scenes/GameScenes.h"
#include "content/ui/HouseAdCard.h"
#include "content/ui/LoadingUi.h"
#include "content/units/EnemyKinds.h"
#include "engine/Engine.h"
#include "game/core/GameServices.h"
#include "game/core/SaveManager.h"
#include "game/flow/ActionOnQuitAndStartApp.h"
#include "game/flow/FlashScene.h"
#include "game/flow/GameLevelSetup.h"
#include "game/flow/GameMode.h"
#include "game/levels/CloudLevelLoader.h"
#include "game/levels/ConverterJSONLevels.h"
#include "game/levels/GameLevelSO.h"
#include "game/services/AdsController.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/InternetCheck.h"
#include "game/services/MetricsManager.h"
#include "game/services/NotificationManager.h"
#include "game/services/PushNotificationSender.h"
#include "game/services/RemoteConfigManager.h"

namespace content {
namespace {

using engine::GameObject;

/// The façades of the platform services, one object each, kept for the app's life (the loading
/// scene loaded again finds them and its copies go). Nothing is started before them: the desktop
/// has no online-services core, and the app builds every local service before the first scene.
void CreateServiceFacades() {
    GameObject::Create("RemoteConfigManager")->AddComponent<game::RemoteConfigManager>();
    GameObject::Create("AdsController")->AddComponent<game::AdsController>();
    GameObject::Create("AnalyticsManager")->AddComponent<game::AnalyticsManager>();
    GameObject::Create("MetricsManager")->AddComponent<game::MetricsManager>();
    GameObject::Create("NotificationManager")->AddComponent<game::NotificationManager>();
    GameObject::Create("PushNotificationSender")->AddComponent<game::PushNotificationSender>();
    GameObject::Create("InternetCheck")->AddComponent<game::InternetCheck>();
    BuildHouseAdCard();
}

}  // namespace

void BuildLogoScene(engine::Scene&) {
    LoadBalanceTablesOnce();
    GameObject::Create("SaveManager")->AddComponent<game::SaveManager>();
    GameObject::Create("ActionOnQuitAndStartApp")->AddComponent<game::ActionOnQuitAndStartApp>();
    CreateServiceFacades();
    GameObject::Create("GameMode")->AddComponent<game::GameMode>();

    // The level setup keeps the catalogue and its loader; a second copy (the scene loaded again
    // after a progress reset or a lost connection) destroys itself on waking, so only the first
    // fills the catalogue.
    if (!game::GameLevelSetup::Instance) {
        GameObject* setupObject = GameObject::Create("GameLevelSetup");
        auto* setup = setupObject->AddComponent<game::GameLevelSetup>();
        auto* converter = setupObject->AddComponent<game::ConverterJSONLevels>();
        auto catalogue = std::make_shared<game::GameLevelSO>();
        setup->gameLevelSO = catalogue;
        converter->SetGameLevelSO(catalogue);
        auto* loader = setupObject->AddComponent<game::CloudLevelLoader>();
        loader->GameLevelSO = catalogue;
        loader->extraCheck = CheckEnemyIDs;
        setup->cloudLevelLoader = loader;
    }

    auto* flash = GameObject::Create("FlashScene")->AddComponent<game::FlashScene>();
    flash->sceneLoad = kMenuScene;
    flash->_maxWaitTimeInMilliSec = kLoadingMaxWaitMilliseconds;
    BuildLoadingScreen(*flash);
}

}  // namespace content
