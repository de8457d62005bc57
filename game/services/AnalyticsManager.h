#pragma once
// The game's one façade over both analytics services: every report of the player's funnel
// (levels, tutorial steps, monetization, loading, connectivity, daily rewards) comes here, and
// this class gives each service its own event name and parameters. The first service takes
// text parameters (numbers in the four-digit form), the second numbers where they are numbers;
// "Player_money" is always the coins in the four-digit form.
//
// Events are passed on as they come, before the first service is ready too. On start it asks for
// the notification permission when it is missing. Once the service's dependency check succeeds
// the manager is ready and listens to the game manager's class-wide notifications and to the
// archer upgrades, while it is enabled; it also registers for push messages, keeping the
// registration token in TokenDevice and logging the messages that arrive.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Signal.h"
#include "game/core/GameServices.h"
#include "game/services/ServiceFacade.h"
#include "platform/Analytics.h"

namespace platform {
struct PushMessage;
}

namespace game {

class AnalyticsManager : public ServiceFacade<AnalyticsManager, platform::AnalyticsService, &GameServices::analytics> {
public:
    using TextParameters = platform::AnalyticsService::Parameters;

    /// 0..9999 padded to four digits (7 -> "0007"); any other value is written in full, with a
    /// warning.
    static std::string AddLeadingZeros(int value);
    /// 0..99 padded to two digits; any other value is refused (logged as an error).
    static std::optional<std::string> AddLeadingZeros2Digits(int value);

    bool IsReady() const { return _isReady; }
    void SetReady(bool ready);
    const std::string& TokenDevice() const { return tokenDevice; }
    void SetTokenDevice(std::string token) { tokenDevice = std::move(token); }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationQuit() override;

    void FirstAppOpen(bool status);
    void StartLevelXEvent(int level);
    void WinLevelXEvent(int level, int time);
    void LostLevelXEvent(int level);
    void FinishLevelXEvent(int level);
    void ArcherUpgradeRankXEvent(int rank);
    void SendTutorialEvent(std::string_view name);
    /// A tutorial step started, finished, or was finished unseen ("easy_step_<type>_<what>"):
    /// the second service only.
    void SendEasyStepEvent(std::string_view name);
    void SendMonetizationEvent(std::string_view name);
    void SendGameSceneLoadedEvent(std::string_view name);
    void SendConnectionTrueEvent();
    void SendConnectionFalseEvent();
    void SendRemoteConfigLongWaitEvent();
    void SendRemoteConfigSuccessfulLoadEvent();
    /// "Daily_Day_<day>": the daily reward of that day was taken.
    void ApplyDailyRewardEvent(int day);
    /// "EnterGameWithNotication_<data>": the app was opened from a notification with this intent data.
    void EnterGameWithNoticationEvent(std::string_view data);

    /// The push registration token (set by the notifications).
    std::string tokenDevice;
    /// The first service's instance id, once it has answered.
    std::string installID;

protected:
    void OnServiceFound() override { _metrics = GameServices::metrics(); }

private:
    void ToFirst(std::string_view name, const TextParameters& parameters = {});
    void ToSecond(std::string_view name, nlohmann::json parameters = nlohmann::json::object());
    void ToBoth(std::string_view name);
    /// Both services, the same name, the second with "Player_money".
    void SendWithMoney(std::string_view name);
    /// A level's end: the first service gets text parameters, the second numbers and the money.
    void SendLevelResult(std::string_view prefix, int level, int seconds);
    void AttachGameListeners();
    void AttachPushHandlers();
    static void LogPushMessage(const platform::PushMessage& message);

    platform::MetricsService* _metrics = nullptr;
    bool _isReady = false;
    std::vector<engine::Connection> _gameListeners;
    std::vector<engine::Connection> _pushHandlers;
};

}  // namespace game
