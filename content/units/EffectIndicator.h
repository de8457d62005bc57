#pragma once
// The effect icons over a unit ("Indicator", UIBaffDebaffIndikator): ten small painted badges,
// one per effect name the units drive (Enemy::IndicatorNames), hidden until their effect acts.
// Unit prefabs build it as a child of the unit, above its health bar;
// BindEffectIndicators points the units' effect code at the indicators (the main scene does it).
#include "engine/GameObject.h"
#include "engine/Math.h"

namespace content::units {

/// The icons' row sits this far above the unit's health bar.
inline constexpr float kEffectIconsAboveBar = 0.32f;

engine::GameObject* AddEffectIndicator(engine::GameObject& unit, engine::Vector2 offset);
void BindEffectIndicators();

}  // namespace content::units
