#pragma once
// Push messaging: this installation's registration token, the token and message notifications,
// and the sender that posts a message to a device token over the push service's HTTP interface.
// The server key comes only from the environment or the user's settings file and never appears
// in a log line, an error text or a file written here.
#include "platform/Http.h"
#include "platform/Secret.h"

#include "engine/Signal.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace platform {

struct PushMessage {
    std::string from{};
    std::string messageId{};
    std::string channelId{};
    std::string link{};
    std::string title{};
    std::string body{};
    std::map<std::string, std::string> data{};
};

class PushMessaging {
public:
    virtual ~PushMessaging() = default;
    /// Registers; onTokenReceived then runs on the main thread with the token.
    virtual void Start() = 0;
    virtual std::string token() const = 0;

    engine::Signal<const std::string&> onTokenReceived;
    engine::Signal<const PushMessage&> onMessageReceived;
};

/// No push server reaches this machine: the token is made once and kept in `tokenFile`, and
/// messages arrive only through Deliver() (a tool or a test hands them in).
class LocalPushMessaging final : public PushMessaging {
public:
    explicit LocalPushMessaging(std::filesystem::path tokenFile);
    void Start() override;
    std::string token() const override { return _token; }
    /// Delivers a message as the service would: on the main thread, at the next drain.
    void Deliver(PushMessage message);

private:
    std::filesystem::path _tokenFile;
    std::string _token;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

/// A message for one device.
struct PushNotification {
    std::string to{};  // the device's registration token
    std::optional<std::string> title{};
    std::optional<std::string> body{};
    std::optional<std::string> sound{};
    std::optional<std::string> icon{};
    std::optional<std::map<std::string, std::string>> data{};
    std::optional<std::chrono::system_clock::time_point> scheduledTime{};
};

/// The request body: {"to", "notification": {"title", "body", "sound", "icon"}, "data"}; values
/// not given are null; a scheduled time is added to "data" as "scheduledTime" in UTC ISO 8601 with
/// seven fractional digits (2025-03-01T10:00:00.0000000Z).
nlohmann::json BuildPushBody(const PushNotification& notification);
std::string FormatIso8601Utc7(std::chrono::system_clock::time_point time);

struct PushSendResult {
    long status = 0;
    std::string body;   // the service's answer
    std::string error;  // transport failure, or why nothing was sent
    bool ok() const { return error.empty() && status >= 200 && status < 300; }
};

class PushSender {
public:
    PushSender(std::string endpoint, Secret serverKey, std::shared_ptr<HttpClient> http);
    /// POSTs the message (UTF-8 JSON, "Authorization: key=<server key>"); `done` runs on the
    /// main thread when the service has answered.
    void Send(const PushNotification& notification, std::function<void(PushSendResult)> done);

private:
    std::string _endpoint;
    Secret _serverKey;
    std::shared_ptr<HttpClient> _http;
};

}  // namespace platform
