/*
 * Runs HTTP requests on a fixed set of worker threads with libcurl. Send queues a Transfer, a
 * worker takes it and performs it, and Finish posts the completion to the main thread. One mutex
 * guards the queue, the table of active transfers, the id counter and the stop flag, but it is not
 * held during a transfer. A body is gathered in memory or, when the request names a download
 * target, written through an AtomicFileWriter.
 */
#include "platform/Files.h"
#include "platform/Http.h"

#include "engine/MainThread.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

namespace platform {

HttpRequest HttpRequest::Get(std::string url) {
    HttpRequest r;
    r.url = std::move(url);
    return r;
}

HttpRequest HttpRequest::PostJson(std::string url, std::string json) {
    HttpRequest r;
    r.method = "POST";
    r.url = std::move(url);
    r.body = std::move(json);
    r.headers = {{"Content-Type", "application/json; charset=utf-8"}, {"Accept", "application/json"}};
    return r;
}

// The order matters: a cancelled or broken request may have no useful status.
std::string HttpResponse::Describe(const std::string& url) const {
    if (cancelled) return fmt::format("request to {} was cancelled", url);
    if (!error.empty()) return fmt::format("request to {} failed: {}", url, error);
    return fmt::format("{} answered HTTP {}", url, status);
}

namespace {

void InitialiseCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Passes from the caller to a worker and then to the main thread, one owner at a time. Only
// cancelled is touched by other threads meanwhile, hence the atomic.
struct Transfer {
    HttpRequest request;
    HttpClient::Completion done;
    std::atomic<bool> cancelled{false};
    HttpResponse response;
    AtomicFileWriter file;
    std::string fileError;
    bool tooLarge = false;
};

// Returning fewer bytes than were offered makes curl stop with a general write error, so the real
// cause is kept in fileError or tooLarge.
size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    std::string_view chunk(data, n);
    if (t->file.isOpen()) {
        if (Status s = t->file.Write(chunk); !s) {
            t->fileError = s.error();
            return 0;  // stops the transfer
        }
        return n;
    }
    // The limit holds for bodies in memory, not for downloads. With a limit of 1000 and 900 bytes
    // held, a chunk of 200 stops the transfer, while one of 100 still fits.
    if (t->response.body.size() + n > t->request.maxBodyBytes) {
        t->tooLarge = true;
        return 0;
    }
    t->response.body.append(chunk);
    return n;
}

// A non-zero result makes curl abort. curl also calls this while no data arrives, so a cancel
// takes effect even when the server is silent.
int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Transfer*>(user)->cancelled.load() ? 1 : 0;
}

long Millis(std::chrono::milliseconds ms) {
    long value = ms.count();  // curl takes a long; milliseconds are one on this platform
    return value;
}

void Perform(Transfer& t) {
    const HttpRequest& rq = t.request;
    HttpResponse& rs = t.response;
    // Opened before any network work, so a target that cannot be written fails at once.
    if (!rq.downloadTo.empty()) {
        if (Status s = t.file.Open(rq.downloadTo, {.backups = 0}); !s) {
            rs.error = s.error();
            return;
        }
    }
    CURL* curl = curl_easy_init();
    if (!curl) {
        rs.error = "cannot start a transfer";
        return;
    }
    char errorBuffer[CURL_ERROR_SIZE] = {};
    curl_slist* headers = nullptr;
    for (const auto& [name, value] : rq.headers) headers = curl_slist_append(headers, (name + ": " + value).c_str());

    curl_easy_setopt(curl, CURLOPT_URL, rq.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are followed, so the schemes they may lead to are limited as well.
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, rq.maxRedirects);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    // Keeps curl from using signals for its timeouts, which does not go together with several
    // threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, Millis(rq.timeout));
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, Millis(rq.connectTimeout));
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "fortline");
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &WriteBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
    // curl calls the progress function only when this is switched off.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &Progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
    // An HTTP error such as 404 counts as a completed transfer, so its status and body reach the
    // caller.
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 0L);
    if (headers) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    if (rq.method == "POST") {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        // curl keeps this pointer without copying, so the body must stay unchanged until the
        // transfer ends. The explicit size allows zero bytes in it.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, rq.body.data());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(rq.body.size()));
    } else if (rq.method != "GET") {
        // This changes the method name alone; a body is sent only with POST.
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, rq.method.c_str());
    }

    CURLcode code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &rs.status);
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);

    // The specific causes come first, because curl also returns an error code for each stop
    // requested by the call-backs.
    if (t.cancelled.load()) {
        rs.cancelled = true;
    } else if (!t.fileError.empty()) {
        rs.error = t.fileError;
    } else if (t.tooLarge) {
        rs.error = fmt::format("the answer is larger than {} bytes", rq.maxBodyBytes);
    } else if (code != CURLE_OK) {
        rs.error = errorBuffer[0] ? std::string(errorBuffer) : std::string(curl_easy_strerror(code));
    }
    if (t.file.isOpen()) {
        // An error page may have been written to the file by now; Abort drops it, and only a good
        // answer is committed to the target.
        if (rs.ok()) {
            if (Status s = t.file.Commit(); !s) rs.error = s.error();
        } else {
            t.file.Abort();
        }
    }
}

class CurlHttpClient final : public HttpClient {
public:
    explicit CurlHttpClient(int workers) {
        // Global set-up comes before the first worker starts, as it need not be thread-safe in
        // curl.
        InitialiseCurlOnce();
        for (int i = 0; i < std::max(1, workers); ++i) _threads.emplace_back([this] { Work(); });
    }

    // Running transfers stop at their next progress call, so the joins do not wait for full
    // downloads. Once the workers have ended, the queue can be read without the lock.
    ~CurlHttpClient() override {
        {
            std::lock_guard lock(_mutex);
            _stopping = true;
            for (auto& [id, t] : _active) t->cancelled = true;
            for (auto& [id, t] : _queue) t->cancelled = true;
        }
        _wake.notify_all();
        for (auto& th : _threads) th.join();
        // Requests that never started still report their end.
        for (auto& [id, t] : _queue) Finish(std::move(t));
    }

    // Ids start at 1, which leaves 0 free to mean no request.
    RequestId Send(HttpRequest request, Completion done) override {
        auto t = std::make_shared<Transfer>();
        t->request = std::move(request);
        t->done = std::move(done);
        RequestId id;
        {
            std::lock_guard lock(_mutex);
            id = ++_nextId;
            _queue.emplace_back(id, std::move(t));
        }
        _wake.notify_one();
        return id;
    }

    // Only sets a flag; done still runs, with a cancelled response. An unknown or finished id has
    // no effect.
    void Cancel(RequestId id) override {
        std::lock_guard lock(_mutex);
        if (auto it = _active.find(id); it != _active.end()) it->second->cancelled = true;
        for (auto& [qid, t] : _queue)
            if (qid == id) t->cancelled = true;
    }

private:
    // Static, and the posted call owns the Transfer, so a completion can run after the client is
    // destroyed.
    static void Finish(std::shared_ptr<Transfer> t) {
        if (t->cancelled.load()) t->response.cancelled = true;
        engine::MainThread::Post([t = std::move(t)]() mutable {
            if (t->done) t->done(std::move(t->response));
        });
    }

    void Work() {
        for (;;) {
            std::shared_ptr<Transfer> t;
            RequestId id = 0;
            {
                std::unique_lock lock(_mutex);
                _wake.wait(lock, [this] { return _stopping || !_queue.empty(); });
                if (_stopping) return;
                id = _queue.front().first;
                t = std::move(_queue.front().second);
                _queue.pop_front();
                // Moved from queue to table under one lock, so Cancel finds it in one or the
                // other.
                _active[id] = t;
            }
            if (!t->cancelled.load()) Perform(*t);
            {
                std::lock_guard lock(_mutex);
                // After this no Cancel can reach the transfer, so the flag Finish reads is final.
                _active.erase(id);
            }
            Finish(std::move(t));
        }
    }

    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<std::pair<RequestId, std::shared_ptr<Transfer>>> _queue;
    std::map<RequestId, std::shared_ptr<Transfer>> _active;
    std::vector<std::thread> _threads;
    RequestId _nextId = 0;
    bool _stopping = false;
};

}  // namespace

std::shared_ptr<HttpClient> MakeCurlHttpClient(int workerThreads) {
    return std::make_shared<CurlHttpClient>(workerThreads);
}

}  // namespace platform
