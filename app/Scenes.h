#pragma once
// The scenes the app can run, and small helpers shared by `play` and `shot`.
#include <string>

namespace engine {
class Engine;
}

namespace app {

/// Registers every scene of the build with the current engine.
void RegisterScenes();
/// The scenes registered with the current engine, comma separated (for messages).
std::string SceneNames();
/// The scene `fortline play` starts with.
const char* FirstScene();
/// Headless runs (sim, shot): loads the loading scene and runs frames on the virtual clock until
/// the main scene is active. The loading scene waits in wall-clock time for answers from the
/// network, so while it waits the frames are paced a little (the network's completions arrive
/// on the main thread at the start of a frame); gives up, returning false, well after the
/// loading scene's own longest waits.
/// It starts a game session: the game's session values start afresh (game::GameSession).
bool EnterMainScene(engine::Engine& engine);
/// "1280x720" -> 1280, 720 (16..8192 each).
bool ParseSize(const std::string& text, int& width, int& height);

}  // namespace app
