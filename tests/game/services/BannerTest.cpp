// Banner spots over the house-advert stand-in (loads answer at once): when the banner loads, with
// which size, place and placement, how the spot's buttons, its enabled state and scene loads
// show, hide and keep it.
#include <gtest/gtest.h>

#include <vector>

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/ui/Selectable.h"
#include "game/core/GameServices.h"
#include "game/services/AdsController.h"
#include "game/services/Banner.h"
#include "platform/Ads.h"

namespace {

using game::Banner;
using platform::BannerHorizontal;
using platform::BannerVertical;

class BannerTest : public ::testing::Test {
protected:
    BannerTest() {
        game::GameServices::SetAds(&ads);
        engine::GameObject::Create("Ads")->AddComponent<game::AdsController>();  // initialises and ticks the service
    }
    // Runs before the members are destroyed, so the global services are reset while the advert
    // service they were given still exists.
    ~BannerTest() override { game::GameServices::Reset(); }

    // The fields are set after AddComponent has returned, so a spot must not rely on them while it
    // is being added. Defaults describe a spot that loads by itself and stays across scenes.
    Banner* NewSpot(const char* placement, bool onAllScenes = true, bool manual = false) {
        auto* spot = engine::GameObject::Create("Banner")->AddComponent<Banner>();
        spot->PlacementID = placement;
        spot->bannerOnAllScenes = onAllScenes;
        spot->LoadManually = manual;
        return spot;
    }
    void RunFor(double seconds) { engine.Step(static_cast<int>(seconds * 60 + 0.5)); }
    /// The banner views that are loaded and up.
    std::vector<platform::BannerView> Shown() const {
        std::vector<platform::BannerView> shown;
        // The service also lists banners that are hidden, so tests compare this list with
        // ads.banners() to tell a hidden banner from a destroyed one.
        for (const platform::BannerView& v : ads.banners())
            if (v.loaded && v.visible) shown.push_back(v);
        return shown;
    }
    static engine::ui::Button* NewButton(const char* name) {
        return engine::GameObject::Create(name)->AddComponent<engine::ui::Button>();
    }

    engine::Engine engine;
    // A fill rate of 1.0 makes loads succeed, so a banner missing in a test was not asked for or
    // was hidden or removed.
    platform::HouseAds ads{platform::HouseAdsConfig{1.0, 0.0, 5.0}};
};

TEST_F(BannerTest, ASpotLoadsItsBannerTwoSecondsAfterItStartsAndShowsIt) {
    Banner* spot = NewSpot("menu_banner");
    int loaded = 0;
    engine::Connection c = spot->onBannerLoaded.Connect([&] { ++loaded; });
    // The two runs bracket the delay: nothing at 1.9 s, a banner at 2.1 s.
    RunFor(1.9);
    EXPECT_TRUE(ads.banners().empty());
    RunFor(0.2);
    ASSERT_EQ(Shown().size(), 1u);
    // A copy, because Shown returns a temporary list and a reference to its element would dangle
    // after this line.
    const platform::BannerView banner = Shown()[0];
    // The test sets neither size nor alignment, so these are the spot's defaults: a standard
    // banner, centred at the bottom.
    EXPECT_EQ(banner.size, platform::BannerSize::StandardBanner);
    EXPECT_EQ(banner.position.horizontal, BannerHorizontal::Center);
    EXPECT_EQ(banner.position.vertical, BannerVertical::Bottom);
    EXPECT_EQ(banner.placement, "menu_banner");
    EXPECT_EQ(loaded, 1);
}

TEST_F(BannerTest, SizeAndAlignmentReachTheService) {
    struct Case {
        Banner::BannerSize size;
        Banner::Horizontal horizontal;
        Banner::Vertical vertical;
        BannerHorizontal expectedHorizontal;
        BannerVertical expectedVertical;
    };
    for (const Case& c : {Case{Banner::BannerSize::LargeBanner, Banner::Horizontal::BannerLeft, Banner::Vertical::BannerTop,
                               BannerHorizontal::Left, BannerVertical::Top},
                          Case{Banner::BannerSize::SmartBanner, Banner::Horizontal::BannerRight, Banner::Vertical::BannerVerticalCenter,
                               BannerHorizontal::Right, BannerVertical::Center},
                          Case{Banner::BannerSize::IABMediumRectangle, Banner::Horizontal::BannerHorizontalCenter,
                               Banner::Vertical::BannerBottom, BannerHorizontal::Center, BannerVertical::Bottom}}) {
        // The spot is manual and LoadBanner is called directly, so the view is listed without
        // stepping a frame. Spots of earlier passes keep theirs, which is why the newest is read
        // from the back of the list.
        Banner* spot = NewSpot("", false, true);
        spot->bannerSize = c.size;
        spot->HorizontalAlignment = c.horizontal;
        spot->VerticalAlignment = c.vertical;
        spot->LoadBanner();
        const std::vector<platform::BannerView> views = ads.banners();
        ASSERT_FALSE(views.empty());
        // The size compares directly with the service's value, while each alignment has an enum of
        // its own that the spot must translate.
        EXPECT_EQ(views.back().size, c.size);
        EXPECT_EQ(views.back().position.horizontal, c.expectedHorizontal);
        EXPECT_EQ(views.back().position.vertical, c.expectedVertical);
        EXPECT_EQ(views.back().placement, "") << "no placement is applied when none is set";
    }
}

TEST_F(BannerTest, ALoadedManuallySpotWaitsForItsShowButtonAndObeysHideAndDestroy) {
    Banner* spot = NewSpot("menu_banner", true, true);
    // Buttons are assigned before the first frame is stepped; the run below gives the spot time to
    // connect to them, and also passes the 2 s after which an automatic spot would load.
    spot->showButton = NewButton("show");
    spot->hideButton = NewButton("hide");
    spot->destroyButton = NewButton("destroy");
    RunFor(3);
    EXPECT_TRUE(ads.banners().empty()) << "nothing loads by itself";
    for (int press = 0; press < 2; ++press) {  // loading again replaces the banner view
        spot->showButton->onClick.Invoke();
        RunFor(0.1);
    }
    // Two presses leave one view, so the second load removed the first view instead of stacking
    // another on it.
    ASSERT_EQ(ads.banners().size(), 1u);
    EXPECT_EQ(Shown().size(), 1u);
    spot->hideButton->onClick.Invoke();
    EXPECT_TRUE(Shown().empty());
    // Hiding keeps the view, unlike the destroy button below, which removes it from the service
    // and from the spot.
    EXPECT_EQ(ads.banners().size(), 1u);
    spot->destroyButton->onClick.Invoke();
    EXPECT_TRUE(ads.banners().empty());
    EXPECT_FALSE(spot->HasBannerView());
}

TEST_F(BannerTest, ADisabledSpotHidesItsBannerAndShowsItAgainWhenEnabled) {
    Banner* spot = NewSpot("menu_banner");
    RunFor(2.1);
    ASSERT_EQ(Shown().size(), 1u);
    // No frame is stepped between the switches and the checks, so hiding and showing have to
    // happen within SetActive itself.
    spot->gameObject().SetActive(false);
    EXPECT_TRUE(Shown().empty());
    spot->gameObject().SetActive(true);
    EXPECT_EQ(Shown().size(), 1u);
}

TEST_F(BannerTest, ASpotShutBeforeItsBannerWasAskedForAsksTwoSecondsAfterItIsEnabledAgain) {
    Banner* spot = NewSpot("village_banner", false);
    RunFor(1);
    spot->gameObject().SetActive(false);  // the village left within its first 2 s
    RunFor(3);
    EXPECT_TRUE(ads.banners().empty());
    // Enabled at 4 s, the spot starts a full 2 s wait again. Resuming the first wait, of which 1 s
    // was left, would show a banner during the next 1.9 s.
    spot->gameObject().SetActive(true);
    RunFor(1.9);
    EXPECT_TRUE(ads.banners().empty());
    RunFor(0.2);
    EXPECT_EQ(Shown().size(), 1u);
}

TEST_F(BannerTest, ASpotOnAllScenesKeepsItsBannerAcrossLoadsAndAReloadedCopyAddsNoSecond) {
    // The builders run on each load of their scene, so loading "Menu" again creates a second spot
    // with the same placement, next to the one that was kept.
    engine::SceneManager::AddScene("Menu", [this](engine::Scene&) { NewSpot("menu_banner"); });
    engine::SceneManager::AddScene("Field", [this](engine::Scene&) { NewSpot("field_banner", false); });
    engine::SceneManager::LoadScene("Menu");
    RunFor(2.2);
    ASSERT_EQ(Shown().size(), 1u);
    const platform::BannerId first = Shown()[0].id;
    engine::SceneManager::LoadScene("Menu");  // the scene again: its spot is built again
    // Longer than the 2 s delay, so a copy that had survived would have loaded a second banner by
    // now.
    RunFor(3);
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0].id, first) << "the kept banner stays up; the copy went";
    // Passing true counts inactive objects as well, so the copy must be gone and not merely
    // switched off.
    EXPECT_EQ(engine::FindObjectsOfType<Banner>(true).size(), 1u);

    engine::SceneManager::LoadScene("Field");
    RunFor(2.2);
    EXPECT_EQ(Shown().size(), 2u) << "the kept banner and the field's own";
    engine::SceneManager::LoadScene("Menu");
    RunFor(0.1);
    // Counts all views, hidden ones included: the field's banner has to be destroyed with its
    // scene, not just hidden.
    ASSERT_EQ(ads.banners().size(), 1u) << "a spot kept only in its scene takes its banner with it";
    EXPECT_EQ(ads.banners()[0].id, first);
}

}  // namespace
