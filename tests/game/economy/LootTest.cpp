// Loot draws: the chance cycle, the reward index rules, the odds texts, the grant and its save,
// and the single and multiple reward panels.
#include <array>
#include <string>
#include <vector>

#include "EconomyTestFixture.h"
#include "engine/Prefab.h"
#include "engine/Random.h"
#include "game/economy/LootRewardsSO.h"
#include "game/economy/LootboxHandler.h"
#include "game/economy/MultiRewardPanel.h"
#include "game/economy/ProbabilityHandler.h"
#include "game/economy/ProbabilityPanel.h"
#include "game/economy/RewardHandler.h"
#include "game/economy/RewardPanel.h"

namespace {

using economy_test::GameFixture;
using game::BaseRewardPanel;
using game::ChestRewardType;
using game::ProbabilityHandler;
using game::ProbabilityPanel;
using game::RewardHandler;
using game::RewardView;
using Received = std::vector<BaseRewardPanel::ReceivedRewardInfo>;

// RewardTypeFor takes the draws already made, so 19 stands for the 20th draw and 29 for the 30th,
// where the roll no longer matters. The 60th (59) is a multiple of both, and gems win; -1 gives
// gems too. Draws just before a cycle point let low rolls in: after 18 draws rolls 1 to 20 give
// gems, while after 57 rolls 1 to 10 give gems, 11 to 20 a boost and the rest gold.
TEST(LootChances, TheCycleMakesEveryTwentiethDrawGemsAndEveryThirtiethAHero) {
    struct Case {
        int drawsMade, roll;
        ChestRewardType type;
    };
    const Case cases[] = {
        {19, 100, ChestRewardType::Gems}, {19, 1, ChestRewardType::Gems},   {29, 100, ChestRewardType::Boost},
        {29, 1, ChestRewardType::Boost},  {59, 100, ChestRewardType::Gems}, {18, 1, ChestRewardType::Gems},
        {18, 20, ChestRewardType::Gems},  {18, 21, ChestRewardType::Gold},  {18, 100, ChestRewardType::Gold},
        {57, 10, ChestRewardType::Gems},  {57, 11, ChestRewardType::Boost}, {57, 20, ChestRewardType::Boost},
        {57, 21, ChestRewardType::Gold},  {28, 1, ChestRewardType::Boost},  {28, 21, ChestRewardType::Gold},  {-1, 100, ChestRewardType::Gems},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProbabilityHandler::RewardTypeFor(c.drawsMade, c.roll), c.type) << c.drawsMade << ", roll " << c.roll;
    // Goes through the whole roll range, since two rules hold for each roll: a first draw is gold,
    // and the draw after 18 cannot be a boost.
    for (int roll = 1; roll <= 100; ++roll) {
        EXPECT_EQ(ProbabilityHandler::RewardTypeFor(0, roll), ChestRewardType::Gold) << "c = 0, roll " << roll;
        EXPECT_NE(ProbabilityHandler::RewardTypeFor(18, roll), ChestRewardType::Boost) << "c = 18, roll " << roll;
    }
}

TEST(LootChances, TheTablesHoldTheSinglePrecisionValues) {
    // EXPECT_EQ compares the floats exactly, so a table filled with values that differ in the last
    // bit of single precision fails here.
    EXPECT_EQ(ProbabilityHandler::GemChance(9), 0.58823526f);
    EXPECT_EQ(ProbabilityHandler::GemChance(39), 100.f);
    EXPECT_EQ(ProbabilityHandler::HeroChance(4), 0.016666668f);
    EXPECT_EQ(ProbabilityHandler::HeroChance(37), 0.033333335f);
}

TEST(LootChances, GoldIndicesFollowTheRollBounds) {
    // The rolls sit on both sides of each bound: 36 and above give index 0, 11 to 35 give index 1,
    // and 1 to 10 give index 2, so a low roll means a higher index.
    const std::array<std::pair<int, int>, 6> cases{{{99, 0}, {36, 0}, {35, 1}, {11, 1}, {10, 2}, {1, 2}}};
    for (auto [roll, index] : cases) EXPECT_EQ(RewardHandler::GoldIndexFor(roll), index) << roll;
}

TEST(LootOdds, TrueHalvesRoundAwayFromZeroAndOtherValuesByTheirExactDigits) {
    struct Case {
        float value;
        int decimals;
        const char* text;
    };
    // 0.25, 1.25, 94.75 and 0.125 are exact in binary, so they are real halves and go up: 0.25
    // becomes 0.3, where rounding halves to even would give 0.2. 0.35f is stored slightly below
    // 0.35, so it is no half and becomes 0.3. 9.96 checks the carry into a new digit.
    const Case cases[] = {{0.25f, 1, "0.3%"},  {1.25f, 1, "1.3%"},   {94.75f, 1, "94.8%"}, {0.125f, 2, "0.13%"},
                          {0.0125f, 2, "0.01%"}, {0.16666667f, 1, "0.2%"}, {9.96f, 1, "10.0%"}, {0.f, 1, "0.0%"},
                          {100.f, 1, "100.0%"}, {0.35f, 1, "0.3%"}};
    for (const Case& c : cases) EXPECT_EQ(ProbabilityPanel::FormatPercent(c.value, c.decimals), c.text) << c.value;
}

TEST(LootOdds, ThePanelTextsAfterNoneAndTenDraws) {
    using Texts = std::array<std::string, 5>;
    // The first three texts are the heroes, then gems, then gold. With no draws made the hero
    // texts have two decimals, in the later rows one. After 29 draws a hero is due, so the three
    // share 100% and gold drops to 0.0%. Each text is rounded by itself, so a row need not add up
    // to 100: the one for 26 draws gives 100.2.
    EXPECT_EQ(ProbabilityPanel::OddsTexts(0), (Texts{"0.01%", "0.01%", "0.01%", "0.1%", "99.9%"}));
    EXPECT_EQ(ProbabilityPanel::OddsTexts(10), (Texts{"0.0%", "0.0%", "0.0%", "0.7%", "99.2%"}));
    EXPECT_EQ(ProbabilityPanel::OddsTexts(29), (Texts{"33.3%", "33.3%", "33.3%", "0.6%", "0.0%"}));
    EXPECT_EQ(ProbabilityPanel::OddsTexts(26), (Texts{"1.7%", "1.7%", "1.7%", "0.3%", "94.8%"}));
}

TEST(LootTable, TheShippedTableParsesAndABadOneKeepsTheValues) {
    game::LootRewardsSO table;
    EXPECT_TRUE(table.LoadFile(std::filesystem::path(FORTLINE_SOURCE_DIR) / "assets/tables/LootRewardsSO.json").empty());
    EXPECT_EQ(table.GoldRewardAmounts, (std::vector<int>{50, 150, 500}));
    EXPECT_EQ(table.KeysForMultiDraw, 5);
    // The text is valid JSON with bad values: two gold amounts, no boosts and a key price of 0.
    // Parse reports three problems instead of stopping at the first.
    const auto problems = table.Parse(R"({"GoldRewardAmounts": [1, 2], "GemRewardAmounts": [5, 15, 50],
        "Boosts": [], "KeysForMultiDraw": 0, "RewardsInMultiDraw": 5})", "t.json");
    EXPECT_EQ(problems.size(), 3u);
    // A rejected text is dropped whole. The gold amounts stay as the shipped file set them, and
    // Wizard is still found although the text had an empty boost list.
    EXPECT_EQ(table.GoldRewardAmounts, (std::vector<int>{50, 150, 500}));
    const game::LootRewardsSO::Boost* wizard = nullptr;
    ASSERT_TRUE(table.TryFindBoost("Wizard", wizard));
    EXPECT_EQ(wizard->Id, 2);
}

/// A card with its picture, amount and icon, as the content builds them.
RewardView* NewCard(const std::string& name, engine::Transform* parent) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    auto* card = object->AddComponent<RewardView>();
    card->_name = name;
    card->_image = engine::GameObject::Create("Image", &object->transform())->AddComponent<engine::ui::Image>(nullptr);
    card->_value = engine::GameObject::Create("Value", &object->transform())->AddComponent<engine::ui::Text>();
    card->_rewardIconImage = engine::GameObject::Create("Icon", &object->transform())->AddComponent<engine::ui::Image>(nullptr);
    return card;
}

// Gives each test a reward table and a sprite list, hands them to the static RewardHandler, and
// builds panels by hand in place of a scene.
class LootTest : public GameFixture {
protected:
    LootTest() {
        // The fixed seed makes the rolls repeatable. Tests still read amounts from the drawn
        // cards, or set LootRewardCount to force a type.
        engine::Random::InitState(7);
        // Each reward needs two entries, such as "Gold" and "GoldMulti". Their pictures are null,
        // but the entry itself must exist for a reward to be granted, as the test with the cleared
        // list shows.
        for (const char* name : {"Gold", "Gems", "Spearman", "Swordsman", "Wizard"})
            for (const std::string& entry : {std::string(name), std::string(name) + "Multi"})
                sprites.Rewards.push_back({entry, nullptr, {nullptr, nullptr}});
        RewardHandler::AssingSO(&table, &sprites);
    }
    // RewardHandler was given the addresses of this fixture's members, and this body runs before
    // they are destroyed, so the static handler is not left pointing at dead objects.
    ~LootTest() override { RewardHandler::AssingSO(nullptr, nullptr); }

    template <class Panel>
    Panel* NewPanel(const char* name) {
        engine::GameObject* root = engine::GameObject::Create(name);
        // The root stays inactive while the component is added and its fields are filled, so Open
        // is what first switches on a fully wired panel.
        root->SetActive(false);
        auto* panel = root->AddComponent<Panel>();
        panel->_eclipse = engine::GameObject::Create("Eclipse", &root->transform());
        panel->_eclipse2 = engine::GameObject::Create("Eclipse2", &root->transform());
        // The order matters to the tests: gold is at 0, gems at 1, and a hero with reward index i
        // at i + 2.
        for (const char* card : {"Gold", "Gems", "Spearman", "Swordsman", "Wizard"})
            panel->_preparedRewards.emplace_back(NewCard(card, &root->transform()));
        panel->_spawnT = &root->transform();
        return panel;
    }
    game::MultiRewardPanel* NewMultiPanel() {
        auto* panel = NewPanel<game::MultiRewardPanel>("MultiRewardPanel");
        panel->_multiRewardTemplate = engine::MakePrefab("MultiReward", [] { return &NewCard("card", nullptr)->gameObject(); });
        return panel;
    }
    // Activates the panel, then makes the first draw, so a test that calls Open starts with one
    // reward already drawn and counted.
    static void Open(BaseRewardPanel* panel) {
        panel->gameObject().SetActive(true);
        panel->GetReward(false);
    }
    // Counts the panel's prepared cards that are switched on; the cards of the multi-draw summary
    // are kept in another list and are not included.
    static int ShownPrepared(const BaseRewardPanel* panel) {
        int shown = 0;
        for (const auto& card : panel->_preparedRewards) shown += card->gameObject().activeSelf() ? 1 : 0;
        return shown;
    }

    game::LootRewardsSO table;
    game::RewardSpritesSO sprites;
};

TEST_F(LootTest, AGemDrawShownAloneGrantsTheGemsAndAnExtraGoldWithTheSecondGlow) {
    // With 19 draws made the next is the 20th, which gives gems whatever the roll.
    Record().LootRewardCount = 19;
    const int coins = Record().Coins;
    auto* panel = NewPanel<game::RewardPanel>("RewardPanel");
    Open(panel);
    RewardView* gems = panel->_preparedRewards[1].get();
    RewardView* gold = panel->_preparedRewards[0].get();
    ASSERT_EQ(panel->currentReward(), gems);
    EXPECT_TRUE(gems->gameObject().activeSelf());
    EXPECT_TRUE(gold->gameObject().activeSelf());
    EXPECT_TRUE(panel->_eclipse2->activeSelf());
    EXPECT_FALSE(panel->_eclipse->activeSelf());
    EXPECT_EQ(Record().Gems, RewardHandler::AmountOf(gems->RewardInfo));
    EXPECT_EQ(Record().Coins, coins + RewardHandler::AmountOf(gold->RewardInfo));
    // The extra gold is paid out but not listed as a received reward; additionalSlots counts it
    // instead.
    EXPECT_EQ(panel->receivedRewards(), (Received{{"Gems", gems->RewardInfo.Index}}));
    EXPECT_EQ(panel->additionalSlots(), 1);
    // The count, the gems and the gold reach the disk in one write, before the reveal ends.
    engine.Step(1);
    // Load returns the stored record, so these checks would fail if the grant had changed the live
    // record alone.
    const game::SaveData saved = game::SaveManager::Instance->saveSystem()->Load();
    EXPECT_EQ(saved.LootRewardCount, 20);
    EXPECT_EQ(saved.Gems, Record().Gems);
    EXPECT_EQ(saved.Coins, Record().Coins);
    // 90 steps are 1.5 s at 60 frames a second, enough for the reveal to finish and the value text
    // to be filled in.
    engine.Step(90);
    EXPECT_TRUE(gems->revealed());
    EXPECT_EQ(gems->_value->text(), std::to_string(Record().Gems));
}

TEST_F(LootTest, AHeroDrawRaisesTheHerosDrawAndCardCounts) {
    Record().LootRewardCount = 29;
    const int coins = Record().Coins;
    auto* panel = NewPanel<game::RewardPanel>("RewardPanel");
    Open(panel);
    const int index = panel->currentReward()->RewardInfo.Index;
    const std::string hero(RewardHandler::HeroOf(index));
    // Hero cards come after gold and gems, hence the 2 added to the reward index.
    EXPECT_EQ(panel->currentReward(), panel->_preparedRewards[static_cast<size_t>(index) + 2].get());
    EXPECT_EQ(game::LootboxHandler::GetDrawCountByHero(hero), 1);
    EXPECT_EQ(game::LootboxHandler::GetHeroCount(hero), 1);
    EXPECT_GT(Record().Coins, coins) << "the extra gold";
}

TEST_F(LootTest, DrawingAgainOnTheSinglePanelTakesAKeyAndWithNoneChangesNothing) {
    auto* panel = NewPanel<game::RewardPanel>("RewardPanel");
    Open(panel);
    const int coins = Record().Coins;
    // There is no key yet, so the draw is refused: the count stays at the 1 that Open made and the
    // coins do not move.
    panel->DrawAnotherReward();
    EXPECT_EQ(Record().LootRewardCount, 1);
    EXPECT_EQ(Record().Coins, coins);
    Record().Keys = 1;
    panel->DrawAnotherReward();
    EXPECT_EQ(Record().Keys, 0);
    EXPECT_EQ(Record().LootRewardCount, 2);
    // Holds for whatever type is drawn, because gem and hero draws bring extra gold as well.
    EXPECT_GT(Record().Coins, coins);
    EXPECT_EQ(panel->receivedRewards().size(), 2u);
    // Switching the panel off empties its list of received rewards, which had grown across both
    // draws.
    panel->gameObject().SetActive(false);
    EXPECT_TRUE(panel->receivedRewards().empty());
}

TEST_F(LootTest, AnAllGoldSetShowsFiveSingleDrawsThenAFiveCardSummaryThatGrantsNothingMore) {
    auto* panel = NewMultiPanel();
    Open(panel);
    // Open made the first draw, so four more steps complete the set of five. The next GoToNext
    // finds no draw left and builds the summary.
    for (int i = 0; i < 4; ++i) panel->GoToNext();
    EXPECT_EQ(panel->receivedRewards().size(), 5u);
    const int coins = Record().Coins;
    panel->GoToNext();
    EXPECT_EQ(panel->activeMultiRewards().size(), 5u);
    EXPECT_EQ(Record().Coins, coins);
    EXPECT_EQ(Record().LootRewardCount, 5);
    EXPECT_EQ(ShownPrepared(panel), 0);
    // Summary cards for rewards already shown keep the plain name; a draw made by the summary
    // itself gets the "Multi" prefix.
    for (const auto& card : panel->activeMultiRewards()) EXPECT_EQ(card->Name(), "Gold");
}

TEST_F(LootTest, SkippingAfterTheSecondDrawShowsBothAndThreeFreshGrantedDraws) {
    auto* panel = NewMultiPanel();
    Open(panel);
    panel->GoToNext();
    const int coins = Record().Coins;
    panel->ShowAllRewards();
    ASSERT_EQ(panel->activeMultiRewards().size(), 5u);
    EXPECT_EQ(Record().LootRewardCount, 5);
    int fresh = 0;
    // Cards 0 and 1 repeat the draws already granted, so the sum starts at index 2 and must equal
    // the whole rise in coins.
    for (size_t i = 2; i < 5; ++i) {
        const RewardView* card = panel->activeMultiRewards()[i].get();
        EXPECT_EQ(card->Name(), "MultiGold");
        fresh += RewardHandler::AmountOf(card->RewardInfo);
    }
    EXPECT_EQ(Record().Coins, coins + fresh);
}

TEST_F(LootTest, AFreshGemDrawInTheSummaryBringsItsGoldCardAndCountsOneMoreSlot) {
    auto* panel = NewMultiPanel();
    panel->_numberOfSlots = 2;
    Open(panel);
    // Set after Open, whose draw at count 0 is gold for any roll. The one slot left is then filled
    // by the 20th draw, a gem draw.
    Record().LootRewardCount = 19;
    panel->ShowAllRewards();
    std::vector<std::string> names;
    for (const auto& card : panel->activeMultiRewards()) names.push_back(card->Name());
    // Two slots give three cards, with the extra gold placed before the gems it came with.
    EXPECT_EQ(names, (std::vector<std::string>{"Gold", "MultiGold", "MultiGems"}));
    EXPECT_EQ(panel->additionalSlots(), 1);
    EXPECT_EQ(Record().Gems, RewardHandler::AmountOf(panel->activeMultiRewards()[2]->RewardInfo));
}

TEST_F(LootTest, DrawingASetAgainIsRefusedWithFourKeysAndTakesFiveWithFive) {
    auto* panel = NewMultiPanel();
    Open(panel);
    panel->ShowAllRewards();
    Record().Keys = 4;
    // Empties the journal, so the check after the refused draw sees just what that draw announced.
    currencies.Take();
    panel->DrawAnotherReward();
    EXPECT_EQ(Record().Keys, 4);
    EXPECT_EQ(panel->activeMultiRewards().size(), 5u);
    EXPECT_EQ(currencies.Take(), economy_test::Notes{});
    Record().Keys = 5;
    panel->DrawAnotherReward();
    EXPECT_EQ(Record().Keys, 0);
    EXPECT_TRUE(panel->activeMultiRewards().empty());
    EXPECT_EQ(panel->receivedRewards().size(), 1u);
    // The finished set left the count at 5. Paying for a new set makes its first draw at once,
    // which gives 6.
    EXPECT_EQ(Record().LootRewardCount, 6);
    // The key payment has to be announced before the reward of the new draw.
    EXPECT_EQ(currencies.Take().front(), "keys 0");
}

TEST_F(LootTest, ClosingRaisesTheNotificationAndAReopenedSetStartsEmpty) {
    auto* panel = NewMultiPanel();
    int closed = 0;
    panel->OnCloseRewardPanel.Add([&closed] { ++closed; });
    Open(panel);
    panel->ShowAllRewards();
    panel->ClosePanel();
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(panel->gameObject().activeSelf());
    Open(panel);
    // The one reward is the draw made by reopening; the five from the closed set are gone.
    EXPECT_EQ(panel->receivedRewards().size(), 1u);
    EXPECT_EQ(panel->activeMultiRewards().size(), 0u);
}

TEST_F(LootTest, AMissingPictureShowsAndGrantsNothingButTheDrawIsCounted) {
    // RewardHandler was given this list's address in the constructor, so clearing it here takes
    // away the pictures it looks up.
    sprites.Rewards.clear();
    const int coins = Record().Coins;
    auto* panel = NewPanel<game::RewardPanel>("RewardPanel");
    Open(panel);
    EXPECT_EQ(ShownPrepared(panel), 0);
    EXPECT_EQ(Record().Coins, coins);
    EXPECT_EQ(Record().LootRewardCount, 1);
}

TEST_F(LootTest, AnUnknownHeroNameIsLoggedAndChangesNoCounter) {
    game::LootboxHandler::AddHeroDrawCount("Archer");
    game::LootboxHandler::AddHeroCount("Archer");
    EXPECT_TRUE(log.Contains("LootboxHandler: the Hero Archer was not found"));
    EXPECT_TRUE(log.Contains("LootboxHandler: Hero name Archer was not found"));
    // An unknown hero reads as -1, which callers can tell from a known hero with 0 draws.
    EXPECT_EQ(game::LootboxHandler::GetDrawCountByHero("Archer"), -1);
}

}  // namespace
