/*
 * Announces the local push token and incoming messages on the main thread, and sends notifications
 * to an HTTP push endpoint. A send checks its settings, builds a JSON body, and reports through
 * one PushSendResult whether it failed early or got a response.
 */
#include "platform/Push.h"

#include "platform/Address.h"
#include "platform/Identity.h"
#include "platform/TimeText.h"

#include "engine/MainThread.h"

#include <fmt/format.h>

namespace platform {
using nlohmann::json;

LocalPushMessaging::LocalPushMessaging(std::filesystem::path tokenFile) : _tokenFile(std::move(tokenFile)) {}

void LocalPushMessaging::Start() {
    // Loaded once per object; a later Start announces the same token again.
    if (_token.empty()) _token = LoadOrCreateIdentifier(_tokenFile, 32);
    // The posted task holds a raw this, so it checks that _alive still exists before touching the
    // object.
    std::weak_ptr<bool> alive = _alive;
    engine::MainThread::Post([this, alive] {
        if (!alive.expired()) onTokenReceived(_token);
    });
}

void LocalPushMessaging::Deliver(PushMessage message) {
    std::weak_ptr<bool> alive = _alive;
    engine::MainThread::Post([this, alive, message = std::move(message)] {
        if (!alive.expired()) onMessageReceived(message);
    });
}

std::string FormatIso8601Utc7(std::chrono::system_clock::time_point time) { return FormatUtcIso8601(time, 7); }

json BuildPushBody(const PushNotification& n) {
    // Parentheses matter in json(*v): braces could build a one-element array.
    auto orNull = [](const std::optional<std::string>& v) { return v ? json(*v) : json(nullptr); };
    json data = nullptr;
    if (n.data) data = json(*n.data);
    // Added last, so it replaces a scheduledTime entry already in data. With neither given, data
    // stays null.
    if (n.scheduledTime) {
        if (data.is_null()) data = json::object();
        data["scheduledTime"] = FormatIso8601Utc7(*n.scheduledTime);
    }
    return {{"to", n.to},
            {"notification",
             {{"title", orNull(n.title)}, {"body", orNull(n.body)}, {"sound", orNull(n.sound)}, {"icon", orNull(n.icon)}}},
            {"data", data}};
}

PushSender::PushSender(std::string endpoint, Secret serverKey, std::shared_ptr<HttpClient> http)
    : _endpoint(std::move(endpoint)), _serverKey(std::move(serverKey)), _http(std::move(http)) {}

void PushSender::Send(const PushNotification& notification, std::function<void(PushSendResult)> done) {
    // Moves done out through a reference, so the caller must return straight after using this.
    auto failLater = [&done](std::string why) {
        engine::MainThread::Post([done = std::move(done), why = std::move(why)] {
            if (done) done({0, {}, why});
        });
    };
    if (!IsHttpAddress(_endpoint)) return failLater("push: no http(s) send endpoint is set (setting pushEndpoint)");
    if (_serverKey.empty()) return failLater("push: no server key is set (FORTLINE_PUSH_SERVER_KEY)");
    // Invalid UTF-8 is replaced, where the default handler would throw.
    HttpRequest request =
        HttpRequest::PostJson(_endpoint, BuildPushBody(notification).dump(-1, ' ', false, json::error_handler_t::replace));
    request.headers.emplace_back("Authorization", "key=" + _serverKey.reveal());
    // Copied so that the callback needs nothing from this sender, which may be gone by then.
    std::string endpoint = _endpoint;
    _http->Send(std::move(request), [done = std::move(done), endpoint](HttpResponse response) {
        PushSendResult result;
        result.status = response.status;
        result.body = std::move(response.body);
        // An HTTP error status does not by itself fill error, so callers must look at status too.
        if (!response.error.empty() || response.cancelled) result.error = response.Describe(endpoint);
        if (done) done(std::move(result));
    });
}

}  // namespace platform
