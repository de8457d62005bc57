#pragma once
// HTTP(S) requests on worker threads. Completions are posted to the main thread
// (engine::MainThread::Post) and run there at the start of the next frame.
// TLS certificates and host names are always verified; redirects are followed up to a bound and
// only to http or https.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform {

using RequestId = uint64_t;

struct HttpRequest {
    std::string method = "GET";  // GET or POST
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;  // sent with POST
    std::chrono::milliseconds timeout{15000};
    std::chrono::milliseconds connectTimeout{5000};
    long maxRedirects = 5;
    /// When set, a successful (2xx, complete) response body replaces this file atomically;
    /// anything else leaves no file (and no partial file) behind.
    std::filesystem::path downloadTo;
    /// Longest response body kept in memory.
    size_t maxBodyBytes = size_t{32} << 20;

    static HttpRequest Get(std::string url);
    static HttpRequest PostJson(std::string url, std::string json);
};

struct HttpResponse {
    long status = 0;        // HTTP status of the final answer; 0 when there was none
    std::string body;       // empty when the body went to a file
    std::string error;      // the transfer's failure (time-out, refused, truncated...), empty if none
    bool cancelled = false;

    /// An answer with a 2xx status, received whole.
    bool ok() const { return error.empty() && !cancelled && status >= 200 && status < 300; }
    /// One line for a log: what went wrong with the request to this URL.
    std::string Describe(const std::string& url) const;
};

class HttpClient {
public:
    using Completion = std::function<void(HttpResponse)>;
    virtual ~HttpClient() = default;
    /// Starts the request on a worker thread; `done` runs later on the main thread, also when the
    /// request is cancelled (with `cancelled` set).
    virtual RequestId Send(HttpRequest request, Completion done) = 0;
    /// Stops a request; its completion still runs, reporting the cancellation.
    virtual void Cancel(RequestId id) = 0;
};

/// The libcurl client, with a few worker threads. Destroying it cancels what is in flight and
/// posts those cancellations.
std::shared_ptr<HttpClient> MakeCurlHttpClient(int workerThreads = 2);

}  // namespace platform
