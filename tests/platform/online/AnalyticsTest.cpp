/*
 * Checks the two event services, analytics and metrics, from the JSON lines they write to disk up
 * to the batches they post to a collector. A local HTTP server plays the collector and can be told
 * to refuse a number of requests. Upload results come back through the main-thread queue, so a
 * test has to drain it before it looks at the upload state. Handlers run on the server's threads,
 * which is why the state they share with the tests is locked or atomic.
 */
#include "TestServer.h"
#include "platform/Analytics.h"
#include "platform/Files.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <mutex>
#include <sstream>

using nlohmann::json;
using testing_support::DrainUntil;
using testing_support::TestServer;

namespace {

// Parses each line by itself, so one malformed or blank line throws and fails the test. A file
// that can't be read gives an empty vector, which the callers' size checks catch.
std::vector<json> ReadLines(const std::filesystem::path& file) {
    std::vector<json> lines;
    std::istringstream in(platform::ReadFile(file).value_or(""));
    for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
    return lines;
}

class AnalyticsTest : public ::testing::Test {
protected:
    // Guards batches. These members are declared before the server, so they are destroyed after it
    // and outlive its handlers.
    std::mutex mutex;
    std::vector<json> batches;
    std::atomic<int> failuresLeft{0};
    TestServer server{[this](httplib::Server& s) {
        s.Post("/collect", [this](const httplib::Request& req, httplib::Response& res) {
            // A refused request returns before its body is stored, so batches holds accepted
            // uploads only.
            if (failuresLeft > 0) {
                --failuresLeft;
                res.status = 502;
                return;
            }
            std::lock_guard lock(mutex);
            batches.push_back(json::parse(req.body));
            res.set_content("{}", "application/json");
        });
    }};
    std::shared_ptr<platform::HttpClient> http = platform::MakeCurlHttpClient();
    testing_support::TempDir dir;

    // Three events make a full batch. With the collector left out, events go to the log file
    // alone.
    platform::EventLog::Options Options(std::string service, std::string collector = {}) {
        return {.service = std::move(service), .folder = dir / "analytics", .collectorUrl = std::move(collector),
                .http = http, .batchSize = 3};
    }
    size_t BatchCount() {
        std::lock_guard lock(mutex);
        return batches.size();
    }
};

TEST_F(AnalyticsTest, BothServicesWriteJsonLines) {
    platform::LocalAnalytics first(Options("analytics"));
    platform::LocalMetrics second(Options("metrics"));
    first.LogEvent("win_level_0012", {{"Level_number_knight", "0007"}, {"time_seconds", "0095"}});
    second.ReportEvent("win_level_0012", {{"Level_number_knight", 7}, {"Player_money", "0075"}});
    second.ReportEvent("first_open_metrics");

    auto a = ReadLines(first.log().logFile());
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(a[0]["event"], "win_level_0012");
    // Parameter types are kept: the text "0007" keeps its zeros, while the 7 sent to the other
    // service stays a number.
    EXPECT_EQ(a[0]["params"]["Level_number_knight"], "0007");
    EXPECT_TRUE(a[0]["time"].get<std::string>().ends_with("Z"));
    auto m = ReadLines(second.log().logFile());
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[0]["params"]["Level_number_knight"], 7);
    // An event without parameters is written with an empty object, not null.
    EXPECT_EQ(m[1]["params"], json::object());
}

TEST_F(AnalyticsTest, DependencyCheckAndAStableInstanceId) {
    std::string id;
    {
        platform::LocalAnalytics first(Options("analytics"));
        std::optional<platform::DependencyStatus> status;
        first.CheckAndFixDependencies([&](platform::DependencyStatus s) { status = s; });
        ASSERT_TRUE(DrainUntil([&] { return status.has_value(); }));
        EXPECT_EQ(*status, platform::DependencyStatus::Available);
        id = first.instanceId();
        EXPECT_EQ(id.size(), 32u);
    }
    // A new object on the same folder and service name finds the stored id again; the other
    // service has its own, even in the same folder.
    EXPECT_EQ(platform::LocalAnalytics(Options("analytics")).instanceId(), id);
    EXPECT_NE(platform::LocalMetrics(Options("metrics")).instanceId(), id);
}

TEST_F(AnalyticsTest, BatchesReachTheCollectorAndFailedOnesAreSentAgain) {
    platform::LocalAnalytics first(Options("analytics", server.url("/collect")));
    failuresLeft = 1;
    for (const char* e : {"a", "b", "c"}) first.LogEvent(e);  // a full batch starts an upload, which fails
    ASSERT_TRUE(first.log().uploading());
    ASSERT_TRUE(DrainUntil([&] { return !first.log().uploading(); }));
    // The 502 puts the three events back in the queue, or never takes them out, so none is lost.
    EXPECT_EQ(first.log().pendingUpload(), 3u);
    EXPECT_EQ(BatchCount(), 0u);

    first.LogEvent("d");
    first.Flush();
    ASSERT_TRUE(DrainUntil([&] { return first.log().pendingUpload() == 0; }));
    ASSERT_EQ(BatchCount(), 1u);
    const json& batch = batches[0];
    EXPECT_EQ(batch["service"], "analytics");
    EXPECT_EQ(batch["instanceId"], first.instanceId());
    // The three kept events and the new one arrive in a single request, oldest first. The batch
    // size of 3 is therefore a trigger for sending, not an upper limit.
    ASSERT_EQ(batch["events"].size(), 4u);
    EXPECT_EQ(batch["events"][0]["event"], "a");
    EXPECT_EQ(batch["events"][3]["event"], "d");
}

TEST_F(AnalyticsTest, WithoutACollectorNothingIsKeptForUpload) {
    platform::LocalMetrics second(Options("metrics"));
    // Ten events would fill three batches, yet nothing is queued and no completion waits for the
    // main thread.
    for (int i = 0; i < 10; ++i) second.ReportEvent("e");
    second.Flush();
    EXPECT_EQ(second.log().pendingUpload(), 0u);
    EXPECT_EQ(engine::MainThread::Pending(), 0);
}

}  // namespace
