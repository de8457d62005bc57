#pragma once
// The scenes the app can run, and small helpers shared by `play` and `shot`.
#include <string>

namespace app {

/// Registers every scene of the build with the current engine.
void RegisterScenes();
/// The scenes registered with the current engine, comma separated (for messages).
std::string SceneNames();
/// The scene `fortline play` starts with.
const char* FirstScene();
/// "1280x720" -> 1280, 720 (16..8192 each).
bool ParseSize(const std::string& text, int& width, int& height);

}  // namespace app
