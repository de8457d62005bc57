#pragma once
// The knight's look: a skeleton with sword and shield and gear variants for the five tiers
// (arm, armour, weapon, shield, face, feet, hair, helmet 1..5, shoulder 1..4, as
// assets/tables/KnightUpgrades.json asks): leather and a wooden buckler, then mail, plate, dark
// plate with gold, and gold with a glowing blade. Its animations (idle, walk, attack with the
// blow at kKnightStrike, hit, stun, die, spawn) are driven by the walking unit's animator, the
// same controller the melee enemies use. The picture faces left with its feet at the root.
#include <memory>

#include "engine/animation/AnimatorController.h"
#include "engine/animation/SkeletonData.h"

namespace content::knights {

/// Seconds into "attack" at which the sword lands.
inline constexpr float kKnightStrike = 0.3f;

std::shared_ptr<const engine::SkeletonData> KnightSkeleton();
std::shared_ptr<const engine::AnimatorController> KnightController();

}  // namespace content::knights
