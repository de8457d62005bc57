#pragma once
// All platform services, built from the launch options and the environment: what the app makes
// once at start and hands to the game.
//
//   platform::LaunchOptions options;
//   options.dataDir = cli.dataDir;                  // --data-dir DIR
//   options.settingOverrides = cli.sets;            // --set key=value (repeatable)
//   options.notificationIntent = cli.intent;        // --notification-intent DATA
//   auto services = platform::CreateLocalServices(options);
//   if (!services) { print(services.error()); return 2; }
#include "platform/Ads.h"
#include "platform/Analytics.h"
#include "platform/Clock.h"
#include "platform/CloudStorage.h"
#include "platform/Device.h"
#include "platform/Environment.h"
#include "platform/Http.h"
#include "platform/Notifications.h"
#include "platform/Paths.h"
#include "platform/PreferenceStore.h"
#include "platform/Push.h"
#include "platform/RemoteConfig.h"
#include "platform/Result.h"
#include "platform/Settings.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct LaunchOptions {
    std::optional<std::filesystem::path> dataDir{};
    std::vector<std::string> settingOverrides{};
    std::optional<std::string> notificationIntent{};
    /// Where to look for "assets" when no setting names the folder (default: the executable's).
    std::optional<std::filesystem::path> executableDir{};
};

struct LocalServices {
    Paths paths;
    Settings settings;
    std::unique_ptr<SystemWallClock> clock;
    std::shared_ptr<HttpClient> http;
    std::unique_ptr<JsonPreferenceStore> preferences;
    std::unique_ptr<LocalRemoteConfig> remoteConfig;
    std::unique_ptr<LocalCloudStorage> cloudStorage;
    std::unique_ptr<LocalAnalytics> analytics;
    std::unique_ptr<LocalMetrics> metrics;
    std::unique_ptr<HouseAds> ads;
    std::unique_ptr<DesktopNotifications> notifications;
    std::unique_ptr<LocalPushMessaging> push;
    std::unique_ptr<PushSender> pushSender;
    std::unique_ptr<InterfaceReachability> network;
    std::unique_ptr<DesktopBrowser> browser;
    std::unique_ptr<AppLifecycle> app;
};

/// Resolves the folders, reads the settings in their layers (problems in files and the
/// environment are logged as warnings; a bad --set fails, as any bad flag does), creates the
/// folders and builds every service.
Result<std::unique_ptr<LocalServices>> CreateLocalServices(const LaunchOptions& options,
                                                           const EnvLookup& env = SystemEnvironment());

/// The settings alone, in their layers, with the assets folder found (for tools that need no
/// service). Fills `assetsDir`.
Result<Settings> LoadSettings(const Paths& paths, const LaunchOptions& options, const EnvLookup& env,
                              std::filesystem::path& assetsDir);

}  // namespace platform
