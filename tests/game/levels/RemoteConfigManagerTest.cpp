/*
 * Tests a component that fetches a configuration document once and then answers typed lookups from
 * it. `Create` writes the document to a temporary file, registers a service for it in
 * `GameServices` and adds the manager; the fetch begins only when the engine steps. Lookups return
 * optionals, empty until the manager is ready and for values that are absent or do not fit the
 * type. Coroutines offer the same values to callers that cannot poll, and failures are followed
 * through the captured log.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/Engine.h"
#include "game/core/GameServices.h"
#include "game/services/RemoteConfigManager.h"
#include "platform/RemoteConfig.h"
#include "platform/online/TestServer.h"
#include "support/TempDir.h"

using namespace game;
using testing_support::TempDir;

namespace {

class RemoteConfigManagerTest : public ::testing::Test {
protected:
    // `GameServices` holds a plain pointer to `service`, so it is cleared here, before the
    // fixture's members are destroyed.
    void TearDown() override { GameServices::Reset(); }

    /// A manager over a document in a local file (or over an address that cannot be fetched).
    RemoteConfigManager& Create(const std::string& document, bool reachable = true) {
        // An unreachable manager simply gets an empty address, which makes the fetch fail. File
        // addresses are read without an HTTP client, hence the null one below.
        std::string address = reachable ? "file://" + dir.Write("remote.json", document).string() : "";
        service = std::make_unique<platform::LocalRemoteConfig>(address, nullptr);
        GameServices::SetRemoteConfig(service.get());
        engine::GameObject* o = engine::GameObject::Create("RemoteConfig");
        return *o->AddComponent<RemoteConfigManager>();
    }

    TempDir dir;
    // Declared before `engine`, so the service outlives the components that may still use it
    // during teardown.
    std::unique_ptr<platform::LocalRemoteConfig> service;
    engine::Engine engine;
    engine::LogCapture log;
};

TEST_F(RemoteConfigManagerTest, GettersGiveNothingBeforeReadinessAndTheValuesAfter) {
    RemoteConfigManager& remote = Create(
        R"({"StartPlayerCoins": 300, "GameSpeed_Multiplier": 1.5, "flag": true, "name": "blue",
            "max": 2147483647, "over": 2147483648, "fraction": 2.5})");
    EXPECT_FALSE(remote.IsReady());
    EXPECT_FALSE(remote.GetRemoteInt("StartPlayerCoins"));
    EXPECT_FALSE(remote.GetRemoteDouble("GameSpeed_Multiplier"));
    // This tests that the optional is empty, not that the flag is false; after readiness the
    // comparison with `true` checks both presence and value.
    EXPECT_FALSE(remote.GetRemoteBool("flag"));
    EXPECT_FALSE(remote.GetRemoteString("name"));

    ASSERT_TRUE(engine.StepUntil([&] { return remote.IsReady(); }, 10));
    EXPECT_EQ(remote.GetRemoteInt("StartPlayerCoins"), 300);
    EXPECT_EQ(remote.GetRemoteDouble("GameSpeed_Multiplier"), 1.5);
    EXPECT_EQ(remote.GetRemoteBool("flag"), true);
    EXPECT_EQ(remote.GetRemoteString("name"), "blue");
    EXPECT_FALSE(remote.GetRemoteInt("absent"));
    EXPECT_FALSE(remote.GetRemoteString("absent"));
    // A value of 2.5 is refused as an int instead of being cut to 2.
    EXPECT_FALSE(remote.GetRemoteInt("fraction"));

    // The largest int still passes without a log line; one more is refused and logged. The order
    // matters, since the log is checked between the two reads.
    EXPECT_EQ(remote.GetRemoteInt("max"), 2147483647);
    EXPECT_FALSE(log.Contains("Value is too big!"));
    EXPECT_FALSE(remote.GetRemoteInt("over"));
    EXPECT_EQ(log.Count("Value is too big!"), 1u);
    EXPECT_EQ(remote.GetRemoteDouble("over"), 2147483648.0);  // no range test for doubles
}

TEST_F(RemoteConfigManagerTest, AFailedFetchLeavesItNotReadyForGood) {
    RemoteConfigManager& remote = Create("", false);
    engine.Step(20);
    EXPECT_FALSE(remote.IsReady());
    EXPECT_TRUE(log.Contains("FetchComplete was unsuccessful\nLastFetchStatus: Failure"));
    EXPECT_FALSE(remote.GetRemoteInt("StartPlayerCoins"));
}

TEST_F(RemoteConfigManagerTest, AFailedFetchLogsWhy) {
    testing_support::TestServer server{[](httplib::Server& s) {
        s.Get("/rc", [](const httplib::Request&, httplib::Response& res) { res.status = 503; });
    }};
    int closedPort = 0;
    {
        // The server lives only in this block. Its destructor frees the port, which leaves a
        // number at which a connection fails.
        testing_support::TestServer gone{[](httplib::Server&) {}};
        closedPort = gone.port;
    }
    struct Case {
        std::string address;
        std::string reason;
    };
    const Case cases[] = {
        {"", "no remote-configuration address is set"},
        {"file://" + (dir / "none.json").string(), "cannot read " + (dir / "none.json").string()},
        {server.url("/rc"), server.url("/rc") + " answered HTTP 503"},
        {"http://127.0.0.1:" + std::to_string(closedPort) + "/rc", "failed: "},
    };
    // The cases cover a missing address, a missing file, an HTTP error status and a refused
    // connection.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        log.Clear();
        auto remote = std::make_unique<platform::LocalRemoteConfig>(c.address, platform::MakeCurlHttpClient());
        GameServices::SetRemoteConfig(remote.get());
        engine::GameObject* o = engine::GameObject::Create("RemoteConfig");
        o->AddComponent<RemoteConfigManager>();
        engine.Step(1);  // wakes the manager, which starts the fetch
        const std::string unsuccessful = "FetchComplete was unsuccessful\nLastFetchStatus: Failure";
        ASSERT_TRUE(testing_support::DrainUntil([&] { return log.Contains(unsuccessful); }));
        std::vector<std::string> lines = log.texts();
        // A failure writes two lines, first the status and then the reason, so the reason is
        // looked for in the second.
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_TRUE(lines[1].starts_with("Remote configuration fetch failed: ")) << lines[1];
        EXPECT_NE(lines[1].find(c.reason), std::string::npos) << lines[1];
        // `remote` dies at the end of this round, so the manager must be gone and the registered
        // pointer cleared before then.
        engine::Destroy(o);
        engine.Step(1);
        GameServices::SetRemoteConfig(nullptr);
    }
}

TEST_F(RemoteConfigManagerTest, WithoutAServiceItStaysNotReady) {
    engine::GameObject* o = engine::GameObject::Create("RemoteConfig");
    RemoteConfigManager* remote = o->AddComponent<RemoteConfigManager>();
    engine.Step(3);
    EXPECT_FALSE(remote->IsReady());
}

// Hosts the waiting coroutines. Results go into lists, so a callback that ran twice would show as
// well as a wrong value.
class Waiter : public engine::Component {
public:
    std::vector<std::optional<int>> ints;
    std::vector<std::optional<double>> doubles;
    std::vector<std::optional<bool>> bools;
};

TEST_F(RemoteConfigManagerTest, WaitRoutinesHandOverTheValueOnceReady) {
    RemoteConfigManager& remote = Create(R"({"ads_test": 3, "more_coins_mult": 2.3, "flag": false})");
    auto* waiter = engine::GameObject::Create("Waiter")->AddComponent<Waiter>();
    waiter->StartCoroutine(remote.WaitRemoteInt("ads_test", [waiter](std::optional<int> v) { waiter->ints.push_back(v); }));
    waiter->StartCoroutine(
        remote.WaitRemoteDouble("more_coins_mult", [waiter](std::optional<double> v) { waiter->doubles.push_back(v); }));
    waiter->StartCoroutine(remote.WaitRemoteBool("flag", [waiter](std::optional<bool> v) { waiter->bools.push_back(v); }));
    waiter->StartCoroutine(remote.WaitRemoteInt("absent", [waiter](std::optional<int> v) { waiter->ints.push_back(v); }));
    EXPECT_TRUE(waiter->ints.empty());
    engine.Step(10);
    // An absent key does not keep its caller waiting: once the manager is ready, the callback gets
    // an empty optional. A present `false`, checked below, stays distinct from that.
    EXPECT_EQ(waiter->ints, (std::vector<std::optional<int>>{3, std::nullopt}));
    EXPECT_EQ(waiter->doubles, (std::vector<std::optional<double>>{2.3}));
    EXPECT_EQ(waiter->bools, (std::vector<std::optional<bool>>{false}));
}

TEST_F(RemoteConfigManagerTest, AManagerDestroyedBeforeTheFetchEndsIsLeftAlone) {
    RemoteConfigManager& remote = Create(R"({"a": 1})");
    auto* waiter = engine::GameObject::Create("Waiter")->AddComponent<Waiter>();
    waiter->StartCoroutine(remote.WaitRemoteInt("a", [waiter](std::optional<int> v) { waiter->ints.push_back(v); }));
    // The coroutine belongs to the waiter and so survives the manager it waits on. It must notice
    // the loss and end without calling back.
    engine::Destroy(&remote.gameObject());
    engine.Step(10);  // the fetch completes for a manager that is gone
    EXPECT_TRUE(waiter->ints.empty());
    EXPECT_FALSE(RemoteConfigManager::Instance);
}

}  // namespace
