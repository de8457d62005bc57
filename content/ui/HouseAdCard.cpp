/*
 * Draws the built-in adverts: a full-screen card with a painted scene, countdown and close button,
 * and a banner strip. BuildHouseAdCard creates both hidden on one canvas that survives scene
 * loads. From then on LateUpdate polls the HouseAds service each frame and shows, hides and fills
 * the two to match, so the view keeps no advert state of its own. Closing goes the other way: the
 * button tells the service, and the card disappears when the next poll finds no advert showing.
 */
#include "content/ui/HouseAdCard.h"

#include <cmath>
#include <fmt/format.h>

#include "content/art/Palette.h"
#include "content/art/Sprites.h"
#include "content/ui/UiKit.h"
#include "engine/Engine.h"
#include "game/core/GameServices.h"
#include "platform/Ads.h"

namespace content {

namespace {

namespace art = content::art;
using engine::GameObject;
using engine::Vector2;
using engine::ui::TextAnchor;

/// Above every screen of the game.
constexpr int kSortingOrder = 100;
/// Canvas units per density-independent pixel: a standard banner (320 x 50 dp) takes about the
/// share of the 720-unit-high canvas that it takes of a landscape phone.
constexpr float kUnitsPerDp = 1.5f;

// Null when there is no ads service or when it is a different implementation. All callers test for
// that, so with another service the card and strip simply stay hidden.
platform::HouseAds* StandIn() { return dynamic_cast<platform::HouseAds*>(game::GameServices::ads()); }

/// The strip at the banner view's place and size (a width of 0 spans the screen).
void PlaceStrip(engine::GameObject* strip, const platform::BannerView& banner) {
    auto* rect = strip->GetComponent<engine::ui::RectTransform>();
    const platform::BannerDimensions dp = platform::DimensionsOf(banner.size);
    // Left and right map to the screen's edges and everything else to the middle. The vertical
    // choice below works alike, with the bottom as its fallback.
    const float x = banner.position.horizontal == platform::BannerHorizontal::Left    ? 0.f
                    : banner.position.horizontal == platform::BannerHorizontal::Right ? 1.f
                                                                                       : 0.5f;
    const float y = banner.position.vertical == platform::BannerVertical::Top      ? 1.f
                    : banner.position.vertical == platform::BannerVertical::Center ? 0.5f
                                                                                    : 0.f;
    // A 320 x 50 banner becomes 480 x 75 canvas units, the size the strip is first built with.
    const float height = static_cast<float>(dp.height) * kUnitsPerDp;
    // Full width: the anchors are stretched from edge to edge and the size adds 0 to that.
    // SetAnchors has to follow Place, which works from a single anchor point and would undo the
    // stretch.
    if (dp.width == 0) {
        rect->Place({0.5f, y}, {0, 0}, {0, height});
        rect->SetAnchors({0, y}, {1, y});
    } else {
        rect->Place({x, y}, {0, 0}, {static_cast<float>(dp.width) * kUnitsPerDp, height});
    }
}

void SetShown(const engine::Ref<engine::GameObject>& o, bool shown) {
    // Acts just on a change. LateUpdate calls this each frame, and an object already in the wanted
    // state is left alone.
    if (engine::GameObject* g = o.get(); g && g->activeSelf() != shown) g->SetActive(shown);
}

/// The painted scene of the advert: sky, hills, the fortress with its archers, the foe.
void PaintScene(engine::Transform* card) {
    const art::BiomeSprites& biome = art::Biome(art::BiomeStyle::Summer);
    const art::UnitSprites& units = art::Units();
    // The scene is layered from back to front by order of creation, so the sky has to come first.
    ui::Fill("sky", card)->AddComponent<engine::ui::Image>(biome.sky);
    GameObject* hills = ui::Box("hills", card, {0.5f, 0}, {0, 150}, {1400, 260});
    hills->AddComponent<engine::ui::Image>(biome.hills);
    // Reaches up to 190 while the hills start at 150, so the ground hides the hills' lower edge.
    GameObject* ground = ui::Box("ground", card, {0.5f, 0}, {0, 0}, {1400, 190});
    ground->AddComponent<engine::ui::Image>(biome.ground);
    // Offsets are measured from the anchor of the loop that uses them: clouds hang from the top
    // edge with negative y, the other pieces stand up from the bottom.
    struct Piece {
        const char* name;
        engine::SpritePtr sprite;
        Vector2 at, size;
    };
    for (const Piece& p : {Piece{"cloud", biome.cloud, {-420, -70}, {260, 120}}, Piece{"cloud", biome.cloud, {520, -240}, {200, 90}}})
        ui::Picture(ui::Box(p.name, card, {0.5f, 1}, p.at, p.size), p.sprite)->SetRaycastTarget(false);
    // Most pieces stand at 150, which is 40 below the ground's upper edge. The archers follow
    // their buildings so as to be drawn in front, and sit 20 below the top: the tower ends at 150
    // + 300 = 450 and its archer starts at 430.
    for (const Piece& p : {Piece{"tower", units.tower, {-430, 150}, {240, 300}}, Piece{"wall", units.wall, {-250, 150}, {200, 170}},
                           Piece{"archer", units.archer, {-430, 430}, {110, 110}}, Piece{"archer", units.archer, {-260, 300}, {100, 100}},
                           Piece{"knight", units.knight, {-60, 150}, {130, 130}}, Piece{"goblin", units.goblin, {260, 150}, {120, 120}},
                           Piece{"brute", units.brute, {450, 150}, {210, 210}}, Piece{"bat", units.bat, {150, 300}, {110, 80}},
                           Piece{"prop", biome.prop, {590, 150}, {160, 220}}})
        ui::Picture(ui::Box(p.name, card, {0.5f, 0}, p.at, p.size), p.sprite)->SetRaycastTarget(false);
}

// Has to run after PaintScene, or the scene would cover the title and the badge.
void PaintTitle(engine::Transform* card) {
    const art::UiSprites& s = art::Ui();
    GameObject* plate = ui::Box("title", card, {0.5f, 1}, {90, -120}, {640, 190});
    ui::Sliced(plate, s.panel, engine::Color(1, 1, 1, 0.92f));
    GameObject* name = ui::Box("name", &plate->transform(), {0.5f, 1}, {0, -18}, {600, 90});
    ui::Label(&name->transform(), "FORTLINE", 76, TextAnchor::MiddleCenter, true, art::ui::kPrimary);
    GameObject* line = ui::Box("tagline", &plate->transform(), {0.5f, 0}, {0, 22}, {600, 56});
    ui::Label(&line->transform(), "Hold the wall. Call the heroes.", 32, TextAnchor::MiddleCenter);
    GameObject* badge = ui::Box("ad", card, {0, 1}, {24, -24}, {84, 44});
    ui::Sliced(badge, s.buttonDanger);
    ui::Label(&badge->transform(), "AD", 26, TextAnchor::MiddleCenter);
}

}  // namespace

// False as well when the active ads service is not HouseAds.
bool HouseAdvertShowing() {
    const platform::HouseAds* ads = StandIn();
    return ads && ads->showing().has_value();
}

// Ends the advert in the service and leaves the card to the next LateUpdate. Closing a rewarded
// advert early forfeits its reward, as the card's hint tells the player.
void CloseHouseAdvert() {
    if (platform::HouseAds* ads = StandIn()) ads->Close();
}

HouseAdCard* BuildHouseAdCard() {
    // The canvas outlives scene loads, so a later call returns the existing card instead of
    // stacking a second one on top. The search includes inactive objects.
    if (HouseAdCard* existing = engine::FindObjectOfType<HouseAdCard>(true)) return existing;
    const art::UiSprites& s = art::Ui();
    GameObject* canvas = ui::Canvas("HouseAdvert", kSortingOrder);
    engine::DontDestroyOnLoad(canvas);
    // The component sits on the canvas, which stays active. On the card or the strip it would stop
    // updating as soon as that was hidden and could not show it again.
    auto* view = canvas->AddComponent<HouseAdCard>();

    // A dimmer at full opacity: it hides the game completely and forms the base that the scene is
    // painted on.
    GameObject* card = ui::Dimmer(&canvas->transform(), 1.f);
    card->SetName("card");
    PaintScene(&card->transform());
    PaintTitle(&card->transform());
    engine::ui::Button* close = ui::Button(&card->transform(), "close", {1, 1}, {-24, -24}, {76, 76}, s.buttonSecondary, nullptr, s.close);
    close->onClick.Add(CloseHouseAdvert);
    // Ends 116 from the right edge, 16 left of the close button, which spans 24 to 100. Both are
    // centred 62 below the top.
    GameObject* pill = ui::Box("countdown", &card->transform(), {1, 1}, {-116, -30}, {300, 64});
    ui::Sliced(pill, s.panel);
    view->countdown = ui::Label(&pill->transform(), "", 30, TextAnchor::MiddleCenter);
    GameObject* hint = ui::Box("hint", &card->transform(), {0.5f, 0}, {0, 26}, {900, 44});
    view->closeHint = ui::Label(&hint->transform(), "", 28, TextAnchor::MiddleCenter);
    view->card = card;
    card->SetActive(false);

    // Place and size are just a start: PlaceStrip sets them from the banner on each frame that has
    // one.
    GameObject* strip = ui::Box("banner", &canvas->transform(), {0.5f, 0}, {0, 0}, {480, 75});
    ui::Sliced(strip, s.panel);
    GameObject* stripName = ui::Box("name", &strip->transform(), {0.5f, 1}, {0, -5}, {440, 36});
    ui::Label(&stripName->transform(), "FORTLINE", 30, TextAnchor::MiddleCenter, true, art::ui::kPrimary);
    GameObject* stripLine = ui::Box("tagline", &strip->transform(), {0.5f, 0}, {0, 7}, {440, 28});
    view->bannerText = ui::Label(&stripLine->transform(), "", 18, TextAnchor::MiddleCenter);
    view->bannerStrip = strip;
    strip->SetActive(false);
    return view;
}

void HouseAdCard::LateUpdate() {
    platform::HouseAds* ads = StandIn();
    const std::optional<platform::ShowingAd> showing = ads ? ads->showing() : std::nullopt;
    SetShown(card, showing.has_value());
    if (showing) {
        // Rounded up, so 4.2 s left reads 5 and the last second reads 1 until the time has run
        // out.
        const int seconds = static_cast<int>(std::ceil(showing->remainingSeconds));
        const bool rewarded = showing->kind == platform::AdKind::Rewarded;
        if (engine::ui::Text* t = countdown.get())
            t->SetText(rewarded ? fmt::format("Reward in {} s", seconds) : fmt::format("Closes in {} s", seconds));
        if (engine::ui::Text* t = closeHint.get())
            t->SetText(rewarded ? "Watch to the end for your reward; closing now forfeits it" : "Thanks for playing!");
    }
    std::optional<platform::BannerView> banner;
    // The first banner that is both loaded and visible wins; later ones are ignored, as there is a
    // single strip.
    if (ads)
        for (const platform::BannerView& view : ads->banners())
            if (view.loaded && view.visible && !banner) banner = view;
    // Hidden during a full-screen advert. The strip was created after the card on the same canvas
    // and would otherwise be drawn over it.
    SetShown(bannerStrip, banner.has_value() && !showing);
    if (!banner) return;
    // Placed each frame, even while an advert hides it, so a changed size or position is already
    // right when the strip returns.
    if (engine::GameObject* strip = bannerStrip.get()) PlaceStrip(strip, *banner);
    if (engine::ui::Text* t = bannerText.get()) t->SetText("Defend the realm - new levels every week");
}

}  // namespace content
