#include "game/core/GameServices.h"

namespace game {

namespace {
struct State {
    std::filesystem::path persistentDataPath;
    std::filesystem::path dataPath;
    std::string appVersion;
    platform::PreferenceStore* preferences = nullptr;
    platform::RemoteConfigService* remoteConfig = nullptr;
};
State& Get() {
    static State state;
    return state;
}
}  // namespace

const std::filesystem::path& GameServices::persistentDataPath() { return Get().persistentDataPath; }
void GameServices::SetPersistentDataPath(std::filesystem::path folder) { Get().persistentDataPath = std::move(folder); }
const std::filesystem::path& GameServices::dataPath() { return Get().dataPath; }
void GameServices::SetDataPath(std::filesystem::path folder) { Get().dataPath = std::move(folder); }
const std::string& GameServices::appVersion() { return Get().appVersion; }
void GameServices::SetAppVersion(std::string version) { Get().appVersion = std::move(version); }
platform::PreferenceStore* GameServices::preferences() { return Get().preferences; }
void GameServices::SetPreferences(platform::PreferenceStore* store) { Get().preferences = store; }
platform::RemoteConfigService* GameServices::remoteConfig() { return Get().remoteConfig; }
void GameServices::SetRemoteConfig(platform::RemoteConfigService* service) { Get().remoteConfig = service; }
void GameServices::Reset() { Get() = State{}; }

}  // namespace game
