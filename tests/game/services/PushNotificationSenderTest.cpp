// The push sender façade against a real HTTP server on 127.0.0.1: the message and its headers,
// the log lines of success and refusal, and nothing sent while the server key is empty.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "game/core/GameServices.h"
#include "game/services/PushNotificationSender.h"
#include "platform/online/TestServer.h"

using testing_support::DrainUntil;

namespace {

// Members are destroyed in reverse order of declaration, so the server goes before the mutex,
// counter, headers and body that its handlers write to. Keep those four declared above it.
class PushNotificationSenderTest : public ::testing::Test {
protected:
    // The body runs before any member is destroyed, so the services are reset while the sender,
    // handed to them as a raw pointer, still exists.
    ~PushNotificationSenderTest() override { game::GameServices::Reset(); }

    /// Sends through a façade over a sender with this key and path; true when an answer came.
    bool Send(platform::Secret key, const std::string& path = "/send") {
        sender = std::make_unique<platform::PushSender>(server.url(path), std::move(key), http);
        // The sender has to be registered before the façade below is asked to send. The services
        // get a raw pointer, and ownership stays with the fixture.
        game::GameServices::SetPushSender(sender.get());
        auto* facade = engine::GameObject::Create("Push")->AddComponent<game::PushNotificationSender>();
        bool answered = false;
        // Sound and data are left unset on purpose, because the first test checks how unset fields
        // reach the server.
        facade->SendNotificationAsync({.to = "device-token", .title = "Title", .body = "Body"},
                                      [&](const platform::PushSendResult&) { answered = true; });
        return DrainUntil([&] { return answered; });
    }

    std::mutex mutex;
    // Atomic because the /denied handler counts without the mutex and the empty-key test reads it
    // without locking.
    std::atomic<int> requests{0};
    httplib::Headers headers;
    std::string body;
    testing_support::TestServer server{[this](httplib::Server& s) {
        s.Post("/send", [this](const httplib::Request& req, httplib::Response& res) {
            // httplib runs handlers on its own threads, so the copies are made under the same
            // mutex that the test body takes before reading them.
            std::lock_guard lock(mutex);
            ++requests;
            headers = req.headers;
            body = req.body;
            res.set_content("{\"success\":1}", "application/json");
        });
        s.Post("/denied", [this](const httplib::Request&, httplib::Response& res) {
            ++requests;
            res.status = 401;
            res.set_content("{\"error\":\"InvalidKey\"}", "application/json");
        });
    }};
    std::shared_ptr<platform::HttpClient> http = platform::MakeCurlHttpClient();
    std::unique_ptr<platform::PushSender> sender;
    engine::Engine engine;
    engine::LogCapture log;
};

TEST_F(PushNotificationSenderTest, PostsTheMessageWithTheServerKeyAndNeverLogsIt) {
    ASSERT_TRUE(Send(platform::Secret("secret-server-key")));
    // Taken after the answer has arrived, so the handler has already stored the request and cannot
    // be blocked by this lock.
    std::lock_guard lock(mutex);
    EXPECT_EQ(headers.find("Authorization")->second, "key=secret-server-key");
    EXPECT_EQ(headers.find("Accept")->second, "application/json");
    EXPECT_EQ(headers.find("Content-Type")->second, "application/json; charset=utf-8");
    const nlohmann::json sent = nlohmann::json::parse(body);
    EXPECT_EQ(sent["to"], "device-token");
    EXPECT_EQ(sent["notification"]["title"], "Title");
    EXPECT_EQ(sent["notification"]["body"], "Body");
    // Unset fields travel as explicit nulls. The parsed document is const, so the lookup does not
    // insert a missing key as a non-const one would.
    EXPECT_TRUE(sent["notification"]["sound"].is_null());
    EXPECT_TRUE(sent["data"].is_null());
    EXPECT_TRUE(log.Contains("Уведомление успешно отправлено!"));
    for (const std::string& line : log.texts()) EXPECT_EQ(line.find("secret-server-key"), std::string::npos);
}

TEST_F(PushNotificationSenderTest, ARefusalIsLoggedWithItsStatusAndAnswer) {
    // A refusal still calls back, so Send returns true here too. The failure shows in the log, not
    // in whether an answer came.
    ASSERT_TRUE(Send(platform::Secret("k"), "/denied"));
    EXPECT_TRUE(log.Contains("Ошибка отправки уведомления: 401"));
    EXPECT_TRUE(log.Contains("{\"error\":\"InvalidKey\"}"));
}

TEST_F(PushNotificationSenderTest, NothingIsSentWhileTheServerKeyIsEmpty) {
    ASSERT_TRUE(Send(platform::Secret()));
    // The callback fires even though no request reached the server, so a caller waiting for an
    // answer is not left hanging.
    EXPECT_EQ(requests.load(), 0);
    EXPECT_FALSE(log.Contains("Уведомление успешно отправлено!"));
}

}  // namespace
