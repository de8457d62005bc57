#include "app/AppServices.h"

#include <random>

#include "engine/Log.h"
#include "engine/render/PictureCache.h"
#include "game/core/GameServices.h"

namespace app {
namespace {

/// The tools play headless, on the shipped data: the machine's network comes and goes without
/// them, unless the run asks for a state with the networkOverride setting.
void PinNetworkUnlessSet(AppServices& app) {
    platform::LocalServices& s = app.services();
    if (s.network && s.settings.networkOverride().empty()) s.network->SetOverride(true);
}

}  // namespace

std::unique_ptr<AppServices> AppServices::Start(const GlobalOptions& global, std::string& error) {
    platform::LaunchOptions options;
    if (!global.dataDir.empty()) options.dataDir = std::filesystem::absolute(global.dataDir);
    options.settingOverrides = global.settings;
    if (!global.notificationIntent.empty()) options.notificationIntent = global.notificationIntent;
    auto created = platform::CreateLocalServices(options);
    if (!created.ok()) {
        error = created.error();
        return nullptr;
    }
    std::unique_ptr<AppServices> app(new AppServices());
    app->_services = std::move(created.value());
    platform::LocalServices& s = *app->_services;
    engine::Log::SetFile(s.paths.logFile().string());
    if (global.verbose) engine::Log::SetConsoleLevel(engine::LogLevel::Debug);
    game::GameServices::UseLocalServices(s);
    // Painted pictures are kept in the run's cache folder: the user's, or the one under
    // --data-dir (the tools run on a temporary one).
    engine::PictureCache::Use(s.paths.cache() / "pictures", game::GameServices::appVersion());
    return app;
}

std::unique_ptr<AppServices> AppServices::StartIsolated(const GlobalOptions& global, const std::string& purpose,
                                                       std::string& error) {
    QuietUnlessVerbose(global);
    if (!global.dataDir.empty()) {
        auto app = Start(global, error);
        if (app) PinNetworkUnlessSet(*app);
        return app;
    }
    GlobalOptions isolated = global;
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("fortline-" + purpose + "-" + std::to_string(std::random_device{}()));
    isolated.dataDir = folder.string();
    auto app = Start(isolated, error);
    if (app) {
        app->_ownFolder = folder;
        PinNetworkUnlessSet(*app);
    } else {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    return app;
}

AppServices::~AppServices() {
    game::GameServices::Reset();
    engine::Log::SetFile("");
    engine::PictureCache::Use({}, {});
    _services.reset();  // the stores write what they hold before their folder goes
    if (!_ownFolder.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(_ownFolder, ec);
    }
}

}  // namespace app
