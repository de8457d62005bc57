/*
 * Checks how coins, gems and keys are changed, saved, announced and shown. ResourcesHandler
 * changes the player's record and sends a notification, which the fixture's currencies journal
 * collects; Take returns the collected notes and empties it. Gem and key texts and the building
 * marks react to a change at once, while coin texts read the total each frame. Components are
 * therefore created and wired first, then stepped once so they start, and only then checked. The
 * handler, the bar and the popup also keep static state that outlives a single object.
 */
#include <limits>

#include "EconomyTestFixture.h"
#include "engine/ui/Graphic.h"
#include "game/core/GameManager.h"
#include "game/core/LevelChecks.h"
#include "game/core/events/NewAttantionVillageEvent.h"
#include "game/economy/BuildingSpendGems.h"
#include "game/economy/CoinCounter.h"
#include "game/economy/NotEnoughCoins.h"

using namespace game;
using namespace economy_test;

namespace {

using ResourcesTest = GameFixture;

// Only one space is inserted, so 1234567 becomes "1234 567" and not "1 234 567". Exactly 1000 and
// negative amounts stay unspaced, and 1001 keeps the zeros of its last three digits.
TEST(CoinFormatTest, PutsOneSpaceBeforeTheLastThreeDigitsAboveAThousand) {
    const std::vector<std::pair<int, std::string>> cases = {
        {0, "0"},          {7, "7"},           {999, "999"},          {1000, "1000"},          {1001, "1 001"},
        {10000, "10 000"}, {100000, "100 000"}, {1234567, "1234 567"}, {2500000, "2500 000"}, {-1500, "-1500"},
    };
    for (const auto& [coins, text] : cases) EXPECT_EQ(ResourcesView::FormatCoins(coins), text) << coins;
}

TEST_F(ResourcesTest, AddAndSpendChangeTheTotalSaveItAndAnnounceItOrRefuseWithoutATrace) {
    enum class Op { Add, Spend };
    struct Case {
        ResourcesType type;
        int start;
        Op op;
        int amount;
        bool accepted;
        int total;
        Notes events;
    };
    constexpr int kMax = std::numeric_limits<int>::max();
    // Spending may take a total down to exactly 0 but not below: 100 from 100 passes, 25 from 24
    // is refused. Adding 10 to kMax - 1 stops at kMax instead of overflowing and still counts as
    // accepted. Negative amounts are refused both ways, so Add cannot be used to spend.
    const std::vector<Case> cases = {
        {ResourcesType::Coin, 75, Op::Add, 25, true, 100, {"coins 100"}},
        {ResourcesType::Coin, 100, Op::Spend, 100, true, 0, {"coins 0"}},
        {ResourcesType::Coin, 24, Op::Spend, 25, false, 24, {}},
        {ResourcesType::Coin, kMax - 1, Op::Add, 10, true, kMax, {"coins " + std::to_string(kMax)}},
        {ResourcesType::Gem, 5, Op::Add, 10, true, 15, {"gems 15"}},
        {ResourcesType::Gem, 10, Op::Spend, 10, true, 0, {"gems 0"}},
        {ResourcesType::Gem, 9, Op::Spend, 10, false, 9, {}},
        {ResourcesType::Key, 0, Op::Add, 3, true, 3, {"keys 3"}},
        {ResourcesType::Key, 3, Op::Spend, 5, false, 3, {}},
        {ResourcesType::Key, 5, Op::Spend, 5, true, 0, {"keys 0"}},
        {ResourcesType::Gem, 5, Op::Add, -1, false, 5, {}},
        {ResourcesType::Gem, 5, Op::Spend, -1, false, 5, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type) * 1000 + c.amount);
        // All three currencies get the same start value, so whichever one the case names begins
        // from it.
        Record().Coins = Record().Gems = Record().Keys = c.start;
        // Writes the start value to disk first. Without this a refused case would be compared with
        // what the case before it had saved.
        SaveManager::Instance->Save();
        // Drops any notes left from the setup, so the events compared below belong to this one
        // call.
        currencies.Take();
        const bool accepted = c.op == Op::Add ? ResourcesHandler::Add(c.type, c.amount) : ResourcesHandler::TrySpend(c.type, c.amount);
        EXPECT_EQ(accepted, c.accepted);
        EXPECT_EQ(ResourcesHandler::Get(c.type), c.total);
        EXPECT_EQ(currencies.Take(), c.events);
        const SaveData saved = SavedRecord();
        EXPECT_EQ(c.type == ResourcesType::Coin ? saved.Coins : c.type == ResourcesType::Gem ? saved.Gems : saved.Keys, c.total);
    }
    EXPECT_FALSE(ResourcesHandler::Add(ResourcesType::None, 5));
    // Spending 0 of None is refused as well, so the type is turned down even when there is nothing
    // to pay.
    EXPECT_FALSE(ResourcesHandler::TrySpend(ResourcesType::None, 0));
    EXPECT_EQ(currencies.Take(), Notes{});
}

TEST_F(ResourcesTest, CountersRegisterOnceAndRefreshWithTheirCurrency) {
    Record().Gems = 12;
    Record().Keys = 4;
    engine::ui::Text* gems = NewText("gems");
    engine::ui::Text* keys = NewText("keys");
    ResourcesHandler::UpdateGemsCollections();  // nothing registered yet: nothing to do
    EXPECT_EQ(gems->text(), "");

    // Registering writes the current total into the text straight away, and registering the same
    // field twice keeps one entry.
    ResourcesHandler::UpdateGems(gems);
    ResourcesHandler::UpdateGems(gems);
    ResourcesHandler::UpdateKeys(keys);
    EXPECT_EQ(ResourcesHandler::gemTextFields().size(), 1u);
    EXPECT_EQ(gems->text(), "12");
    EXPECT_EQ(keys->text(), "4");

    ResourcesHandler::Add(ResourcesType::Key, 2);
    ResourcesHandler::TrySpend(ResourcesType::Gem, 2);
    EXPECT_EQ(keys->text(), "6");
    EXPECT_EQ(gems->text(), "10");

    currencies.Take();
    // The gems stood at 10, yet the notes read gems 0 and then coins 0. Keys get no note.
    ResourcesHandler::UpdateResources();
    EXPECT_EQ(currencies.Take(), (Notes{"gems 0", "coins 0"}));

    // A destroyed screen's field is dropped, not written.
    engine::Destroy(&gems->gameObject());
    // Destruction takes effect during the step. The dead entry is then dropped when the next field
    // registers, so the list holds one field and not two.
    engine.Step(1);
    ResourcesHandler::UpdateGems(NewText("gems2"));
    EXPECT_EQ(ResourcesHandler::gemTextFields().size(), 1u);
    // The lists are static, so they have to be emptied explicitly and do not go away with a
    // screen.
    ResourcesHandler::Dispose();
    EXPECT_TRUE(ResourcesHandler::gemTextFields().empty());
    EXPECT_TRUE(ResourcesHandler::keysTextFields().empty());
}

TEST_F(ResourcesTest, CoinTextsFollowTheCoinsEveryFrame) {
    auto* view = engine::GameObject::Create("Bar")->AddComponent<ResourcesView>();
    engine::ui::Text* coinText = NewText("coins");
    view->_coinText = coinText;
    auto* counter = NewText("counter")->gameObject().AddComponent<CoinCounter>();
    // Changes the coins without going through ResourcesHandler. The texts follow anyway, because
    // they read the total each frame.
    GlobalValue::SetSavedCoins(1250);
    engine.Step(1);
    EXPECT_EQ(coinText->text(), "1 250");
    EXPECT_EQ(counter->GetComponent<engine::ui::Text>()->text(), "1 250");
    ResourcesHandler::TrySpend(ResourcesType::Coin, 1000);
    engine.Step(1);
    EXPECT_EQ(coinText->text(), "250");
}

TEST_F(ResourcesTest, TheBarHidesWhileAnOverlayIsOpenAndComesBackAfter) {
    auto* manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    engine::GameObject* coins;
    engine::GameObject* pause;
    {
        engine::BuildScope scope;  // wired before Awake, as a scene builder does
        coins = engine::GameObject::Create("coins");
        pause = engine::GameObject::Create("pause");
        auto* view = engine::GameObject::Create("Bar")->AddComponent<ResourcesView>();
        view->_coinObj = coins;
        view->_pauseButton = pause->AddComponent<engine::ui::Button>();
    }
    engine.Step(1);  // the view started: it follows the state now
    EXPECT_EQ(ResourcesView::CoinObject.get(), coins);

    manager->SetState(GameState::Overlays);
    EXPECT_FALSE(coins->activeSelf());
    EXPECT_FALSE(pause->activeSelf());
    EXPECT_FALSE(ResourcesView::IsTopActive);
    manager->SetState(GameState::Menu);
    EXPECT_TRUE(coins->activeSelf());
    EXPECT_TRUE(pause->activeSelf());
    EXPECT_TRUE(ResourcesView::IsTopActive);
    // The groups grow in from 0.8.
    EXPECT_NEAR(coins->transform().localScale().x, 0.8f, 1e-4f);
    engine.Step(10);
    EXPECT_NEAR(coins->transform().localScale().x, 1.f, 1e-4f);
    // A change between two other states leaves the bar alone.
    ResourcesView::ShowPauseSection(false);
    // Menu to Playing does not involve Overlays, so the pause button hidden by hand just before
    // must stay hidden.
    manager->SetState(GameState::Playing);
    EXPECT_FALSE(pause->activeSelf());
}

// Records each attention signal as the source name with on or off, in the order the signals
// arrive.
class AttentionJournal : public IEventSubscriber<NewAttantionVillageEvent> {
public:
    AttentionJournal() { EventBus::RegisterTo<NewAttantionVillageEvent>(this); }
    void OnEvent(NewAttantionVillageEvent e) override { notes.push_back(e.SignalSource + (e.Status ? " on" : " off")); }
    Notes notes;
};

TEST_F(ResourcesTest, ABuildingsGemMarkShowsFromLevelTenWhileTheGemsCoverItsPrice) {
    struct Case {
        int maxLevel, gems;
        bool shown;
        Notes events;
    };
    // The price is 50. Below level 10 the building sends no signal at all, not even an off; from
    // level 10 it reports either way. Exactly 50 gems are enough, 49 are not.
    const std::vector<Case> cases = {
        {9, 1000, false, {}},
        {10, 50, true, {"Altar on"}},
        {10, 49, false, {"Altar off"}},
        {25, 0, false, {"Altar off"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maxLevel * 10000 + c.gems);
        Record().MaxLevelReached = c.maxLevel;
        Record().Gems = c.gems;
        engine::GameObject* icon = engine::GameObject::Create("icon");
        // Starts hidden, so an icon that is visible later was switched on by the building.
        icon->SetActive(false);
        auto* building = engine::GameObject::Create("Altar")->AddComponent<BuildingSpendGems>();
        building->nameBuilding = "Altar";
        building->attentionIcon = icon;
        building->priceForSwithOnAttention = 50;
        // Registered before the step in which the building starts, or its first signal would be
        // missed. Each case has its own journal, so notes do not carry over.
        AttentionJournal journal;
        engine.Step(1);
        EXPECT_EQ(icon->activeSelf(), c.shown);
        EXPECT_EQ(journal.notes, c.events);
        // The old building must be gone before the next case changes the gems and steps the
        // engine, or it would take part in that case.
        engine::Destroy(&building->gameObject());
        engine.Step(1);
    }
    // It follows the gems after it started.
    Record().MaxLevelReached = 10;
    Record().Gems = 0;
    // This icon starts visible, so finding it hidden after the step shows that the building
    // switched it off at 0 gems.
    engine::GameObject* icon = engine::GameObject::Create("icon");
    auto* building = engine::GameObject::Create("Tavern")->AddComponent<BuildingSpendGems>();
    building->nameBuilding = "Tavern";
    building->attentionIcon = icon;
    building->priceForSwithOnAttention = 20;
    engine.Step(1);
    EXPECT_FALSE(icon->activeSelf());
    ResourcesHandler::Add(ResourcesType::Gem, 20);
    // No step lies between the added gems and this check: the mark reacts to the currency
    // notification, not to a frame.
    EXPECT_TRUE(icon->activeSelf());
}

TEST_F(ResourcesTest, TheNotEnoughPopupShowsTheMissingCurrencyAndItsTavernCard) {
    auto coinsSprite = engine::ui::WhiteSprite();
    auto gemsSprite = std::make_shared<const engine::Sprite>("gems", nullptr);
    engine::GameObject* panel = engine::GameObject::Create("Panel");
    auto* popup = engine::GameObject::Create("NotEnough")->AddComponent<NotEnoughCoins>();
    popup->Panel = panel;
    popup->_image = panel->AddComponent<engine::ui::Image>(coinsSprite);
    popup->_notEnoughGems = gemsSprite;
    popup->CoinTavernIndex = 1;
    popup->GemTavernIndex = 4;
    engine.Step(1);
    EXPECT_FALSE(panel->activeSelf());

    // Keys have no picture or card of their own here; they share those of gems.
    for (auto [type, sprite, card] : {std::tuple{ResourcesType::Coin, coinsSprite, 1}, {ResourcesType::Gem, gemsSprite, 4},
                                      {ResourcesType::Key, gemsSprite, 4}}) {
        popup->ShowUp(type);
        EXPECT_TRUE(panel->activeSelf());
        EXPECT_EQ(popup->_image->sprite(), sprite);
        EXPECT_EQ(LevelSpecificsHandler::OfferIndex, card);
        popup->Close();
        EXPECT_FALSE(panel->activeSelf());
    }
    // Neither a card index nor the -1 that means no offer, so an event that did not arrive cannot
    // pass for either.
    int openedAt = -2;
    engine::Connection c = NotEnoughCoins::OnGoToShop.Connect([&](int card) { openedAt = card; });
    popup->ShowUp(ResourcesType::Coin);
    popup->GoToShop();
    // GoToShop hands the listener the card chosen by ShowUp, closes the panel and sets the
    // redirect flag.
    EXPECT_EQ(openedAt, 1);
    EXPECT_TRUE(popup->redirectedFromNotEnoughCoins);
    EXPECT_FALSE(panel->activeSelf());
    popup->ResetResourceType();
    EXPECT_EQ(LevelSpecificsHandler::OfferIndex, -1);

    // A second popup in the scene removes itself.
    auto* second = engine::GameObject::Create("NotEnough2")->AddComponent<NotEnoughCoins>();
    // The Ref turns false once its object is destroyed, so it can still be tested after the step;
    // the raw pointer could not.
    engine::Ref<NotEnoughCoins> secondRef = second;
    engine.Step(1);
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(NotEnoughCoins::Instance.get(), popup);
}

}  // namespace
