// The tavern's free reward after a victory: the plain button pays once and clears the tavern's
// mark; nothing is paid without a victory; on the first passed level the doubled one pays
// without an advert; later it waits for a loaded advert.
#include <gtest/gtest.h>

#include "BattleRig.h"
#include "game/core/Constants.h"
#include "game/core/events/NewAttantionVillageEvent.h"
#include "game/economy/FreeTaskRewardButton.h"
#include "game/economy/NewTaskSystem.h"

namespace {

using game::FreeTaskRewardButton;

class FreeRewardTest : public flow_test::BattleFixture {
protected:
    ~FreeRewardTest() override {
        game::EventBus::RaiseEvent(
            game::NewAttantionVillageEvent(std::string(game::Constants::TAVERN_ATTENTION), false));
    }
    FreeTaskRewardButton* Create() {
        auto* row = engine::GameObject::Create("FreeTaskRewardButton")->AddComponent<FreeTaskRewardButton>();
        row->_simpleValue = 150;
        row->_adValue = 300;
        return row;
    }
    void Win() { AddTasks(2)->CompleteLevel(3, 30); }
};

TEST_F(FreeRewardTest, AVictoryGivesOnePlainRewardWhichClearsTheMark) {
    FreeTaskRewardButton* row = Create();
    Win();
    ASSERT_TRUE(FreeTaskRewardButton::Available());
    const int coins = Record().Coins;
    bool doubled = true;
    const engine::Connection heard = row->OnFreeRewardClicked.Connect([&](bool d) { doubled = d; });
    row->GetFreeReward(false);
    EXPECT_EQ(Record().Coins, coins + 150);
    EXPECT_FALSE(doubled);
    EXPECT_FALSE(game::NewTaskSystem::AttentionOn());
    row->GetFreeReward(false);
    EXPECT_EQ(Record().Coins, coins + 150);
}

TEST_F(FreeRewardTest, WithoutAVictoryNothingIsPaid) {
    FreeTaskRewardButton* row = Create();
    const int coins = Record().Coins;
    row->GetFreeReward(false);
    row->GetFreeReward(true);
    EXPECT_EQ(Record().Coins, coins);
}

TEST_F(FreeRewardTest, TheDoubledRewardPaysWithoutAnAdvertOnlyOnTheFirstPassedLevel) {
    const struct {
        int levelPassed;
        int paid;
    } cases[] = {{1, 300}, {2, 0}};
    for (const auto& c : cases) {
        game::GlobalValue::SetLevelPassed(c.levelPassed);
        FreeTaskRewardButton* row = Create();
        Win();
        const int coins = Record().Coins;
        row->GetFreeReward(true);
        EXPECT_EQ(Record().Coins, coins + c.paid) << c.levelPassed;
        EXPECT_EQ(game::NewTaskSystem::AttentionOn(), c.paid == 0) << c.levelPassed;
    }
}

TEST_F(FreeRewardTest, LaterTheDoubledRewardIsPaidWhenTheAdvertHasRunToItsEnd) {
    game::GlobalValue::SetLevelPassed(2);
    // An ads controller that initialises the service itself, as in the game, so that it hears
    // of the rewards earned.
    houseAds = std::make_unique<platform::HouseAds>(platform::HouseAdsConfig{1.0, 0.0, 5.0});
    game::GameServices::SetAds(houseAds.get());
    engine::GameObject::Create("Ads")->AddComponent<game::AdsController>();
    engine.Step(6);  // initialised, and the first loads answered
    FreeTaskRewardButton* row = Create();
    Win();
    engine.Tick(1.f / 60);
    const int coins = Record().Coins;
    row->GetFreeReward(true);
    ASSERT_TRUE(houseAds->showing());
    EXPECT_EQ(houseAds->showing()->placement, FreeTaskRewardButton::AdPlacement);
    EXPECT_EQ(Record().Coins, coins);
    EXPECT_TRUE(game::NewTaskSystem::AttentionOn());
    engine.Step(6 * 60);  // the advert runs its five seconds
    EXPECT_EQ(Record().Coins, coins + 300);
    EXPECT_FALSE(game::NewTaskSystem::AttentionOn());
}

}  // namespace
