#pragma once
// The loading scene's screen: the biome's picture, the game's name drawn large, the progress bar,
// a hint line and the (hidden) lost-connection line, wired to the loading scene's components.
#include "engine/GameObject.h"

namespace game {
class FlashScene;
class LoadingScreen;
}  // namespace game

namespace content {

struct LoadingUi {
    engine::GameObject* canvas = nullptr;
    game::LoadingScreen* screen = nullptr;
};

/// Builds the screen on its own canvas and hands the bar and the lost-connection line to `flash`.
LoadingUi BuildLoadingScreen(game::FlashScene& flash);

}  // namespace content
