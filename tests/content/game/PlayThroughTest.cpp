// The game as a player meets it, headless: the loading scene leads to the main scene; a tap on
// an empty archer place buys an archer for 25 coins; a tap on START begins the battle; the
// battle ends in a result screen; and a won level moves on to the next one, except the last.
#include <gtest/gtest.h>

#include <filesystem>

#include "content/scenes/GameScenes.h"
#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/combat/archers/AddAndUpgradePlayer.h"
#include "game/core/GameManager.h"
#include "game/core/GameServices.h"
#include "game/core/GlobalValue.h"
#include "game/flow/GameLevelSetup.h"
#include "game/flow/MenuManager.h"
#include "game/flow/NewVictoryScreen.h"
#include "game/flow/PrestartPanel.h"
#include "game/levels/LevelEnemyManager.h"
#include <nlohmann/json.hpp>
#include "support/TempDir.h"

using namespace game;

namespace {

class PlayThroughTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameServices::SetPersistentDataPath(data.path());
        GameServices::SetDataPath(std::filesystem::path(FORTLINE_SOURCE_DIR) / "assets");
        content::RegisterGameScenes();
        engine::SceneManager::LoadScene(content::kLogoScene);
        // Without a remote configuration the loading scene leaves after its maximum wait.
        ASSERT_TRUE(engine.StepUntil(
            [] { return engine::SceneManager::GetActiveScene().name() == content::kMenuScene; }, 60 * 10));
        engine.Step(10);
    }
    void TearDown() override { GameServices::Reset(); }

    void Tap(engine::Vector2 screen) {
        auto& input = engine.System<engine::InputSystem>();
        input.InjectPointer(engine::PointerPhase::Down, screen);
        engine.Tick(1.f / 60.f);
        input.InjectPointer(engine::PointerPhase::Up, screen);
        engine.Step(3);
    }

    /// The main scene built again, as a finished battle leaves for the next one.
    void ReloadMainScene() {
        engine::SceneManager::LoadScene(content::kMenuScene);
        engine.Step(10);
    }

    /// The empty archer place nearest the field.
    AddAndUpgradePlayer* FrontEmptySlot() {
        AddAndUpgradePlayer* slot = nullptr;
        for (auto* s : engine.FindObjectsOfType<AddAndUpgradePlayer>(true))
            if (s->currentArcherLevel == 0 && (!slot || s->transform().position().x > slot->transform().position().x))
                slot = s;
        return slot;
    }

    void TapSlot(const AddAndUpgradePlayer& slot) {
        engine::Camera* camera = engine::Camera::main();
        ASSERT_NE(camera, nullptr);
        Tap(camera->WorldToScreenPoint(slot.transform().position() + engine::Vector3{0, 1.4f, 0}));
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

    testing_support::TempDir data;
    engine::Engine engine;
};

TEST_F(PlayThroughTest, BuyAnArcherStartTheBattleAndWinTheFirstLevel) {
    ASSERT_EQ(GlobalValue::SavedCoins(), 75);
    ASSERT_EQ(GlobalValue::levelPlaying(), 1);

    // A tap on the empty place in front buys an archer there.
    AddAndUpgradePlayer* slot = nullptr;
    for (auto* s : engine.FindObjectsOfType<AddAndUpgradePlayer>(true))
        if (s->currentArcherLevel == 0 && (!slot || s->transform().position().x > slot->transform().position().x))
            slot = s;
    ASSERT_NE(slot, nullptr);
    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    const engine::Vector3 placeCentre = slot->transform().position() + engine::Vector3{0, 1.4f, 0};
    Tap(camera->WorldToScreenPoint(placeCentre));
    EXPECT_EQ(slot->currentArcherLevel, 1);
    EXPECT_EQ(GlobalValue::SavedCoins(), 50);

    // A tap on START begins the battle after the start banner.
    auto* prestart = engine.FindObjectOfType<PrestartPanel>();
    ASSERT_NE(prestart, nullptr);
    auto* start = prestart->_startWaveButton.get();
    ASSERT_NE(start, nullptr);
    auto* rect = start->GetComponent<engine::ui::RectTransform>();
    ASSERT_NE(rect, nullptr);
    const auto corners = rect->GetWorldCorners();
    Tap((corners[0] + corners[2]) / 2.f);
    ASSERT_TRUE(engine.StepUntil([] { return GameManager::Instance->State() == GameState::Playing; }, 60 * 5));

    // One archer holds the first level's three goblins.
    ASSERT_TRUE(engine.StepUntil(
        [] {
            auto s = GameManager::Instance->State();
            return s == GameState::Success || s == GameState::GameOver;
        },
        60 * 180));
    EXPECT_EQ(GameManager::Instance->State(), GameState::Success);
    engine.Step(60 * 6);  // the victory screen counts up and moves the level on
    EXPECT_GE(GameManager::Instance->levelStarGot, 1);
    EXPECT_GT(GlobalValue::SavedCoins(), 50);
    EXPECT_EQ(GlobalValue::levelPlaying(), 2);
}

TEST_F(PlayThroughTest, AnArcherBoughtBeforeALaterBattleStandsOnTheWallAtOnceAndInTheBattle) {
    Record().LevelPlaying = 3;
    Record().LevelReached = Record().MaxLevelReached = 2;
    ReloadMainScene();
    AddAndUpgradePlayer* slot = FrontEmptySlot();
    ASSERT_NE(slot, nullptr);
    TapSlot(*slot);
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

}  // namespace
