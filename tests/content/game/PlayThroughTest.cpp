// The game as a player meets it, headless: the loading scene leads to the main scene; a tap on
// an empty archer place buys an archer for 25 coins; a tap on START begins the battle; the
// battle ends in a result screen; and a won level moves on to the next one. In the battle the HUD
// follows the fortress and the waves; before it the camera glides to the village and back.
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
#include "content/village/Village.h"
#include "engine/Time.h"
#include "game/combat/fortress/TheFortrest.h"
#include "game/flow/CameraController.h"
#include "game/flow/IncreaseGameSpeed.h"
#include "game/flow/PrestartPanel.h"
#include "game/flow/UI_UI.h"
#include "game/levels/LevelEnemyManager.h"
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

TEST_F(PlayThroughTest, TheHudFollowsTheFortressAndTheWavesAndTheSpeedButtonRaisesThePace) {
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

}  // namespace
