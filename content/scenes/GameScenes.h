#pragma once
// The game's own two scenes, the loading scene (LogoScene.h) and the main scene (MenuScene.h),
// under the names the game loads them by.
namespace content {

inline constexpr const char* kLogoScene = "Logo";
inline constexpr const char* kMenuScene = "Menu";
/// The loading scene's longest wait for the remote configuration (and then for the services),
/// in wall-clock milliseconds.
inline constexpr int kLoadingMaxWaitMilliseconds = 3000;

/// Registers "Logo" (build index 0) and "Menu" with the engine's scene list.
void RegisterGameScenes();
/// Loads the balance table files from the data folder, once per process (problems are logged).
void LoadBalanceTablesOnce();

}  // namespace content
