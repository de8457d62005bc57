#pragma once
// The one route from the platform's services to the game. The app's service set-up (or a test)
// hands every service to UseLocalServices (or one at a time to its setter) before the first
// scene; game code reaches a service only here, and mostly through its façade component in
// game/services (AdsController, AnalyticsManager, ...), which the loading scene creates.
//
// The services are owned by the app (or the test) and must outlive the game's objects. Nothing
// here touches the disk by itself; an unset folder means "no files" (the save system then keeps
// the record in memory only), and an unset service reads as null: each façade then works on its
// built-in defaults.
#include <filesystem>
#include <string>

namespace platform {
class AdsService;
class AnalyticsService;
class AppLifecycle;
class CloudStorage;
class LocalNotifications;
class MetricsService;
class NetworkReachability;
class PreferenceStore;
class PushMessaging;
class PushSender;
class RemoteConfigService;
class SystemBrowser;
class WallClock;
struct LocalServices;
}  // namespace platform

namespace game {

class GameServices {
public:
    /// Sets every folder and service from the app's set of local services.
    static void UseLocalServices(platform::LocalServices& services);

    /// Progress, preferences and downloads ("/Save.json", "/LevelData.json" go here).
    static const std::filesystem::path& persistentDataPath();
    static void SetPersistentDataPath(std::filesystem::path folder);
    /// The installed game data (holds "Resources/LevelData.json").
    static const std::filesystem::path& dataPath();
    static void SetDataPath(std::filesystem::path folder);
    /// The running app's version text.
    static const std::string& appVersion();
    static void SetAppVersion(std::string version);

    /// The device's wall clock: every date the game reads comes from it (the machine's clock
    /// unless one was set; tests and the simulator set their own to move time).
    static platform::WallClock& clock();
    static void SetClock(platform::WallClock* clock);
    /// The links the ads service's privacy dialog shows (settings).
    static const std::string& userAgreementUrl();
    static const std::string& privacyPolicyUrl();
    /// The app's page in the store, where the rating prompt sends a pleased player (settings).
    static const std::string& storePageUrl();
    static void SetStorePageUrl(std::string url);
    /// The chat server's invitation, opened from the tavern's quick popup (settings).
    static const std::string& chatServerUrl();
    static void SetChatServerUrl(std::string url);

    static platform::PreferenceStore* preferences();
    static void SetPreferences(platform::PreferenceStore* store);
    static platform::RemoteConfigService* remoteConfig();
    static void SetRemoteConfig(platform::RemoteConfigService* service);
    static platform::AdsService* ads();
    static void SetAds(platform::AdsService* service);
    static platform::AnalyticsService* analytics();
    static void SetAnalytics(platform::AnalyticsService* service);
    static platform::MetricsService* metrics();
    static void SetMetrics(platform::MetricsService* service);
    static platform::LocalNotifications* notifications();
    static void SetNotifications(platform::LocalNotifications* service);
    static platform::PushMessaging* push();
    static void SetPush(platform::PushMessaging* service);
    static platform::PushSender* pushSender();
    static void SetPushSender(platform::PushSender* service);
    static platform::CloudStorage* cloudStorage();
    static void SetCloudStorage(platform::CloudStorage* service);
    static platform::NetworkReachability* network();
    static void SetNetwork(platform::NetworkReachability* service);
    static platform::SystemBrowser* browser();
    static void SetBrowser(platform::SystemBrowser* service);
    static platform::AppLifecycle* app();
    static void SetApp(platform::AppLifecycle* service);

    /// Forgets everything (tests start from here).
    static void Reset();
};

}  // namespace game
