// The biome follows the highest completed level: the pictures of every backdrop layer, the save
// record and the preference store agree; below every requirement nothing changes; a victory's
// choice still sees the level before it.
#include <gtest/gtest.h>

#include "game/core/events/LevelCompleteEvent.h"
#include "game/economy/EconomyTestFixture.h"
#include "game/flow/BiomController.h"
#include "engine/render/Sprite.h"

using game::BiomController;
using game::Biomes;

namespace {

// The pixels do not matter, as the tests tell pictures apart by comparing sprite handles.
engine::SpritePtr Picture(const char* name) { return engine::Sprite::Create(name, engine::Bitmap(2, 2)); }

// Create prepares the save record and a controller, the test ticks the engine once so that the
// controller acts, and Shown reads the result back from the tiles.
class BiomControllerTest : public economy_test::GameFixture {
protected:
    /// A controller with the given requirements over two tiles of one layer, each biome's picture
    /// named after its number.
    BiomController* Create(int maxLevelReached, std::array<int, 5> reqs = {1, 10, 20, 30, 40}) {
        // Written before the controller is added, so the level is in place whenever the controller
        // reads it.
        Record().MaxLevelReached = maxLevelReached;
        auto* controller = engine::GameObject::Create("BiomController")->AddComponent<BiomController>();
        controller->summerLevelReq = reqs[0];
        controller->oceanLevelReq = reqs[1];
        controller->desertLevelReq = reqs[2];
        controller->winterLevelReq = reqs[3];
        controller->lavaMountainsLevelReq = reqs[4];
        BiomController::Layer layer;
        for (int i = 0; i < 2; ++i) {
            // Each call overwrites the entries in `tiles`, so Shown reports on the controller
            // created last, even while an older one still exists.
            tiles[i] = engine::GameObject::Create("tile")->AddComponent<engine::SpriteRenderer>(before);
            layer.renderers.emplace_back(tiles[i]);
        }
        // Uses the biome's enum value as the index, so the five biomes must be numbered 0 to 4 in
        // the order of `sprites`.
        layer.spriteFor = [this](Biomes b) { return sprites[static_cast<int>(b)]; };
        controller->layers.push_back(layer);
        return controller;
    }
    // Looks at the first tile only and gives -1 while it still has the `before` picture or another
    // unknown one.
    int Shown() const {
        for (int b = 0; b < 5; ++b)
            if (tiles[0]->sprite() == sprites[b]) return b;
        return -1;
    }

    engine::SpritePtr before = Picture("before");
    engine::SpritePtr sprites[5] = {Picture("0"), Picture("1"), Picture("2"),
                                    Picture("3"), Picture("4")};
    engine::SpriteRenderer* tiles[2] = {};
};

// A requirement is met when the level equals it: with 1, 10, 20, 30 and 40, level 9 stays Summer
// and 10 gives Ocean. Level 25 meets 20 but not 30, so it gives Desert.
TEST_F(BiomControllerTest, TheHighestCompletedLevelChoosesTheBiome) {
    const struct {
        int maxLevel;
        Biomes biome;
    } cases[] = {{1, Biomes::Summer},  {9, Biomes::Summer}, {10, Biomes::Ocean},  {25, Biomes::Desert},
                 {30, Biomes::Winter}, {39, Biomes::Winter}, {40, Biomes::LavaMountains}, {99, Biomes::LavaMountains}};
    for (const auto& c : cases) {
        BiomController* controller = Create(c.maxLevel);
        engine.Tick(1.f / 60);
        const int expected = static_cast<int>(c.biome);
        EXPECT_EQ(Shown(), expected) << c.maxLevel;
        EXPECT_EQ(tiles[1]->sprite(), sprites[expected]) << c.maxLevel;
        EXPECT_EQ(SavedRecord().CurrentBiom, c.biome) << c.maxLevel;
        EXPECT_EQ(game::GlobalValue::BiomIndex(), expected) << c.maxLevel;
        // The controller is removed and a frame is run, so that it cannot act alongside the one of
        // the next case.
        engine::Destroy(&controller->gameObject());
        engine.Tick(1.f / 60);
    }
}

// Level 0 is under the lowest requirement, 1. Record and preference store are both preset to
// Winter, index 3, so a stray write of Summer, index 0, would be noticed.
TEST_F(BiomControllerTest, BelowEveryRequirementNothingChangesAndTheLineIsLogged) {
    Record().CurrentBiom = Biomes::Winter;
    game::GlobalValue::SetBiomIndex(3);
    Create(0);
    engine.Tick(1.f / 60);
    EXPECT_TRUE(log.Contains("Changed Biom"));
    EXPECT_EQ(tiles[0]->sprite(), before);
    EXPECT_EQ(Record().CurrentBiom, Biomes::Winter);
    EXPECT_EQ(game::GlobalValue::BiomIndex(), 3);
}

TEST_F(BiomControllerTest, TheVictoryThatReachesABiomeKeepsTheOldOneUntilTheSceneIsBuiltAgain) {
    Create(9);
    engine.Tick(1.f / 60);
    // The victory raises LevelCompleteEvent before it raises the highest completed level.
    game::EventBus::RaiseEvent(game::LevelCompleteEvent{});
    Record().MaxLevelReached = 10;
    EXPECT_EQ(Shown(), 0);
    // Stands for the scene being built again. From here `tiles` holds the new controller's tiles,
    // so the 1 expected below comes from the new choice at level 10.
    Create(10);
    engine.Tick(1.f / 60);
    EXPECT_EQ(Shown(), 1);
}

}  // namespace
