/*
 * Decides where the game keeps its data, configuration, cache and state, and where it finds its
 * assets. Resolve picks the four folders from a given root or from the environment without
 * touching the disk; CreateFolders then makes them. The asset search is separate and starts from a
 * setting or from the executable's folder.
 */
#include "platform/Paths.h"

#include <fmt/format.h>

#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace fs = std::filesystem;

namespace {

constexpr const char* kAppFolder = "fortline";

// An XDG variable counts only when it holds an absolute path.
std::optional<fs::path> AbsoluteVariable(const EnvLookup& env, const char* name) {
    std::optional<std::string> value = env(name);
    if (!value || value->empty()) return std::nullopt;
    fs::path p(*value);
    if (!p.is_absolute()) return std::nullopt;
    return p;
}

}  // namespace

// Each folder is settled separately. With HOME=/home/u and XDG_CACHE_HOME=/tmp/c, the cache is
// /tmp/c/fortline and the data folder /home/u/.local/share/fortline. A missing HOME is an error
// only once some variable has to fall back on it.
Result<Paths> Paths::FromXdg(const EnvLookup& env) {
    std::optional<fs::path> home = AbsoluteVariable(env, "HOME");
    struct Folder {
        const char* variable;
        const char* fallback;  // below HOME
        fs::path Paths::*member;
    };
    const Folder folders[] = {
        {"XDG_DATA_HOME", ".local/share", &Paths::_data},
        {"XDG_CONFIG_HOME", ".config", &Paths::_config},
        {"XDG_CACHE_HOME", ".cache", &Paths::_cache},
        {"XDG_STATE_HOME", ".local/state", &Paths::_state},
    };
    Paths paths;
    for (const Folder& f : folders) {
        std::optional<fs::path> base = AbsoluteVariable(env, f.variable);
        if (!base) {
            // Adding 4 to the variable's name skips "XDG_", so the message speaks of the DATA_HOME
            // folder.
            if (!home)
                return Error{fmt::format("cannot place the {} folder: neither {} nor HOME is an absolute path "
                                         "(use --data-dir)",
                                         f.variable + 4, f.variable)};
            base = *home / f.fallback;
        }
        paths.*f.member = *base / kAppFolder;
    }
    return paths;
}

Paths Paths::UnderRoot(const fs::path& root) {
    // Made absolute now, so a later change of the working directory does not move the folders.
    // Symbolic links are not resolved.
    fs::path absolute = fs::absolute(root).lexically_normal();
    Paths paths;
    paths._data = absolute / "data";
    paths._config = absolute / "config";
    paths._cache = absolute / "cache";
    paths._state = absolute / "state";
    return paths;
}

Result<Paths> Paths::Resolve(const std::optional<fs::path>& dataDir, const EnvLookup& env) {
    if (dataDir) {
        // An empty option is refused rather than passed over in favour of the environment.
        if (dataDir->empty()) return Error{"--data-dir needs a folder"};
        return UnderRoot(*dataDir);
    }
    return FromXdg(env);
}

// Stops at the first failure; folders made before it remain.
Status Paths::CreateFolders() const {
    for (const fs::path* folder : {&_data, &_config, &_cache, &_state}) {
        std::error_code ec;
        bool created = fs::create_directories(*folder, ec);
        if (ec) return Error{fmt::format("cannot create the folder {}: {}", folder->string(), ec.message())};
        // Only a folder made just now is restricted to its owner; one that existed keeps the
        // permissions it has. Parents created on the way are not changed either.
        if (created) fs::permissions(*folder, fs::perms::owner_all, fs::perm_options::replace, ec);
    }
    return {};
}

fs::path ExecutableDir() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // Without a readable /proc link the current folder stands in for the executable's.
    if (ec) return fs::current_path(ec);
    return exe.parent_path();
}

Result<fs::path> FindAssetsDir(const std::string& setting, const fs::path& executableDir) {
    std::error_code ec;
    if (!setting.empty()) {
        // A setting that names no folder is an error, not a reason to search elsewhere, so a
        // mistyped path does not go unnoticed.
        if (!fs::is_directory(setting, ec))
            return Error{fmt::format("the game data folder {} does not exist (from the assetsDir setting)", setting)};
        return fs::absolute(setting, ec).lexically_normal();
    }
    // The build tree links "assets" beside the executable; an installed game keeps its data in
    // the data folder of the same prefix, wherever that prefix was moved.
    const fs::path beside = executableDir / "assets";
    // The path is relative to the executable's folder, which is what lets the prefix move.
    const fs::path installed = executableDir / FORTLINE_INSTALLED_DATA_FROM_BINARY;
    for (const fs::path& candidate : {beside, installed})
        if (fs::is_directory(candidate, ec)) return fs::absolute(candidate, ec).lexically_normal();
    return Error{fmt::format("the game data folder was not found (looked in {} and {}; set FORTLINE_ASSETS_DIR)",
                             beside.string(), installed.lexically_normal().string())};
}

}  // namespace platform
