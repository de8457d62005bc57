// The damage numbers of each attacker, the weapon-effect resolution and how a unit receives a hit.
#include "CombatFixture.h"
#include "game/combat/DamageRules.h"

using namespace combat_test;

namespace {

TEST(DamageRulesTest, MeleeSpreadIsTruncatedAndTheCriticalHitDoublesAfterIt) {
    struct Case {
        float dealDamage, factor;
        bool critical;
        float expected;
    };
    // The spread alone is cut toward zero, then added, then doubled on a critical hit. 20 x -0.09
    // = -1.8 becomes -1, giving 19 and 38 when critical; rounding down would give 36. 5 x 0.1 =
    // 0.5 becomes 0, so 5 stays 5. The 9.5 row shows that the base keeps its own fraction: 0.95
    // becomes 0 and the sum is not truncated.
    const Case cases[] = {
        {5, 0.1f, false, 5},    {5, -0.1f, false, 5},   {5, 0.1f, true, 10},   {5, -0.0999f, true, 10},
        {20, 0.1f, false, 22},  {20, -0.1f, false, 18}, {20, 0.09f, false, 21}, {20, -0.09f, true, 38},
        {9.5f, 0.1f, false, 9.5f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(DamageRules::MeleeDamage(c.dealDamage, c.factor, c.critical), c.expected)
            << c.dealDamage << " x " << c.factor << (c.critical ? " critical" : "");
}

TEST(DamageRulesTest, RolledMeleeDamageOfFiveIsAlwaysFiveOrTen) {
    // The fixed seed makes a failing roll repeatable. The expected value follows the critical flag
    // that each call writes back, so the test does not depend on how often a critical hit comes
    // up.
    Random::InitState(7);
    for (int i = 0; i < 500; ++i) {
        bool critical = false;
        const float damage = DamageRules::RollMeleeDamage(5, 50, critical);
        EXPECT_FLOAT_EQ(damage, critical ? 10.f : 5.f);
    }
}

TEST(DamageRulesTest, ArrowIsCriticalOnlyWhenTheRateIsAboveTheWholeNumberRoll) {
    struct Case {
        float rate;
        int roll;
        bool critical;
    };
    // The comparison is strict: a rate of 10 wins on roll 9 and loses on roll 10. A rate of 0
    // loses even to roll 0, while 0.1 still wins there.
    const Case cases[] = {{0.1f, 0, true}, {0.1f, 1, false}, {0.f, 0, false}, {10, 9, true}, {10, 10, false},
                          {100, 99, true}};
    for (const Case& c : cases)
        EXPECT_EQ(DamageRules::IsArrowCritical(c.rate, c.roll), c.critical) << c.rate << " vs " << c.roll;
    EXPECT_EQ(DamageRules::ArrowDamage(13, true), 26);
    EXPECT_EQ(DamageRules::ArrowDamage(13, false), 13);
}

TEST(DamageRulesTest, ProjectileFallsBackToItsOwnDamageOnlyForExactlyZero) {
    EXPECT_FLOAT_EQ(DamageRules::ProjectileDamage(0, 30), 30);
    EXPECT_FLOAT_EQ(DamageRules::ProjectileDamage(27.5f, 30), 27.5f);
    // A tiny value still counts as given damage, so a comparison with a tolerance would break
    // this.
    EXPECT_FLOAT_EQ(DamageRules::ProjectileDamage(0.001f, 30), 0.001f);
}

TEST(DamageRulesTest, WeaponEffectResolution) {
    WeaponEffect poison;
    poison.effectType = WEAPON_EFFECT::POISON;
    // A missing record beats a forced effect and yields NONE. With a record, the forced effect
    // wins unless it is NONE, and then the record's own type applies.
    EXPECT_EQ(DamageRules::ResolveWeaponEffect(nullptr, WEAPON_EFFECT::FREEZE), WEAPON_EFFECT::NONE);
    EXPECT_EQ(DamageRules::ResolveWeaponEffect(&poison, WEAPON_EFFECT::NONE), WEAPON_EFFECT::POISON);
    EXPECT_EQ(DamageRules::ResolveWeaponEffect(&poison, WEAPON_EFFECT::LIGHTING), WEAPON_EFFECT::LIGHTING);
}

class ReceiveDamageTest : public CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        Ground(-20, 20, 0);
        unit = Walker("unit", {0, 0});
        Steps(2);
        // Drops whatever was shown during the first frames, so that the tests count their own
        // texts alone.
        texts.clear();
    }
    // Keeps force, instigator, body part and time effect constant, so damage, record and forced
    // effect are the only things that vary between calls.
    void Hit(float damage, const WeaponEffect* effect = nullptr, WEAPON_EFFECT force = WEAPON_EFFECT::NONE) {
        unit->TakeDamage(damage, Vector2::zero(), {0, 0.5f}, nullptr, BODYPART::NONE, 0.5f, effect, force);
    }
    CountingUnit* unit = nullptr;
};

TEST_F(ReceiveDamageTest, TakenHealthIsTruncatedAndShownOnlyForPositiveDamage) {
    struct Case {
        float multiply, damage;
        int taken;
        const char* shown;  // null: nothing shown
    };
    // Whether a text appears is decided before truncation: 0.9 x 1 = 0.9 takes 0 health yet shows
    // "0", while a damage of 0 shows nothing. 1.9 x 1 takes 1, and 2 x 12.5 takes 25.
    const Case cases[] = {{0.9f, 1, 0, "0"}, {1.9f, 1, 1, "1"}, {1, 0, 0, nullptr}, {2, 12.5f, 25, "25"}};
    for (const Case& c : cases) {
        unit->currentHealth = 100;
        unit->damageMultiply = c.multiply;
        texts.clear();
        Hit(c.damage);
        EXPECT_EQ(unit->currentHealth, 100 - c.taken) << c.multiply << " x " << c.damage;
        if (!c.shown) {
            EXPECT_TRUE(texts.empty());
            continue;
        }
        // An assertion that stops the test, because the lines below index texts[0].
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].message, c.shown);
        EXPECT_EQ(texts[0].fontSize, 40);
        EXPECT_EQ(texts[0].color, Color(1, 0, 0, 1));
        EXPECT_EQ(texts[0].localOffset, unit->healthBarOffset);
    }
}

TEST_F(ReceiveDamageTest, ReturnDamageIsAlwaysShownAtTheDefaultSize) {
    // The same 0 that TakeDamage leaves unshown does appear here.
    unit->ReturnDamage(0, Vector2::zero(), {}, nullptr, BODYPART::NONE, 0.5f, nullptr, WEAPON_EFFECT::NONE);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].message, "0");
    EXPECT_EQ(texts[0].fontSize, -1);
}

TEST_F(ReceiveDamageTest, WeaponEffectDecidesTheHitReaction) {
    // Within each pair only the chance differs: -1 makes the roll fail and 1 makes it succeed, so
    // the outcome does not hang on the random sequence.
    WeaponEffect freezeNever{WEAPON_EFFECT::FREEZE, 0, 0, 0, 0, 0, -1.f, 2};
    WeaponEffect freezeAlways{WEAPON_EFFECT::FREEZE, 0, 0, 0, 0, 0, 1.f, 2};
    WeaponEffect poisonNever{WEAPON_EFFECT::POISON, 0, 0, -1.f, 3, 5, 0, 0};
    WeaponEffect poisonAlways{WEAPON_EFFECT::POISON, 0, 0, 1.f, 3, 5, 0, 0};
    WeaponEffect plain{};
    struct Case {
        const char* name;
        const WeaponEffect* effect;
        WEAPON_EFFECT force;
        int reactions;
        ENEMYEFFECT slot;
    };
    // A freeze or poison record suppresses the hit reaction even when its roll fails. Without a
    // record the forced freeze is dropped and the unit reacts as usual. Forced lightning does
    // both: the unit reacts and its slot holds FREEZE.
    const Case cases[] = {
        {"no record, forced freeze", nullptr, WEAPON_EFFECT::FREEZE, 1, ENEMYEFFECT::NONE},
        {"plain record", &plain, WEAPON_EFFECT::NONE, 1, ENEMYEFFECT::NONE},
        {"freeze roll fails", &freezeNever, WEAPON_EFFECT::NONE, 0, ENEMYEFFECT::NONE},
        {"freeze takes hold", &freezeAlways, WEAPON_EFFECT::NONE, 0, ENEMYEFFECT::FREEZE},
        {"poison roll fails", &poisonNever, WEAPON_EFFECT::NONE, 0, ENEMYEFFECT::NONE},
        {"poison takes hold", &poisonAlways, WEAPON_EFFECT::NONE, 0, ENEMYEFFECT::POISON},
        {"forced lightning", &plain, WEAPON_EFFECT::LIGHTING, 1, ENEMYEFFECT::FREEZE},
    };
    for (const Case& c : cases) {
        unit->ResetForReuse();
        // The counter belongs to the test class, so it is zeroed by hand beside the reset.
        unit->hitReactions = 0;
        Hit(1, c.effect, c.force);
        EXPECT_EQ(unit->hitReactions, c.reactions) << c.name;
        EXPECT_EQ(unit->enemyEffect, c.slot) << c.name;
    }
}

TEST_F(ReceiveDamageTest, DeadOrHeldUnitsIgnoreDamage) {
    unit->isStopping = true;
    Hit(10);
    EXPECT_EQ(unit->currentHealth, 100);
    unit->isStopping = false;
    Hit(100);
    EXPECT_TRUE(unit->isDead);
    EXPECT_EQ(unit->enemyState, ENEMYSTATE::DEATH);
    // Remembered rather than assumed to be 0; what matters is that a further hit neither changes
    // it nor shows a text.
    const int after = unit->currentHealth;
    texts.clear();
    Hit(10);
    EXPECT_EQ(unit->currentHealth, after);
    EXPECT_TRUE(texts.empty());
}

TEST_F(ReceiveDamageTest, ABlowUpUnitExplodesAndIsGoneAtOnce) {
    unit->dieBehavior = DIEBEHAVIOR::BLOWUP;
    int deaths = 0;
    Connection c = Enemy::OnEnemyDie.Connect([&](Enemy* who) { deaths += who == unit ? 1 : 0; });
    // No frame is stepped after this, so the explosion, the hiding and the announcement must all
    // happen inside the call. Deaths are counted, not flagged, so a second announcement would fail
    // the test.
    Hit(500);
    EXPECT_EQ(unit->enemyEffect, ENEMYEFFECT::EXPLOSION);
    EXPECT_FALSE(unit->gameObject().activeSelf());
    EXPECT_EQ(deaths, 1);
}

}  // namespace
