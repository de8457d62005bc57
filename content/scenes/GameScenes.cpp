#include "content/scenes/GameScenes.h"

#include <algorithm>
#include <memory>

#include "content/audio/Sounds.h"
#include "content/fortress/FortressBuilder.h"
#include "content/scenes/BattlefieldScene.h"
#include "content/ui/BattleUi.h"
#include "content/ui/FloatingTexts.h"
#include "content/units/EnemyKinds.h"
#include "content/units/EnemyProjectiles.h"
#include "engine/Engine.h"
#include "game/balance/BalanceTables.h"
#include "game/combat/feedback/FloatingTextManager.h"
#include "game/services/SoundManager.h"
#include "game/core/GameServices.h"
#include "game/core/GlobalValue.h"
#include "game/core/SaveManager.h"
#include "game/flow/FlashScene.h"
#include "game/flow/GameLevelSetup.h"
#include "game/core/GameManager.h"
#include "game/flow/GameMode.h"
#include "game/levels/ConverterJSONLevels.h"
#include "game/levels/GameLevelSO.h"
#include "game/levels/LevelEnemyManager.h"
#include "game/core/pools/PoolMobsForLevel.h"
#include "game/services/AdsController.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/InternetCheck.h"
#include "game/services/MetricsManager.h"
#include "game/services/NotificationManager.h"
#include "game/services/PushNotificationSender.h"
#include "game/services/RemoteConfigManager.h"
#include "game/core/pools/SpawnSystemHelper.h"
#include "game/tutorial/EasyHandler.h"

namespace content {
namespace {

using engine::GameObject;

/// Copies of each enemy projectile: enough for every ranged unit of a crowded wave in flight.
constexpr int kShotsPerKind = 24;

void LoadTableFilesOnce() {
    static bool loaded = false;
    if (loaded) return;
    loaded = true;
    for (const std::string& problem : game::BalanceTables::Load(game::GameServices::dataPath()))
        engine::Debug::LogWarning("{}", problem);
}

/// The façades of the platform services, one object each, kept for the app's life (the loading
/// scene loaded again finds them and its copies go).
void CreateServiceFacades() {
    GameObject::Create("RemoteConfigManager")->AddComponent<game::RemoteConfigManager>();
    GameObject::Create("AdsController")->AddComponent<game::AdsController>();
    GameObject::Create("AnalyticsManager")->AddComponent<game::AnalyticsManager>();
    GameObject::Create("MetricsManager")->AddComponent<game::MetricsManager>();
    GameObject::Create("NotificationManager")->AddComponent<game::NotificationManager>();
    GameObject::Create("PushNotificationSender")->AddComponent<game::PushNotificationSender>();
    GameObject::Create("InternetCheck")->AddComponent<game::InternetCheck>();
}

void BuildLogo(engine::Scene&) {
    LoadTableFilesOnce();
    GameObject::Create("SaveManager")->AddComponent<game::SaveManager>();
    CreateServiceFacades();
    GameObject::Create("GameMode")->AddComponent<game::GameMode>();

    // The level setup keeps the catalogue; a second copy (the scene loaded again after a
    // progress reset) destroys itself on waking, so only the first loads the file.
    if (!game::GameLevelSetup::Instance) {
        GameObject* setupObject = GameObject::Create("GameLevelSetup");
        auto* setup = setupObject->AddComponent<game::GameLevelSetup>();
        auto* converter = setupObject->AddComponent<game::ConverterJSONLevels>();
        auto catalogue = std::make_shared<game::GameLevelSO>();
        setup->gameLevelSO = catalogue;
        converter->SetGameLevelSO(catalogue);
        const auto file = game::GameServices::dataPath() / "Resources" / "LevelData.json";
        platform::Status loaded = converter->LoadLevels(file.string(), 0);
        if (!loaded.ok()) engine::Debug::LogError("Levels: {}", loaded.error());
    }

    auto* flash = GameObject::Create("FlashScene")->AddComponent<game::FlashScene>();
    flash->sceneLoad = kMenuScene;
    flash->_maxWaitTimeInMilliSec = 3000;
}

game::Biomes CurrentBiome() {
    int biome = std::clamp(game::GlobalValue::BiomIndex(), 0, 4);
    return static_cast<game::Biomes>(biome);
}

void AddSoundManager() {
    auto* sound = GameObject::Create("SoundManager")->AddComponent<game::SoundManager>();
    const audio::Sounds& s = audio::Library();
    sound->soundClick = s.soundClick;
    sound->coinCollect = s.coinCollect;
    sound->soundMenuAndFortress = s.soundMenuAndFortress;
    sound->soundBattle = s.soundBattle;
    sound->soundPause = s.soundPause;
    sound->soundAddArcher = s.soundAddArcher;
    sound->soundUpgradeArcher = s.soundUpgradeArcher;
    sound->soundPurchased = s.soundPurchased;
    sound->soundUpgrade = s.soundUpgrade;
    sound->soundNotEnoughCoin = s.soundNotEnoughCoin;
    sound->soundVictoryPanel = s.soundVictoryPanel;
    sound->soundStar1 = s.soundStar1;
    sound->soundStar2 = s.soundStar2;
    sound->soundStar3 = s.soundStar3;
    sound->soundFailPanel = s.soundFailPanel;
    sound->soundTimeUp = s.soundTimeUp;
    sound->soundTimeDown = s.soundTimeDown;
}

void BuildMenu(engine::Scene& scene) {
    LoadTableFilesOnce();
    const game::Biomes biome = CurrentBiome();
    // Framed so the whole fortress stands at the left edge and the enemies walk in from the right.
    AddBattlefieldCamera(biome, 4.5f, {-1.2f, 3.5f});
    Battlefield field = BuildBattlefield(scene, biome);

    GameObject::Create("GameManager")->AddComponent<game::GameManager>();
    AddSoundManager();

    GameObject* pools = GameObject::Create("Pools");
    auto* generalPool = pools->AddComponent<game::SpawnSystemHelper>();
    // Enemy shots come from the general pool.
    for (const engine::PrefabRef& shot : units::EnemyProjectilePrefabs()) {
        generalPool->objectsToPreload.push_back(shot);
        generalPool->objectsToPreloadTimes.push_back(kShotsPerKind);
    }
    auto* mobPool = pools->AddComponent<game::PoolMobsForLevel>();

    // The castle is rebuilt with the tutorial's build button; until that exists it stands rebuilt
    // from the first battle on (a ruin keeps the first level's health for good).
    game::EasyHandler::FinishEasyStep(game::StepType::RebuildCastle);
    fortress::FortressOptions fortressOptions;
    fortressOptions.pool = generalPool;
    fortress::BuildFortress(scene, &field.fortressAnchor->transform(), fortressOptions);
    fortress::AddTouchListener();

    auto* spawner = GameObject::Create("LevelEnemyManager")->AddComponent<game::LevelEnemyManager>();
    spawner->_skeletonSO = BuildEnemySkeletonSO();
    if (game::GameLevelSetup::Instance) spawner->GameLevelSO = game::GameLevelSetup::Instance->gameLevelSO;
    spawner->poolMobsForLevel = mobPool;
    for (engine::Transform* point : field.spawnPoints) spawner->spawnPositions.emplace_back(point);

    BattleUi ui = BuildBattleUi(scene);
    auto* texts = GameObject::Create("FloatingTextManager")->AddComponent<game::FloatingTextManager>();
    texts->canvas = &ui.canvas->transform();
    const FloatingTextTemplates& floating = FloatingTexts();
    texts->FloatingText = floating.standard;
    texts->FloatingTextGold = floating.gold;
    texts->FloatingTextExp = floating.exp;
    for (const engine::PrefabRef& t : {floating.standard, floating.gold, floating.exp}) {
        generalPool->objectsToPreload.push_back(t);
        generalPool->objectsToPreloadTimes.push_back(kFloatingTextCopies);
    }
}

}  // namespace

void RegisterGameScenes() {
    engine::SceneManager::AddScene(kLogoScene, BuildLogo);
    engine::SceneManager::AddScene(kMenuScene, BuildMenu);
}

}  // namespace content
