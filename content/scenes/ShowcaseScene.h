#pragma once
// "Showcase": a small scene that shows the look of the game (a summer battlefield with the
// fortress, units, arrows, a HUD and the resource bar) and plays the village tune. The play
// window runs it until the game's own scenes exist; `fortline shot --scene Showcase` renders it.
namespace content {

inline constexpr const char* kShowcaseScene = "Showcase";

/// Registers the scene with the engine's scene list.
void RegisterShowcaseScene();

}  // namespace content
