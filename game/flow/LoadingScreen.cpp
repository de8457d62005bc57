#include "game/flow/LoadingScreen.h"

#include "game/core/GlobalValue.h"

namespace game {

void LoadingScreen::Awake() {
    auto* background = _backgroundImage.get();
    if (!background || !_so || _so->BackgroundSprites.empty()) return;
    const int biome = GlobalValue::BiomIndex();
    // A stored number outside the list (an older or tampered store) shows the first biome.
    const bool known = biome >= 0 && static_cast<size_t>(biome) < _so->BackgroundSprites.size();
    background->SetSprite(_so->BackgroundSprites[known ? static_cast<size_t>(biome) : 0]);
}

}  // namespace game
