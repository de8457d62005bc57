/*
 * Checks push messaging in three parts: the device token kept in a file, messages handed to
 * listeners, and the sender that posts a notification to a push server. Tokens, messages and send
 * results are delivered through the main-thread queue, so the tests drain it before they look. A
 * local server records what the sender posts, and the tests compare its headers and JSON body. The
 * server key may appear in the request header but not in the log.
 */
#include "TestServer.h"
#include "platform/Push.h"

#include "engine/Log.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <mutex>

using nlohmann::json;
using testing_support::DrainUntil;
using testing_support::TestServer;

namespace {

TEST(PushMessaging, TokenIsMadeOnceAndKept) {
    testing_support::TempDir dir;
    std::string first;
    {
        // The inner scope destroys this object, so the next one can learn the token only from the
        // file.
        platform::LocalPushMessaging push(dir / "data/push-token");
        std::string received;
        engine::Connection c = push.onTokenReceived.Connect([&](const std::string& t) { received = t; });
        push.Start();
        ASSERT_TRUE(DrainUntil([&] { return !received.empty(); }));
        first = push.token();
        EXPECT_EQ(received, first);
        EXPECT_EQ(first.size(), 64u);
    }
    platform::LocalPushMessaging again(dir / "data/push-token");
    again.Start();
    EXPECT_EQ(again.token(), first);
    // Runs what is still queued, so that no callback from this step is left over for the next.
    engine::MainThread::Drain();

    // Content that isn't a valid token is replaced by a new one of 64 characters, not used as it
    // stands.
    dir.Write("data/push-token", "garbage");
    platform::LocalPushMessaging remade(dir / "data/push-token");
    remade.Start();
    EXPECT_EQ(remade.token().size(), 64u);
    EXPECT_NE(remade.token(), first);
    engine::MainThread::Drain();
}

TEST(PushMessaging, DeliveredMessagesReachListenersOnTheMainThread) {
    testing_support::TempDir dir;
    platform::LocalPushMessaging push(dir / "push-token");
    std::vector<std::string> seen;
    engine::Connection c = push.onMessageReceived.Connect([&](const platform::PushMessage& m) { seen.push_back(m.data.at("k")); });
    push.Deliver({.from = "sender", .data = {{"k", "v"}}});
    // Deliver only queues the message: nobody is called until the queue is drained.
    EXPECT_TRUE(seen.empty());
    engine::MainThread::Drain();
    EXPECT_EQ(seen, std::vector<std::string>{"v"});
}

TEST(PushBody, NullsForWhatIsNotGivenAndTheScheduledTime) {
    platform::PushNotification n{.to = "device", .title = "Hi", .body = "There"};
    json body = platform::BuildPushBody(n);
    EXPECT_EQ(body["to"], "device");
    EXPECT_EQ(body["notification"]["title"], "Hi");
    // Fields that the notification leaves unset read back as null.
    EXPECT_TRUE(body["notification"]["sound"].is_null());
    EXPECT_TRUE(body["data"].is_null());

    // 1234567 microseconds are 1.234567 s, so the time is 10:00:01.234567. The text has seven
    // decimals, one more than microseconds need, hence the final 0. The sys_days base is in UTC,
    // which the Z states.
    n.scheduledTime = std::chrono::sys_days{std::chrono::year{2025} / 3 / 1} + std::chrono::hours(10) +
                      std::chrono::microseconds(1234567);
    body = platform::BuildPushBody(n);
    EXPECT_EQ(body["data"]["scheduledTime"], "2025-03-01T10:00:01.2345670Z");
}

class PushSenderTest : public ::testing::Test {
protected:
    // Guards headers and body, which the handler writes on a server thread.
    std::mutex mutex;
    httplib::Headers headers;
    std::string body;
    TestServer server{[this](httplib::Server& s) {
        s.Post("/send", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex);
            headers = req.headers;
            body = req.body;
            res.set_content("{\"success\":1}", "application/json");
        });
        s.Post("/denied", [](const httplib::Request&, httplib::Response& res) {
            res.status = 401;
            res.set_content("{\"error\":\"InvalidKey\"}", "application/json");
        });
    }};
    std::shared_ptr<platform::HttpClient> http = platform::MakeCurlHttpClient();

    // The sender is a local object, so the function drains until the result is in before it lets
    // the sender go. A send that is refused for lack of a key answers through the same callback.
    platform::PushSendResult Send(const std::string& endpoint, platform::Secret key) {
        platform::PushSender sender(endpoint, std::move(key), http);
        std::optional<platform::PushSendResult> result;
        sender.Send({.to = "device", .title = "Title", .body = "Привет"}, [&](platform::PushSendResult r) { result = r; });
        EXPECT_TRUE(DrainUntil([&] { return result.has_value(); }));
        return result.value_or(platform::PushSendResult{});
    }
};

TEST_F(PushSenderTest, PostsJsonWithTheServerKey) {
    // Starts before the send, so that everything logged during it is captured.
    engine::LogCapture log;
    platform::PushSendResult r = Send(server.url("/send"), platform::Secret("server-key-1"));
    EXPECT_TRUE(r.ok()) << r.error;
    // Taken only after Send has returned. The handler needs the same mutex, so holding it earlier
    // would keep the answer from ever coming.
    std::lock_guard lock(mutex);
    auto header = [&](const char* name) {
        // Headers is a multimap that ignores letter case, so the spelling the client used doesn't
        // matter.
        auto it = headers.find(name);
        return it == headers.end() ? std::string() : it->second;
    };
    EXPECT_EQ(header("Authorization"), "key=server-key-1");
    EXPECT_EQ(header("Content-Type"), "application/json; charset=utf-8");
    EXPECT_EQ(header("Accept"), "application/json");
    EXPECT_EQ(json::parse(body)["notification"]["body"], "Привет");
    for (const std::string& line : log.texts()) EXPECT_EQ(line.find("server-key-1"), std::string::npos);
}

TEST_F(PushSenderTest, RefusalsAndMissingSettings) {
    platform::PushSendResult denied = Send(server.url("/denied"), platform::Secret("k"));
    EXPECT_FALSE(denied.ok());
    // The server's refusal is passed on whole, status and body, so the caller can see the reason.
    EXPECT_EQ(denied.status, 401);
    EXPECT_EQ(denied.body, "{\"error\":\"InvalidKey\"}");

    // The /send address works, so the failure comes from the missing key alone, and the message
    // names the setting to fill in.
    platform::PushSendResult noKey = Send(server.url("/send"), platform::Secret());
    EXPECT_FALSE(noKey.ok());
    EXPECT_NE(noKey.error.find("FORTLINE_PUSH_SERVER_KEY"), std::string::npos);
    EXPECT_FALSE(Send("", platform::Secret("k")).ok());
}

}  // namespace
