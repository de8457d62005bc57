/*
 * Checks the boosts and their buttons, from price and effect to purchase, use and cooldown. A test
 * builds a boost kind, which settles its prices and times as it is built, then a button wired to
 * it, and runs a frame before pressing anything. Presses go through the widgets' onClick, and
 * results are read back from the player's record, the widgets and a journal of raised events. Game
 * state, level and remote values are shared, so what a boost or button reads at start-up is set
 * before it is built.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Layers.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/Selectable.h"
#include "game/boosts/BoostBlast.h"
#include "game/boosts/BoostBlastWave.h"
#include "game/boosts/BoostButton.h"
#include "game/boosts/BoostEnergyShield.h"
#include "game/boosts/BoostSpawnHelp.h"
#include "game/boosts/BoostUniversal.h"
#include "game/core/GameManager.h"
#include "game/core/IRemoteValues.h"
#include "game/core/events/ChangeBoostUniversalStatusEvent.h"
#include "game/core/events/ChangeFortressShieldStatusEvent.h"
#include "game/economy/EconomyTestFixture.h"
#include "game/economy/NotEnoughCoins.h"

using namespace game;

namespace {

// Step counts frames, so this turns seconds into steps; a frame is about 16.7 ms.
constexpr int kFramesPerSecond = 60;

/// A remote configuration that is ready and holds only the given values.
class FakeRemote : public engine::Component, public IRemoteValues {
public:
    // The transparent comparator lets find take a string_view key without building a std::string.
    std::map<std::string, double, std::less<>> values;
    bool IsReady() const override { return true; }
    // A missing key gives nullopt, not 0, and so lets a boost keep its built-in number. The stored
    // double is truncated: 4.9 would be read as 4.
    std::optional<int> GetRemoteInt(std::string_view key) const override {
        auto it = values.find(key);
        return it == values.end() ? std::nullopt : std::optional<int>(static_cast<int>(it->second));
    }
    std::optional<double> GetRemoteDouble(std::string_view key) const override {
        auto it = values.find(key);
        return it == values.end() ? std::nullopt : std::optional<double>(it->second);
    }
    std::optional<bool> GetRemoteBool(std::string_view) const override { return std::nullopt; }
    std::optional<std::string> GetRemoteString(std::string_view) const override { return std::nullopt; }
};

// Writes each shield and universal boost event down as a line of text in order of arrival, so one
// comparison covers kind, values and order. An empty list shows that neither boost took effect.
class EffectJournal : public IEventSubscriber<ChangeFortressShieldStatusEvent>,
                      public IEventSubscriber<ChangeBoostUniversalStatusEvent> {
public:
    // The bus is given this pointer, so the object must unregister before it dies or the bus would
    // keep a dangling one. Events raised before this point are missed.
    EffectJournal() {
        EventBus::RegisterTo<ChangeFortressShieldStatusEvent>(this);
        EventBus::RegisterTo<ChangeBoostUniversalStatusEvent>(this);
    }
    ~EffectJournal() override {
        EventBus::UnregisterFrom<ChangeFortressShieldStatusEvent>(this);
        EventBus::UnregisterFrom<ChangeBoostUniversalStatusEvent>(this);
    }
    void OnEvent(ChangeFortressShieldStatusEvent e) override {
        notes.push_back("shield " + std::to_string(static_cast<int>(e.TimeBoost)) + (e.CurrentStatus ? " on" : " off"));
    }
    void OnEvent(ChangeBoostUniversalStatusEvent e) override {
        // Damage, attack speed and move speed, then the whole seconds: 50, 30 and 30 for 10 s
        // gives "universal 50/30/30 10".
        notes.push_back("universal " + std::to_string(e.ValueBoostDamage) + "/" + std::to_string(e.ValueBoostAttackSpeed) + "/" +
                        std::to_string(e.ValueBoostmoveSpeed) + " " + std::to_string(static_cast<int>(e.TimeBoost)));
    }
    std::vector<std::string> notes;
};

/// One boost button as the scene builds it: the main button, the price tag, the stock, the
/// shadow with its countdown, the price texts and the battle's price group.
struct ButtonRig {
    // Borrowed pointers into the scene: the rig frees nothing and is of no use once its objects
    // are gone.
    BoostButton* view = nullptr;
    engine::ui::Button *main = nullptr, *tag = nullptr;
    engine::ui::Text *stock = nullptr, *timer = nullptr, *price = nullptr, *battlePrice = nullptr;
    engine::GameObject *shadow = nullptr, *priceUnion = nullptr;
};

class BoostsTest : public economy_test::GameFixture {
protected:
    BoostsTest() {
        engine::BuildScope scope;
        game = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        engine::GameObject* popup = engine::GameObject::Create("NotEnoughCoins");
        notEnough = popup->AddComponent<NotEnoughCoins>();
        notEnough->Panel = engine::GameObject::Create("panel", &popup->transform());
        // Starts closed, so a test that finds it open knows that a press led to it.
        notEnough->Panel->SetActive(false);
    }
    // Both pointers are static and outlive the fixture; cleared here, they cannot lead the next
    // test to this one's objects.
    ~BoostsTest() override {
        NotEnoughCoins::Instance = nullptr;
        IRemoteValues::Active = nullptr;
    }

    // The name is set while the build scope is open, and the parameter log line checked in the
    // first test already carries it, so the kind's start-up has to wait for the scope to close. On
    // return, prices and times can be read without a step.
    template <class Kind>
    Kind* NewKind() {
        engine::BuildScope scope;
        auto* kind = engine::GameObject::Create("Boost")->AddComponent<Kind>();
        kind->nameBoost = "test";
        return kind;
    }

    // Hands all widgets to the view before the scope closes, so that it starts up fully wired. The
    // index is what the view reports in OnAbilityClicked and what the tutorial state goes by.
    ButtonRig NewButton(BoostPlayer* kind, int index = 0) {
        engine::BuildScope scope;
        ButtonRig r;
        engine::GameObject* o = engine::GameObject::Create("boost");
        auto child = [&](const char* name) { return engine::GameObject::Create(name, &o->transform()); };
        r.main = o->AddComponent<engine::ui::Button>();
        r.tag = child("tag")->AddComponent<engine::ui::Button>();
        r.stock = child("stock")->AddComponent<engine::ui::Text>();
        r.shadow = child("shadow");
        r.timer = child("timer")->AddComponent<engine::ui::Text>();
        r.price = child("price")->AddComponent<engine::ui::Text>();
        r.priceUnion = child("priceUnion");
        // A child of the price group, so hiding the group hides this text too.
        r.battlePrice = engine::GameObject::Create("price", &r.priceUnion->transform())->AddComponent<engine::ui::Text>();
        r.view = o->AddComponent<BoostButton>();
        r.view->_button = r.main;
        r.view->_tagButton = r.tag;
        r.view->_numberText = r.stock;
        r.view->_shadowObj = r.shadow;
        r.view->_timerText = r.timer;
        r.view->_priceText = r.price;
        r.view->_priceTextInBattle = r.battlePrice;
        r.view->_priceUnion = r.priceUnion;
        r.view->_boostPlayer = kind;
        r.view->ButtonIndex = index;
        return r;
    }

    void Step(int frames) { engine.Step(frames); }

    /// An energy shield button (30 gems, none in stock) a frame into a battle with `gems`.
    ButtonRig ShieldInBattle(int gems) {
        // State and gems are set before the button exists, so its first frame already shows the
        // battle look.
        game->SetState(GameState::Playing);
        Record().Gems = gems;
        ButtonRig b = NewButton(NewKind<BoostEnergyShield>());
        Step(1);
        return b;
    }

    GameManager* game = nullptr;
    NotEnoughCoins* notEnough = nullptr;
};

TEST_F(BoostsTest, EachKindTakesTheRemoteValuesWhenReadyAndTheBuiltInOnesForAMissingKey) {
    // Blast damage is base times multiplier times level. At level 7 the built-in numbers give 50 *
    // 0.2 * 7 = 70, the full remote set 20 * 0.5 * 7 = 70, and a remote multiplier alone 50 * 0.1
    // * 7 = 35.
    GlobalValue::SetlevelPlaying(7);
    struct Case {
        const char* name;
        std::map<std::string, double, std::less<>> remote;
        bool ready;
        int shieldPrice, shieldTime, knightPrice, knights, blastPrice;
        float blastDamage;
        int universalPrice, universalTime;
    };
    for (const Case& c : {
             Case{"no remote", {}, false, 30, 10, 60, 3, 90, 70, 120, 10},
             Case{"ready, every key",
                  {{"boosts_shield_price", 11}, {"boosts_shield_time", 4}, {"boosts_knight_price", 12},
                   {"boosts_knight_amount", 5}, {"boosts_explosion_price", 13}, {"boosts_explosion_damage", 20},
                   {"boosts_explosion_multiplier", 0.5}, {"boosts_boost_price", 14}, {"boosts_boost_time", 6}},
                  true, 11, 4, 12, 5, 13, 70, 14, 6},
             Case{"ready, lacking keys", {{"boosts_shield_price", 11}, {"boosts_explosion_multiplier", 0.1}}, true, 11, 10, 60,
                  3, 90, 35, 120, 10},
         }) {
        SCOPED_TRACE(c.name);
        FakeRemote* remote = nullptr;
        if (c.ready) {
            remote = engine::GameObject::Create("Remote")->AddComponent<FakeRemote>();
            remote->values = c.remote;
            // Has to be in place before the kinds below are built, since they take their values as
            // they start.
            IRemoteValues::Active = remote;
        }
        auto* shield = NewKind<BoostEnergyShield>();
        auto* help = NewKind<BoostSpawnHelp>();
        auto* wave = NewKind<BoostBlastWave>();
        auto* universal = NewKind<BoostUniversal>();
        EXPECT_EQ(shield->PriceGems(), c.shieldPrice);
        EXPECT_FLOAT_EQ(shield->TotalWorkingTime(), static_cast<float>(c.shieldTime));
        EXPECT_EQ(help->PriceGems(), c.knightPrice);
        EXPECT_EQ(help->countSpawn, c.knights);
        // No case has a key for this time: it is one second in all three.
        EXPECT_FLOAT_EQ(help->TotalWorkingTime(), 1.f);
        EXPECT_EQ(wave->PriceGems(), c.blastPrice);
        EXPECT_FLOAT_EQ(wave->blastDamage, c.blastDamage);
        EXPECT_EQ(universal->PriceGems(), c.universalPrice);
        EXPECT_FLOAT_EQ(universal->TotalWorkingTime(), static_cast<float>(c.universalTime));
        IRemoteValues::Active = nullptr;
    }
    // This line comes from the first case, where the shield has its built-in 30 gems and 10 s.
    EXPECT_TRUE(log.Contains("Boosts: setting parameters for test: 30, 10 --> price gems 30, time 10"));
}

TEST_F(BoostsTest, BlastDamageIsTenPerLevelPlayedWithTheDefaults) {
    for (int level : {1, 7, 12, 40}) {
        SCOPED_TRACE(level);
        GlobalValue::SetlevelPlaying(level);
        // A new kind for each level, because the damage is settled at the build; level 12 gives 50
        // * 0.2 * 12 = 120.
        EXPECT_FLOAT_EQ(NewKind<BoostBlastWave>()->blastDamage, 10.f * static_cast<float>(level));
    }
    EXPECT_FLOAT_EQ(BoostBlastWave::DamageAtLevel(50, 7, 0.2f), 70.f);
}

// Knight i goes to point i modulo the number of points: 6 knights on 3 points take 0, 1, 2, 0, 1,
// 2. With no points nothing is called, and the boost must not divide by zero.
TEST_F(BoostsTest, TheKnightsBoostTakesTheSpawnPointsInTurnHoweverManyThereAre) {
    struct Case {
        size_t points;
        int knights;
        std::vector<size_t> called;
    };
    for (const Case& c : {Case{4, 6, {0, 1, 2, 3, 0, 1}}, Case{3, 6, {0, 1, 2, 0, 1, 2}}, Case{3, 2, {0, 1}}, Case{0, 3, {}}}) {
        SCOPED_TRACE(c.points);
        auto* help = NewKind<BoostSpawnHelp>();
        std::vector<size_t> called;
        // p is captured by value so that each callback keeps its own number.
        for (size_t p = 0; p < c.points; ++p) help->_spawnPoints.emplace_back([&called, p] { called.push_back(p); });
        // Set after the build, as start-up would write the remote or built-in count over it.
        help->countSpawn = c.knights;
        help->ApplyingBoostEffect();
        EXPECT_EQ(called, c.called);
    }
}

TEST_F(BoostsTest, TheShieldAndTheUniversalBoostReachTheirReceivers) {
    // Has to exist before the effects are applied, or their events would go unrecorded.
    EffectJournal journal;
    NewKind<BoostEnergyShield>()->ApplyingBoostEffect();
    NewKind<BoostUniversal>()->ApplyingBoostEffect();
    EXPECT_EQ(journal.notes, (std::vector<std::string>{"shield 10 on", "universal 50/30/30 10"}));
}

TEST_F(BoostsTest, ABlastHurtsEachEnemyColliderThatEntersByItsDamage) {
    engine::BuildScope scope;
    auto* blast = engine::GameObject::Create("Blast")->AddComponent<BoostBlast>();
    // The mask decides who is hurt: the knight is on the Player layer and gets neither a hit nor a
    // log line.
    blast->_targetLayer = engine::LayerMask::GetMask({"Enemy"});
    blast->Damage = 70;
    std::vector<std::string> hits;
    blast->hitEnemy = [&hits](engine::GameObject& enemy, float damage) {
        hits.push_back(enemy.name() + " " + std::to_string(static_cast<int>(damage)));
    };
    auto collider = [](const char* name, const char* layer) {
        engine::GameObject* o = engine::GameObject::Create(name);
        o->SetLayer(engine::LayerMask::NameToLayer(layer));
        return o->AddComponent<engine::BoxCollider2D>();
    };
    engine::Collider2D* goblin = collider("goblin", "Enemy");
    engine::Collider2D* knight = collider("knight", "Player");
    blast->OnTriggerEnter2D(goblin);
    blast->OnTriggerEnter2D(knight);
    blast->OnTriggerEnter2D(goblin);  // a second entry hurts again: a blast is not used up
    EXPECT_EQ(hits, (std::vector<std::string>{"goblin 70", "goblin 70"}));
    EXPECT_EQ(log.Count("Boosts: blast got collision with enemy"), 2u);
}

TEST_F(BoostsTest, BeforeABattleWithNoGemsThePressOpensTheTagAndTheTagShakesThenWarns) {
    game->SetState(GameState::Menu);
    Record().Gems = 0;
    auto* shield = NewKind<BoostEnergyShield>();
    ButtonRig b = NewButton(shield, 1);
    std::vector<int> opened;
    engine::Connection c = b.view->OnAbilityClicked.Connect([&opened](int i) { opened.push_back(i); });
    Step(1);
    // The first frame hides the tag, so a tag found open later is the work of the press.
    EXPECT_FALSE(b.tag->gameObject().activeSelf());
    EXPECT_EQ(b.price->text(), "30");
    EXPECT_TRUE(b.stock->gameObject().activeSelf());  // the menu shows a stock of 0
    EXPECT_FALSE(b.priceUnion->activeSelf());
    b.main->onClick.Invoke();
    EXPECT_EQ(opened, std::vector<int>{1});
    EXPECT_TRUE(b.tag->gameObject().activeSelf());
    // The tag cannot take 30 gems from 0, so stock and gems stay as they were and the delayed
    // warning starts.
    b.tag->onClick.Invoke();
    EXPECT_EQ(Record().BoostEnergyShield, 0);
    EXPECT_EQ(Record().Gems, 0);
    // The two readings bracket the delay: a warning after 450 ms passes, one after 400 or 500 ms
    // does not.
    Step(26);  // 433 ms
    EXPECT_FALSE(notEnough->Panel->activeSelf());
    Step(2);  // 467 ms
    EXPECT_TRUE(notEnough->Panel->activeSelf());
}

TEST_F(BoostsTest, BeforeABattleTheTagBuysOneForGemsAndOnlyThePressedButtonKeepsItsTagOpen) {
    game->SetState(GameState::Menu);
    Record().Gems = 100;
    ButtonRig first = NewButton(NewKind<BoostEnergyShield>(), 0);
    ButtonRig second = NewButton(NewKind<BoostUniversal>(), 1);
    std::vector<engine::Connection> panel;
    // Plays the part of the panel around the buttons: each press is passed on to both views, which
    // is how a button learns that another was pressed and closes its tag.
    for (BoostButton* view : {first.view, second.view})
        panel.push_back(view->OnAbilityClicked.Connect([&](int index) {
            first.view->UpdateBoost(index);
            second.view->UpdateBoost(index);
        }));
    Step(1);
    first.main->onClick.Invoke();
    second.main->onClick.Invoke();
    EXPECT_FALSE(first.tag->gameObject().activeSelf());
    EXPECT_TRUE(second.tag->gameObject().activeSelf());
    // The second button's press closed this tag, so it is opened again before buying. The purchase
    // leaves 100 - 30 = 70 gems and raises the stock from 0 to 1.
    first.main->onClick.Invoke();
    first.tag->onClick.Invoke();
    EXPECT_EQ(Record().Gems, 70);
    EXPECT_EQ(Record().BoostEnergyShield, 1);
    EXPECT_EQ(first.stock->text(), "1");
    // Reads the saved copy too, since a purchase has to reach storage and not just the record in
    // memory.
    EXPECT_EQ(SavedRecord().BoostEnergyShield, 1);
    // 40 frames are 667 ms, past the point where a refused purchase opens the panel.
    Step(40);
    EXPECT_FALSE(notEnough->Panel->activeSelf());
}

TEST_F(BoostsTest, InBattleTheFirstPressBuysWhenTheStockIsEmptyAndTheSecondUsesIt) {
    EffectJournal journal;
    ButtonRig b = ShieldInBattle(40);
    // In battle an empty stock gives way to the price group, while the menu shows it as 0.
    EXPECT_FALSE(b.stock->gameObject().activeSelf());
    EXPECT_TRUE(b.priceUnion->activeSelf());
    EXPECT_EQ(b.battlePrice->text(), "30");
    b.main->onClick.Invoke();
    EXPECT_EQ(Record().Gems, 10);
    EXPECT_EQ(Record().BoostEnergyShield, 1);
    EXPECT_TRUE(b.stock->gameObject().activeSelf());
    EXPECT_EQ(b.stock->text(), "1");
    EXPECT_FALSE(b.priceUnion->activeSelf());
    EXPECT_TRUE(journal.notes.empty());  // bought, not used
    // Only 10 gems are left, too few for another shield, so this press can only use the one in
    // stock.
    b.main->onClick.Invoke();
    EXPECT_EQ(Record().BoostEnergyShield, 0);
    EXPECT_EQ(journal.notes, std::vector<std::string>{"shield 10 on"});
    EXPECT_TRUE(b.view->IsCoolingDown());
}

TEST_F(BoostsTest, InBattleTooFewGemsOnlyShakes) {
    EffectJournal journal;
    // One gem short of the price of 30, which tests the boundary.
    ButtonRig b = ShieldInBattle(29);
    b.main->onClick.Invoke();
    Step(40);
    EXPECT_EQ(Record().Gems, 29);
    EXPECT_EQ(Record().BoostEnergyShield, 0);
    EXPECT_TRUE(journal.notes.empty());
    EXPECT_FALSE(notEnough->Panel->activeSelf());  // the popup is for the menu only
    EXPECT_FALSE(b.view->IsCoolingDown());
}

TEST_F(BoostsTest, TheCooldownCountsDownEverySecondOfGameTimeThenUnlocks) {
    game->SetState(GameState::Playing);
    // With two in stock the press uses one at once without buying, and one is left to show after
    // the unlock.
    Record().BoostUniversal = 2;
    auto* universal = NewKind<BoostUniversal>();
    universal->coolDownTime = 3;
    ButtonRig b = NewButton(universal);
    Step(1);
    b.main->onClick.Invoke();
    EXPECT_TRUE(b.shadow->activeSelf());
    EXPECT_FALSE(b.main->interactable());
    EXPECT_FALSE(b.stock->gameObject().activeSelf());
    // The first text is read before any frame has run, the others after 60, 120 and 180 frames:
    // four texts for three seconds.
    std::vector<std::string> shown{b.timer->text()};
    for (int second = 0; second < 3; ++second) {
        Step(kFramesPerSecond);
        shown.push_back(b.timer->text());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1", "0"}));
    Step(1);
    EXPECT_FALSE(b.shadow->activeSelf());
    EXPECT_FALSE(b.timer->gameObject().activeSelf());
    EXPECT_TRUE(b.main->interactable());
    EXPECT_EQ(b.stock->text(), "1");
    EXPECT_TRUE(b.stock->gameObject().activeSelf());
}

TEST_F(BoostsTest, AfterAGrantOfFourNoticesEveryButtonShowsItsOwnKindsStock) {
    game->SetState(GameState::Menu);
    std::vector<ButtonRig> row{NewButton(NewKind<BoostEnergyShield>(), 0), NewButton(NewKind<BoostSpawnHelp>(), 1),
                               NewButton(NewKind<BoostBlastWave>(), 2), NewButton(NewKind<BoostUniversal>(), 3)};
    Step(1);
    // The record is filled first, because each event below takes its number from it.
    Record().BoostEnergyShield = 1;
    Record().BoostSpawnHelp = 2;
    Record().BoostBlastWave = 3;
    Record().BoostUniversal = 4;
    // The notices come in another order than the buttons. A button that took numbers meant for
    // other kinds would end up showing 4, from the last notice.
    for (BoostType type : {BoostType::BlastWave, BoostType::EnergyShield, BoostType::SpawnHelp, BoostType::Universal})
        EventBus::RaiseEvent(BoostNumberEvent(BoostPlayer::Stock(Record(), type), type));
    for (size_t i = 0; i < row.size(); ++i) EXPECT_EQ(row[i].stock->text(), std::to_string(i + 1)) << i;
}

TEST_F(BoostsTest, InTheTutorialOnlyTheThirdButtonIsPressableAndTheOthersAreShaded) {
    game->SetState(GameState::Playing);
    std::vector<ButtonRig> row;
    // All four share one kind, so the index alone can make the third button differ.
    for (int i = 0; i < 4; ++i) row.push_back(NewButton(NewKind<BoostBlastWave>(), i));
    Step(1);
    for (ButtonRig& b : row) b.view->SetTutorialState(true);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const ButtonRig& b = row[static_cast<size_t>(i)];
        EXPECT_EQ(b.main->interactable(), i == 2);
        EXPECT_EQ(b.shadow->activeSelf(), i != 2);
        EXPECT_FALSE(b.priceUnion->activeSelf());
    }
}

}  // namespace
