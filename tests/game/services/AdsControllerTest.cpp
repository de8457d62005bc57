/*
 * Runs an AdsController against a local advert service and checks its retries after failed loads,
 * its payment of rewards and how a reward button reflects them. Start comes first in the fixture
 * tests, since it creates the service and the controller; its fill rate makes loads fail (0.0) or
 * succeed (1.0). Tests then move simulated time on in frames, and failedAt collects the failure
 * times from which Waits derives the gaps.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "game/economy/EconomyTestFixture.h"
#include "game/services/AdsController.h"
#include "game/services/RewardedAdButton.h"
#include "platform/Ads.h"

namespace {

using game::AdsController;

constexpr double kShowSeconds = 5;

/// An ads controller over the house-advert stand-in, whose loads answer at once.
class AdsControllerTest : public economy_test::GameFixture {
protected:
    void Start(double fillRate) {
        ads = std::make_unique<platform::HouseAds>(platform::HouseAdsConfig{fillRate, 0.0, kShowSeconds});
        game::GameServices::SetAds(ads.get());
        controller = engine::GameObject::Create("Ads")->AddComponent<AdsController>();
        // Connected before the first frame is stepped, so the failure at time 0 is recorded too
        // and Waits starts with the first gap.
        failures = ads->rewarded.loadFailed.Connect(
            [this](const platform::AdError&) { failedAt.push_back(engine::Time::timeAsDouble()); });
        RunFor(0.1);  // initialised, and the first loads answered
    }
    /// Seconds between one failed rewarded load and the next.
    std::vector<double> Waits() const {
        std::vector<double> waits;
        for (size_t i = 1; i < failedAt.size(); ++i) waits.push_back(failedAt[i] - failedAt[i - 1]);
        return waits;
    }
    // Converts at 60 frames a second; the 0.5 makes the cast round to the nearest frame, so 0.1 s
    // becomes 6 frames.
    void RunFor(double seconds) { engine.Step(static_cast<int>(seconds * 60 + 0.5)); }
    std::unique_ptr<platform::HouseAds> ads;
    AdsController* controller = nullptr;
    std::vector<double> failedAt;
    engine::Connection failures;
};

TEST(AdsBackOff, TheDelayDoublesFromTwoSecondsUpToSixtyFour) {
    const std::vector<float> expected = {2, 4, 8, 16, 32, 64, 64, 64};
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(AdsController::RetryDelaySeconds(static_cast<int>(i) + 1), expected[i]) << i + 1 << " failures";
}

TEST_F(AdsControllerTest, ThreeFailedLoadsInARowAreTriedAgainAfterTwoFourAndEightSeconds) {
    Start(0.0);
    // Failures come at about 0, 2, 6 and 14 s and the next only at 30 s, so four fall within this
    // run.
    RunFor(15);
    ASSERT_EQ(controller->retryAttemptReward, 4);
    const std::vector<double> waits = Waits();
    ASSERT_EQ(waits.size(), 3u);
    // The stand-in answers a load one frame after it is asked.
    for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(waits[i], 2 << i, 0.02) << "wait " << i + 1;
    EXPECT_EQ(controller->retryAttemptInterstitial, 4) << "the interstitial keeps a count of its own";
}

TEST_F(AdsControllerTest, ALoadedAdvertResetsTheCountSoTheNextFailureWaitsTwoSecondsAgain) {
    Start(0.0);
    RunFor(7);  // failures at 0, 2 and 6 s; the next load is planned for 14 s
    ASSERT_EQ(controller->retryAttemptReward, 3);
    // Raised by hand, because a fill rate of 0.0 never yields a loaded advert.
    ads->rewarded.loaded.Invoke(platform::AdInfo{});
    EXPECT_EQ(controller->retryAttemptReward, 0);
    // Takes the clock to about 17 s: the failure at 14 s counts as the first again, so the fifth
    // comes at 16 s. Without the reset the wait would be 16 s and only four failures would be
    // recorded.
    RunFor(10);
    ASSERT_EQ(failedAt.size(), 5u);
    EXPECT_NEAR(Waits()[3], 2.0, 0.02);
}

TEST_F(AdsControllerTest, TheRewardIsPaidWhenAndOnlyWhenTheServiceReportsItEarned) {
    Start(1.0);
    Record().Coins = 50;
    Record().Gems = 3;
    ASSERT_TRUE(controller->CheckRewardAdsLoaded());
    controller->ShowRewardedAd("GetFreeCoins", 200, 2);
    ASSERT_TRUE(ads->showing());
    EXPECT_EQ(ads->showing()->placement, "GetFreeCoins");
    RunFor(kShowSeconds - 0.5);
    EXPECT_EQ(Record().Coins, 50) << "nothing before the reward is earned";
    RunFor(1);
    EXPECT_FALSE(ads->showing());
    EXPECT_EQ(Record().Coins, 250);
    EXPECT_EQ(Record().Gems, 5);
    EXPECT_EQ(SavedRecord().Coins, 250);
    RunFor(0.1);
    EXPECT_TRUE(controller->CheckRewardAdsLoaded()) << "loaded again after closing";
}

TEST_F(AdsControllerTest, ARewardedAdvertClosedEarlyPaysNothing) {
    Start(1.0);
    Record().Coins = 50;
    controller->ShowRewardedAd("GetDoubleReward", 92, 0);
    RunFor(2);
    ads->Close();
    // Passes the moment the full advert would have ended, so a reward paid late despite the close
    // would show.
    RunFor(kShowSeconds);
    EXPECT_FALSE(ads->showing());
    EXPECT_EQ(Record().Coins, 50);
}

TEST_F(AdsControllerTest, AskingWithNoAdvertLoadedRemembersTheAmountsButPaysNothing) {
    Start(0.0);
    Record().Coins = 50;
    controller->ShowRewardedAd("GetFreeCoins", 200, 0);
    EXPECT_EQ(controller->currentRewardCoin, 200);
    EXPECT_EQ(controller->nameAdsReward, "GetFreeCoins");
    RunFor(kShowSeconds + 1);
    EXPECT_FALSE(ads->showing());
    EXPECT_EQ(Record().Coins, 50);
}

TEST_F(AdsControllerTest, ARewardButtonIsDimmedAndMarkedWhileNoAdvertIsLoaded) {
    Start(1.0);
    auto* button = engine::GameObject::Create("button");
    engine::GameObject* available = engine::GameObject::Create("ad", &button->transform());
    engine::GameObject* unavailable = engine::GameObject::Create("noAd", &button->transform());
    auto* look = button->AddComponent<game::RewardedAdButton>();
    look->availableMark = available;
    look->unavailableMark = unavailable;
    auto* group = button->GetComponent<engine::ui::CanvasGroup>();
    // The test adds no CanvasGroup, so the reward button component has to supply it.
    ASSERT_NE(group, nullptr);
    // The second pass uses up the loaded advert, and its closing run of 5.2 s lets the advert end
    // and a new one load for the third.
    for (bool loaded : {true, false, true}) {
        SCOPED_TRACE(loaded);
        if (!loaded) controller->ShowRewardedAd("GetDoubleReward", 10, 0);  // the shown advert leaves none loaded
        engine.Step(1);
        EXPECT_EQ(group->interactable(), loaded);
        EXPECT_EQ(available->activeSelf(), loaded);
        EXPECT_EQ(unavailable->activeSelf(), !loaded);
        EXPECT_EQ(group->alpha(), loaded ? 1.f : game::RewardedAdButton::UnavailableAlpha);
        if (!loaded) RunFor(kShowSeconds + 0.2);
    }
}

}  // namespace
