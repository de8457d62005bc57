/*
 * Checks the debug overlay of GameMode and the final-level test of GameLevelSetup, each on an
 * engine of its own. GameMode smooths the frame time, formats it together with the resolution, and
 * sends both labels through a static signal each frame; GameLevelSetup compares the level being
 * played with the length of its catalogue.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Engine.h"
#include "game/core/GameServices.h"
#include "game/core/SaveManager.h"
#include "game/flow/GameLevelSetup.h"
#include "game/flow/GameMode.h"

using namespace game;

namespace {

TEST(GameModeTest, OverlayTextsFollowTheSmoothedFrameTime) {
    engine::Engine engine;
    auto* mode = engine::GameObject::Create("GameMode")->AddComponent<GameMode>();
    struct Case {
        float deltaTime;
        const char* text;
    };
    // The text shows the frame time in milliseconds and its reciprocal: 0.05 s gives 50.0 ms and 1
    // / 0.05 = 20 fps. A zero frame time prints an infinity sign.
    for (const Case& c : std::vector<Case>{{1.f / 60.f, "16.7 ms (60 fps)"},
                                           {0.05f, "50.0 ms (20 fps)"},
                                           {0.0125f, "12.5 ms (80 fps)"},
                                           {0.f, "0.0 ms (∞ fps)"}}) {
        mode->deltaTime = c.deltaTime;
        EXPECT_EQ(mode->TimingText(), c.text);
    }
    EXPECT_EQ(GameMode::ResolutionText(), "1280x720");
    GameMode::DebugLabel timing = mode->TimingLabel(), resolution = GameMode::ResolutionLabel();
    EXPECT_EQ(timing.fontSize, 14);  // 2 % of 720
    EXPECT_EQ(timing.x, 0.f);
    EXPECT_EQ(resolution.x, 250.f);
    EXPECT_EQ(timing.color.b, 0.5f);
    EXPECT_EQ(timing.color.r, 0.f);
}

TEST(GameModeTest, SmoothsTheFrameTimeAndDrawsTwoLabelsAFrame) {
    engine::Engine engine;
    auto* mode = engine::GameObject::Create("GameMode")->AddComponent<GameMode>();
    std::vector<std::string> drawn;
    engine::Connection c = GameMode::onDrawLabel.Connect([&](const GameMode::DebugLabel& l) { drawn.push_back(l.text); });
    engine.Step(1, 0.1f);
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);
    // Each frame covers a tenth of the gap to the real frame time: from 0 towards 0.1 that is
    // 0.01.
    EXPECT_FLOAT_EQ(mode->deltaTime, 0.01f);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[1], "1280x720");
    mode->showInfor = false;
    engine.Step(1, 0.1f);
    EXPECT_EQ(drawn.size(), 2u);

    // A second GameMode does not take over Instance; the first one keeps it.
    engine::GameObject::Create("GameMode2")->AddComponent<GameMode>();
    engine.Step(1);
    EXPECT_EQ(GameMode::Instance.get(), mode);
}

TEST(GameLevelSetupTest, TheFinalLevelIsTheCatalogueLength) {
    engine::Engine engine;
    GameServices::Reset();
    engine::GameObject::Create("Save")->AddComponent<SaveManager>();
    auto* setup = engine::GameObject::Create("Setup")->AddComponent<GameLevelSetup>();
    EXPECT_FALSE(setup->isFinalLevel());  // no catalogue
    setup->gameLevelSO = std::make_shared<GameLevelSO>(std::vector<GameLevel>(3), true);
    // Levels count from 1, so with three entries level 3 is the last and level 2 is not.
    SaveManager::Instance->MyData.LevelPlaying = 3;
    EXPECT_TRUE(setup->isFinalLevel());
    SaveManager::Instance->MyData.LevelPlaying = 2;
    EXPECT_FALSE(setup->isFinalLevel());
    EXPECT_EQ(GameLevelSetup::Instance.get(), setup);
}

}  // namespace
