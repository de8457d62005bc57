/*
 * Checks the player's fortress against the default balance table: which health, picture and
 * upgrade price a saved level yields, and how damage, shield, defeat and purchases change them. A
 * test sets up the save record first and then calls MakeFortress, because the fortress reads the
 * record while it starts. Results are collected from three sides: the combat text hook, the health
 * events on the bus and the upgrade announcement signal, besides the fortress's own state. Hook,
 * bus and signal are global, so they are connected and released along with the fixture or a local
 * object.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/render/SpriteRenderer.h"
#include "game/balance/BalanceTables.h"
#include "game/combat/fortress/TheFortrest.h"
#include "game/core/CombatFeedback.h"
#include "game/core/EventBus.h"
#include "game/core/GameManager.h"
#include "game/core/GameServices.h"
#include "game/core/GlobalValue.h"
#include "game/core/LevelChecks.h"
#include "game/core/SaveManager.h"
#include "game/core/StepType.h"
#include "game/core/events/ChangeFortressShieldStatusEvent.h"
#include "game/core/events/ChangeHealthFortressEvent.h"
#include "game/economy/NotEnoughCoins.h"

using namespace game;

namespace {

constexpr float kFrame = 1.f / 60.f;

// The pixels do not matter; the name is the identity the tests compare, as in "t1s0" for tier 1,
// picture 0.
engine::SpritePtr Picture(const std::string& name) {
    return engine::Sprite::Create(name, engine::Bitmap(4, 4, engine::Color::white()));
}

// One call of the combat text hook, kept for later checks. The world position passed to the hook
// is not recorded.
struct ShownText {
    std::string text;
    engine::Vector2 offset;
    engine::Color color;
    int fontSize;
};

/// Health events as the HUD hears them.
class HealthListener : public IEventSubscriber<ChangeHealthFortressEvent> {
public:
    // Listening lasts exactly as long as the object lives, so the bus never keeps a pointer to a
    // dead listener. Create it before the fortress to hear the events from its start as well.
    HealthListener() { EventBus::RegisterTo<ChangeHealthFortressEvent>(this); }
    ~HealthListener() override { EventBus::UnregisterFrom<ChangeHealthFortressEvent>(this); }
    void OnEvent(ChangeHealthFortressEvent e) override { values.push_back({e.CurrentHealth, e.MaxHealth}); }
    std::vector<std::pair<float, float>> values;
};

/// A save record (castle rebuilt), a game manager, the fortress table at its defaults, and a
/// fortress with three tiers of four pictures named "t<tier>s<index>".
class FortressTest : public ::testing::Test {
protected:
    // The table and the hooks are global, so both are reset before anything reads them. The text
    // hook is replaced by a recorder, which means no text manager or canvas is needed.
    void SetUp() override {
        BalanceTables::ResetToDefaults();
        CombatFeedback::ClearHooks();
        CombatFeedback::showText = [this](std::string_view text, engine::Vector2 offset, engine::Color color,
                                          engine::Vector2, int size) {
            // The text arrives as a view that may not outlive the call, so it is copied into a
            // string.
            texts.push_back({std::string(text), offset, color, size});
        };
        engine::GameObject* core = engine::GameObject::Create("Core");
        save = core->AddComponent<SaveManager>();
        save->MyData.FirstOpenApp = true;
        // With this step missing from the record, the fortress shows its ruin and ignores the
        // saved level; a later test removes it for that purpose.
        save->MyData.DoneEasySteps = {static_cast<int>(StepType::RebuildCastle)};
        manager = core->AddComponent<GameManager>();
        for (int tier = 0; tier < 3; ++tier) {
            FortrestLevel level;
            for (int i = 0; i < 4; ++i) level.stateFortrestSprites.push_back(Picture(fmt::format("t{}s{}", tier, i)));
            tiers.push_back(level);
        }
    }
    void TearDown() override {
        CombatFeedback::ClearHooks();
        GameServices::Reset();
    }

    // Builds a fortress at the given saved level and runs its first frame. The level must be in
    // the save record before that, and the pictures, renderer and shield are assigned while the
    // build scope is open. Loops that call this repeatedly destroy the old fortress first, so that
    // two of them do not answer the same global events.
    TheFortrest& MakeFortress(int savedLevel) {
        save->MyData.FortressCurrentLevel = savedLevel;
        std::optional<engine::BuildScope> scope(std::in_place);  // wired before its Awake, as a scene is
        engine::GameObject* o = engine::GameObject::Create("Fortress");
        o->transform().SetLocalPosition({-6, 1, 0});
        // Starts with a picture that belongs to no tier, so a test can see when the fortress left
        // the renderer alone.
        auto* renderer = o->AddComponent<engine::SpriteRenderer>(Picture("scene default"));
        shieldObject = engine::GameObject::Create("Shield", &o->transform());
        auto* fortress = o->AddComponent<TheFortrest>();
        fortress->fortrestLevels = tiers;
        fortress->fortrestSprite = renderer;
        fortress->shield = shieldObject;
        // Closing the scope lets the fortress wake. It is held in an optional so that it can end
        // here, before the signal is connected and the frame is run.
        scope.reset();
        // Connected before the first step, which is when the announcement is made. Assigning to
        // the same member drops the connection from an earlier call, so one announcement is
        // recorded once.
        notes = TheFortrest::OnSettingNextUpgrade.Connect(
            [this](bool gold, int cost, int level) { announced.push_back({gold, cost, level}); });
        engine.Step(1, kFrame);
        return *fortress;
    }
    static std::string SpriteName(const TheFortrest& f) { return f.CurrentSprite() ? f.CurrentSprite()->name() : ""; }

    // The flag is true for a price in coins and false for one in gems. The defaulted comparison
    // lets a whole announcement be checked at once.
    struct Announcement {
        bool gold;
        int cost, level;
        bool operator==(const Announcement&) const = default;
    };

    engine::Engine engine;
    SaveManager* save = nullptr;
    GameManager* manager = nullptr;
    std::vector<FortrestLevel> tiers;
    engine::GameObject* shieldObject = nullptr;
    std::vector<ShownText> texts;
    std::vector<Announcement> announced;
    // Declared last and therefore destroyed first, while the vector its handler writes to still
    // exists.
    engine::Connection notes;
};

// The saved level is a zero-based position in the table: 9 reads the level-10 record with 459
// health, and 10 / 10 picks tier 1. At 49 the level-50 record asks for tier 5, but there are three
// tiers, so the scene's picture stays.
TEST_F(FortressTest, HealthAndNextUpgradeComeFromTheTableAtTheSavedLevel) {
    struct Case {
        int saved;
        float hp;
        Announcement next;
        const char* sprite;
    };
    // Position = saved level: a new game's saved level 1 reads the level-2 record. The next
    // record's gem price decides the currency; the top level announces (false, 0, level).
    const Case cases[] = {
        {0, 313, {true, 38, 1}, "t0s0"},  {1, 327, {true, 45, 2}, "t0s0"},  {4, 374, {true, 68, 5}, "t0s0"},
        {8, 442, {false, 1, 9}, "t0s0"},  {9, 459, {true, 108, 10}, "t1s0"}, {18, 622, {false, 2, 19}, "t1s0"},
        {19, 640, {true, 193, 20}, "t2s0"}, {49, 1231, {false, 0, 50}, "scene default"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        announced.clear();
        TheFortrest& fortress = MakeFortress(c.saved);
        EXPECT_EQ(fortress.MaxHealth(), c.hp);
        EXPECT_EQ(fortress.CurrentHealth(), c.hp);
        ASSERT_EQ(announced.size(), 1u);
        EXPECT_EQ(announced[0], c.next);
        EXPECT_EQ(SpriteName(fortress), c.sprite);
        engine::Destroy(&fortress.gameObject());
        engine.Step(1, kFrame);
    }
}

// Position 49 holds the last record, so 50 finds none. The start must then leave everything alone:
// no announcement, no health and no change of picture.
TEST_F(FortressTest, NoRecordForTheSavedLevelKeepsTheSceneDefaults) {
    TheFortrest& fortress = MakeFortress(50);
    EXPECT_TRUE(announced.empty());
    EXPECT_EQ(fortress.MaxHealth(), 0);
    EXPECT_EQ(SpriteName(fortress), "scene default");
}

// Integer division makes the picture change one save earlier than the number suggests: saved 8 is
// level 9 and tier 0, saved 9 is level 10 and tier 1.
TEST_F(FortressTest, TheTierIsTheRecordLevelDividedByTen) {
    struct Case {
        int saved;  // record level = saved + 1
        const char* sprite;
    };
    for (const Case& c : {Case{8, "t0s0"}, Case{9, "t1s0"}, Case{18, "t1s0"}, Case{19, "t2s0"}, Case{24, "t2s0"}}) {
        SCOPED_TRACE(c.saved);
        TheFortrest& fortress = MakeFortress(c.saved);
        EXPECT_EQ(SpriteName(fortress), c.sprite);
        engine::Destroy(&fortress.gameObject());
        engine.Step(1, kFrame);
    }
}

TEST_F(FortressTest, DamageLowersHealthShowsTheTruncatedNumberAndShakesBackToItsPlace) {
    HealthListener health;
    TheFortrest& fortress = MakeFortress(0);  // 313 HP
    fortress.TakeDamage(12.7f, {}, {}, nullptr, BODYPART::NONE, 0.5f, nullptr, WEAPON_EFFECT::NONE);
    EXPECT_FLOAT_EQ(fortress.CurrentHealth(), 313 - 12.7f);
    ASSERT_EQ(texts.size(), 1u);
    // 12.7 is cut to 12, where rounding would show 13; the health still loses the full 12.7.
    EXPECT_EQ(texts[0].text, "12");
    EXPECT_EQ(texts[0].offset, (engine::Vector2{0, 2}));
    EXPECT_EQ(texts[0].color, TheFortrest::TextColor);
    EXPECT_EQ(texts[0].fontSize, -1);
    ASSERT_FALSE(health.values.empty());
    EXPECT_FLOAT_EQ(health.values.back().first, 313 - 12.7f);
    EXPECT_EQ(health.values.back().second, 313);

    EXPECT_TRUE(fortress.IsShaking());
    engine.Step(6, kFrame);  // 0.1 s: a second hit restarts the shake
    fortress.TakeDamage(1, {}, {}, nullptr, BODYPART::NONE, 0.5f, nullptr, WEAPON_EFFECT::NONE);
    // A shake that had not restarted would be measured from the first hit. The loop below then
    // allows at most ten more frames, so the restarted shake must end within about 0.42 s of the
    // second hit.
    engine.Step(15, kFrame);  // 0.35 s after the first hit, 0.25 s after the second
    EXPECT_TRUE(fortress.IsShaking());
    bool moved = false;
    for (int i = 0; i < 10 && fortress.IsShaking(); ++i) {
        moved = moved || fortress.transform().localPosition().x != -6.f;
        engine.Step(1, kFrame);
    }
    EXPECT_TRUE(moved);
    EXPECT_FALSE(fortress.IsShaking());
    // The second hit lands while the fortress may be displaced, and it must still return exactly
    // to the original place, not to wherever it stood when the shake restarted.
    EXPECT_EQ(fortress.transform().localPosition(), (engine::Vector3{-6, 1, 0}));
    EXPECT_EQ(manager->State(), GameState::Menu);
}

TEST_F(FortressTest, TheShieldBlocksEverythingUntilItsTimeRunsOut) {
    TheFortrest& fortress = MakeFortress(0);
    EXPECT_FALSE(shieldObject->activeSelf());
    // Two seconds of shield. The event takes effect during the call, as the shield object is
    // checked without a frame in between.
    EventBus::RaiseEvent(ChangeFortressShieldStatusEvent(2, true));
    EXPECT_TRUE(shieldObject->activeSelf());
    const std::string before = SpriteName(fortress);
    // 500 is more than the full 313 health, so any leak through the shield would show as lost
    // health, another picture or a lost battle.
    fortress.TakeDamage(500, {}, {}, nullptr, BODYPART::NONE, 0.5f, nullptr, WEAPON_EFFECT::NONE);
    EXPECT_EQ(fortress.CurrentHealth(), 313);
    EXPECT_FALSE(fortress.IsShaking());
    EXPECT_EQ(SpriteName(fortress), before);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "Block");
    EXPECT_EQ(texts[0].color, TheFortrest::TextColor);
    EXPECT_EQ(manager->State(), GameState::Menu);

    engine.Step(110, kFrame);  // about 1.8 s: still on
    EXPECT_TRUE(fortress.IsShieldOn());
    // 130 frames in all are about 2.17 s, just past the two seconds.
    engine.Step(20, kFrame);
    EXPECT_FALSE(fortress.IsShieldOn());
    EXPECT_FALSE(shieldObject->activeSelf());
    fortress.TakeDamage(13, {}, {}, nullptr, BODYPART::NONE, 0.5f, nullptr, WEAPON_EFFECT::NONE);
    EXPECT_EQ(fortress.CurrentHealth(), 300);
}

TEST_F(FortressTest, PicturesFollowTheHealthThresholds) {
    TheFortrest& fortress = MakeFortress(0);
    // A maximum of 300 puts the thirds at exactly 200 and 100. The limits are strict: 200 keeps
    // the first picture and 199.9 takes the second.
    fortress._maxHealth = 300;
    struct Case {
        float health;
        const char* sprite;
    };
    // Four pictures: the first below full, the second below two thirds, the third below one
    // third, the last at zero; at full health the picture stays as it was.
    const Case cases[] = {{299, "t0s0"}, {200, "t0s0"}, {199.9f, "t0s1"}, {100, "t0s1"}, {99.9f, "t0s2"},
                          {0.1f, "t0s2"}, {0, "t0s3"},  {-40, "t0s3"},   {300, "t0s3"}};
    // The order of the cases matters at the end: full health changes nothing, so 300 still shows
    // the last picture left by -40. Health is written directly, which leaves out the text, shake
    // and defeat that TakeDamage would bring.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.health);
        fortress.currentHealth = c.health;
        fortress.CheckFortressSprite();
        EXPECT_EQ(SpriteName(fortress), c.sprite);
    }
}

TEST_F(FortressTest, ZeroHealthLosesTheBattleOnceAndDamageStillCounts) {
    TheFortrest& fortress = MakeFortress(0);
    // The other tests stay in the menu state; the battle has to be running here so that it can be
    // lost.
    manager->SetState(GameState::Playing);
    int gameOvers = 0;
    // Declared after the counter, so the connection ends before the variable it refers to.
    engine::Connection c = GameManager::onGameOver.Connect([&](int) { ++gameOvers; });
    // Exactly the full health, so zero itself must already count as defeat. The final blow changes
    // the picture but starts no shake.
    fortress.TakeDamage(313, {}, {}, nullptr, BODYPART::NONE, 0.5f, nullptr, WEAPON_EFFECT::NONE);
    EXPECT_EQ(manager->State(), GameState::GameOver);
    EXPECT_FALSE(fortress.IsShaking());
    EXPECT_EQ(SpriteName(fortress), "t0s3");
    fortress.TakeDamage(10, {}, {}, nullptr, BODYPART::NONE, 0.5f, nullptr, WEAPON_EFFECT::NONE);
    // Health is not held at zero. It goes on to -10, and the game-over signal must still not fire
    // a second time.
    EXPECT_EQ(fortress.CurrentHealth(), -10);
    EXPECT_EQ(gameOvers, 1);
    EXPECT_EQ(SpriteName(fortress), "t0s3");
}

// The saved level 5 is ignored: 313 is the health of the first record, not that of position 5. The
// ruin is the last picture of the first tier, shown although health is full.
TEST_F(FortressTest, BeforeTheCastleIsRebuiltTheRuinShowsWithLevelOneHealth) {
    save->MyData.DoneEasySteps.clear();
    TheFortrest& fortress = MakeFortress(5);
    EXPECT_EQ(SpriteName(fortress), "t0s3");
    EXPECT_EQ(fortress.MaxHealth(), 313);
    EXPECT_EQ(fortress.CurrentHealth(), 313);
}

// Adds the popup that a refused purchase opens. The two card indexes differ, so the offer index
// tells which currency was missing.
class FortressUpgradeTest : public FortressTest {
protected:
    void SetUp() override {
        FortressTest::SetUp();
        engine::GameObject* o = engine::GameObject::Create("NotEnough");
        panel = engine::GameObject::Create("Panel", &o->transform());
        popup = o->AddComponent<NotEnoughCoins>();
        popup->Panel = panel;
        popup->CoinTavernIndex = 3;
        popup->GemTavernIndex = 7;
    }
    engine::GameObject* panel = nullptr;
    NotEnoughCoins* popup = nullptr;
};

// An exact amount is enough: 38 coins buy the 38-coin upgrade and leave 0, while 37 are refused
// and stay untouched. Holding the other currency does not help, as 5 gems cannot replace the
// missing coin.
TEST_F(FortressUpgradeTest, UpgradesArePaidInTheAnnouncedCurrencyOrRefused) {
    struct Case {
        int saved, coins, gems;
        bool bought;
        int coinsAfter, gemsAfter, offer;
    };
    const Case cases[] = {
        {0, 38, 0, true, 0, 0, -1},   // the level-2 record costs 38 coins
        {0, 37, 5, false, 37, 5, 3},  // short of coins: the coin card of the popup
        {8, 500, 1, true, 500, 0, -1},  // the level-10 record costs one gem
        {8, 500, 0, false, 500, 0, 7},
        {49, 9999, 99, false, 9999, 99, -1},  // the top level: nothing to buy, nothing shown
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved * 1000 + c.coins);
        save->MyData.Coins = c.coins;
        save->MyData.Gems = c.gems;
        // The index is static and survives between cases; -1 marks that no card was offered.
        LevelSpecificsHandler::OfferIndex = -1;
        // The popup gets its frame before the panel is hidden, so an active panel later on can
        // only come from what follows.
        engine.Step(1, kFrame);
        panel->SetActive(false);
        TheFortrest& fortress = MakeFortress(c.saved);
        const float hpBefore = fortress.MaxHealth();
        fortress.Upgrade();
        EXPECT_EQ(TheFortrest::FortressLevel(), c.bought ? c.saved + 1 : c.saved);
        EXPECT_EQ(save->MyData.Coins, c.coinsAfter);
        EXPECT_EQ(save->MyData.Gems, c.gemsAfter);
        EXPECT_EQ(panel->activeSelf(), c.offer >= 0);
        EXPECT_EQ(LevelSpecificsHandler::OfferIndex, c.offer);
        if (c.bought) {
            // The new record is applied during Upgrade itself, with no frame in between: from
            // saved level 0 the maximum goes from 313 to 327.
            EXPECT_GT(fortress.MaxHealth(), hpBefore);
        }
        engine::Destroy(&fortress.gameObject());
        engine.Step(1, kFrame);
    }
}

}  // namespace
