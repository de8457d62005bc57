/*
 * Pins the arithmetic that the balance tables build on, calling the static formulas directly with
 * no save or remote configuration. A value is its base plus (level x step) raised to a multiplier,
 * except the attack interval, which subtracts that term. Integer results are rounded up and
 * limited to the int range, float results are only narrowed. Gem prices and tiers depend on the
 * level alone.
 */
#include <gtest/gtest.h>

#include <limits>

#include "game/balance/BaseClassUpgradeLevelSO.h"

using game::BaseClassUpgradeLevelSO;

namespace {

// Base and step are passed as the widest types the four formulas need, so a single function
// pointer type fits them all.
struct IntCase {
    const char* what;
    int (*formula)(int, int, float, float);
    int level, base;
    float step, multiplier;
    int expected;
};

// The integer members differ only in the declared types of base and step; these adapters let
// one table cover all four.
int Price(int l, int b, float s, float m) { return BaseClassUpgradeLevelSO::GetPriceFormula(l, b, s, m); }
// The cast cuts off a fractional step, so rows using Damage or Health need whole steps; Price and
// HealthFloat pass theirs on untouched.
int Damage(int l, int b, float s, float m) { return BaseClassUpgradeLevelSO::GetDamageFormula(l, b, static_cast<int>(s), m); }
int Health(int l, int b, float s, float m) { return BaseClassUpgradeLevelSO::GetHealthFormula(l, b, static_cast<int>(s), m); }
int HealthFloat(int l, int b, float s, float m) { return BaseClassUpgradeLevelSO::GetHealthFormulaFloat(l, b, s, m); }

TEST(BalanceFormulas, IntegerMembersTakeTheCeilingOfBasePlusLevelTimesStepToTheMultiplier) {
    constexpr int intMax = std::numeric_limits<int>::max();
    // In the last row 2 x -0.5 = -1 has no real 1.2th power, so pow yields NaN; the whole result
    // becomes 0 and the base of 75 is lost with it.
    const IntCase cases[] = {
        {"price, level 1", Price, 1, 25, 5.f, 1.1f, 31},             // 25 + 5^1.1 = 30.87
        {"price, level 40", Price, 40, 25, 5.f, 1.1f, 365},
        {"price with a fractional step", Price, 3, 10, 0.5f, 1.f, 12},  // 11.5: the step is not rounded
        {"damage, level 2", Damage, 2, 10, 1.f, 1.1f, 13},          // 10 + 2^1.1 = 12.14
        {"whole values stay", Damage, 7, 10, 1.f, 1.f, 17},
        {"health, fortress level 10", Health, 10, 300, 10.f, 1.1f, 459},
        {"health with a float step", HealthFloat, 1, 75, 0.5f, 1.2f, 76},
        {"a step of 0 adds nothing", Damage, 37, 10, 0.f, 1.1f, 10},
        {"0 to the power 0 is 1", Damage, 5, 10, 0.f, 0.f, 11},
        {"beyond the int range it holds at the end", Price, 50, 25, 5.f, 40.f, intMax},
        {"a negative step to a fractional power gives 0", HealthFloat, 2, 75, -0.5f, 1.2f, 0},
    };
    for (const IntCase& c : cases)
        EXPECT_EQ(c.formula(c.level, c.base, c.step, c.multiplier), c.expected) << c.what;
}

TEST(BalanceFormulas, FloatMembersNarrowWithoutRoundingAndTheAttackIntervalSubtracts) {
    EXPECT_FLOAT_EQ(BaseClassUpgradeLevelSO::GetAttackSpeedFormula(1, 1.f, 0.01f, 1.f), 0.99f);
    EXPECT_FLOAT_EQ(BaseClassUpgradeLevelSO::GetAttackSpeedFormula(40, 1.f, 0.01f, 1.f), 0.6f);
    // The float step widened to double is a little above 0.1: the interval at level 10 is a
    // tiny negative number, not 0, and nothing clamps it.
    float interval = BaseClassUpgradeLevelSO::GetAttackSpeedFormula(10, 1.f, 0.1f, 1.f);
    EXPECT_LT(interval, 0.f);
    // 0.1f is about 0.10000000149, so ten steps make 1.0000000149. A product rounded to single
    // precision would be exactly 1 and the interval 0, so this also pins the double arithmetic.
    EXPECT_NEAR(interval, -1.49e-8f, 1e-10f);
    EXPECT_FLOAT_EQ(BaseClassUpgradeLevelSO::GetAttackSpeedFormula(20, 1.f, 0.1f, 1.f), -1.f);

    EXPECT_FLOAT_EQ(BaseClassUpgradeLevelSO::GetCritChanceFormula(9, 0.f, 0.1f, 1.f), 0.9f);
    // 1.0 + (1 * 0.1) ^ 0.1 = 1.794...: not rounded to hundredths here.
    EXPECT_NEAR(BaseClassUpgradeLevelSO::GetMoveSpeedFormula(1, 1.f, 0.1f, 0.1f), 1.7943282f, 1e-6f);
    EXPECT_FLOAT_EQ(BaseClassUpgradeLevelSO::GetMoveSpeedFormula(60, 0.9f, 0.f, 0.1f), 0.9f);
}

TEST(BalanceFormulas, GemPricesAndTiersChangeAtTheSameLevels) {
    struct Case {
        int level, gems, tier;
    };
    // Gems are due only on the level that opens a new tier, while the tier lasts until the next
    // one. Level 0 is outside the ranges of the lower tiers and falls through to the last, 4.
    const Case cases[] = {{1, 0, 0},  {9, 0, 0},  {10, 1, 1}, {11, 0, 1}, {19, 0, 1}, {20, 2, 2},
                          {29, 0, 2}, {30, 3, 3}, {39, 0, 3}, {40, 4, 4}, {41, 0, 4}, {50, 0, 4},
                          {100, 0, 4}, {0, 0, 4}};
    for (const Case& c : cases) {
        EXPECT_EQ(BaseClassUpgradeLevelSO::GetPriceGems(c.level), c.gems) << "level " << c.level;
        EXPECT_EQ(BaseClassUpgradeLevelSO::TierOfLevel(c.level), c.tier) << "level " << c.level;
    }
}

}  // namespace
