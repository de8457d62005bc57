// The heroes' own skeletons carry every animation the walking unit's animator plays, the
// missile leaves the hand within the attack, and each hero has a shape of its own.
#include <gtest/gtest.h>

#include "content/heroes/HeroRigs.h"

namespace {

using content::heroes::HeroController;
using content::heroes::HeroSkeleton;

TEST(HeroSkeletons, EachHeroHasEveryAnimationAndItsOwnParts) {
    const struct {
        const char* name;
        const char* ownPart;  // what tells it from the others at a glance
    } heroes[] = {{"Spearman", "crest"}, {"Swordsman", "shield"}, {"Wizard", "hat"}};
    for (const auto& hero : heroes) {
        SCOPED_TRACE(hero.name);
        const auto skeleton = HeroSkeleton(hero.name);
        ASSERT_NE(skeleton, nullptr);
        for (const char* animation : {"idle", "walk", "attack", "hit", "stun", "die", "spawn"})
            EXPECT_NE(skeleton->FindAnimation(animation), nullptr) << animation;
        EXPECT_LT(content::heroes::kHeroStrike, skeleton->FindAnimation("attack")->duration);
        EXPECT_GE(skeleton->FindSlot(hero.ownPart), 0) << hero.ownPart;
        for (const auto& other : heroes) {
            if (other.ownPart != hero.ownPart) {
                EXPECT_LT(skeleton->FindSlot(other.ownPart), 0) << other.ownPart;
            }
        }
        EXPECT_NE(HeroController(hero.name), nullptr);
    }
    EXPECT_EQ(HeroSkeleton("Knight"), nullptr);
}

}  // namespace
