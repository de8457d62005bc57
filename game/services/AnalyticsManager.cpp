/*
 * Turns game notifications and direct calls into events for two analytics services, with names and
 * parameters shaped for each. Reports end in ToFirst and ToSecond, which drop an event when their
 * service is absent. Game notifications arrive only through listeners, attached once the manager
 * is both ready and enabled; direct calls need neither. Level results read the battle counters and
 * the clock at the moment of sending, so they describe the battle as those values stand then.
 */
#include "game/services/AnalyticsManager.h"

#include <fmt/format.h>

#include <string>

#include "engine/Log.h"
#include "game/core/BattleReports.h"
#include "game/core/GameManager.h"
#include "game/core/GlobalValue.h"
#include "platform/Notifications.h"
#include "platform/Push.h"

namespace game {

namespace {

using nlohmann::json;

/// Suffix of the second service's copy of "first_open".
constexpr std::string_view kSecondServiceSuffix = "_metrics";
/// Level 2 is the knights' tutorial level; its knight count is reported in two digits.
constexpr int kKnightsTutorialLevel = 2;
constexpr int kKnightsReportLimit = 100;

// Coins above 9999 are still sent but unpadded, with a warning each time: 250 gives "0250", 12500
// gives "12500".
std::string PlayerMoney() { return AnalyticsManager::AddLeadingZeros(GlobalValue::SavedCoins()); }

/// The battle's elapsed seconds: the game manager's clock while its manager exists (the game's
/// end is reported before the length of the battle is stored), else the last stored length.
int BattleSeconds() {
    // Whole seconds, with the fraction dropped: 61,900 ms gives 61. A manager without a stopwatch
    // falls through to the stored length, which is in milliseconds too.
    if (const GameManager* manager = GameManager::Instance.get(); manager && manager->stopwatch())
        return static_cast<int>(manager->stopwatch()->ElapsedMilliseconds() / 1000);
    return GameManager::TimeGame / 1000;
}

}  // namespace

std::string AnalyticsManager::AddLeadingZeros(int value) {
    // The width is a minimum, so the range test is what catches longer and negative numbers; -5
    // comes out as "-5".
    if (value >= 0 && value <= 9999) return fmt::format("{:04}", value);
    engine::Debug::LogWarning("Invalid value or amount of digits  =int value={}", value);
    return std::to_string(value);
}

// The empty result lets callers leave an event out instead of sending a name with a malformed
// number.
std::optional<std::string> AnalyticsManager::AddLeadingZeros2Digits(int value) {
    if (value >= 0 && value <= 99) return fmt::format("{:02}", value);
    engine::Debug::LogError("Invalid value or amount of digits");
    return std::nullopt;
}

// The flag is stored even while the component is disabled, so the next OnEnable can attach the
// listeners. Passing false does not detach them; OnDisable does that.
void AnalyticsManager::SetReady(bool ready) {
    _isReady = ready;
    if (ready && isActiveAndEnabled()) AttachGameListeners();
}

void AnalyticsManager::Start() {
    if (Instance.get() != this) return;  // a second copy, going
    // Asked before the service check below, so the permission request does not depend on analytics
    // being present.
    if (platform::LocalNotifications* notifications = GameServices::notifications();
        notifications && !notifications->permissionGranted())
        notifications->RequestPermission([](bool granted) { engine::Debug::Log("Notification permission granted: {}", granted); });
    if (!service()) return;
    // The answer may come after the manager is gone. The handler therefore holds a Ref and checks
    // it, where a captured this would dangle.
    engine::Ref<AnalyticsManager> self = this;
    service()->CheckAndFixDependencies([self](platform::DependencyStatus status) {
        AnalyticsManager* manager = self.get();
        if (!manager) return;
        if (status != platform::DependencyStatus::Available) {
            engine::Debug::LogError("Could not resolve all analytics dependencies: unavailable");
            return;
        }
        // Filled before SetReady, so code that sees IsReady turn true through this path also finds
        // the id.
        manager->installID = manager->service()->instanceId();
        manager->SetReady(true);
        manager->AttachPushHandlers();
    });
}

void AnalyticsManager::AttachPushHandlers() {
    platform::PushMessaging* push = GameServices::push();
    if (!push) return;
    // Emptied first, so a repeated call replaces the handlers instead of doubling them.
    _pushHandlers.clear();
    _pushHandlers.push_back(push->onTokenReceived.Connect([this](const std::string& token) {
        SetTokenDevice(token);
        engine::Debug::Log("Push: registration token received");
    }));
    _pushHandlers.push_back(push->onMessageReceived.Connect(&AnalyticsManager::LogPushMessage));
    // Started last, so a token or message delivered during Start finds its handler connected.
    push->Start();
}

void AnalyticsManager::LogPushMessage(const platform::PushMessage& message) {
    engine::Debug::Log("Push: message received on channel \"{}\"", message.channelId);
    // The link is logged only when the message also names a sender.
    if (!message.from.empty() && !message.link.empty()) engine::Debug::Log("Push: message link {}", message.link);
    for (const auto& [key, value] : message.data) engine::Debug::Log("Push: message data {} = {}", key, value);
}

void AnalyticsManager::OnEnable() {
    // Before the dependency check has succeeded this does nothing; SetReady attaches the listeners
    // later.
    if (_isReady) AttachGameListeners();
}

void AnalyticsManager::OnDisable() { _gameListeners.clear(); }

// Gives both services a chance to send what they still hold before the process ends.
void AnalyticsManager::OnApplicationQuit() {
    if (service()) service()->Flush();
    if (_metrics) _metrics->Flush();
}

void AnalyticsManager::AttachGameListeners() {
    // Both SetReady and OnEnable can lead here. Without the clearing, a second call would connect
    // everything twice and each battle would be reported twice.
    _gameListeners.clear();
    _gameListeners.push_back(GameManager::onVictory.Connect([this](int level, int time) { WinLevelXEvent(level, time); }));
    _gameListeners.push_back(GameManager::onStartGame.Connect([this](int level) { StartLevelXEvent(level); }));
    _gameListeners.push_back(GameManager::onGameOver.Connect([this](int level) { LostLevelXEvent(level); }));
    _gameListeners.push_back(GameManager::onGameEnd.Connect([this](int level) { FinishLevelXEvent(level); }));
    _gameListeners.push_back(GameManager::onFirstPlayApp.Connect([this](bool status) { FirstAppOpen(status); }));
    _gameListeners.push_back(BattleReports::onArcherUpgrade.Connect([this](int rank) { ArcherUpgradeRankXEvent(rank); }));
}

void AnalyticsManager::ToFirst(std::string_view name, const TextParameters& parameters) {
    if (service()) service()->LogEvent(name, parameters);
}

void AnalyticsManager::ToSecond(std::string_view name, json parameters) {
    if (_metrics) _metrics->ReportEvent(name, parameters);
}

void AnalyticsManager::SendWithMoney(std::string_view name) {
    // The first service gets the bare name here; the coins go only to the second.
    ToFirst(name);
    // The doubled braces matter: the JSON library reads a list of string-and-value pairs as an
    // object, here with one key.
    ToSecond(name, {{"Player_money", PlayerMoney()}});
}

// The flag is ignored: the event goes out whatever its value. The second service gets it as
// "first_open_metrics".
void AnalyticsManager::FirstAppOpen(bool) {
    ToFirst("first_open");
    ToSecond(fmt::format("first_open{}", kSecondServiceSuffix));
}

void AnalyticsManager::StartLevelXEvent(int level) {
    SendWithMoney("start_level_" + AddLeadingZeros(level));
    // Level 1 sends this in addition to its ordinary start event, and to the second service only.
    if (level == 1) ToSecond("Tutorial_button_battle", {{"Player_money", PlayerMoney()}});
}

// The seconds argument reaches only the first service; the second reads BattleSeconds itself. With
// level 3, 7 knights and 95 s, the first gets a name ending in "0003" with the texts "0007" and
// "0095", while the second gets the same name and the number 7.
void AnalyticsManager::SendLevelResult(std::string_view prefix, int level, int seconds) {
    const int knights = BattleReports::KnightsSpawned;
    const int speed = BattleReports::SpeedChanges;
    const std::string name = std::string(prefix) + AddLeadingZeros(level);
    ToFirst(name, {{"Level_number_knight", AddLeadingZeros(knights)},
                   {"time_seconds", AddLeadingZeros(seconds)},
                   {"Level_speed", AddLeadingZeros(speed)}});
    ToSecond(name, {{"Level_number_knight", knights},
                    {"time_seconds", BattleSeconds()},
                    {"Level_speed", speed},
                    {"Player_money", PlayerMoney()}});
}

void AnalyticsManager::WinLevelXEvent(int level, int time) {
    SendLevelResult("win_level_", level, time);
    const int knights = BattleReports::KnightsSpawned;
    // The limit is tested here so that 100 knights or more skip the event quietly, without the
    // error that the two-digit formatter would log.
    if (level != kKnightsTutorialLevel || knights >= kKnightsReportLimit) return;
    const std::optional<std::string> amount = AddLeadingZeros2Digits(knights);
    // Still needed after the limit test, because a negative count is refused by the formatter.
    if (!amount) return;
    // The first service carries the count in the event name and the second in a parameter under a
    // fixed name: 5 knights give a name ending in "05" for one and the amount "05" for the other.
    ToFirst("Tutorial_level_2_knights_" + *amount);
    ToSecond("Tutorial_level_2_knights_", {{"amount", *amount}, {"Player_money", PlayerMoney()}});
}

// Unlike a win, a loss or a finish arrives without a time, so the battle clock supplies it.
void AnalyticsManager::LostLevelXEvent(int level) { SendLevelResult("lost_level_", level, BattleSeconds()); }

void AnalyticsManager::FinishLevelXEvent(int level) { SendLevelResult("finish_level_", level, BattleSeconds()); }

void AnalyticsManager::ArcherUpgradeRankXEvent(int rank) {
    // Rank 3 is sent as "archer_upgrade_rank_03"; a rank outside 0 to 99 sends nothing.
    if (const std::optional<std::string> digits = AddLeadingZeros2Digits(rank))
        SendWithMoney("archer_upgrade_rank_" + *digits);
}

void AnalyticsManager::SendTutorialEvent(std::string_view name) {
    engine::Debug::Log("Easy: Sending Tutorial event {}", name);
    SendWithMoney(name);
}

void AnalyticsManager::SendEasyStepEvent(std::string_view name) { ToSecond(name); }

// The prefix is added for the second service only, so the same report appears there under a
// different name.
void AnalyticsManager::SendMonetizationEvent(std::string_view name) {
    ToFirst(name);
    ToSecond(fmt::format("Monetization_{}", name), {{"Player_money", PlayerMoney()}});
}

// For events that carry no parameters; those that need the coins go through SendWithMoney.
void AnalyticsManager::ToBoth(std::string_view name) {
    ToFirst(name);
    ToSecond(name);
}

void AnalyticsManager::SendGameSceneLoadedEvent(std::string_view name) { ToBoth(name); }

void AnalyticsManager::SendConnectionTrueEvent() { ToBoth("Current Internet good"); }

void AnalyticsManager::SendConnectionFalseEvent() { ToBoth("Current Internet Lost"); }

// The services know this event by different names, so it cannot go through ToBoth. The same holds
// for the successful load below.
void AnalyticsManager::SendRemoteConfigLongWaitEvent() {
    ToFirst("GameLoaded_Without_Remote_Parameters");
    ToSecond("Loading Without RemoteConfig");
}

void AnalyticsManager::SendRemoteConfigSuccessfulLoadEvent() {
    ToFirst("GameLoaded_WithRemote");
    ToSecond("RemoteConfig successfully loaded");
}

void AnalyticsManager::ApplyDailyRewardEvent(int day) { ToBoth(fmt::format("Daily_Day_{}", day)); }

// The data becomes part of the event name unchanged, so each distinct value makes a distinct
// event.
void AnalyticsManager::EnterGameWithNoticationEvent(std::string_view data) {
    ToBoth(fmt::format("EnterGameWithNotication_{}", data));
}

}  // namespace game
