#pragma once
// The loading scene's picture: the background of the player's current biome (the preference
// "BiomIndex", 0 when absent) and a hint line.
#include <vector>

#include "engine/Component.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace game {

/// The loading backgrounds, indexed by biome number (0 to 4).
struct LoadingVisuals {
    std::vector<engine::SpritePtr> BackgroundSprites;
};

class LoadingScreen : public engine::Component {
public:
    engine::Ref<engine::ui::Text> _hintText;
    engine::Ref<engine::ui::Image> _backgroundImage;
    const LoadingVisuals* _so = nullptr;

    void Awake() override;
};

}  // namespace game
