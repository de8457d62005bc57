#pragma once
// The three heroes' own skeletons, built with the unit rig toolkit and driven by the walking
// unit's animator, as the knights are:
//   "Spearman"  a light skirmisher in blue with a crested bronze helmet, javelins on his back
//               and one in his hand that he throws in "attack";
//   "Swordsman" a heavy champion in red and gold behind a tall tower shield, with a cape and a
//               plumed great helm; "attack" is a shield bash and a slash;
//   "Wizard"    a bearded mage in a long violet robe and a pointed hat, holding a staff with a
//               glowing orb that flares in "attack".
// Each picture faces left with its feet at the root (the unit convention).
#include <memory>
#include <string_view>

#include "engine/animation/AnimatorController.h"
#include "engine/animation/SkeletonData.h"

namespace content::heroes {

/// Seconds into "attack" at which the blow lands or the missile leaves the hand.
inline constexpr float kHeroStrike = 0.18f;

/// The skeleton of "Spearman", "Swordsman" or "Wizard" (null for any other name).
std::shared_ptr<const engine::SkeletonData> HeroSkeleton(std::string_view name);
std::shared_ptr<const engine::AnimatorController> HeroController(std::string_view name);

}  // namespace content::heroes
