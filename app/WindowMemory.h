#pragma once
// The game window as the player left it (its size out of fullscreen, and whether it was
// fullscreen), kept in the config folder so the next game opens the same way.
#include <filesystem>

#include "engine/render/RenderSystem.h"

namespace app {

/// Sets the size and fullscreen state of the last game, when one was kept and makes sense.
void RecallWindow(const std::filesystem::path& file, engine::WindowOptions& window);
/// Keeps the window's state for the next game.
void RememberWindow(const std::filesystem::path& file, const engine::WindowOptions& state);

}  // namespace app
