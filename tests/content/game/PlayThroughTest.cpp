// The game as a player meets it, headless: the loading scene leads to the main scene; a tap on
// an empty archer place buys an archer for 25 coins; a tap on START begins the battle; the
// battle ends in a result screen; and a won level moves on to the next one.
#include <gtest/gtest.h>

#include <filesystem>

#include "content/scenes/GameScenes.h"
#include "content/ui/HouseAdCard.h"
#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/combat/archers/AddAndUpgradePlayer.h"
#include "game/core/GameManager.h"
#include "game/core/GameServices.h"
#include "game/core/GlobalValue.h"
#include "game/flow/NewVictoryScreen.h"
#include "game/flow/PrestartPanel.h"
#include "game/services/AdsController.h"
#include "platform/Ads.h"
#include "support/TempDir.h"

using namespace game;

namespace {

class PlayThroughTest : public ::testing::Test {
protected:
    void SetUp() override {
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

    /// A tap in the middle of a UI element.
    void TapOn(const engine::Component* element) {
        const auto corners = element->GetComponent<engine::ui::RectTransform>()->GetWorldCorners();
        Tap((corners[0] + corners[2]) / 2.f);
    }

    void Tap(engine::Vector2 screen) {
        auto& input = engine.System<engine::InputSystem>();
        input.InjectPointer(engine::PointerPhase::Down, screen);
        engine.Tick(1.f / 60.f);
        input.InjectPointer(engine::PointerPhase::Up, screen);
        engine.Step(3);
    }

    /// Buys an archer in front, starts the battle and wins it (one archer holds the first level).
    void WinTheFirstLevel();

    testing_support::TempDir data;
    platform::HouseAds ads{platform::HouseAdsConfig{1.0, 1.0, 5.0}};
    engine::Engine engine;
};

void PlayThroughTest::WinTheFirstLevel() {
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
}

TEST_F(PlayThroughTest, BuyAnArcherStartTheBattleAndWinTheFirstLevel) {
    ASSERT_EQ(GlobalValue::SavedCoins(), 75);
    ASSERT_EQ(GlobalValue::levelPlaying(), 1);

    WinTheFirstLevel();
    EXPECT_EQ(GameManager::Instance->State(), GameState::Success);
    engine.Step(60 * 6);  // the victory screen counts up and moves the level on
    EXPECT_GE(GameManager::Instance->levelStarGot, 1);
    EXPECT_GT(GlobalValue::SavedCoins(), 50);
    EXPECT_EQ(GlobalValue::levelPlaying(), 2);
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

}  // namespace
