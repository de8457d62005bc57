#pragma once
// The animator controller of an enemy kind, built from its skeleton: the states the walking
// unit drives through its parameters, each playing the skeleton animation of the same name
// (lower case) when entered, and the attack's event at the strike moment.
//
//   state   clip     skeleton   entered by
//   Idle    "Idle"   idle       default; "speed" below 0.05; the end of Attack, Hit, Spawn, Stun
//   Walk    "Walk"   walk       "speed" above 0.05
//   Attack  "Attack" attack     "melee", "shoot" or "throw" (from Idle, Walk and Hit)
//   Hit     "Hit"    hit        "hit" (from Idle, Walk and Hit; a hit during an attack is dropped)
//   Stun    "Stun"   stun       "stun", or while "isStunning" / "isStuning" holds
//   Spawn   "Spawn"  spawn      "spawn"
//   Die     "Die"    die        "isDead" (from anywhere; nothing leaves it)
#include <memory>
#include <string>

#include "engine/animation/AnimatorController.h"
#include "engine/animation/SkeletonData.h"
#include "game/core/CombatTypes.h"

namespace content::units {

/// The attack's animation events: melee swings sweep at `strikeTime` and end a little later;
/// shots and throws leave at `strikeTime`.
std::shared_ptr<const engine::AnimatorController> BuildEnemyController(const std::string& name,
                                                                       const engine::SkeletonData& skeleton,
                                                                       game::ATTACKTYPE attackType, float strikeTime);

}  // namespace content::units
