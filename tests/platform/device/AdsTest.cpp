/*
 * Drives the HouseAds service by hand and checks the exact sequence of events it raises. A test
 * makes its requests, passes simulated seconds to Tick, and compares the lines gathered by a
 * recorder connected to the service's signals, so no real time is waited. Initialise takes effect
 * with a following Tick, and a load requested before that is refused. From there an advert goes
 * through loading, showing and closing, with latency and show time counted down by the ticks.
 */
#include "platform/Ads.h"

#include "engine/Random.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::AdInfo;
using platform::HouseAds;

namespace {

// Records every call-back of the service as one line, in order.
class AdsRecorder {
public:
    // The handlers capture this recorder's address, so it must stay where it was built. The tests
    // declare it after the service, so it is destroyed first.
    explicit AdsRecorder(platform::AdsService& ads) {
        keep(ads.onInitialised.Connect([this](bool ok, const std::string&) { log.push_back(ok ? "initialised" : "init failed"); }));
        Watch(ads.rewarded, "rewarded");
        Watch(ads.interstitial, "interstitial");
        keep(ads.rewarded.earned.Connect(
            [this](const AdInfo& i, const platform::AdReward&) { log.push_back("rewarded earned " + i.placement); }));
        // Of the banner signals just the two load results are recorded. Showing, hiding or
        // destroying a banner therefore adds no line.
        keep(ads.banner.loaded.Connect([this](platform::BannerId id) { log.push_back("banner loaded " + std::to_string(id)); }));
        keep(ads.banner.loadFailed.Connect(
            [this](platform::BannerId id, const platform::AdError&) { log.push_back("banner failed " + std::to_string(id)); }));
    }
    // Returns the lines and leaves the log empty, so each check sees what happened since the one
    // before.
    std::vector<std::string> Take() { return std::exchange(log, {}); }
    std::vector<std::string> log;

private:
    // Connects the events that both full-screen kinds share. The kind is copied into each handler,
    // because the argument is a temporary string that is gone once this call returns.
    void Watch(platform::FullScreenAdEvents& e, const std::string& kind) {
        keep(e.loaded.Connect([this, kind](const AdInfo&) { log.push_back(kind + " loaded"); }));
        keep(e.loadFailed.Connect([this, kind](const platform::AdError& err) { log.push_back(kind + " load failed: " + err.message); }));
        keep(e.opened.Connect([this, kind](const AdInfo& i) { log.push_back(kind + " opened " + i.placement); }));
        keep(e.openFailed.Connect(
            [this, kind](const platform::AdError&, const AdInfo& i) { log.push_back(kind + " open failed " + i.placement); }));
        keep(e.closed.Connect([this, kind](const AdInfo& i) { log.push_back(kind + " closed " + i.placement); }));
    }
    // The connections are kept as long as the recorder, so the handlers stay attached for the
    // whole test.
    void keep(engine::Connection c) { _connections.push_back(std::move(c)); }
    std::vector<engine::Connection> _connections;
};

using Lines = std::vector<std::string>;


TEST(HouseAds, RewardedAdvertWatchedToTheEnd) {
    // With a fill rate of 1 every load succeeds, which leaves timing and order as the things under
    // test.
    HouseAds ads({.fillRate = 1, .latencySeconds = 0.5, .showSeconds = 3});
    AdsRecorder rec(ads);
    ads.LoadRewarded();
    ads.Tick(0);
    EXPECT_EQ(rec.Take(), Lines{"rewarded load failed: the ads service is not initialised"});

    ads.Initialise({.userConsentDialog = true, .userAgreementUrl = "u", .privacyPolicyUrl = "p"});
    ads.Tick(0);
    EXPECT_EQ(rec.Take(), Lines{"initialised"});
    EXPECT_EQ(ads.privacy().privacyPolicyUrl, "p");

    ads.LoadRewarded();
    // Half of the latency of 0.5 s has passed, so the advert is not there yet. The second quarter
    // completes it, which shows that ticks add up.
    ads.Tick(0.25);
    EXPECT_FALSE(ads.IsRewardedLoaded());
    ads.Tick(0.25);
    EXPECT_TRUE(ads.IsRewardedLoaded());
    EXPECT_EQ(rec.Take(), Lines{"rewarded loaded"});

    ads.ShowRewarded("GetFreeCoins");
    ASSERT_TRUE(ads.showing().has_value());
    EXPECT_EQ(ads.showing()->placement, "GetFreeCoins");
    EXPECT_EQ(ads.showing()->kind, platform::AdKind::Rewarded);
    // Showing uses the advert up at once, so another one has to be loaded before the next show.
    EXPECT_FALSE(ads.IsRewardedLoaded());
    ads.Tick(1);
    EXPECT_EQ(rec.Take(), Lines{"rewarded opened GetFreeCoins"});
    // One of the three seconds has been watched, so two remain.
    EXPECT_DOUBLE_EQ(ads.showing()->remainingSeconds, 2.0);
    // These two seconds bring the total to 3 and end the advert. The reward is raised before the
    // closing, so a listener to closed already knows whether it was earned.
    ads.Tick(2);
    EXPECT_FALSE(ads.showing().has_value());
    EXPECT_EQ(rec.Take(), (Lines{"rewarded earned GetFreeCoins", "rewarded closed GetFreeCoins"}));
}

TEST(HouseAds, ClosingEarlyEarnsNothingAndShowingWithoutAnAdvertFails) {
    HouseAds ads({.fillRate = 1, .latencySeconds = 0, .showSeconds = 5});
    AdsRecorder rec(ads);
    ads.Initialise({});
    ads.Tick(0);
    // No interstitial has been loaded at this point. The refusal arrives as an open failure that
    // still carries the placement.
    ads.ShowInterstitial("interstitial_on_level_start");
    ads.LoadRewarded();
    ads.LoadInterstitial();
    ads.Tick(0);
    EXPECT_EQ(rec.Take(), (Lines{"initialised", "interstitial open failed interstitial_on_level_start",
                                 "rewarded loaded", "interstitial loaded"}));

    ads.ShowRewarded("chest_opened_x2");
    ads.ShowInterstitial("interstitial_on_prestart");  // one advert at a time
    ads.Tick(1);
    // Closed after 1 of 5 seconds, so the lines below hold a closing but no reward.
    ads.Close();
    ads.Tick(0);
    EXPECT_EQ(rec.Take(), (Lines{"rewarded opened chest_opened_x2", "interstitial open failed interstitial_on_prestart",
                                 "rewarded closed chest_opened_x2"}));
    EXPECT_TRUE(ads.IsInterstitialLoaded()) << "the refused interstitial is still there";
}

TEST(HouseAds, FillFollowsTheSeededGenerator) {
    auto run = [] {
        // Seeded inside the function, so both runs start from the same generator state and must
        // give the same lines.
        engine::Random::InitState(42);
        HouseAds ads({.fillRate = 0.5, .latencySeconds = 0, .showSeconds = 1});
        AdsRecorder rec(ads);
        ads.Initialise({});
        ads.Tick(0);
        for (int i = 0; i < 16; ++i) {
            ads.LoadInterstitial();
            ads.Tick(0);
            // A loaded advert is shown to its end, one second, so that the next round starts
            // without one and its load is decided afresh.
            if (ads.IsInterstitialLoaded()) {
                ads.ShowInterstitial("p");
                ads.Tick(1);
            }
        }
        return rec.Take();
    };
    Lines first = run();
    EXPECT_EQ(first, run());
    size_t fills = 0, misses = 0;
    for (const auto& line : first) {
        // The comparison adds 1 or 0, which counts the matching lines.
        fills += line == "interstitial loaded";
        misses += line == "interstitial load failed: no fill";
    }
    // Each of the 16 loads ends in exactly one of the two lines. The checks below ask for both
    // outcomes, so a service that always filled or always failed would not pass.
    EXPECT_EQ(fills + misses, 16u);
    EXPECT_GT(fills, 0u);
    EXPECT_GT(misses, 0u);
}

TEST(HouseAds, NoFillAtAll) {
    HouseAds ads({.fillRate = 0, .latencySeconds = 1, .showSeconds = 1});
    AdsRecorder rec(ads);
    // Calling Initialise is not enough by itself: the load that follows directly is still refused,
    // and its line comes before the one for initialisation.
    ads.Initialise({});
    ads.LoadRewarded();  // before the service is up: refused
    ads.Tick(0);
    ads.LoadRewarded();
    // A miss also takes the full latency of one second, as a successful load does.
    ads.Tick(1);
    EXPECT_EQ(rec.Take(), (Lines{"rewarded load failed: the ads service is not initialised", "initialised",
                                 "rewarded load failed: no fill"}));
}

TEST(HouseAds, BannerViews) {
    HouseAds ads({.fillRate = 1, .latencySeconds = 1, .showSeconds = 1});
    AdsRecorder rec(ads);
    ads.Initialise({});
    ads.Tick(0);
    platform::BannerId id = ads.CreateBanner(platform::BannerSize::StandardBanner,
                                             {platform::BannerHorizontal::Center, platform::BannerVertical::Bottom}, "menu");
    ads.LoadBanner(id);
    // Asked for while the banner is still loading. After the latency of one second it is both
    // loaded and visible.
    ads.ShowBanner(id);
    ads.Tick(1);
    ASSERT_EQ(ads.banners().size(), 1u);
    EXPECT_TRUE(ads.banners()[0].loaded);
    EXPECT_TRUE(ads.banners()[0].visible);
    EXPECT_EQ(ads.banners()[0].placement, "menu");
    ads.HideBanner(id);
    EXPECT_FALSE(ads.banners()[0].visible);
    ads.DestroyBanner(id);
    EXPECT_TRUE(ads.banners().empty());
    // Just the load result appears, with the id 1 of the first banner.
    EXPECT_EQ(rec.Take(), (Lines{"initialised", "banner loaded 1"}));
    EXPECT_EQ(platform::DimensionsOf(platform::BannerSize::IABMediumRectangle).height, 250);
}

TEST(HouseAds, ABannerViewShowsItselfOnceLoadedUntilHidden) {
    HouseAds ads({.fillRate = 1, .latencySeconds = 1, .showSeconds = 1});
    ads.Initialise({});
    ads.Tick(0);
    platform::BannerId id = ads.CreateBanner(platform::BannerSize::SmartBanner, {});
    ads.LoadBanner(id);
    EXPECT_FALSE(ads.banners()[0].loaded);
    ads.Tick(1);
    EXPECT_TRUE(ads.banners()[0].loaded);
    EXPECT_TRUE(ads.banners()[0].visible) << "no show call needed";
    // Hiding outlasts a reload: the second load completes below, but the banner stays out of sight
    // until something shows it.
    ads.HideBanner(id);
    ads.LoadBanner(id);
    ads.Tick(1);
    EXPECT_FALSE(ads.banners()[0].visible);
}

// A listener may delete the service while Tick is still raising events. Tick then has to stop
// without touching its members again.
TEST(HouseAds, AListenerMayDestroyTheService) {
    // With no latency both loads fall due in the same Tick, so the interstitial event is still
    // pending when the rewarded listener destroys the service.
    auto ads = std::make_unique<HouseAds>(platform::HouseAdsConfig{.fillRate = 1, .latencySeconds = 0, .showSeconds = 1});
    int later = 0;
    ads->Initialise({});
    ads->Tick(0);
    // Both connections outlive the service, so releasing them has to work after their signals are
    // gone.
    engine::Connection a = ads->rewarded.loaded.Connect([&](const AdInfo&) { ads.reset(); });
    engine::Connection b = ads->interstitial.loaded.Connect([&](const AdInfo&) { ++later; });
    ads->LoadRewarded();
    ads->LoadInterstitial();
    ads->Tick(0);
    EXPECT_EQ(ads, nullptr);
    // The pending interstitial event is dropped together with the service.
    EXPECT_EQ(later, 0);
}

}  // namespace
