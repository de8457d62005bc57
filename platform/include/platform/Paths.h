#pragma once
// Where the game keeps its files. Persistent data (progress, preferences, downloads), config
// (settings overrides, secrets), cache and state (logs) follow the XDG base directories, each in
// a folder "fortline"; one root (the app's --data-dir) moves all four below it. The installed
// game data (assets) is found through a setting, FORTLINE_ASSETS_DIR, beside the executable (the
// build tree), or in the installed data folder of the executable's prefix (share/fortline).
#include "platform/Environment.h"
#include "platform/Result.h"

#include <filesystem>
#include <optional>
#include <string>

namespace platform {

class Paths {
public:
    /// The XDG folders of the user in `env` (XDG_DATA_HOME, XDG_CONFIG_HOME, XDG_CACHE_HOME,
    /// XDG_STATE_HOME, or their defaults below HOME). Relative XDG values are ignored, as the
    /// XDG rules ask. Fails when neither the variables nor HOME give an absolute folder.
    static Result<Paths> FromXdg(const EnvLookup& env);
    /// Everything below one root: ROOT/data, ROOT/config, ROOT/cache, ROOT/state.
    static Paths UnderRoot(const std::filesystem::path& root);
    /// The app's choice: the root when --data-dir was given, the XDG folders otherwise.
    static Result<Paths> Resolve(const std::optional<std::filesystem::path>& dataDir,
                                 const EnvLookup& env);

    /// Persistent data: save file, preferences, downloaded level file, analytics logs.
    const std::filesystem::path& data() const { return _data; }
    /// User settings (settings.json, which may hold secrets).
    const std::filesystem::path& config() const { return _config; }
    const std::filesystem::path& cache() const { return _cache; }
    /// Logs and other state worth keeping but not backing up.
    const std::filesystem::path& state() const { return _state; }
    /// The installed game data (LevelData.json, settings.json, tables). Empty until set.
    const std::filesystem::path& assets() const { return _assets; }
    void SetAssets(std::filesystem::path assets) { _assets = std::move(assets); }

    std::filesystem::path userSettingsFile() const { return _config / "settings.json"; }
    std::filesystem::path logFile() const { return _state / "fortline.log"; }
    /// The window's size and fullscreen state of the last game, restored at the next start.
    std::filesystem::path windowFile() const { return _config / "window.json"; }
    /// Where F12 puts screenshots.
    std::filesystem::path screenshots() const { return _data / "screenshots"; }

    /// Creates data, config, cache and state (private to the user).
    Status CreateFolders() const;

private:
    std::filesystem::path _data, _config, _cache, _state, _assets;
};

/// The folder holding the running executable.
std::filesystem::path ExecutableDir();

/// The assets folder: the setting (or FORTLINE_ASSETS_DIR, which reaches it as a setting) when not
/// empty, else "assets" beside the executable, else the installed data folder relative to it
/// (../share/fortline). Fails, naming what it tried, when none is a folder.
Result<std::filesystem::path> FindAssetsDir(const std::string& setting,
                                            const std::filesystem::path& executableDir);

}  // namespace platform
