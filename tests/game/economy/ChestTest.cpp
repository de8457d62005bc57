// Chests from enemies: the drop plan and its level and tutorial guards, the HUD chest collected
// once by a tap or after three seconds, a chest lost when every slot is full, the village row,
// and the chest reward panel's draw, its final display and its plain and doubled collects.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>

#include "EconomyTestFixture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/core/EventBus.h"
#include "game/core/GameLevel.h"
#include "game/core/events/onStartCalcChestForLevelEvent.h"
#include "game/economy/Chest.h"
#include "game/economy/ChestFromMobManager.h"
#include "game/economy/ChestsPanel.h"
#include "game/economy/MobChestRewardPanel.h"
#include "game/economy/MobChestUI.h"

using game::ChestFromMobManager;
using game::MobChestRewardPanel;
using game::MobChestUI;

namespace {

// Splits the enemies over two waves, the second taking the remainder, so the total is kept for odd
// numbers too: 7 gives 3 and 4, 30 gives 15 and 15.
game::GameLevel LevelOf(int enemies) {
    return game::GameLevel(0, {game::GameLevelWave(0, 1, enemies / 2, 1, 1, 0),
                               game::GameLevelWave(0, 1, enemies - enemies / 2, 1, 1, 0)});
}

class ChestTest : public economy_test::GameFixture {
protected:
    // The tally is static and outlives each manager, so without this the counts of earlier tests
    // would leak into the next one.
    ChestTest() { ChestFromMobManager::tally = {}; }

    /// The battle's manager at a level, after one frame (so it has started).
    ChestFromMobManager& Manager(int level, bool tutorialCompleted = true, int slots = 3, int held = 0) {
        // The record is filled in before the manager exists, so its first frame already sees the
        // level, tutorial state and slots of the test.
        Record().LevelPlaying = level;
        Record().LevelReached = level - 1;
        Record().IsTutorialCompleted = tutorialCompleted;
        Record().MobChestSlots = slots;
        Record().ChestsCollected = held;
        auto* manager = engine::GameObject::Create("ChestFromMobManager")->AddComponent<ChestFromMobManager>();
        engine.Step(1);
        return *manager;
    }

    /// A HUD chest, active, at a level with chests.
    game::Chest& HudChest() {
        engine::GameObject* o = engine::GameObject::Create("Chest");
        // Kept inactive until both components are on it, so the chest first becomes active with
        // its image already in place.
        o->SetActive(false);
        o->AddComponent<engine::ui::Image>(nullptr);
        auto* chest = o->AddComponent<game::Chest>();
        o->SetActive(true);
        return *chest;
    }
};

TEST_F(ChestTest, TheListBuilderGivesDistinctValuesOfTheRangeAndRefusesAnEmptyOne) {
    // Both ends belong to the range: 0 to 29 offers 30 values.
    const std::vector<int> plan = ChestFromMobManager::GenerateRandomList(0, 29, 2);
    ASSERT_EQ(plan.size(), 2u);
    EXPECT_NE(plan[0], plan[1]);
    for (int i : plan) EXPECT_TRUE(i >= 0 && i <= 29) << i;

    // More chests than the range holds: every value once.
    std::vector<int> all = ChestFromMobManager::GenerateRandomList(5, 8, 10);
    // The order of the list is not promised, so it is sorted first. Equality with the four values
    // then shows that the request for 10 was cut to 4 and that nothing is repeated.
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, (std::vector<int>{5, 6, 7, 8}));

    // The message is checked as well as the type, hence the try block. An exception of another
    // type is not caught here and fails the test.
    try {
        ChestFromMobManager::GenerateRandomList(0, -1, 2);
        FAIL() << "an empty range was accepted";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Minimum value should be less than or equal to maximum value.");
    }
}

TEST_F(ChestTest, TheDropPlanFollowsTheLevelAndTheTutorial) {
    struct Case {
        int level;
        bool tutorialCompleted;
        size_t planned;
    };
    // Level 1 plans nothing even with the tutorial completed, and level 2 plans chests only once
    // it is completed. Levels 3 and 4 plan two chests without it.
    const Case cases[] = {{1, true, 0}, {2, false, 0}, {2, true, 2}, {3, false, 2}, {4, false, 2}, {10, true, 2}};
    for (const Case& c : cases) {
        ChestFromMobManager& manager = Manager(c.level, c.tutorialCompleted);
        game::EventBus::RaiseEvent(game::onStartCalcChestForLevelEvent(LevelOf(30)));
        EXPECT_EQ(manager.mobsWithChest.size(), c.planned) << "level " << c.level;
        if (c.planned) {
            EXPECT_EQ(manager.totalEnemy, 30);
        }
        // The old manager is destroyed and a frame is run before the next case creates its own, so
        // the event of one case is not also answered by the manager of another.
        engine::Destroy(&manager.gameObject());
        engine.Step(1);
    }
}

TEST_F(ChestTest, DeathsAreCountedInOrderAndOnlyTheChosenOnesDropAChest) {
    ChestFromMobManager& manager = Manager(5);
    // The random plan is replaced by a known one. Ten deaths cover both chosen numbers, so all ten
    // are counted and two drop a chest.
    manager.mobsWithChest = {3, 7};
    for (int death = 0; death < 10; ++death) manager.RequestChestSpawn({0, 0, 0});
    EXPECT_EQ(manager.mobCount, 10);
    EXPECT_EQ(ChestFromMobManager::tally.dropped, 2);
}

TEST_F(ChestTest, BeforeTheTutorialIsCompletedTheDeathsOfLevelThreeAreNotCounted) {
    ChestFromMobManager& manager = Manager(3, false);
    // Number 0 is chosen so that a first death that was counted would have a chest to drop. The
    // guard is separate from the plan: level 3 does get two chests planned before the tutorial is
    // completed.
    manager.mobsWithChest = {0};
    manager.RequestChestSpawn({0, 0, 0});
    EXPECT_EQ(manager.mobCount, 0);
    EXPECT_EQ(ChestFromMobManager::tally.dropped, 0);
}

TEST_F(ChestTest, AChestTakesAFreeSlotAndIsLostWhenEverySlotIsFull) {
    // Two of three slots are taken. The first chest fills the last one, the second finds none and
    // is counted as lost, leaving both the number held and the collected tally as they were.
    ChestFromMobManager& manager = Manager(6, true, 3, 2);
    auto* counter = engine::GameObject::Create("Counter")->AddComponent<engine::ui::Text>();
    manager.chestUIText = counter;
    manager.AddChest();
    EXPECT_EQ(ChestFromMobManager::ChestsCollected(), 3);
    EXPECT_EQ(counter->text(), "3/3");
    manager.AddChest();
    EXPECT_EQ(ChestFromMobManager::ChestsCollected(), 3);
    // SavedRecord flushes and then loads the file, so this checks what was written and not just
    // the record in memory.
    EXPECT_EQ(SavedRecord().ChestsCollected, 3);
    EXPECT_EQ(ChestFromMobManager::tally.collected, 1);
    EXPECT_EQ(ChestFromMobManager::tally.lost, 1);
}

TEST_F(ChestTest, ChestsOpenedBetweenBattlesFreeTheirSlotsForTheNextBattle) {
    // The manager starts with all slots full. If it kept the count from its start, both chests
    // added below would be lost; it has to use the count of 1 set afterwards, which leaves room
    // for two.
    ChestFromMobManager& manager = Manager(6, true, 3, 3);
    ChestFromMobManager::SetChestsCollected(1);  // two opened in the village, the scene staying
    manager.AddChest();
    manager.AddChest();
    EXPECT_EQ(ChestFromMobManager::ChestsCollected(), 3);
    EXPECT_EQ(ChestFromMobManager::tally.lost, 0);
}

TEST_F(ChestTest, AChestTappedWhileItFliesIsAddedOnce) {
    Manager(5);
    game::Chest& chest = HudChest();
    chest.Collect();
    engine.Step(10);
    chest.Collect();
    // Long enough for the flight to end and for the three-second collection to have come due, so
    // neither the second tap nor the timer may add another chest.
    engine.Step(60 * 4);
    EXPECT_EQ(ChestFromMobManager::ChestsCollected(), 1);
    EXPECT_FALSE(chest.gameObject().activeSelf()) << "the chest is put away at the counter";
}

TEST_F(ChestTest, AnUntouchedChestIsCollectedAfterThreeSeconds) {
    Manager(4, false);
    HudChest();
    // At 60 frames a second this is two seconds, still short of the three; the next 120 frames
    // carry the chest past them.
    engine.Step(60 * 2);
    EXPECT_EQ(ChestFromMobManager::ChestsCollected(), 0);
    engine.Step(60 * 2);
    EXPECT_EQ(ChestFromMobManager::ChestsCollected(), 1);
}

TEST_F(ChestTest, TheSlotRowShowsLockedEmptyAndFullSlots) {
    Record().LevelPlaying = 6;
    Record().ChestsCollected = 1;
    engine::GameObject* row = engine::GameObject::Create("ChestsPanel");
    // The row stays inactive while the slots are created and numbered, so the panel is first
    // activated with its list complete.
    row->SetActive(false);
    auto* panel = row->AddComponent<game::ChestsPanel>();
    std::vector<MobChestUI*> slots;
    for (int id = 1; id <= 3; ++id) {
        auto* slot = engine::GameObject::Create("Slot", &row->transform())->AddComponent<MobChestUI>();
        slot->Id = id;
        panel->slots.emplace_back(slot);
        slots.push_back(slot);
    }
    row->SetActive(true);
    engine.Step(1);
    EXPECT_EQ(Record().MobChestSlots, 3) << "from the first chest level on, all three slots";
    // Slots are numbered from 1 and compared with the counts: with one chest held, slot 1 is full
    // and slot 2 empty. After the slot count is cut to 1 below, slot 3 lies beyond it and is
    // locked.
    EXPECT_EQ(slots[0]->Status, MobChestUI::ChestStatus::Full);
    EXPECT_EQ(slots[1]->Status, MobChestUI::ChestStatus::Empty);
    Record().MobChestSlots = 1;
    panel->ReloadView();
    EXPECT_EQ(slots[2]->Status, MobChestUI::ChestStatus::Locked);
}

TEST(ChestRewardDraw, TheTableGivesItsRowsBoundsAndAmountsAtLevelTen) {
    struct Case {
        float r;
        bool isGem;
        int amount;
    };
    // Level 10, coin factor 0.2: coins are the base amount x 0.2 x 10 x 0.5 = the base amount.
    const Case cases[] = {{0, true, 3},         {24.9f, true, 3},      {25, true, 5},        {45, true, 15},
                          {49.9f, true, 20},    {50, false, 1500},     {87.5f, false, 5000}, {97, false, 75000},
                          {98.5f, false, 10000}, {100, false, 10000}};
    // Values on both sides of a bound show that the bound belongs to the upper row: 24.9 still
    // pays 3 gems and 25 pays 5, while 49.9 is the last gem case and 50 the first coin case. Both
    // 98.5 and 100 fall in the last row.
    for (const Case& c : cases)
        EXPECT_EQ(MobChestRewardPanel::DrawReward(c.r, 0.2f, 10), (MobChestRewardPanel::Reward{c.isGem, c.amount}))
            << "r = " << c.r;
    // At level 10 the scale is exactly 1 and would hide a missing factor; at level 7 it is 0.7.
    EXPECT_EQ(MobChestRewardPanel::DrawReward(97, 0.2f, 7).amount, 52500) << "75000 x 0.2 x 7 x 0.5";
}

class ChestRewardPanelTest : public ChestTest {
protected:
    // Sets up a player at level 10 holding two chests, so a successful collect is seen as the
    // count falling to 1. The root is inactive until the cards, button and icon are assigned, and
    // the 40 frames let the panel settle before a test touches it.
    ChestRewardPanelTest() {
        Record().LevelPlaying = 10;
        Record().MobChestSlots = 3;
        Record().ChestsCollected = 2;
        engine::GameObject* root = engine::GameObject::Create("MobRewardPanel");
        root->SetActive(false);
        panel = root->AddComponent<MobChestRewardPanel>();
        panel->_simplePanel = Card(root, "Simple");
        panel->_doublePanel = Card(root, "Double");
        panel->_openButton = engine::GameObject::Create("Open", &root->transform())->AddComponent<engine::ui::Button>();
        panel->_animatedSlot_1 = engine::GameObject::Create("Icon", &root->transform())->AddComponent<engine::ui::Image>(nullptr);
        // Notes which way each reward was taken: true for the plain collect, false for the doubled
        // one. Comparing the whole list also catches a callback that comes twice.
        panel->OnCollectReward.Add([this](bool simple) { collects.push_back(simple); });
        root->SetActive(true);
        engine.Step(40);
    }
    static game::MobChestRewardSubpanel* Card(engine::GameObject* root, const char* name) {
        auto* card = engine::GameObject::Create(name, &root->transform())->AddComponent<game::MobChestRewardSubpanel>();
        card->_amountText = engine::GameObject::Create("Amount", &card->transform())->AddComponent<engine::ui::Text>();
        card->_confirmButton = engine::GameObject::Create("Take", &card->transform())->AddComponent<engine::ui::Button>();
        return card;
    }
    /// Opens the chest and skips the reveal, with a known reward.
    void OpenWith(bool isGem, int amount) {
        // The order matters. QuickShow does nothing before the chest is opened, and the reward is
        // written after OpenChest so that it replaces the one drawn, but before QuickShow puts the
        // amounts on the cards.
        panel->OpenChest();
        panel->_isGem = isGem;
        panel->_rewardAmount = amount;
        panel->QuickShow();
    }

    MobChestRewardPanel* panel = nullptr;
    std::vector<bool> collects;
};

TEST_F(ChestRewardPanelTest, APlainCollectPaysTheAmountAndFreesTheSlot) {
    Record().Coins = 100;
    OpenWith(false, 1500);
    EXPECT_EQ(panel->_simplePanel->_amountText->text(), "1500");
    panel->_simplePanel->_confirmButton->onClick.Invoke();
    EXPECT_EQ(Record().Coins, 1600);
    EXPECT_EQ(SavedRecord().ChestsCollected, 1);
    EXPECT_EQ(collects, (std::vector<bool>{true}));
    EXPECT_FALSE(panel->gameObject().activeSelf());
}

TEST_F(ChestRewardPanelTest, ADoubledCollectPaysTwiceWithoutWaitingForTheAdvert) {
    Record().Gems = 4;
    OpenWith(true, 15);
    EXPECT_EQ(panel->_doublePanel->_amountText->text(), "30");
    // The click is invoked directly on the button, so the card need not be on view. The payment is
    // twice 15, taking 4 gems to 34, and still uses up one chest.
    panel->_doublePanel->_confirmButton->onClick.Invoke();
    EXPECT_EQ(Record().Gems, 34);
    EXPECT_EQ(SavedRecord().ChestsCollected, 1);
    EXPECT_EQ(collects, (std::vector<bool>{false}));
}

TEST_F(ChestRewardPanelTest, WithoutAnAdvertOnlyThePlainRewardIsOffered) {
    OpenWith(false, 1500);
    EXPECT_TRUE(panel->_simplePanel->gameObject().activeSelf());
    EXPECT_FALSE(panel->_doublePanel->gameObject().activeSelf());
}

TEST_F(ChestRewardPanelTest, ATapOnThePanelBeforeTheChestIsOpenedShowsNothingToTake) {
    panel->QuickShow();
    EXPECT_FALSE(panel->_isQuickShow);
    EXPECT_FALSE(panel->_simplePanel->_confirmButton->gameObject().activeSelf());
}

TEST_F(ChestRewardPanelTest, ATapDuringTheRevealShowsTheFinalAmountAtOnce) {
    panel->OpenChest();
    engine.Step(5);
    panel->QuickShow();
    EXPECT_TRUE(panel->_isQuickShow);
    EXPECT_FALSE(panel->_animatedSlot_1->gameObject().activeSelf());
    // The reward is left as drawn here, so the text is compared with the panel's own amount
    // instead of a fixed number.
    EXPECT_EQ(panel->_simplePanel->_amountText->text(), std::to_string(panel->_rewardAmount));
}

}  // namespace
