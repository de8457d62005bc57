/*
 * Keeps the game's folders, texts and service pointers in one State object that the getters read
 * and the setters overwrite. UseLocalServices fills it in one go from the app's set, copying
 * folders and texts but only borrowing the services. Most service accessors are generated by a
 * macro; the clock is written by hand because it has a fallback instead of reading as null. Reset
 * puts a fresh State in place, which drops the borrowed pointers without destroying the services.
 */
#include "game/core/GameServices.h"

#include "platform/Services.h"

namespace game {

namespace {
// Service fields must carry the same names as their getters, because FORTLINE_SERVICE uses one
// name for both. Each pointer starts as null, the value an unset service reads as.
struct State {
    std::filesystem::path persistentDataPath;
    std::filesystem::path dataPath;
    std::string appVersion;
    platform::WallClock* clock = nullptr;
    std::string userAgreementUrl;
    std::string privacyPolicyUrl;
    std::string storePageUrl;
    std::string chatServerUrl;
    platform::PreferenceStore* preferences = nullptr;
    platform::RemoteConfigService* remoteConfig = nullptr;
    platform::AdsService* ads = nullptr;
    platform::AnalyticsService* analytics = nullptr;
    platform::MetricsService* metrics = nullptr;
    platform::LocalNotifications* notifications = nullptr;
    platform::PushMessaging* push = nullptr;
    platform::PushSender* pushSender = nullptr;
    platform::CloudStorage* cloudStorage = nullptr;
    platform::NetworkReachability* network = nullptr;
    platform::SystemBrowser* browser = nullptr;
    platform::AppLifecycle* app = nullptr;
};
// A function-local static is built on first use, so a setter called during another file's static
// initialisation still finds it ready.
State& Get() {
    static State state;
    return state;
}
}  // namespace

// Replaces whatever single setters stored before, and a service absent from the set becomes null
// here too. The pointers are taken as they are now: if the owner swaps a service later, this or
// the matching setter must be called again.
void GameServices::UseLocalServices(platform::LocalServices& s) {
    State& state = Get();
    state.persistentDataPath = s.paths.data();
    state.dataPath = s.paths.assets();
    // The app service's version comes first; the platform's own is used when there is no app
    // service.
    state.appVersion = s.app ? s.app->version() : platform::AppVersion();
    state.clock = s.clock.get();
    // The links are copied at this moment, so a later change in the settings is not seen until
    // this runs again.
    state.userAgreementUrl = s.settings.userAgreementUrl();
    state.privacyPolicyUrl = s.settings.privacyPolicyUrl();
    state.storePageUrl = s.settings.storePageUrl();
    state.chatServerUrl = s.settings.chatServerUrl();
    state.preferences = s.preferences.get();
    state.remoteConfig = s.remoteConfig.get();
    state.ads = s.ads.get();
    state.analytics = s.analytics.get();
    state.metrics = s.metrics.get();
    state.notifications = s.notifications.get();
    state.push = s.push.get();
    state.pushSender = s.pushSender.get();
    state.cloudStorage = s.cloudStorage.get();
    state.network = s.network.get();
    state.browser = s.browser.get();
    state.app = s.app.get();
}

// Makes a getter and setter pair over the State field named like the getter: with ads and SetAds,
// ads() returns Get().ads and SetAds(service) assigns it. Setting null is allowed and unsets the
// service.
#define FORTLINE_SERVICE(Type, getter, Setter)                      \
    Type* GameServices::getter() { return Get().getter; }           \
    void GameServices::Setter(Type* service) { Get().getter = service; }

// The reference leads into the shared State, so a later setter call or Reset changes what its
// holder sees; copy the value to keep it.
const std::filesystem::path& GameServices::persistentDataPath() { return Get().persistentDataPath; }
void GameServices::SetPersistentDataPath(std::filesystem::path folder) { Get().persistentDataPath = std::move(folder); }
const std::filesystem::path& GameServices::dataPath() { return Get().dataPath; }
void GameServices::SetDataPath(std::filesystem::path folder) { Get().dataPath = std::move(folder); }
const std::string& GameServices::appVersion() { return Get().appVersion; }
void GameServices::SetAppVersion(std::string version) { Get().appVersion = std::move(version); }
platform::WallClock& GameServices::clock() {
    // Static, so the returned reference stays valid after the call. Callers need no null check,
    // unlike with the other services.
    static platform::SystemWallClock machine;
    platform::WallClock* set = Get().clock;
    return set ? *set : machine;
}
// Passing null brings the machine's clock back.
void GameServices::SetClock(platform::WallClock* clock) { Get().clock = clock; }
const std::string& GameServices::userAgreementUrl() { return Get().userAgreementUrl; }
const std::string& GameServices::privacyPolicyUrl() { return Get().privacyPolicyUrl; }
const std::string& GameServices::storePageUrl() { return Get().storePageUrl; }
void GameServices::SetStorePageUrl(std::string url) { Get().storePageUrl = std::move(url); }
const std::string& GameServices::chatServerUrl() { return Get().chatServerUrl; }
void GameServices::SetChatServerUrl(std::string url) { Get().chatServerUrl = std::move(url); }
FORTLINE_SERVICE(platform::PreferenceStore, preferences, SetPreferences)
FORTLINE_SERVICE(platform::RemoteConfigService, remoteConfig, SetRemoteConfig)
FORTLINE_SERVICE(platform::AdsService, ads, SetAds)
FORTLINE_SERVICE(platform::AnalyticsService, analytics, SetAnalytics)
FORTLINE_SERVICE(platform::MetricsService, metrics, SetMetrics)
FORTLINE_SERVICE(platform::LocalNotifications, notifications, SetNotifications)
FORTLINE_SERVICE(platform::PushMessaging, push, SetPush)
FORTLINE_SERVICE(platform::PushSender, pushSender, SetPushSender)
FORTLINE_SERVICE(platform::CloudStorage, cloudStorage, SetCloudStorage)
FORTLINE_SERVICE(platform::NetworkReachability, network, SetNetwork)
FORTLINE_SERVICE(platform::SystemBrowser, browser, SetBrowser)
FORTLINE_SERVICE(platform::AppLifecycle, app, SetApp)
#undef FORTLINE_SERVICE

void GameServices::Reset() { Get() = State{}; }

}  // namespace game
