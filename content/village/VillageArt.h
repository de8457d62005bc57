#pragma once
// The village's buildings, painted in the game's style (flat colours, dark outline, soft shadow).
// World sprites at 100 pixels per unit, pivoted at the middle of their foot.
#include "engine/render/Sprite.h"

namespace content::village {

struct VillageSprites {
    engine::SpritePtr tavern;     // a timber inn with a tankard sign
    engine::SpritePtr altar;      // the heroes' altar: stone steps, two pillars, a glowing crystal
    engine::SpritePtr chestSlot;  // a stone pedestal a chest waits on
    engine::SpritePtr signpost;   // the road sign towards the battlefield
};

const VillageSprites& Sprites();

}  // namespace content::village
