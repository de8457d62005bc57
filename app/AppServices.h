#pragma once
// The platform services of one run of the app, built from the global options and handed to the
// game through GameServices (the one route from a platform service to the game code). Lives as
// long as the run; the game's services registry is cleared when it ends.
#include <filesystem>
#include <memory>
#include <string>

#include "app/Cli.h"
#include "platform/Services.h"

namespace app {

class AppServices {
public:
    /// Builds every service; on failure `error` says why and null is returned.
    static std::unique_ptr<AppServices> Start(const GlobalOptions& global, std::string& error);
    /// As Start, but for tools: unless --data-dir names a folder, the run gets a temporary one
    /// of its own ("fortline-<purpose>-..."), removed when the services end, so that a tool never
    /// plays on the user's progress. Without -v the console shows only errors. The network counts
    /// as reachable unless the networkOverride setting says otherwise.
    static std::unique_ptr<AppServices> StartIsolated(const GlobalOptions& global, const std::string& purpose,
                                                      std::string& error);
    ~AppServices();
    AppServices(const AppServices&) = delete;
    AppServices& operator=(const AppServices&) = delete;

    platform::LocalServices& services() { return *_services; }
    const platform::Paths& paths() const { return _services->paths; }

private:
    AppServices() = default;
    std::unique_ptr<platform::LocalServices> _services;
    std::filesystem::path _ownFolder;  // removed at the end when set
};

}  // namespace app
