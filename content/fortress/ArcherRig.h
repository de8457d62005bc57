#pragma once
// The fortress archer's look: a skeleton with gear variants for every tier (arm, armour, bow on
// the weapon part, shoulder, face, feet, hair, helmet, quiver; variants 1..5, shoulder 1..4,
// helmet 1..3, as assets/tables/ArcherUpgrades.json asks), its animations and the animator that
// drives them from Player_Archer's parameters.
//
//   state    skeleton   entered by
//   Idle     "idle"     default; the end of Shoot, Hit and Stun; "isLoading" turning false
//   Draw     "draw"     "isLoading" (nock and pull, then hold)
//   Shoot    "shoot"    "shoot" (release: the arrow leaves, the string snaps)
//   Hit      "hit"      "hit"
//   Stun     "stun"     "stun"
//   Victory  "victory"  "victory"
//   Die      "die"      "isDead" (or "die2": the same fall, faster)
// The picture faces left with its feet at the root; the archer's object turns it to the right.
#include <memory>

#include "engine/animation/AnimatorController.h"
#include "engine/animation/SkeletonData.h"

namespace content::fortress {

std::shared_ptr<const engine::SkeletonData> ArcherSkeleton();
std::shared_ptr<const engine::AnimatorController> ArcherController();

}  // namespace content::fortress
