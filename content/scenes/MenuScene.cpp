#include "content/scenes/MenuScene.h"

#include <algorithm>

#include "content/audio/Sounds.h"
#include "content/boosts/Boosts.h"
#include "content/fortress/FortressBuilder.h"
#include "content/heroes/Heroes.h"
#include "content/knights/KnightPoints.h"
#include "content/scenes/BattlefieldScene.h"
#include "content/scenes/GameScenes.h"
#include "content/ui/BattleUi.h"
#include "content/ui/ChestUi.h"
#include "content/ui/DailyRewardUi.h"
#include "content/ui/DeveloperOverlayUi.h"
#include "content/ui/FloatingTexts.h"
#include "content/ui/HouseAdCard.h"
#include "content/ui/LootUi.h"
#include "content/ui/NotEnoughUi.h"
#include "content/ui/ServiceScreens.h"
#include "content/ui/TutorialUi.h"
#include "content/ui/UiKit.h"
#include "content/units/EffectIndicator.h"
#include "content/units/EnemyKinds.h"
#include "content/units/EnemyProjectiles.h"
#include "content/village/TavernUi.h"
#include "content/village/Village.h"
#include "engine/Engine.h"
#include "game/combat/feedback/FloatingTextManager.h"
#include "game/core/GameManager.h"
#include "game/core/GlobalValue.h"
#include "game/core/LevelChecks.h"
#include "game/core/pools/PoolMobsForLevel.h"
#include "game/core/pools/SpawnSystemHelper.h"
#include "game/economy/DailyRewardSystem.h"
#include "game/economy/NewTaskSystem.h"
#include "game/flow/ActionOnQuitAndStartApp.h"
#include "game/flow/BackKey.h"
#include "game/flow/ConnectionManager.h"
#include "game/flow/FailScreen.h"
#include "game/flow/GameLevelSetup.h"
#include "game/flow/MenuManager.h"
#include "game/flow/NewVictoryScreen.h"
#include "game/flow/PrestartPanel.h"
#include "game/flow/Prestart_Sidepanel.h"
#include "game/flow/UI_UI.h"
#include "game/levels/LevelEnemyManager.h"
#include "game/services/SoundManager.h"
#include "game/tutorial/EasyStepList.h"
#include "game/tutorial/EasyTutorialManager.h"

namespace content {
namespace {

using engine::GameObject;

/// Copies of each enemy projectile: enough for every ranged unit of a crowded wave in flight.
constexpr int kShotsPerKind = 24;

/// The biome the scene's controller will choose, so the camera and the village dress the same.
game::Biomes CurrentBiome() { return ChosenBiome(game::GlobalValue::Record().MaxLevelReached); }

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
    sound->battleEffects = {s.arrowShot, s.hit, s.hitArmour, s.death, s.bigDeath, s.fortressHit, s.explosion};
}

/// What Escape closes in this scene, topmost first; the result screens and the loading overlay
/// are left only through their own buttons.
void AddBackKey(const BattleUi& ui, const DailyRewardUi& daily, engine::GameObject* lostConnection) {
    using game::BackKey;
    auto* key = GameObject::Create("BackKey")->AddComponent<BackKey>();
    key->menu = ui.menu;
    engine::Ref<game::DailyRewardSystem> rewards = daily.system;
    key->panels = {
        BackKey::KeepOnBack("lost connection", lostConnection),
        {"house advert", HouseAdvertShowing, CloseHouseAdvert},
        BackKey::KeepOnBack("loading overlay", ui.loading),
        BackKey::KeepOnBack("victory screen", &ui.victory.screen->gameObject()),
        BackKey::KeepOnBack("defeat screen", &ui.defeat->gameObject()),
        {"daily rewards", [rewards] { return rewards && rewards->panelShown(); },
         [rewards] {
             if (auto* r = rewards.get()) r->ClosePanelButton();
         }},
        {"tavern", [] { return TavernShowing(); }, [] { CloseTavern(); }},
        BackKey::HideOnBack("settings panel", ui.settings),
        BackKey::HideOnBack("boosts panel", ui.prestartParts.side->_boostsPanel),
    };
}

/// A point on a world object that the tutorial's pointer touches (where a player taps it).
engine::Transform* TapPoint(engine::Transform* on, engine::Vector3 offset) {
    GameObject* point = GameObject::Create("TutorialTarget", on);
    point->transform().SetLocalPosition(offset);
    return &point->transform();
}

/// The tutorial manager with the shipped steps, their named targets bound to this scene's objects.
void AddTutorial(const BattleUi& ui, const fortress::FortressParts& fortress, const knights::KnightPointsParts& knights,
                 const Village& village) {
    // The places a player taps: the middle of an archer's touch area, a knight tent's icons, a chest.
    constexpr engine::Vector3 kArcherPlace{0, 1.4f, 0}, kKnightTent{0, 1.2f, 0}, kChest{0, 0.5f, 0};
    const std::pair<const char*, engine::Transform*> targets[] = {
        {"buildCastle", &ui.prestartParts.panel->_buildCastleButton->transform()},
        {"archerSlot0", TapPoint(&fortress.slots.at(0)->transform(), kArcherPlace)},
        {"archerSlot2", TapPoint(&fortress.slots.at(2)->transform(), kArcherPlace)},
        {"knightPointUp", TapPoint(&knights.points.at(0)->transform(), kKnightTent)},
        {"chestSlots", TapPoint(&village.chestSlots.at(0)->transform(), kChest)},
        {"villageButton", &ui.prestartParts.village->transform()},
        {"fortressUpgrade", &ui.prestartParts.panel->_fortressUpgradeButton->transform()},
        {"tavernButton", &ui.prestartParts.tavern->transform()},
    };
    auto* manager = GameObject::Create("EasyTutorialManager")->AddComponent<game::EasyTutorialManager>();
    const game::EasyStepList& list = game::EasyStepList::Shared();
    manager->_lastTutLevel = list.lastTutLevel;
    manager->_easySteps = list.steps;
    for (game::EasyStep& step : manager->_easySteps)
        for (const auto& [name, target] : targets)
            if (step.Target == name) step.TargetT = target;
    manager->_toolsCanvas = BuildTutorialOverlay();
    AddVillageAttention(ui.prestartParts.village);
}

}  // namespace

void BuildMenuScene(engine::Scene& scene) {
    LoadBalanceTablesOnce();
    const game::Biomes biome = CurrentBiome();
    GameObject* camera = AddBattlefieldCamera(biome, kBattleView);
    Battlefield field = BuildBattlefield(scene, biome);
    AddBiomController(field);
    const Village village = BuildVillage(biome);

    GameObject::Create("GameManager")->AddComponent<game::GameManager>();
    GameObject::Create("ActionOnQuitAndStartApp")->AddComponent<game::ActionOnQuitAndStartApp>();
    GameObject::Create("NewTaskSystem")->AddComponent<game::NewTaskSystem>();  // kept across scenes once made
    AddSoundManager();

    GameObject* pools = GameObject::Create("Pools");
    auto* generalPool = pools->AddComponent<game::SpawnSystemHelper>();
    // Enemy shots come from the general pool.
    for (const engine::PrefabRef& shot : units::EnemyProjectilePrefabs()) {
        generalPool->objectsToPreload.push_back(shot);
        generalPool->objectsToPreloadTimes.push_back(kShotsPerKind);
    }
    auto* mobPool = pools->AddComponent<game::PoolMobsForLevel>();

    fortress::FortressOptions fortressOptions;
    fortressOptions.pool = generalPool;
    fortressOptions.archerSightEndX = kArcherSightEndX;
    const fortress::FortressParts fortressParts = fortress::BuildFortress(scene, &field.fortressAnchor->transform(), fortressOptions);
    fortress::AddTouchListener();
    const knights::KnightPointsParts knightParts = knights::BuildKnightPoints(scene, generalPool);
    const boosts::BoostKinds boostKinds = boosts::BuildBoostKinds(knightParts);
    boosts::BuildAffectZones();
    units::BindEffectIndicators();

    auto* spawner = GameObject::Create("LevelEnemyManager")->AddComponent<game::LevelEnemyManager>();
    spawner->_skeletonSO = BuildEnemySkeletonSO();
    if (game::GameLevelSetup::Instance) spawner->GameLevelSO = game::GameLevelSetup::Instance->gameLevelSO;
    spawner->poolMobsForLevel = mobPool;
    for (engine::Transform* point : field.spawnPoints) spawner->spawnPositions.emplace_back(point);

    BattleUi ui = BuildBattleUi(scene);
    ui.prestartParts.panel->_fortress = fortressParts.fortress;  // its upgrade button buys the next level
    ui.prestartParts.panel->_archerObject = fortressParts.archerSlots;  // no archer places on a ruin
    // The pre-battle panel and the battle HUD open the same hero-call panel.
    const heroes::HeroesParts heroParts = heroes::BuildHeroes(&ui.canvas->transform());
    ui.prestartParts.side->_heroesPanel = ui.hudParts.hud->_heroesPanel = heroParts.panelRoot;
    LinkVillageAndBattle(camera, kBattleView.center.x, ui);
    // The tavern is open from the shop's level on; the level checks build it on that level.
    RegisterShop(&ui.canvas->transform());
    if (game::GlobalValue::levelPlaying() > game::LevelSpecificsHandler::ShopLevel) game::LevelSpecificsHandler::InstantiateShop();
    BuildQuickOffers(&ui.prestart->transform());
    game::NewTaskSystem::AssignAttentionSign(village.tavernAttention);
    AddTutorial(ui, fortressParts, knightParts, village);
    boosts::Link(ui.hudParts.hud->_boostsButtons, boostKinds);
    boosts::Link(ui.prestartParts.side->_boostsButtons, boostKinds);
    BuildChestDrops(ui.hud, generalPool);
    BuildVillageChests(village, BuildMobChestRewardPanel(&ui.canvas->transform()));
    BuildVictoryChestRow(ui.victory);
    BuildAltarTouch(village, BuildAltarScreen(&ui.canvas->transform(), heroParts.controller));
    BuildNotEnoughPopup(&ui.canvas->transform());  // over the screens whose prices it answers
    // Daily rewards: the panel opens by itself once a day is due (OpenDailyRewardPanel opens it by hand).
    const DailyRewardUi daily = BuildDailyRewardPanel(&ui.canvas->transform());
    // The lost connection blocks everything below the loading overlay, the resource bar included.
    GameObject* connectionCanvas = ui::Canvas("ConnectionCanvas", 25);
    auto* connection = connectionCanvas->AddComponent<game::ConnectionManager>();
    connection->LostConnectUI = BuildLostConnectionScreen(&connectionCanvas->transform());
    AddBackKey(ui, daily, connection->LostConnectUI.get());
    auto* texts = GameObject::Create("FloatingTextManager")->AddComponent<game::FloatingTextManager>();
    // Under the HUD and its panels (a damage number must not float over an open panel), over the field.
    texts->canvas = &ui::Canvas("FloatingTextCanvas", 5)->transform();
    const FloatingTextTemplates& floating = FloatingTexts();
    texts->FloatingText = floating.standard;
    texts->FloatingTextGold = floating.gold;
    texts->FloatingTextExp = floating.exp;
    const std::initializer_list<engine::PrefabRef> floatingKinds{floating.standard, floating.gold, floating.exp};
    for (const engine::PrefabRef& t : floatingKinds) {
        generalPool->objectsToPreload.push_back(t);
        generalPool->objectsToPreloadTimes.push_back(kFloatingTextCopies);
    }
    // Each copy is put under the canvas when first shown, in the battle.
    texts->canvas->ReserveChildren(floatingKinds.size() * static_cast<size_t>(kFloatingTextCopies));
    if (DeveloperMode()) BuildDeveloperOverlay();
}

}  // namespace content
