#pragma once
// The skeletons of the ten enemy kinds, each with the animations "idle", "walk", "attack",
// "hit", "stun", "die" and "spawn". Built once by EnemyKinds (which caches them); the time of
// the attack's strike (the moment the swing lands, the arrow leaves, the rock is let go) is
// given beside each builder, because the animator's events must match the picture.
#include <memory>

#include "engine/animation/SkeletonData.h"

namespace content::units {

using SkeletonPtr = std::shared_ptr<const engine::SkeletonData>;

// Humanoids.
SkeletonPtr BuildGoblin();        // small, hunched, big head and ears, swings a club
SkeletonPtr BuildArcherBandit();  // tall and slim, hooded, shoots a bow
// Animals.
SkeletonPtr BuildWolf();          // long and low, bites
SkeletonPtr BuildBoar();          // round and heavy, tusks, charges
// Golems.
SkeletonPtr BuildStoneGolem();    // wide and blocky, smashes with both fists
SkeletonPtr BuildCrystalGolem();  // angular, crystal spikes, hurls a shard
// Fliers.
SkeletonPtr BuildBat();           // small, hovers high, flaps fast, dives
SkeletonPtr BuildHarpy();         // winged woman, hovers, flings feathers
// Others.
SkeletonPtr BuildSlime();         // a squashy blob that bounces and lunges
SkeletonPtr BuildImpShaman();     // red imp with a mask and a staff, throws fire

// Seconds into "attack" at which each kind strikes.
inline constexpr float kGoblinStrike = 0.32f;
inline constexpr float kBanditStrike = 0.5f;
inline constexpr float kWolfStrike = 0.28f;
inline constexpr float kBoarStrike = 0.36f;
inline constexpr float kStoneGolemStrike = 0.58f;
inline constexpr float kCrystalGolemStrike = 0.5f;
inline constexpr float kBatStrike = 0.24f;
inline constexpr float kHarpyStrike = 0.4f;
inline constexpr float kSlimeStrike = 0.36f;
inline constexpr float kImpShamanStrike = 0.45f;

}  // namespace content::units
