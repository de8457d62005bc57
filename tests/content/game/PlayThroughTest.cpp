// The game as a player meets it, headless: the loading scene leads to the main scene; a tap on
// an empty archer place buys an archer for 25 coins; a tap on START begins the battle; the
// battle ends in a result screen; and a won level moves on to the next one, except the last. In the battle the HUD
// follows the fortress and the waves; before it the camera glides to the village and back. The
// fight plays out in the battle view, and a struck enemy shows its health bar.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <nlohmann/json.hpp>
#include <set>
#include <vector>

#include "content/scenes/GameScenes.h"
#include "content/ui/DeveloperOverlayUi.h"
#include "content/ui/HouseAdCard.h"
#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Selectable.h"
#include "game/combat/archers/AddAndUpgradePlayer.h"
#include "game/combat/enemies/SmartEnemyGrounded.h"
#include "game/combat/feedback/HealthBarEnemyNew.h"
#include "game/combat/fortress/TheFortrest.h"
#include "game/core/GameManager.h"
#include "game/core/GameServices.h"
#include "game/core/GlobalValue.h"
#include "game/devtools/DeveloperCheats.h"
#include "game/devtools/DeveloperOverlay.h"
#include "content/village/Village.h"
#include "engine/Time.h"
#include "game/combat/fortress/TheFortrest.h"
#include "game/flow/CameraController.h"
#include "game/flow/IncreaseGameSpeed.h"
#include "game/flow/GameLevelSetup.h"
#include "game/flow/MenuManager.h"
#include "game/flow/NewVictoryScreen.h"
#include "game/flow/PrestartPanel.h"
#include "game/flow/UI_UI.h"
#include "game/levels/LevelEnemyManager.h"
#include "game/services/AdsController.h"
#include "game/tutorial/EasyHandler.h"
#include "game/tutorial/EasyTutorialManager.h"
#include "platform/Ads.h"
#include "platform/Clock.h"
#include "support/TempDir.h"

using namespace game;

namespace {

class PlayThroughTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameServices::SetClock(&clock);
        GameServices::SetPersistentDataPath(data.path());
        GameServices::SetAds(&ads);
        GameServices::SetDataPath(std::filesystem::path(FORTLINE_SOURCE_DIR) / "assets");
        content::RegisterGameScenes();
        engine::SceneManager::LoadScene(content::kLogoScene);
        // Without a remote configuration the loading scene leaves after its maximum wait.
        ASSERT_TRUE(engine.StepUntil(
            [] { return engine::SceneManager::GetActiveScene().name() == content::kMenuScene; }, 60 * 10));
        engine.Step(10);
    }
    void TearDown() override { GameServices::Reset(); }

    /// Taps the middle of a UI element.
    void TapOn(engine::Component* element) {
        auto* rect = element->GetComponent<engine::ui::RectTransform>();
        ASSERT_NE(rect, nullptr);
        const auto corners = rect->GetWorldCorners();
        Tap((corners[0] + corners[2]) / 2.f);
    }

    void Tap(engine::Vector2 screen) {
        auto& input = engine.System<engine::InputSystem>();
        input.InjectPointer(engine::PointerPhase::Down, screen);
        engine.Tick(1.f / 60.f);
        input.InjectPointer(engine::PointerPhase::Up, screen);
        engine.Step(3);
    }

    /// A new player's first tap: the build button raises the ruined castle.
    void RebuildTheCastle() {
        auto* prestart = engine.FindObjectOfType<PrestartPanel>();
        ASSERT_NE(prestart, nullptr);
        ASSERT_TRUE(prestart->_buildCastleButton->gameObject().activeInHierarchy());
        TapOn(prestart->_buildCastleButton.get());
        ASSERT_TRUE(prestart->_castleIsBuilt);
    }

    /// A tap on the empty place in front buys an archer there.
    AddAndUpgradePlayer* BuyTheFrontArcher() {
        AddAndUpgradePlayer* slot = nullptr;
        for (auto* s : engine.FindObjectsOfType<AddAndUpgradePlayer>(true))
            if (s->currentArcherLevel == 0 && (!slot || s->transform().position().x > slot->transform().position().x))
                slot = s;
        EXPECT_NE(slot, nullptr);
        engine::Camera* camera = engine::Camera::main();
        EXPECT_NE(camera, nullptr);
        if (!slot || !camera) return nullptr;
        const engine::Vector3 placeCentre = slot->transform().position() + engine::Vector3{0, 1.4f, 0};
        Tap(camera->WorldToScreenPoint(placeCentre));
        return slot;
    }

    /// A tap on START begins the battle after the start banner.
    void StartTheBattle() {
        auto* prestart = engine.FindObjectOfType<PrestartPanel>();
        ASSERT_NE(prestart, nullptr);
        auto* start = prestart->_startWaveButton.get();
        ASSERT_NE(start, nullptr);
        auto* rect = start->GetComponent<engine::ui::RectTransform>();
        ASSERT_NE(rect, nullptr);
        const auto corners = rect->GetWorldCorners();
        Tap((corners[0] + corners[2]) / 2.f);
        ASSERT_TRUE(engine.StepUntil([] { return GameManager::Instance->State() == GameState::Playing; }, 60 * 5));
    }

    static bool BattleOver() {
        const GameState s = GameManager::Instance->State();
        return s == GameState::Success || s == GameState::GameOver;
    }

    /// Buys the three archers the tutorial has a new player set up, starts the battle and wins it
    /// (three archers hold the first level; its archer-bandits reach the wall with their arrows).
    void WinTheFirstLevel() {
        RebuildTheCastle();
        for (int i = 0; i < 3; ++i) ASSERT_NE(BuyTheFrontArcher(), nullptr);
        StartTheBattle();
        ASSERT_TRUE(engine.StepUntil(BattleOver, 60 * 180));
    }

    /// The main scene built again, as a finished battle leaves for the next one.
    void ReloadMainScene() {
        engine::SceneManager::LoadScene(content::kMenuScene);
        engine.Step(10);
    }

    /// A battle of the level being played, won at once with `coins` collected, and its victory
    /// screen run to its end.
    NewVictoryScreen* WinBattle(int coins) {
        auto* menu = engine.FindObjectOfType<game::MenuManager>();
        EXPECT_NE(menu, nullptr);
        if (!menu) return nullptr;
        menu->StartGame();
        EXPECT_TRUE(engine.StepUntil([] { return GameManager::Instance->State() == GameState::Playing; }, 60 * 5));
        GameManager::Instance->coinsGot = coins;
        GameManager::Instance->Victory();
        engine.Step(60 * 6);
        return engine.FindObjectOfType<NewVictoryScreen>(true);
    }

    SaveData& Record() { return GlobalValue::Record(); }

    /// The step the tutorial shows now (None without one).
    static StepType StepShown() {
        const EasyTutorialManager* tutorial = EasyTutorialManager::Instance.get();
        const EasyStep* step = tutorial ? tutorial->currentStep() : nullptr;
        return step ? step->StepType : StepType::None;
    }

    /// Taps where the tutorial's pointer points; fails when it points nowhere.
    void TapThePointer() {
        const EasyTutorialManager* tutorial = EasyTutorialManager::Instance.get();
        ASSERT_NE(tutorial, nullptr);
        const std::optional<engine::Vector2> point = tutorial->PointedAt();
        ASSERT_TRUE(point) << "no pointer for step " << static_cast<int>(StepShown());
        Tap(*point);
    }

    /// The main scene of `level`, as the battle before it leaves it.
    void PlayFromLevel(int level) {
        Record().LevelPlaying = level;
        Record().LevelReached = Record().MaxLevelReached = level - 1;
        ReloadMainScene();
    }

    testing_support::TempDir data;
    platform::HouseAds ads{platform::HouseAdsConfig{1.0, 1.0, 5.0}};
    // Before the daily reward's hour (10:00): a new player's first reward is not due yet, so its
    // panel does not cover the screen whatever the time of day the tests run at.
    platform::ManualWallClock clock{std::chrono::local_days(std::chrono::year(2026) / 1 / 5) + std::chrono::hours(9)};
    engine::Engine engine;
};

TEST_F(PlayThroughTest, BuyAnArcherStartTheBattleAndWinTheFirstLevel) {
    ASSERT_EQ(GlobalValue::SavedCoins(), 75);
    ASSERT_EQ(GlobalValue::levelPlaying(), 1);

    RebuildTheCastle();
    AddAndUpgradePlayer* slot = BuyTheFrontArcher();
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->currentArcherLevel, 1);
    EXPECT_EQ(GlobalValue::SavedCoins(), 50);
    // The tutorial's other two archers, as it has a new player set them up.
    for (int i = 0; i < 2; ++i) ASSERT_NE(BuyTheFrontArcher(), nullptr);
    EXPECT_EQ(GlobalValue::SavedCoins(), 0);
    StartTheBattle();

    // Three archers hold the first level.
    ASSERT_TRUE(engine.StepUntil(BattleOver, 60 * 180));
    EXPECT_EQ(GameManager::Instance->State(), GameState::Success);
    engine.Step(60 * 6);  // the victory screen counts up and moves the level on
    EXPECT_GE(GameManager::Instance->levelStarGot, 1);
    EXPECT_GT(GlobalValue::SavedCoins(), 0);
    EXPECT_EQ(GlobalValue::levelPlaying(), 2);
}

TEST_F(PlayThroughTest, OnlyADeveloperRunHasTheOverlayWhichF3ShowsAndWhichJumpsToALevel) {
    EXPECT_EQ(engine.FindObjectOfType<DeveloperOverlay>(true), nullptr) << "a normal start has no overlay";
    content::SetDeveloperMode(true);
    struct Off {
        ~Off() { content::SetDeveloperMode(false); }
    } off;
    ReloadMainScene();
    DeveloperOverlay* overlay = engine.FindObjectOfType<DeveloperOverlay>(true);
    ASSERT_NE(overlay, nullptr);
    EXPECT_FALSE(overlay->root->activeSelf());
    engine.System<engine::InputSystem>().InjectKey(engine::KeyCode::F3, true);
    engine.Step(1);
    EXPECT_TRUE(overlay->root->activeSelf());
    ASSERT_TRUE(DeveloperCheats::JumpToLevel(20));
    engine.Step(10);
    EXPECT_EQ(GlobalValue::levelPlaying(), 20);
    overlay = engine.FindObjectOfType<DeveloperOverlay>(true);
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->root->activeSelf()) << "the new main scene keeps the overlay shown";
}

TEST_F(PlayThroughTest, TheHudFollowsTheFortressAndTheWavesAndTheSpeedButtonRaisesThePace) {
    RebuildTheCastle();
    ASSERT_NE(BuyTheFrontArcher(), nullptr);  // the start button shows once the wall has its first archer
    auto* prestart = engine.FindObjectOfType<PrestartPanel>();
    ASSERT_NE(prestart, nullptr);
    TapOn(prestart->_startWaveButton.get());
    ASSERT_TRUE(engine.StepUntil([] { return GameManager::Instance->State() == GameState::Playing; }, 60 * 5));
    auto* hud = engine.FindObjectOfType<UI_UI>();
    ASSERT_NE(hud, nullptr);
    auto* fortress = engine.FindObjectOfType<TheFortrest>();
    ASSERT_NE(fortress, nullptr);
    EXPECT_EQ(hud->health->text(), UI_UI::HealthText(fortress->MaxHealth(), fortress->MaxHealth()));

    auto* spawner = LevelEnemyManager::Instance.get();
    ASSERT_TRUE(engine.StepUntil([&] { return spawner->currentSpawn() > 0; }, 60 * 20));
    EXPECT_EQ(hud->_enemiesLeftText->text(), std::to_string(spawner->TotalEnemies() - spawner->currentSpawn()));
    fortress->TakeDamage(fortress->MaxHealth() / 2, {}, {}, nullptr, BODYPART::NONE, 0, nullptr, WEAPON_EFFECT::NONE);
    EXPECT_FLOAT_EQ(hud->healthValue, 0.5f);
    engine.Step(120);
    EXPECT_LT(hud->healthSlider->value(), 0.9f);

    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.3f);
    TapOn(hud->SpeedButton.get());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 2.15f);
    TapOn(hud->SpeedButton.get());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.3f);
}

TEST_F(PlayThroughTest, FromLevelTwoTheCameraGlidesToTheVillageAndBack) {
    GlobalValue::SetlevelPlaying(2);
    engine::SceneManager::LoadScene(content::kMenuScene);
    engine.Step(10);
    auto* camera = engine.FindObjectOfType<CameraController>();
    ASSERT_NE(camera, nullptr);
    const float battleX = camera->transform().position().x;
    EXPECT_EQ(battleX, camera->cameraSpawnPosX);

    engine::ui::Button* village = nullptr;
    for (auto* b : engine.FindObjectsOfType<engine::ui::Button>())
        if (b->gameObject().name() == "village") village = b;
    ASSERT_NE(village, nullptr);
    TapOn(village);
    EXPECT_TRUE(camera->gliding());
    engine.Step(25);
    EXPECT_EQ(camera->transform().position().x, content::kVillageCameraX);
    EXPECT_EQ(GameManager::Instance->State(), GameState::Village);
    EXPECT_FALSE(engine.FindObjectOfType<PrestartPanel>());  // hidden while in the village

    engine::ui::Button* toBattle = nullptr;
    for (auto* b : engine.FindObjectsOfType<engine::ui::Button>())
        if (b->gameObject().name() == "toFortress") toBattle = b;
    ASSERT_NE(toBattle, nullptr);
    TapOn(toBattle);
    engine.Step(25);
    EXPECT_EQ(camera->transform().position().x, battleX);
    EXPECT_EQ(GameManager::Instance->State(), GameState::Menu);
    EXPECT_TRUE(engine.FindObjectOfType<PrestartPanel>());
}

TEST_F(PlayThroughTest, TheVillageShowsAStandardBannerAtTheBottomAndTheBattleSideNone) {
    GlobalValue::SetlevelPlaying(2);
    ReloadMainScene();
    auto button = [this](const char* name) {
        engine::ui::Button* found = nullptr;
        for (auto* b : engine.FindObjectsOfType<engine::ui::Button>())
            if (b->gameObject().name() == name) found = b;
        return found;
    };
    auto* card = engine.FindObjectOfType<content::HouseAdCard>(true);
    ASSERT_NE(card, nullptr);
    auto shownBanners = [this] {
        int shown = 0;
        for (const platform::BannerView& v : ads.banners()) shown += v.loaded && v.visible;
        return shown;
    };
    engine.Step(60 * 4);
    EXPECT_EQ(shownBanners(), 0) << "no banner on the battle side";

    ASSERT_NE(button("village"), nullptr);
    TapOn(button("village"));
    engine.Step(60 * 3 + 30);  // asked for 2 s after the village opens; the stand-in answers in 1 s
    ASSERT_EQ(shownBanners(), 1);
    const platform::BannerView banner = ads.banners()[0];
    EXPECT_EQ(banner.size, platform::BannerSize::StandardBanner);
    EXPECT_EQ(banner.position.vertical, platform::BannerVertical::Bottom);
    EXPECT_EQ(banner.position.horizontal, platform::BannerHorizontal::Center);
    EXPECT_TRUE(card->bannerStrip->activeSelf());

    ASSERT_NE(button("toFortress"), nullptr);
    TapOn(button("toFortress"));
    engine.Step(2);
    EXPECT_EQ(shownBanners(), 0);
    EXPECT_FALSE(card->bannerStrip->activeSelf());
}

TEST_F(PlayThroughTest, TheFightIsInViewAndAHitEnemyShowsItsHealthBar) {
    // Three archers, the front ones, shoot the first level's goblins and archer-bandits.
    RebuildTheCastle();
    for (int i = 0; i < 3; ++i) ASSERT_NE(BuyTheFrontArcher(), nullptr);
    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    const float screenWidth = static_cast<float>(camera->pixelWidth());
    auto screenX = [camera](engine::Vector2 world) { return camera->WorldToScreenPoint(engine::Vector3(world)).x; };
    // The whole fortress stands in view at the left.
    const engine::Bounds fortress = engine.FindObjectOfType<TheFortrest>()->GetComponent<engine::BoxCollider2D>()->bounds();
    EXPECT_GE(screenX(fortress.min()), 0.f);
    EXPECT_LT(screenX(fortress.max()), screenWidth / 2);

    // Each enemy is struck first, and falls, with its whole body in view; a struck enemy shows its
    // bar over it.
    struct Seen {
        float left, right;
    };
    std::vector<Seen> firstHits, deaths;
    std::set<const Enemy*> struck;
    int barsShown = 0;
    auto body = [&](const Enemy& unit) {
        const engine::Bounds b = unit.GetComponent<engine::BoxCollider2D>()->bounds();
        return Seen{screenX(b.min()), screenX(b.max())};
    };
    engine::Connection deathWatch = Enemy::OnEnemyDie.Connect([&](Enemy* unit) { deaths.push_back(body(*unit)); });
    auto watch = [&] {
        for (auto* unit : engine.FindObjectsOfType<SmartEnemyGrounded>()) {
            if (unit->currentHealth >= unit->health || !struck.insert(unit).second) continue;
            firstHits.push_back(body(*unit));
            if (unit->IsDead()) continue;
            const engine::GameObject* bar = unit->healthBar.get();
            const auto* health = bar ? bar->GetComponent<HealthBarEnemyNew>() : nullptr;
            if (health && bar->activeInHierarchy() && health->barImage && health->barImage->color().a > 0.99f &&
                screenX(bar->transform().position()) > 0 && screenX(bar->transform().position()) < screenWidth)
                ++barsShown;
        }
        return BattleOver();
    };
    StartTheBattle();
    ASSERT_TRUE(engine.StepUntil(watch, 60 * 180));
    EXPECT_EQ(GameManager::Instance->State(), GameState::Success);
    EXPECT_GE(barsShown, 1);
    const size_t enemies = static_cast<size_t>(LevelEnemyManager::Instance->TotalEnemies());
    ASSERT_GE(enemies, 3u);
    ASSERT_EQ(firstHits.size(), enemies);
    ASSERT_EQ(deaths.size(), enemies);
    for (size_t i = 0; i < enemies; ++i) {
        SCOPED_TRACE(i);
        EXPECT_GT(firstHits[i].left, 0.f);
        EXPECT_LT(firstHits[i].right, screenWidth);
        EXPECT_GT(deaths[i].left, 0.f);
        EXPECT_LT(deaths[i].right, screenWidth);
    }
}

TEST_F(PlayThroughTest, TheVictoryScreensExtraCoinsButtonShowsTheHouseAdvertAndThenPays) {
    WinTheFirstLevel();
    ASSERT_EQ(GameManager::Instance->State(), GameState::Success);
    engine.Step(60 * 6);
    auto* victory = engine.FindObjectOfType<NewVictoryScreen>();
    ASSERT_NE(victory, nullptr);
    auto* extraCoins = victory->_doubleRewardButton.get();
    ASSERT_NE(extraCoins, nullptr);
    ASSERT_TRUE(extraCoins->IsInteractable()) << "a rewarded advert has loaded by now";
    const int coins = GlobalValue::SavedCoins();

    TapOn(extraCoins);
    ASSERT_TRUE(ads.showing());
    EXPECT_EQ(ads.showing()->placement, "GetDoubleReward");
    auto* card = engine.FindObjectOfType<content::HouseAdCard>();
    ASSERT_NE(card, nullptr);
    engine.Step(1);
    EXPECT_TRUE(card->card->activeSelf());
    EXPECT_EQ(GlobalValue::SavedCoins(), coins) << "paid only when earned";
    EXPECT_FALSE(extraCoins->IsInteractable()) << "one advert a victory";

    engine.Step(60 * 6);
    EXPECT_FALSE(ads.showing());
    EXPECT_FALSE(card->card->activeSelf());
    EXPECT_GT(AdsController::Instance->currentRewardCoin, 0);
    EXPECT_EQ(GlobalValue::SavedCoins(), coins + AdsController::Instance->currentRewardCoin);
}

TEST_F(PlayThroughTest, AnArcherBoughtBeforeALaterBattleStandsOnTheWallAtOnceAndInTheBattle) {
    Record().LevelPlaying = 3;
    Record().LevelReached = Record().MaxLevelReached = 2;
    ReloadMainScene();
    AddAndUpgradePlayer* slot = BuyTheFrontArcher();
    ASSERT_NE(slot, nullptr);
    ASSERT_EQ(slot->currentArcherLevel, 1);
    EXPECT_EQ(slot->archer->transform().position(), slot->normalPosisitionArcher->position());
    engine.FindObjectOfType<game::MenuManager>()->StartGame();
    ASSERT_TRUE(engine.StepUntil([] { return GameManager::Instance->State() == GameState::Playing; }, 60 * 5));
    EXPECT_EQ(slot->archer->transform().position(), slot->normalPosisitionArcher->position());
    EXPECT_TRUE(slot->archer->gameObject().activeInHierarchy());
}

TEST_F(PlayThroughTest, TheVictoryPanelShowsTheCoinsOfTheBattle) {
    NewVictoryScreen* screen = WinBattle(40);
    ASSERT_NE(screen, nullptr);
    engine::ui::Text* coins = screen->coinsWon.get();
    ASSERT_NE(coins, nullptr);
    EXPECT_TRUE(coins->gameObject().activeInHierarchy());
    EXPECT_EQ(coins->text(), "40");
}

TEST_F(PlayThroughTest, WinningTheLastLevelReplaysItAndSaysEveryLevelIsDone) {
    const int last = static_cast<int>(game::GameLevelSetup::Instance->gameLevelSO->GameLevels().size());
    Record().LevelPlaying = last;
    Record().LevelReached = Record().MaxLevelReached = last - 1;
    ReloadMainScene();
    NewVictoryScreen* screen = WinBattle(10);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(GlobalValue::levelPlaying(), last);
    ASSERT_NE(screen->_allLevelsDoneMessage.get(), nullptr);
    EXPECT_TRUE(screen->_allLevelsDoneMessage->activeInHierarchy());
    // CONTINUE: the next battle is the last level again, with its waves.
    engine::ui::Button* toFortress = screen->_toFortressButton.get();
    ASSERT_NE(toFortress, nullptr);
    toFortress->onClick.Invoke();
    engine.Step(60 * 2);
    ASSERT_EQ(GameManager::Instance->State(), GameState::Menu);  // a new battle scene
    auto* prestart = engine.FindObjectOfType<PrestartPanel>();
    ASSERT_NE(prestart, nullptr);
    EXPECT_TRUE(prestart->_allLevelsDoneMessage->activeInHierarchy());
    ASSERT_NE(LevelEnemyManager::Instance.get(), nullptr);
    ASSERT_TRUE(LevelEnemyManager::Instance->GameLevel());
}

TEST_F(PlayThroughTest, LosingFocusInTheMainSceneClearsTheBalanceFlagsOnDisk) {
    ASSERT_TRUE(Record().archerBalanceChecked);
    ASSERT_TRUE(Record().enemysBalanceChecked);
    engine.SendApplicationFocus(false);
    const nlohmann::json saved = nlohmann::json::parse(data.Read("Save.json"));
    for (const char* flag :
         {"archerBalanceChecked", "knightBalanceChecked", "fortressBalanceChecked", "enemysBalanceChecked"})
        EXPECT_EQ(saved[flag], false) << flag;
}

TEST_F(PlayThroughTest, FromLevelSixThePrestartButtonBuysTheFortressNextLevel) {
    Record().LevelPlaying = 6;
    Record().LevelReached = Record().MaxLevelReached = 5;
    Record().Coins = 5000;
    ReloadMainScene();
    auto* prestart = engine.FindObjectOfType<PrestartPanel>();
    ASSERT_NE(prestart, nullptr);
    engine::ui::Button* upgrade = prestart->_fortressUpgradeButton.get();
    ASSERT_NE(upgrade, nullptr);
    ASSERT_TRUE(upgrade->gameObject().activeInHierarchy());
    const int level = TheFortrest::FortressLevel();
    const int coins = GlobalValue::SavedCoins();
    TapOn(upgrade);
    EXPECT_EQ(TheFortrest::FortressLevel(), level + 1);
    EXPECT_LT(GlobalValue::SavedCoins(), coins);
}

TEST_F(PlayThroughTest, ANewPlayerFollowsTheTutorialsPointerFromTheRuinedCastleToTheFirstBoost) {
    AddAndUpgradePlayer::numberOfArchers = 0;  // archers counted since the program started
    auto* fortress = engine.FindObjectOfType<TheFortrest>();
    ASSERT_NE(fortress, nullptr);
    auto* prestart = engine.FindObjectOfType<PrestartPanel>();
    ASSERT_NE(prestart, nullptr);
    ASSERT_FALSE(prestart->_castleIsBuilt) << "a new player meets the ruin";

    // Level 1: the build button, then the wall twice; the third archer goes where the player likes.
    ASSERT_EQ(StepShown(), StepType::RebuildCastle);
    TapThePointer();
    EXPECT_TRUE(prestart->_castleIsBuilt);
    ASSERT_EQ(StepShown(), StepType::PutFirstArcher);
    TapThePointer();
    ASSERT_EQ(StepShown(), StepType::SetUpArchers);
    TapThePointer();
    ASSERT_NE(BuyTheFrontArcher(), nullptr);
    EXPECT_EQ(StepShown(), StepType::None);
    EXPECT_EQ(GlobalValue::SavedCoins(), 0);

    struct Lesson {
        int level;
        StepType step;
    };
    Record().Coins = 5000;  // the lessons' upgrades are paid for
    for (const Lesson& l : {Lesson{2, StepType::FirstUpgradeArcher}, Lesson{3, StepType::FirstPlaceKnight},
                            Lesson{4, StepType::UpgradeKnight}, Lesson{6, StepType::UpgradeFortress}}) {
        SCOPED_TRACE(l.level);
        PlayFromLevel(l.level);
        ASSERT_EQ(StepShown(), l.step);
        TapThePointer();
        EXPECT_EQ(StepShown(), StepType::None);
        EXPECT_TRUE(EasyHandler::StepIsDone(l.step));
    }

    // Level 5: the boss's warning shows for five seconds of the battle, with no pointer.
    PlayFromLevel(5);
    ASSERT_EQ(StepShown(), StepType::OpenChestFromMob) << "a chest to open first";
    engine.FindObjectOfType<MenuManager>()->StartGame();
    ASSERT_TRUE(engine.StepUntil([] { return StepShown() == StepType::ShowBossLevel; }, 60 * 3));
    EXPECT_FALSE(EasyTutorialManager::Instance->PointedAt());
    ASSERT_TRUE(engine.StepUntil([] { return EasyHandler::StepIsDone(StepType::ShowBossLevel); }, 60 * 6));

    // Level 11: the middle of the battle freezes it on the third boost until it is pressed.
    PlayFromLevel(11);
    engine.FindObjectOfType<MenuManager>()->StartGame();
    ASSERT_TRUE(engine.StepUntil([] { return GameManager::Instance->State() == GameState::Playing; }, 60 * 3));
    engine.Step(2);  // the HUD wakes with the battle
    LevelEnemyManager::Instance->OnMiddleBattle.Invoke();
    ASSERT_TRUE(engine.StepUntil([] { return StepShown() == StepType::TryBoost; }, 60));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.f);
    TapThePointer();
    EXPECT_TRUE(EasyHandler::StepIsDone(StepType::TryBoost));
    EXPECT_GT(engine::Time::timeScale(), 0.f);

    // Every step done is on disk, in the order done.
    const nlohmann::json saved = nlohmann::json::parse(data.Read("Save.json"));
    EXPECT_EQ(saved["DoneEasySteps"], nlohmann::json({1, 2, 3, 4, 10, 11, 12, 9, 13}));
}

}  // namespace
