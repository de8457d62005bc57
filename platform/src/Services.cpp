/*
 * Builds the set of local services from the launch options and the environment. LoadSettings finds
 * the assets folder and layers the settings; CreateLocalServices then creates the folders and
 * constructs the services from those settings. Services that use HTTP share one client. A failure
 * in paths, settings or folders is returned before a service is constructed.
 */
#include "platform/Services.h"

#include "engine/Log.h"

namespace platform {
namespace fs = std::filesystem;

namespace {

// A problem in a file or variable costs a warning, not the launch; the values that were valid stay
// in place.
void WarnEach(const Status& s) {
    if (!s) engine::Debug::LogWarning("Settings: {}", s.error());
}

// Cuts off what is below a millisecond: 0.0015 gives 1.
std::chrono::milliseconds Millis(double seconds) {
    return std::chrono::milliseconds(static_cast<int64_t>(seconds * 1000.0));
}

}  // namespace

// Later layers overwrite earlier ones: shipped file, user file, environment, command line. A
// timeout of 15 in the shipped file and 30 in the environment gives 30. assetsDir is an output,
// set as soon as the folder is found.
Result<Settings> LoadSettings(const Paths& paths, const LaunchOptions& options, const EnvLookup& env,
                              fs::path& assetsDir) {
    // The assets folder holds the shipped settings, so the layers above them are read first to
    // learn where it is.
    Settings upper;
    (void)upper.MergeFile(paths.userSettingsFile(), SettingsOrigin::UserFile);
    (void)upper.MergeEnvironment(env);
    // Problems in the two merges above are dropped because the second pass reports them. A bad
    // override ends loading here.
    if (Status s = upper.ApplyOverrides(options.settingOverrides); !s) return Error{s.error()};
    Result<fs::path> assets = FindAssetsDir(upper.assetsDir(), options.executableDir.value_or(ExecutableDir()));
    if (!assets) return Error{assets.error()};
    assetsDir = assets.value();

    Settings settings;
    fs::path shipped = assetsDir / "settings.json";
    std::error_code ec;
    // MergeFile counts a missing file as success, so its absence has to be reported here.
    if (!fs::exists(shipped, ec)) engine::Debug::LogWarning("Settings: {} is missing; using built-in defaults", shipped.string());
    WarnEach(settings.MergeFile(shipped, SettingsOrigin::ShippedFile));
    WarnEach(settings.MergeFile(paths.userSettingsFile(), SettingsOrigin::UserFile));
    WarnEach(settings.MergeEnvironment(env));
    if (Status s = settings.ApplyOverrides(options.settingOverrides); !s) return Error{s.error()};
    return settings;
}

Result<std::unique_ptr<LocalServices>> CreateLocalServices(const LaunchOptions& options, const EnvLookup& env) {
    Result<Paths> paths = Paths::Resolve(options.dataDir, env);
    if (!paths) return Error{paths.error()};
    fs::path assetsDir;
    Result<Settings> settings = LoadSettings(paths.value(), options, env, assetsDir);
    if (!settings) return Error{settings.error()};
    // Loading settings needed paths for the user file, and paths needs the folder that loading
    // found, hence this second step.
    paths.value().SetAssets(assetsDir);
    if (Status s = paths.value().CreateFolders(); !s) return Error{s.error()};

    auto services = std::make_unique<LocalServices>();
    LocalServices& sv = *services;
    // Moved before use: st and data below refer into sv, not to the emptied locals.
    sv.paths = std::move(paths).value();
    sv.settings = std::move(settings).value();
    const Settings& st = sv.settings;
    const fs::path& data = sv.paths.data();
    auto timeout = Millis(st.httpTimeoutSeconds());

    sv.http = MakeCurlHttpClient();
    sv.preferences = std::make_unique<JsonPreferenceStore>(data / "preferences.json");
    sv.remoteConfig =
        std::make_unique<LocalRemoteConfig>(ResolveAddress(st.remoteConfigUrl(), assetsDir), sv.http, timeout);
    sv.cloudStorage = std::make_unique<LocalCloudStorage>(ResolveAddress(st.cloudBucketUrl(), assetsDir), sv.http);
    // Analytics and metrics share one folder and one collector, and are told apart by the service
    // name.
    std::string collector = ResolveAddress(st.analyticsCollectorUrl(), assetsDir);
    sv.analytics = std::make_unique<LocalAnalytics>(
        EventLog::Options{.service = "analytics", .folder = data / "analytics", .collectorUrl = collector, .http = sv.http});
    sv.metrics = std::make_unique<LocalMetrics>(
        EventLog::Options{.service = "metrics", .folder = data / "analytics", .collectorUrl = collector, .http = sv.http});
    sv.ads = std::make_unique<HouseAds>(HouseAdsConfig{st.adsFillRate(), st.adsLatencySeconds(), st.adsShowSeconds()});
    sv.clock = std::make_unique<SystemWallClock>();
    sv.notifications = std::make_unique<DesktopNotifications>(data / "notifications.json");
    if (options.notificationIntent) sv.notifications->SetLaunchIntent(*options.notificationIntent);
    sv.push = std::make_unique<LocalPushMessaging>(data / "push-token");
    sv.pushSender = std::make_unique<PushSender>(st.pushEndpoint(), st.pushServerKey(), sv.http);
    sv.network = std::make_unique<InterfaceReachability>();
    // Empty text, the default, matches neither line and sets no override.
    if (st.networkOverride() == "online") sv.network->SetOverride(true);
    if (st.networkOverride() == "offline") sv.network->SetOverride(false);
    sv.browser = std::make_unique<DesktopBrowser>();
    sv.app = std::make_unique<AppLifecycle>();
    return services;
}

}  // namespace platform
