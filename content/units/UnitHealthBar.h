#pragma once
// The health bar over a unit ("HealthBar", HealthBarEnemyNew): a dark frame and a red fill that
// shrinks towards its left end, drawn above the units. Unit prefabs build it as a child of the
// unit, so the pools make it with the unit before the battle and it leaves the field with it.
#include "engine/GameObject.h"
#include "engine/Math.h"

namespace content::units {

/// Bar length in world units (the fill at full health).
inline constexpr float kHealthBarLength = 0.8f;

/// Builds the bar under `unit`, centred `offset` above the unit's origin and bound to it;
/// returns the bar's object (the unit's healthBar).
engine::GameObject* AddHealthBar(engine::GameObject& unit, engine::Vector2 offset);

}  // namespace content::units
