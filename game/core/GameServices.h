#pragma once
// What the game needs from its surroundings, set by the app (or a test) before the first scene:
// the persistent data folder, the installed data folder, the app's version text, the preference
// store and the remote-configuration service. The services are owned by the app (or the test)
// and must outlive the game's objects. Nothing here touches the disk by itself; an unset folder
// means "no files" (the save system then keeps the record in memory only).
#include <filesystem>
#include <string>

namespace platform {
class PreferenceStore;
class RemoteConfigService;
}  // namespace platform

namespace game {

class GameServices {
public:
    /// Progress, preferences and downloads ("/Save.json", "/LevelData.json" go here).
    static const std::filesystem::path& persistentDataPath();
    static void SetPersistentDataPath(std::filesystem::path folder);
    /// The installed game data (holds "Resources/LevelData.json").
    static const std::filesystem::path& dataPath();
    static void SetDataPath(std::filesystem::path folder);
    /// The running app's version text.
    static const std::string& appVersion();
    static void SetAppVersion(std::string version);
    /// The key-value preference store, or null when none was given.
    static platform::PreferenceStore* preferences();
    static void SetPreferences(platform::PreferenceStore* store);
    /// The remote-configuration service, or null when none was given.
    static platform::RemoteConfigService* remoteConfig();
    static void SetRemoteConfig(platform::RemoteConfigService* service);
    /// Forgets everything (tests start from here).
    static void Reset();
};

}  // namespace game
