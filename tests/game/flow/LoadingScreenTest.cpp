/*
 * Checks that the loading screen picks its background by the biome index stored in the
 * preferences, and that it falls back to the first picture when the index is absent or out of
 * range.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/Engine.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "game/core/GameServices.h"
#include "game/flow/LoadingScreen.h"
#include "platform/PreferenceStore.h"
#include "support/TempDir.h"

using namespace game;

namespace {

TEST(LoadingScreenTest, TheBackgroundIsThePictureOfTheStoredBiome) {
    LoadingVisuals visuals;
    for (int i = 0; i < 5; ++i) visuals.BackgroundSprites.push_back(engine::Sprite::Create("biome", engine::Bitmap(2, 2)));
    struct Case {
        std::optional<int> stored;
        size_t shown;
    };
    // With five pictures, 4 is the last valid index; 7, -1 and a missing value all lead to picture
    // 0.
    for (const Case& c : {Case{std::nullopt, 0}, Case{3, 3}, Case{4, 4}, Case{7, 0}, Case{-1, 0}}) {
        SCOPED_TRACE(c.stored.value_or(-100));
        testing_support::TempDir dir;
        platform::JsonPreferenceStore store(dir.path() / "preferences.json");
        if (c.stored) store.SetInt("BiomIndex", *c.stored);
        GameServices::SetPreferences(&store);
        engine::Engine engine;
        engine::GameObject* o = engine::GameObject::Create("LoadingScreen");
        // The object stays inactive while its image and visuals are linked. Activating it is what
        // sets the sprite, without stepping a frame.
        o->SetActive(false);
        auto* image = o->AddComponent<engine::ui::Image>();
        auto* screen = o->AddComponent<LoadingScreen>();
        screen->_backgroundImage = image;
        screen->_so = &visuals;
        o->SetActive(true);
        EXPECT_EQ(image->sprite(), visuals.BackgroundSprites[c.shown]);
        GameServices::Reset();
    }
}

}  // namespace
