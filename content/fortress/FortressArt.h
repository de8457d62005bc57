#pragma once
// The fortress's pictures, painted by code: five tiers (one per ten fortress levels, from a
// timber-and-stone keep to a white castle with gold trim), each in four states from intact to
// ruined (cracks, then missing stones and battlements, then the collapsed ruin), the energy
// shield, the right-side war banner, and the archer slots' icons.
//
// World pictures have 100 pixels per unit. A fortress picture's pivot is the anchor on the
// walking line (x = 0 there): the keep stands from x -2.7, the wall walk runs at y 2.5 from
// x -1.4 to 1.9, the front tower's top is at y 3.3 around x 2.2 (see FortressLayout).
#include <array>

#include "engine/Math.h"
#include "engine/render/Sprite.h"

namespace content::fortress {

inline constexpr int kTierCount = 5;
inline constexpr int kDamageStates = 4;

/// Where things stand on the fortress picture, in world units from its anchor.
struct FortressLayout {
    static constexpr float wallWalkY = 2.5f;
    static constexpr float towerTopY = 3.3f;
    static constexpr float frontTowerX = 2.2f;
    /// The five archer places: four on the wall walk, the fifth on the front tower.
    static constexpr std::array<engine::Vector2, 5> archerPlaces{
        engine::Vector2{-0.95f, wallWalkY}, engine::Vector2{-0.2f, wallWalkY}, engine::Vector2{0.55f, wallWalkY},
        engine::Vector2{1.3f, wallWalkY}, engine::Vector2{frontTowerX, towerTopY}};
    /// The body the enemies hit: from the front wall's face back to the keep.
    static constexpr engine::Rect body{-2.6f, 0.f, 5.2f, 3.3f};
};

struct FortressSprites {
    /// [tier][state]: state 0 intact ... 3 ruined.
    std::array<std::array<engine::SpritePtr, kDamageStates>, kTierCount> states;
    engine::SpritePtr shield;      // a translucent dome over the whole fortress
    engine::SpritePtr warBanner;   // the right side's banner pole
    engine::SpritePtr slotBanner;  // the pennant raised over a manned place in a battle
    engine::SpritePtr addIcon;     // a gold "+" badge
    /// The upgrade badge of each archer tier (bronze, silver, gold, sapphire, amethyst).
    std::array<engine::SpritePtr, kTierCount> upgradeIcons;
    /// The archer's head of each tier, as the slot shows it.
    std::array<engine::SpritePtr, kTierCount> headIcons;
};

/// Painted the first time it is asked for.
const FortressSprites& Sprites();

}  // namespace content::fortress
