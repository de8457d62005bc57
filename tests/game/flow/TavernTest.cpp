// The tavern: what the free-coins card pays, its cooldown in UTC across restarts (a clock set
// back pays nothing twice), the quick button's countdown texts, gem cards bought at exactly the
// price and refused one gem short, and the row scrolling to a requested card.
#include <gtest/gtest.h>

#include <chrono>

#include "BattleRig.h"
#include "engine/Time.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Constants.h"
#include "game/core/LevelChecks.h"
#include "game/core/StepType.h"
#include "game/core/events/NewAttantionVillageEvent.h"
#include "game/economy/ChainOfferScroll.h"
#include "game/economy/ChainTavern.h"
#include "game/economy/ShopPurchaseItem.h"
#include "game/flow/Offers_QuickPanel.h"
#include "game/flow/RewardedAdItem.h"
#include "game/tutorial/StepJournal.h"
#include "platform/Clock.h"

using namespace std::chrono;
using game::RewardedAdItem;

namespace {

// The fixed day, 7 March 2026, appears month first as 03/07/2026 in the saved strings the tests
// expect, so a change here has to be repeated there.
local_seconds At(int hour, int minute, int second = 0) {
    return local_days(year(2026) / March / 7) + hours(hour) + minutes(minute) + seconds(second);
}

// Cooldowns run on a clock the tests move by hand. The constructor gives GameServices the address
// of the member `clock`, and the destructor takes it back before that member is gone.
class TavernTest : public flow_test::BattleFixture {
protected:
    TavernTest() {
        game::GameServices::SetClock(&clock);
        game::LevelSpecificsHandler::ResetOfferIndex();
    }
    ~TavernTest() override { game::GameServices::SetClock(nullptr); }

    // Without this step in the record the card pays at once and shows no advert, so the tests of
    // the advert path call it before they create the card.
    void FinishFreeCoinsStep() { Record().DoneEasySteps.push_back(static_cast<int>(game::StepType::GetFreeCoins)); }

    // Wires the card while its object is inactive, so that it is first enabled with its button,
    // text and inactive sign in place. The tick lets it settle before a test reads them.
    RewardedAdItem* CreateCard() {
        engine::GameObject* o = engine::GameObject::Create("FreeCoins");
        o->SetActive(false);
        auto* card = o->AddComponent<RewardedAdItem>();
        card->Button = engine::GameObject::Create("button", &o->transform())->AddComponent<engine::ui::Button>();
        card->rewardedTxt = engine::GameObject::Create("amount", &o->transform())->AddComponent<engine::ui::Text>();
        card->_inactiveTap = engine::GameObject::Create("inactive", &o->transform());
        o->SetActive(true);
        engine.Tick(1.f / 60);
        return card;
    }
    /// The game closes and starts again: only the save file is left.
    void Restart(RewardedAdItem* card) {
        // The caller's pointer is dead after this and must be replaced by a new CreateCard.
        engine::Destroy(&card->gameObject());
        engine.Tick(1.f / 60);
        Record() = SavedRecord();
    }

    platform::ManualWallClock clock{At(12, 0)};
};

// The amount is 20 coins per level: 7 gives 140 and 33 gives 660, with no cap in this range.
TEST_F(TavernTest, FreeCoinsGrowWithTheLevelWithoutRemoteValues) {
    const struct {
        int level, coins;
    } cases[] = {{1, 20}, {5, 100}, {7, 140}, {10, 200}, {33, 660}};
    for (const auto& c : cases) EXPECT_EQ(RewardedAdItem::FreeCoinsAmount(c.level), c.coins) << c.level;
}

TEST_F(TavernTest, TheCooldownIsKeptInUtcAcrossRestartsAndAClockSetBackDoesNotPayTwice) {
    Record().LevelPlaying = 10;
    FinishFreeCoinsStep();
    AddAds(false, true);
    RewardedAdItem* card = CreateCard();
    EXPECT_EQ(card->rewardedTxt->text(), "+200");
    card->Button->onClick.Invoke();
    ASSERT_TRUE(houseAds->showing());
    EXPECT_EQ(houseAds->showing()->placement, "GetFreeCoins");
    EXPECT_EQ(game::AdsController::Instance->currentRewardCoin, 200);
    // Thirty minutes after the press at 12:00, and already stored while the advert is still
    // showing.
    EXPECT_EQ(Record().FreeCoinsEndTime, "03/07/2026 12:30:00");
    EXPECT_TRUE(card->CoolingDown());

    Restart(card);
    card = CreateCard();
    EXPECT_TRUE(card->CoolingDown());
    EXPECT_FALSE(card->Button->interactable());
    EXPECT_EQ(RewardedAdItem::SecondsUntilFree(), 1800);

    // Set back an hour, the card is still not free, and a press starts no second advert.
    clock.SetLocalNow(At(11, 0));
    Restart(card);
    card = CreateCard();
    EXPECT_TRUE(card->CoolingDown());
    card->WatchVideoAd();
    // A press accepted at 11:00 would have moved the end to 11:30; the unchanged string shows it
    // was ignored.
    EXPECT_EQ(Record().FreeCoinsEndTime, "03/07/2026 12:30:00");

    // The card stays locked through the last second and is free at the end time itself, not a
    // second later.
    clock.SetLocalNow(At(12, 29, 59));
    engine.Tick(1.f / 60);
    EXPECT_TRUE(card->CoolingDown());
    clock.SetLocalNow(At(12, 30));
    engine.Tick(1.f / 60);
    EXPECT_FALSE(card->CoolingDown());
    EXPECT_TRUE(card->Button->interactable());
}

// The step is still open and no adverts are added, so the payment can only come from the tutorial
// path: 5 * 20 = 100 coins. The cooldown starts here too.
TEST_F(TavernTest, DuringTheTutorialStepTheCardPaysAtOnceWithoutAnAdvert) {
    Record().LevelPlaying = 5;
    RewardedAdItem* card = CreateCard();
    const int coins = Record().Coins;
    tutorial_test::StepJournal journal;
    card->WatchVideoAd();
    EXPECT_EQ(Record().Coins, coins + 100);
    EXPECT_TRUE(journal.Finished(game::StepType::GetFreeCoins));
    EXPECT_TRUE(card->CoolingDown());
}

TEST_F(TavernTest, TakingTheFreeCoinsClearsTheTavernMark) {
    AddTasks(2)->CompleteLevel(5, 30);
    ASSERT_TRUE(game::NewTaskSystem::AttentionOn());
    CreateCard()->WatchVideoAd();  // the tutorial's free coins
    EXPECT_FALSE(game::NewTaskSystem::AttentionOn());
}

// No AddAds call, so the card finds no advert. The failed press must leave the saved end time
// empty.
TEST_F(TavernTest, WithoutAnAdvertTheCardSaysSoAndStartsNoCooldown) {
    FinishFreeCoinsStep();
    RewardedAdItem* card = CreateCard();
    EXPECT_EQ(card->rewardedTxt->text(), RewardedAdItem::NoAdText);
    card->WatchVideoAd();
    EXPECT_TRUE(Record().FreeCoinsEndTime.empty());
    EXPECT_FALSE(card->CoolingDown());
}

// Minutes are left out when there are none, and both numbers have two digits: 605 is 10 * 60 + 5,
// 60 keeps its zero seconds, and 0 still shows a text.
TEST_F(TavernTest, TheCountdownReadsMinutesAndSeconds) {
    const struct {
        int seconds;
        const char* text;
    } cases[] = {{605, "10M 05S"}, {125, "02M 05S"}, {7, "07S"}, {60, "01M 00S"}, {0, "00S"}};
    for (const auto& c : cases) EXPECT_EQ(game::Offers_QuickPanel::TimeText(c.seconds), c.text) << c.seconds;
}

// The saved end is seven seconds after the clock's noon, which gives the first text. The wall
// clock then stands still, so it is the ticks, eight seconds of them, that run the countdown out.
TEST_F(TavernTest, TheQuickButtonCountsDownTheCooldownItReadsFromTheSave) {
    Record().LevelPlaying = 6;
    Record().FreeCoinsEndTime = "03/07/2026 12:00:07";
    BuildRig();
    engine::GameObject* o = engine::GameObject::Create("Quick");
    auto* quick = o->AddComponent<game::Offers_QuickPanel>();
    quick->FreeCoinsOffer = engine::GameObject::Create("offer");
    quick->_timerText = engine::GameObject::Create("timer")->AddComponent<engine::ui::Text>();
    engine.Tick(1.f / 60);
    EXPECT_TRUE(quick->ButtonShown());
    EXPECT_EQ(quick->_timerText->text(), "07S");
    for (int i = 0; i < 8 * 10; ++i) engine.Tick(0.1f);
    EXPECT_FALSE(quick->TimerOn());
    EXPECT_FALSE(quick->_timerText->gameObject().activeSelf());
    EXPECT_TRUE(SavedRecord().OfferTimeUp);
}

// The purchase is checked in the save, 50 - 50 = 0 gems and 500 more coins, so it must be stored
// and not only applied. The coins are read anew in each round because the first one adds to them.
TEST_F(TavernTest, AGemCardIsBoughtAtExactlyItsPriceAndRefusedOneGemShort) {
    for (int gems : {50, 49}) {
        Record().Gems = gems;
        const int coins = Record().Coins;
        auto* card = engine::GameObject::Create("card")->AddComponent<game::ShopPurchaseItem>();
        card->_offer = {game::ResourcesType::Gem, 50, "", {{game::ResourcesType::Coin, 500}}};
        card->_button = engine::GameObject::Create("buy", &card->transform())->AddComponent<engine::ui::Button>();
        engine.Tick(1.f / 60);
        card->_button->onClick.Invoke();
        if (gems == 50) {
            EXPECT_EQ(SavedRecord().Gems, 0);
            EXPECT_EQ(SavedRecord().Coins, coins + 500);
        } else {
            EXPECT_EQ(Record().Gems, 49);
            EXPECT_EQ(Record().Coins, coins);
        }
    }
}

// Holding 500 gems rules out a shortage as the reason for the refusal. PurchaseItem is also called
// directly, so the refusal does not rest on the disabled button.
TEST_F(TavernTest, ACardSoldForMoneyShowsAsUnavailableAndSellsNothing) {
    Record().Gems = 500;
    auto* card = engine::GameObject::Create("pack")->AddComponent<game::ShopPurchaseItem>();
    card->_offer = {game::ResourcesType::None, 5, "", {{game::ResourcesType::Gem, 100}}};
    card->_button = engine::GameObject::Create("buy", &card->transform())->AddComponent<engine::ui::Button>();
    card->_priceText = engine::GameObject::Create("price", &card->transform())->AddComponent<engine::ui::Text>();
    engine.Tick(1.f / 60);
    EXPECT_EQ(card->_priceText->text(), game::ShopPurchaseItem::UnavailableText);
    EXPECT_FALSE(card->_button->interactable());
    EXPECT_FALSE(card->PurchaseItem());
    EXPECT_EQ(Record().Gems, 500);
}

// The target centres the card and is then limited to the row's ends. Card 3 starts at 960 and is
// 300 wide: 500 - 960 - 150 = -610. Card 7 would need 500 - 2240 - 150 = -1890, but the row stops
// at 1000 - 2540 - 24 = -1564, 24 past the last card's end. Cards 0 and 1 would give 350 and 30,
// so the row stays at 0.
TEST_F(TavernTest, TheRowScrollsToTheRequestedCardOnUnscaledTimeAndStopsAtItsEnd) {
    auto rect = [](const char* name, engine::Transform* parent, float x, float width) {
        auto* r = engine::GameObject::Create(name, parent)->AddComponent<engine::ui::RectTransform>();
        r->SetAnchoredPosition({x, 0});
        r->SetSizeDelta({width, 300});
        return r;
    };
    auto* view = rect("view", nullptr, 0, 1000);
    auto* row = view->gameObject().AddComponent<game::ChainOfferScroll>();
    row->_viewBox = view;
    row->_content = rect("row", &view->transform(), 0, 2560);
    for (int i = 0; i < 8; ++i) row->_offersT.emplace_back(rect("card", &row->_content->transform(), 320.f * static_cast<float>(i), 300));
    engine.Tick(1.f / 60);
    engine::Time::SetTimeScale(0);  // the tavern stops game time

    const struct {
        int card;
        float rowX;
    } cases[] = {{3, 500 - 960 - 150}, {7, 1000 - 2540 - 24}, {0, 0}, {1, 0}};
    for (const auto& c : cases) {
        game::LevelSpecificsHandler::OfferIndex = c.card;
        row->MoveContentToOffer();
        // The request is used up at once, while the row still has to move, so it cannot be carried
        // out twice.
        EXPECT_EQ(game::LevelSpecificsHandler::OfferIndex, -1);
        for (int i = 0; i < 40; ++i) engine.Tick(1.f / 60);
        EXPECT_FLOAT_EQ(row->_content->anchoredPosition().x, c.rowX) << c.card;
    }
    // The scale is static; a zero left behind would stop game time for whatever runs next.
    engine::Time::SetTimeScale(1);
}

// A tab begins at the first index of its group: cards before 3 belong to tab 0, 3 and 6 to tab 1,
// and 7 and beyond to tab 2, even past the listed indices.
TEST_F(TavernTest, TheTabsFollowTheGroupInView) {
    auto* tavern = engine::GameObject::Create("tavern")->AddComponent<game::ChainTavern>();
    tavern->_indexCoins = {3, 6};
    tavern->_indexGems = {7};
    const struct {
        int card, tab;
    } cases[] = {{0, 0}, {2, 0}, {3, 1}, {6, 1}, {7, 2}, {9, 2}};
    for (const auto& c : cases) EXPECT_EQ(tavern->TabFor(c.card), c.tab) << c.card;
}

TEST_F(TavernTest, VictoriesRaiseTheTavernMarkUntilAFreeRewardIsTaken) {
    game::NewTaskSystem* tasks = AddTasks(2);
    engine::GameObject* mark = engine::GameObject::Create("mark");
    game::NewTaskSystem::AssignAttentionSign(mark);
    engine.Tick(1.f / 60);
    EXPECT_FALSE(mark->activeSelf());
    tasks->CompleteLevel(4, 30);
    tasks->CompleteLevel(5, 30);
    EXPECT_TRUE(mark->activeSelf());
    // The next scene's mark shows at once.
    engine::GameObject* next = engine::GameObject::Create("mark");
    game::NewTaskSystem::AssignAttentionSign(next);
    EXPECT_TRUE(next->activeSelf());
    // The false flag has to clear the remembered state as well as the visible sign, or the next
    // assigned sign would show the mark again.
    game::EventBus::RaiseEvent(game::NewAttantionVillageEvent(std::string(game::Constants::TAVERN_ATTENTION), false));
    EXPECT_FALSE(next->activeSelf());
    EXPECT_FALSE(game::NewTaskSystem::AttentionOn());
}

}  // namespace
