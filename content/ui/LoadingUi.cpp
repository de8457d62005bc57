/*
 * Builds the loading screen entirely in code and connects it to the game's loading components.
 * BuildLoadingScreen() makes the canvas, the backdrop, the title, the progress bar and the two
 * text lines, then passes the pieces on: LoadingScreen receives the picture, the hint and the
 * shared set of backgrounds, while FlashScene receives the bar and the connection text. The
 * backgrounds are gathered once and kept for the whole run.
 */
#include "content/ui/LoadingUi.h"

#include <algorithm>
#include <array>

#include "content/art/Palette.h"
#include "content/art/Sprites.h"
#include "content/ui/UiKit.h"
#include "game/core/GlobalValue.h"
#include "game/flow/FlashScene.h"
#include "game/flow/LoadingScreen.h"

namespace content {

namespace {

using engine::GameObject;
using engine::ui::TextAnchor;

constexpr std::array kHints = {
    "Archers on the walls shoot the nearest enemy first.",
    "Upgrade the fortress before the boss waves.",
    "Knights hold the field while the archers shoot.",
    "Chests dropped by enemies open in the village.",
    "Zones of frost slow whole waves down.",
};

// The set is a function-local static because LoadingScreen keeps its address. Sprites are pushed
// in BiomeStyle order, so an index into the list is the biome's value.
const game::LoadingVisuals& Visuals() {
    static const game::LoadingVisuals visuals = [] {
        game::LoadingVisuals v;
        for (int i = 0; i < art::kBiomeCount; ++i) v.BackgroundSprites.push_back(art::LoadingBackground(static_cast<art::BiomeStyle>(i)));
        return v;
    }();
    return visuals;
}

}  // namespace

LoadingUi BuildLoadingScreen(game::FlashScene& flash) {
    const art::UiSprites& s = art::Ui();
    LoadingUi out;
    out.canvas = ui::Canvas("LoadingScreen", 0);
    engine::Transform* canvas = &out.canvas->transform();

    GameObject* background = ui::Fill("background", canvas);
    auto* picture = ui::Picture(background, Visuals().BackgroundSprites.front());
    picture->SetRaycastTarget(false);
    ui::Dimmer(canvas, 0.25f)->GetComponent<engine::ui::Image>()->SetRaycastTarget(false);

    GameObject* title = ui::Box("title", canvas, {0.5f, 1}, {0, -150}, {1000, 150});
    ui::Label(&title->transform(), "FORTLINE", 128, TextAnchor::MiddleCenter, true, art::ui::kPrimary);

    GameObject* track = ui::Box("bar", canvas, {0.5f, 0}, {0, 96}, {720, 40});
    ui::Sliced(track, s.barBack);
    // The 7-unit inset leaves the track's edge visible around the fill. Progress shows through the
    // fill amount, from 0 to 1, not by resizing the object.
    GameObject* fill = ui::Fill("fill", &track->transform(), 7);
    auto* bar = fill->AddComponent<engine::ui::Image>(engine::ui::WhiteSprite());
    bar->SetColor(art::ui::kPrimary);
    bar->SetType(engine::ui::Image::Type::Filled);
    bar->SetFillMethod(engine::ui::Image::FillMethod::Horizontal);
    bar->SetFillAmount(0);

    GameObject* hint = ui::Box("hint", canvas, {0.5f, 0}, {0, 40}, {1100, 40});
    // The hint follows the player's progress rather than the seeded generator, which belongs to
    // the battles (a simulated battle must play the same whatever the loading screen showed).
    const size_t pick = static_cast<size_t>(std::max(0, game::GlobalValue::levelPlaying())) % kHints.size();
    // A negative level counts as 0, and the remainder keeps the index inside the table: with five
    // hints, level 7 gives index 2, the third hint.
    auto* hintText = ui::Label(&hint->transform(), kHints[pick], 26, TextAnchor::MiddleCenter, false);

    GameObject* lost = ui::Box("lostConnect", canvas, {0.5f, 0}, {0, 150}, {900, 44});
    auto* lostText = ui::Label(&lost->transform(), "No connection: waiting for the network...", 28,
                               TextAnchor::MiddleCenter, true, art::ui::kDanger);

    out.screen = out.canvas->AddComponent<game::LoadingScreen>();
    out.screen->_backgroundImage = picture;
    out.screen->_hintText = hintText;
    out.screen->_so = &Visuals();
    flash._loadingSlider = bar;
    flash.lostConnectText = lostText;
    return out;
}

}  // namespace content
