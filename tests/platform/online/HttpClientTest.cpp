/*
 * Checks the HTTP client against a local server: plain requests, redirects, errors, timeouts,
 * downloads to a file and cancellation. Send returns at once and its callback runs when the
 * main-thread queue is drained, so most tests go through a helper that sends one request and
 * drains until the answer is there. An answer counts as ok only if the transfer finished and the
 * status was a good one. A cancelled request, or one whose client is destroyed, still gets its
 * callback.
 */
#include "TestServer.h"
#include "platform/Http.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <optional>

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using platform::HttpRequest;
using platform::HttpResponse;
using testing_support::DrainUntil;
using testing_support::TestServer;

namespace {

// Makes the asynchronous Send look synchronous. The callback refers to a local variable, so the
// wait must come before the return; if no answer comes, the check fails and a default response is
// returned.
HttpResponse Exchange(platform::HttpClient& http, HttpRequest request) {
    std::optional<HttpResponse> result;
    http.Send(std::move(request), [&](HttpResponse r) { result = std::move(r); });
    EXPECT_TRUE(DrainUntil([&] { return result.has_value(); }));
    return result.value_or(HttpResponse{});
}

class HttpClientTest : public ::testing::Test {
protected:
    // The /echo handler fills these before it answers, and the test reads them after the exchange
    // is over. They are declared before the server so that they outlive its handlers.
    std::string lastBody, lastContentType;
    TestServer server{[this](httplib::Server& s) {
        s.Get("/hello", [](const httplib::Request&, httplib::Response& res) { res.set_content("hello", "text/plain"); });
        s.Get("/broken", [](const httplib::Request&, httplib::Response& res) { res.status = 503; });
        s.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            server.Hang();
            res.set_content("late", "text/plain");
        });
        // Redirects to itself without end, so the client must stop by its own limit.
        s.Get("/loop", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
        s.Get("/moved", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
        s.Get("/cut", [](const httplib::Request&, httplib::Response& res) {
            // Promises 1000 bytes and sends 500. Without the announced length the client couldn't
            // tell a dropped connection from a complete body.
            res.set_content_provider(1000, "application/json", [](size_t offset, size_t, httplib::DataSink& sink) {
                if (offset > 0) return false;  // the connection drops half-way
                std::string half(500, 'x');
                sink.write(half.data(), half.size());
                return true;
            });
        });
        s.Post("/echo", [this](const httplib::Request& req, httplib::Response& res) {
            lastBody = req.body;
            lastContentType = req.get_header_value("Content-Type");
            res.set_content("{\"ok\":true}", "application/json");
        });
    }};
    std::shared_ptr<platform::HttpClient> http = platform::MakeCurlHttpClient();
    testing_support::TempDir dir;
};

TEST_F(HttpClientTest, GetIntoMemoryAndFollowABoundedRedirect) {
    HttpResponse r = Exchange(*http, HttpRequest::Get(server.url("/moved")));
    EXPECT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.body, "hello");

    HttpResponse loop = Exchange(*http, HttpRequest::Get(server.url("/loop")));
    // Giving up on the loop is reported as an error, not as the last redirect answer.
    EXPECT_FALSE(loop.ok());
    EXPECT_FALSE(loop.error.empty());
}

TEST_F(HttpClientTest, PostJsonSendsTheBodyAsUtf8Json) {
    HttpResponse r = Exchange(*http, HttpRequest::PostJson(server.url("/echo"), "{\"name\":\"Ошибка\"}"));
    EXPECT_TRUE(r.ok());
    // The Cyrillic text must arrive byte for byte, and the charset in the header tells the
    // receiver how to read it.
    EXPECT_EQ(lastBody, "{\"name\":\"Ошибка\"}");
    EXPECT_EQ(lastContentType, "application/json; charset=utf-8");
}

TEST_F(HttpClientTest, ServerErrorsAndTimeoutsAreFailures) {
    HttpResponse broken = Exchange(*http, HttpRequest::Get(server.url("/broken")));
    EXPECT_FALSE(broken.ok());
    // The status stays readable on a failure, and Describe puts it into the message.
    EXPECT_EQ(broken.status, 503);
    EXPECT_NE(broken.Describe("X").find("503"), std::string::npos);

    HttpRequest slow = HttpRequest::Get(server.url("/slow"));
    // Shorter than the wait in the /slow handler, so the client's own limit ends the request.
    slow.timeout = 200ms;
    HttpResponse late = Exchange(*http, slow);
    EXPECT_FALSE(late.ok());
    EXPECT_NE(late.error.find("timed out"), std::string::npos) << late.error;
}

TEST_F(HttpClientTest, DownloadReplacesTheFileOnlyWhenComplete) {
    fs::path target = dir / "LevelData.json";
    dir.Write("LevelData.json", "previous");
    HttpRequest cut = HttpRequest::Get(server.url("/cut"));
    cut.downloadTo = target;
    HttpResponse r = Exchange(*http, cut);
    EXPECT_FALSE(r.ok());
    // The old content survives because the new data doesn't touch the target until the transfer is
    // complete; the partial .tmp file is removed.
    EXPECT_EQ(dir.Read("LevelData.json"), "previous");
    EXPECT_FALSE(fs::exists(dir / "LevelData.json.tmp"));

    HttpRequest broken = HttpRequest::Get(server.url("/broken"));
    broken.downloadTo = dir / "other.json";
    EXPECT_FALSE(Exchange(*http, broken).ok());
    // A 503 arrives as a complete response, so completeness alone isn't enough: an error answer
    // mustn't be saved as the requested file.
    EXPECT_FALSE(fs::exists(dir / "other.json"));

    HttpRequest good = HttpRequest::Get(server.url("/hello"));
    good.downloadTo = target;
    EXPECT_TRUE(Exchange(*http, good).ok());
    EXPECT_EQ(dir.Read("LevelData.json"), "hello");
}

TEST_F(HttpClientTest, OnlyHttpAndHttpsAreFetched) {
    // libcurl can read file URLs by itself, so the client has to restrict the schemes; otherwise
    // the body would hold the file's content.
    HttpResponse r = Exchange(*http, HttpRequest::Get("file:///etc/hostname"));
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.body.empty());
}

TEST_F(HttpClientTest, CancelAndDestructionReportCancellation) {
    std::optional<HttpResponse> cancelled;
    platform::RequestId id =
        http->Send(HttpRequest::Get(server.url("/slow")), [&](HttpResponse r) { cancelled = std::move(r); });
    http->Cancel(id);
    ASSERT_TRUE(DrainUntil([&] { return cancelled.has_value(); }));
    EXPECT_TRUE(cancelled->cancelled);

    std::optional<HttpResponse> orphan;
    // The callback must not depend on the client, which is gone by the time it runs. After the
    // reset below, http is null for the rest of this test.
    http->Send(HttpRequest::Get(server.url("/slow")), [&](HttpResponse r) { orphan = std::move(r); });
    http.reset();  // the client goes away with the request under way
    ASSERT_TRUE(DrainUntil([&] { return orphan.has_value(); }));
    EXPECT_TRUE(orphan->cancelled);
}

}  // namespace
