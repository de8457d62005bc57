/*
 * Checks remote configuration: a JSON object is fetched from an HTTP address or a local file, held
 * back, and made visible only by a separate activation. Both steps answer through callbacks on the
 * main-thread queue, which the helpers drain. Values are then read through typed views that return
 * nothing when a value doesn't fit the type. The failure tests go through server errors, bad
 * documents and bad addresses, and expect a message that names the cause. The last tests cover a
 * service destroyed during a fetch and the views by themselves.
 */
#include "TestServer.h"
#include "platform/Address.h"
#include "platform/RemoteConfig.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <atomic>

using namespace std::chrono_literals;
using platform::FetchStatus;
using platform::LocalRemoteConfig;
using platform::RemoteValue;
using testing_support::DrainUntil;
using testing_support::TestServer;

namespace {

class RemoteConfigTest : public ::testing::Test {
protected:
    // Counts the requests that reach /rc, on a server thread, so that a test can tell a cached
    // answer from a real fetch.
    std::atomic<int> hits{0};
    TestServer server{[this](httplib::Server& s) {
        s.Get("/rc", [this](const httplib::Request&, httplib::Response& res) {
            ++hits;
            res.set_content(R"({"StartPlayerCoins": 150, "GameSpeed_Multiplier": 1.5, "ads_test": "2",
                                "big": 2147483648, "flag": true, "name": "summer"})",
                            "application/json");
        });
        s.Get("/error", [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
        s.Get("/bad", [](const httplib::Request&, httplib::Response& res) { res.set_content("{\"a\": ", "application/json"); });
        s.Get("/array", [](const httplib::Request&, httplib::Response& res) { res.set_content("[1]", "application/json"); });
        // The brackets are balanced, so the document is valid JSON and only the depth limit can
        // refuse it. Parsing 200000 levels by recursion could exhaust the stack.
        s.Get("/deep", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("{\"a\": " + std::string(200000, '[') + std::string(200000, ']') + "}", "application/json");
        });
        s.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            server.Hang();
            res.set_content("{}", "application/json");
        });
    }};
    std::shared_ptr<platform::HttpClient> http = platform::MakeCurlHttpClient();

    // Fetch must not answer before it returns: the state is Pending right after the call, even for
    // an address that is refused. The default expiry of 0 s asks for a real fetch each time.
    platform::Status FetchFrom(LocalRemoteConfig& rc, std::chrono::seconds expiry = 0s) {
        std::optional<platform::Status> outcome;
        rc.Fetch(expiry, [&](platform::Status s) { outcome = s; });
        EXPECT_EQ(rc.lastFetchStatus(), FetchStatus::Pending);
        EXPECT_TRUE(DrainUntil([&] { return outcome.has_value(); }));
        return outcome.value_or(platform::Status(platform::Error{"no answer"}));
    }
    // The result tells whether the active values changed, not whether the call worked. A missing
    // answer also gives false, but fails the check above it.
    bool ActivateNow(LocalRemoteConfig& rc) {
        std::optional<bool> changed;
        rc.Activate([&](bool c) { changed = c; });
        EXPECT_TRUE(DrainUntil([&] { return changed.has_value(); }));
        return changed.value_or(false);
    }
};

TEST_F(RemoteConfigTest, FetchActivateAndTypedViews) {
    LocalRemoteConfig rc(server.url("/rc"), http);
    ASSERT_TRUE(FetchFrom(rc).ok());
    EXPECT_EQ(rc.lastFetchStatus(), FetchStatus::Success);
    EXPECT_FALSE(rc.GetValue("StartPlayerCoins").has_value()) << "values wait for activation";
    EXPECT_TRUE(ActivateNow(rc));
    // Activation compares contents, so a second call without a new fetch reports no change.
    EXPECT_FALSE(ActivateNow(rc)) << "activating the same values again changes nothing";

    EXPECT_EQ(rc.allKeys().size(), 6u);
    EXPECT_EQ(rc.GetValue("StartPlayerCoins")->asInt64(), 150);
    EXPECT_DOUBLE_EQ(rc.GetValue("GameSpeed_Multiplier")->asDouble().value(), 1.5);
    // 1.5 has no exact integer, so the integer view is empty rather than rounded.
    EXPECT_FALSE(rc.GetValue("GameSpeed_Multiplier")->asInt64().has_value());
    EXPECT_EQ(rc.GetValue("ads_test")->asInt64(), 2);  // a number sent as text
    // 2147483648 is 2^31, one more than a 32-bit int can hold.
    EXPECT_EQ(rc.GetValue("big")->asInt64(), int64_t{2147483648});
    EXPECT_EQ(rc.GetValue("flag")->asBool(), true);
    EXPECT_EQ(rc.GetValue("name")->asString(), "summer");
    EXPECT_FALSE(rc.GetValue("name")->asDouble().has_value());
    EXPECT_FALSE(rc.GetValue("missing").has_value());
}

TEST_F(RemoteConfigTest, CacheExpirySkipsAFreshFetch) {
    LocalRemoteConfig rc(server.url("/rc"), http);
    ASSERT_TRUE(FetchFrom(rc).ok());
    std::optional<platform::Status> cached;
    // Calls Fetch directly, since FetchFrom would insist on a Pending state. The values are
    // younger than an hour, so the callback reports success and hits stays at 1.
    rc.Fetch(1h, [&](platform::Status s) { cached = s; });
    ASSERT_TRUE(DrainUntil([&] { return cached.has_value(); }));
    EXPECT_TRUE(cached->ok());
    EXPECT_EQ(hits.load(), 1);
    ASSERT_TRUE(FetchFrom(rc, 0s).ok());
    EXPECT_EQ(hits.load(), 2);
}

TEST_F(RemoteConfigTest, FailuresKeepTheActiveValues) {
    struct Case {
        std::string address;
        const char* mentions;
    };
    LocalRemoteConfig good(server.url("/rc"), http);
    // Each case gets a fresh service, so nothing from an earlier one can be active. The second
    // field is a piece of text that the error must contain: the status code, the kind of fault or
    // the path.
    for (const Case& c : {Case{server.url("/error"), "500"}, Case{server.url("/bad"), "JSON"},
                          Case{server.url("/array"), "object"}, Case{server.url("/deep"), "nested more than 64 deep"},
                          Case{"", "no remote-configuration address"},
                          Case{"ftp://127.0.0.1/rc", "only http"}, Case{"file:///no/such/RemoteConfig.json", "/no/such"}}) {
        SCOPED_TRACE(c.address);
        LocalRemoteConfig rc(c.address, http);
        platform::Status s = FetchFrom(rc);
        ASSERT_FALSE(s.ok());
        EXPECT_NE(s.error().find(c.mentions), std::string::npos) << s.error();
        EXPECT_EQ(rc.lastFetchStatus(), FetchStatus::Failure);
        // A failed fetch leaves nothing to activate.
        EXPECT_FALSE(ActivateNow(rc));
        EXPECT_TRUE(rc.allKeys().empty());
    }
}

TEST_F(RemoteConfigTest, TimeoutFails) {
    // The third argument limits the fetch to 200 ms, which the held-back /slow answer exceeds.
    LocalRemoteConfig rc(server.url("/slow"), http, 200ms);
    platform::Status s = FetchFrom(rc);
    EXPECT_FALSE(s.ok());
    EXPECT_EQ(rc.lastFetchStatus(), FetchStatus::Failure);
}

TEST_F(RemoteConfigTest, LocalDocumentAndTheShippedDefault) {
    testing_support::TempDir dir;
    // The space in the name has to survive the way into a file URL and back to a path.
    auto file = dir.Write("my rc.json", R"({"currentVersionBalanceGameLevels": 4})");
    LocalRemoteConfig rc(platform::FileUrlFromPath(file), http);
    ASSERT_TRUE(FetchFrom(rc).ok());
    ActivateNow(rc);
    EXPECT_EQ(rc.GetValue("currentVersionBalanceGameLevels")->asInt64(), 4);

    // Reads the file in the source tree, so a broken default configuration fails here. It is
    // fetched but not activated.
    LocalRemoteConfig shipped(platform::FileUrlFromPath(std::filesystem::path(FORTLINE_SOURCE_DIR) / "assets/RemoteConfig.json"),
                              http);
    EXPECT_TRUE(FetchFrom(shipped).ok());
}

TEST_F(RemoteConfigTest, ServiceDestroyedBeforeItsFetchEnds) {
    auto rc = std::make_unique<LocalRemoteConfig>(server.url("/rc"), http);
    bool called = false;
    rc->Fetch(0s, [&](platform::Status) { called = true; });
    // The service goes first, while its request may still be running. The completion that is
    // drained later finds it gone and must not call back; called lives until the end of the test,
    // so a wrong call would show up here.
    rc.reset();
    http.reset();  // waits for the worker; its completion is posted
    engine::MainThread::Drain();
    EXPECT_FALSE(called);
}

TEST(RemoteValue, Views) {
    // Text such as "off" and the number 1 count as booleans; other words give no value, not false.
    EXPECT_EQ(RemoteValue(nlohmann::json("off")).asBool(), false);
    EXPECT_EQ(RemoteValue(nlohmann::json(1)).asBool(), true);
    EXPECT_FALSE(RemoteValue(nlohmann::json("maybe")).asBool().has_value());
    // A floating-point number converts when it is whole and in range: 3.0 gives 3, while 1e300 is
    // far beyond 64 bits and gives nothing.
    EXPECT_EQ(RemoteValue(nlohmann::json(3.0)).asInt64(), 3);
    EXPECT_FALSE(RemoteValue(nlohmann::json(1e300)).asInt64().has_value());
    EXPECT_EQ(RemoteValue(nlohmann::json(2.5)).asString(), "2.5");
    // Values that aren't text come back as compact JSON, objects included.
    EXPECT_EQ(RemoteValue(nlohmann::json({{"a", 1}})).asString(), "{\"a\":1}");
}

}  // namespace
