#pragma once
// The game's own scenes:
//   "Logo"  the loading scene: creates the long-lived managers (save, remote configuration,
//           game mode, level setup with the level catalogue), loads the table files, and leaves
//           for the main scene once the remote configuration is ready or after the maximum wait.
//   "Menu"  the main scene: the battlefield with the fortress, its archer slots, the wave
//           spawner and its pools, and the battle's UI. Every battle ends with its reload.
namespace content {

inline constexpr const char* kLogoScene = "Logo";
inline constexpr const char* kMenuScene = "Menu";

/// Registers "Logo" (build index 0) and "Menu" with the engine's scene list.
void RegisterGameScenes();

}  // namespace content
