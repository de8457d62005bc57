#pragma once
// The small enumerations every fighting unit shares: body parts and weapon effects that travel
// with a hit, and the unit model's behaviour state, status-effect slot, entrances, deaths, hit
// reactions, attack kinds, movers and classes.
#include <cstdint>

namespace game {

/// The part of the body a hit struck. Receivers remember the last one and do nothing else with it.
enum class BODYPART : int32_t { NONE = 0, HEAD = 1, BODY = 2, LEG_LEFT = 3, LEG_RIGHT = 4, KNEE_LEFT = 5, KNEE_RIGHT = 6 };

enum class WEAPON_EFFECT : int32_t { NONE = 0, POISON = 1, FREEZE = 2, LIGHTING = 3 };

/// A unit's behaviour state. HIT is never entered by the built-in code.
enum class ENEMYSTATE : int32_t { SPAWNING = 0, IDLE = 1, ATTACK = 2, WALK = 3, HIT = 4, DEATH = 5 };

/// The single status-effect slot of a unit. TIMESTOP is never written by any operation.
enum class ENEMYEFFECT : int32_t {
    NONE = 0,
    BURNING = 1,
    FREEZE = 2,
    SHOKING = 3,
    POISON = 4,
    STUN = 5,
    SLOW = 6,
    TIMESTOP = 7,
    EXPLOSION = 8
};

enum class STARTBEHAVIOR : int32_t { NONE = 0, BURROWUP = 1, PARACHUTE = 2, WALK_RIGHT = 3, WALK_LEFT = 4 };

enum class DIEBEHAVIOR : int32_t { NORMAL = 0, DESTROY = 1, BLOWUP = 2 };

enum class HITBEHAVIOR : int32_t { NONE = 0, CANKNOCKBACK = 1 };

enum class ATTACKTYPE : int32_t { RANGE = 0, MELEE = 1, THROW = 2, NONE = 3 };

/// The kind of mover (content only; no behaviour branches on it).
enum class ENEMYTYPE : int32_t { ONGROUND = 0, INWATER = 1, FLY = 2 };

/// Declared for the content; no field or behaviour uses it.
enum class ENEMYCLASS : int32_t { COMMON = 0, HERO = 1, BOSS = 2 };

}  // namespace game
