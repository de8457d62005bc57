/*
 * Checks what follows a won or lost battle, from the arithmetic of stars and coins to the timing
 * of the screens. The pure calculations are run from tables of inputs. The screen tests set the
 * level, build a battle, fill in its results and only then activate the victory screen, since it
 * picks up its values when shown; RunFor then carries it through the opening, the stars and the
 * coin count. Loops that need several battles in one test build a new engine and save for each
 * round.
 */
#include "BattleRig.h"
#include "game/flow/Menu_Victory.h"

using namespace game;
using namespace flow_test;

namespace {

// A value equal to a threshold does not pass it: 0.5 gives one star on both screens, and 0.9 gives
// two on the victory screen. The simple panel's upper threshold is lower, as 0.8 gives two stars
// and 0.85 already three. Zero or negative health gives none.
TEST(StarThresholdTest, StarsNeedStrictlyMoreHealthThanEachThreshold) {
    struct Case {
        float health;
        int victoryScreen, simplePanel;
    };
    const std::vector<Case> cases = {
        {1.f, 3, 3},  {0.95f, 3, 3}, {0.9f, 2, 3},  {0.85f, 2, 3}, {0.8f, 2, 2},
        {0.51f, 2, 2}, {0.5f, 1, 1},  {0.01f, 1, 1}, {0.f, 0, 0},   {-0.2f, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NewVictoryScreen::StarsFor(c.health, 0.5f, 0.9f), c.victoryScreen) << c.health;
        EXPECT_EQ(Menu_Victory::StarsFor(c.health), c.simplePanel) << c.health;
    }
}

// For 40 coins, 2.3 * 40 = 92 and 92 - 40 = 52; for 7 at 1.5, 10.5 is cut to 10 and leaves 3. The
// product must be rounded to float before the cut: 2.3f lies slightly below 2.3, so a double
// product of 91.999998 would be cut to 91 and give 51.
TEST(ExtraCoinsTest, IsTheMultipliedCoinsTruncatedLessTheCoins) {
    struct Case {
        float multiplier;
        int coins, extra;
    };
    const std::vector<Case> cases = {
        {2.3f, 40, 52}, {2.3f, 100, 130}, {2.3f, 0, 0}, {2.3f, 1, 1}, {2.f, 17, 17}, {1.5f, 7, 3}, {1.f, 50, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(NewVictoryScreen::ExtraCoins(c.multiplier, c.coins), c.extra) << c.coins;
}

// With a duration of 2, half the way to 5 is 2.5 and shows 2, while half the way to 7 is 3.5 and
// shows 4. Time past the duration stays on the target.
TEST(CoinCountUpTest, RoundsHalvesToTheEvenNeighbourAndEndsOnTheTarget) {
    struct Case {
        float start, target, elapsed;
        int shown;
    };
    const std::vector<Case> cases = {
        {0, 40, 0, 0}, {0, 40, 1, 20}, {0, 5, 1, 2}, {0, 7, 1, 4}, {0, 3, 1, 2}, {0, 40, 2, 40}, {0, 40, 5, 40},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NewVictoryScreen::CountUpValue(c.start, c.target, c.elapsed, 2), c.shown) << c.target << " " << c.elapsed;
}

class VictoryScreenTest : public BattleFixture {
protected:
    /// A won battle of level `level` that collected `coins`, its victory screen shown now.
    Rig Won(int level, int coins) {
        GlobalValue::SetlevelPlaying(level);
        Rig r = StartedRig();
        // Set before the screen is activated, because the reward text is worked out at that
        // moment: 40 coins show "+ 52" with no time passed.
        r.game->coinsGot = coins;
        r.victory->gameObject().SetActive(true);
        return r;
    }
};

TEST_F(VictoryScreenTest, FullHealthGivesThreeStarsSixHundredMillisecondsApartAndCountsTheCoins) {
    Rig r = Won(3, 40);
    EXPECT_EQ(r.reward->text(), "+ 52");
    EXPECT_NEAR(r.panel->transform().localScale().x, 0.1f, 1e-4f);
    EXPECT_FALSE(r.toFortress->gameObject().activeSelf());
    EXPECT_FALSE(ResourcesView::IsTopActive);

    // By the end of the opening the won level has been passed on, 3 to 4, and the way out is
    // shown, but no star has been counted yet.
    RunFor(1.05f);  // the opening animation
    EXPECT_NEAR(r.panel->transform().localScale().x, 1.f, 1e-3f);
    EXPECT_EQ(GlobalValue::levelPlaying(), 4);
    EXPECT_TRUE(r.toFortress->gameObject().activeSelf());
    EXPECT_TRUE(r.coins->transform().parent()->gameObject().activeSelf());
    EXPECT_EQ(r.game->levelStarGot, 0);

    const std::vector<std::pair<float, int>> timeline = {{0.6f, 1}, {0.6f, 2}, {0.6f, 3}};
    for (const auto& [wait, stars] : timeline) {
        RunFor(wait);
        EXPECT_EQ(r.game->levelStarGot, stars);
    }
    RunFor(3);
    EXPECT_EQ(r.coins->text(), "40");
    EXPECT_TRUE(r.victory->starsDone());
}

// The catalogue has three levels, so winning level 2 moves on to 3, while winning level 3 has
// nowhere to go and stays there.
TEST_F(VictoryScreenTest, WinningTheLastLevelKeepsItToReplayAndSaysEveryLevelIsDone) {
    struct Case {
        int level, levelAfter;
        bool allDone;
    };
    for (const Case& c : {Case{2, 3, false}, Case{3, 3, true}}) {
        SCOPED_TRACE(c.level);
        engine::Engine fresh;
        // The static instance still refers to the save of the earlier engine, so it is emptied
        // before the new one is created.
        SaveManager::Instance = nullptr;
        engine::GameObject::Create("Save")->AddComponent<SaveManager>();
        AddCatalogue(3);
        Rig r = Won(c.level, 10);
        EXPECT_FALSE(r.allLevelsDone->activeSelf());  // not while the panel grows in
        RunFor(1.05f);
        EXPECT_EQ(GlobalValue::levelPlaying(), c.levelAfter);
        EXPECT_EQ(r.allLevelsDone->activeSelf(), c.allDone);
        EXPECT_TRUE(r.toFortress->gameObject().activeSelf());
    }
}

TEST_F(VictoryScreenTest, TheFortresssHealthDecidesTheStars) {
    for (auto [fraction, stars] : {std::pair{0.5f, 1}, {0.85f, 2}, {0.95f, 3}}) {
        SCOPED_TRACE(fraction);
        engine::Engine fresh;
        SaveManager::Instance = nullptr;
        engine::GameObject::Create("Save")->AddComponent<SaveManager>();
        health = fraction;
        Rig r = Won(3, 10);
        // Covers the one-second opening and three star steps of 0.6 seconds, 2.8 seconds together,
        // with time to spare.
        RunFor(4);
        EXPECT_TRUE(r.victory->starsDone());
        EXPECT_EQ(r.game->levelStarGot, stars);
    }
}

// Unlike on later levels, the button stays locked beyond the opening. The stars end at about 1 + 3
// * 0.6 = 2.8 seconds, so the checks stand on both sides of it, at 2.5 and 3.5.
TEST_F(VictoryScreenTest, OnLevelOneTheWayToTheFortressOpensOnlyWhenTheStarsAreDone) {
    GlobalValue::SetLevelPassed(1);
    Rig r = Won(1, 5);
    EXPECT_TRUE(log.Contains("Easy: Sending tutorial event for Tutorial_FLevel_01"));
    EXPECT_FALSE(r.toFortress->interactable());
    RunFor(2.5f);
    EXPECT_FALSE(r.victory->starsDone());
    EXPECT_FALSE(r.toFortress->interactable());
    RunFor(1);
    EXPECT_TRUE(r.victory->starsDone());
    EXPECT_TRUE(r.toFortress->interactable());

    // Leaving for the fortress tells the pre-battle panel that the level was won.
    NewTaskSystem* tasks = AddTasks(2);
    r.toFortress->onClick.Invoke();
    EXPECT_TRUE(tasks->LastLevelWon());
}

TEST_F(VictoryScreenTest, TheExtraCoinsButtonAsksForARewardedAdvertOnlyWhenOneIsLoaded) {
    for (bool loaded : {false, true}) {
        SCOPED_TRACE(loaded);
        engine::Engine fresh;
        SaveManager::Instance = nullptr;
        engine::GameObject::Create("Save")->AddComponent<SaveManager>();
        AddAds(false, loaded);
        services_test::RecordedAnalytics recorded;
        recorded.Install();
        engine::GameObject::Create("Analytics")->AddComponent<AnalyticsManager>();
        Rig r = Won(3, 40);
        RunFor(1.1f);
        r.rewardButton->onClick.Invoke();
        AdsController* ads = AdsController::Instance.get();
        if (loaded) {
            ASSERT_TRUE(houseAds->showing());
            EXPECT_EQ(houseAds->showing()->placement, "GetDoubleReward");
            // The advert pays only the extra part, 92 - 40, not the multiplied total.
            EXPECT_EQ(ads->currentRewardCoin, 52);
            EXPECT_EQ(ads->currentRewardGem, 0);
            EXPECT_EQ(recorded.CountFirst("Monetization_r_more_coins"), 1);
            EXPECT_FALSE(r.rewardButton->interactable());
        } else {
            EXPECT_FALSE(houseAds->showing());
            EXPECT_EQ(ads->currentRewardCoin, 0);
            EXPECT_EQ(recorded.CountFirst("Monetization_r_more_coins"), 0);
            EXPECT_TRUE(r.rewardButton->interactable());
        }
        // The press with a loaded advert locked the button; hiding the screen must unlock it for
        // the next victory.
        r.victory->gameObject().SetActive(false);
        EXPECT_TRUE(r.rewardButton->interactable());
        // The adverts are held by the fixture and would outlive this round's engine, so they are
        // released while it still exists.
        houseAds.reset();
    }
}

// The lower of the two counts wins: three chests collected but two usable slots light two of the
// three icons.
TEST_F(VictoryScreenTest, WonChestsShowUpToTheCollectedCountInTheUsableSlots) {
    Record().MobChestSlots = 2;
    Record().ChestsCollected = 3;
    GlobalValue::SetlevelPlaying(6);
    Rig r = BuildRig();
    std::vector<engine::GameObject*> chests;
    for (int i = 0; i < 3; ++i) {
        chests.push_back(engine::GameObject::Create("chest", &r.panel->transform()));
        r.victory->_fullChests.emplace_back(chests.back());
    }
    engine.Step(1);
    r.victory->gameObject().SetActive(true);
    EXPECT_TRUE(chests[0]->activeSelf());
    EXPECT_TRUE(chests[1]->activeSelf());
    EXPECT_FALSE(chests[2]->activeSelf());
}

TEST_F(VictoryScreenTest, TheSimplePanelShowsItsStarsOnGameTimeThenTheNextButton) {
    health = 0.85f;
    engine::GameObject* stars[3];
    engine::GameObject* next;
    {
        engine::BuildScope scope;
        engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        auto* panel = engine::GameObject::Create("Menu_Victory")->AddComponent<Menu_Victory>();
        next = engine::GameObject::Create("Next");
        // The loop variable is a reference to the pointer, so the array itself is filled.
        for (auto*& s : stars) s = engine::GameObject::Create("Star");
        panel->Next = next;
        panel->Star1 = stars[0];
        panel->Star2 = stars[1];
        panel->Star3 = stars[2];
        panel->fortresses = {[this] { return health; }};
    }
    EXPECT_FALSE(next->activeSelf());
    engine.Step(1);
    // The waits add up: nothing at 0.55 seconds, then a star by 0.65, 1.25 and 1.85. The next
    // button follows one more step later, by 2.45.
    const std::vector<std::pair<float, int>> timeline = {{0.55f, 0}, {0.1f, 1}, {0.6f, 2}, {0.6f, 3}};
    for (const auto& [wait, shown] : timeline) {
        RunFor(wait);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(stars[i]->activeSelf(), i < shown) << wait << " " << i;
    }
    EXPECT_EQ(GameManager::Instance->levelStarGot, 3);
    EXPECT_FALSE(next->activeSelf());
    RunFor(0.6f);
    EXPECT_TRUE(next->activeSelf());
}

// The pause object is created active, so only the defeat screen can have hidden it.
TEST_F(VictoryScreenTest, TheDefeatScreenHidesThePauseSection) {
    Rig r = StartedRig();
    engine::GameObject* pause = engine::GameObject::Create("pause");
    ResourcesView::PauseObject = pause;
    r.fail->gameObject().SetActive(true);
    EXPECT_FALSE(pause->activeSelf());
}

}  // namespace
