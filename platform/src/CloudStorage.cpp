#include "platform/CloudStorage.h"

#include "platform/Address.h"
#include "platform/Files.h"

#include "engine/MainThread.h"

#include <fmt/format.h>

namespace platform {

// An address ending in a slash gives an empty name.
std::string StorageReference::name() const {
    size_t slash = url.find_last_of('/');
    return slash == std::string::npos ? url : url.substr(slash + 1);
}

// Trailing slashes are removed so that adding one slash gives the exact prefix of the bucket's
// objects.
LocalCloudStorage::LocalCloudStorage(std::string bucketUrl, std::shared_ptr<HttpClient> http,
                                     std::chrono::milliseconds timeout)
    : _bucket(std::move(bucketUrl)), _http(std::move(http)), _timeout(timeout) {
    while (!_bucket.empty() && _bucket.back() == '/') _bucket.pop_back();
}

LocalCloudStorage::~LocalCloudStorage() = default;

Status LocalCloudStorage::Initialise() {
    // Cleared first, so a failed repeat leaves the service unusable and not running on its earlier
    // success.
    _initialised = false;
    if (_bucket.empty()) return Error{"cloud storage: no bucket address is set (setting cloudBucketUrl)"};
    Scheme scheme = SchemeOf(_bucket);
    if (scheme != Scheme::Http && scheme != Scheme::Https && scheme != Scheme::File)
        return Error{fmt::format("cloud storage: \"{}\" is not an http, https or file address", _bucket)};
    _initialised = true;
    return {};
}

namespace {

// Judged on the decoded path, as the file system (or a server) will see it: "%2e%2e" is "..",
// and an encoded slash makes segments of its own.
bool LeavesTheBucket(std::string_view objectPath) {
    // The query and fragment are no part of the path and are cut before decoding. A bad escape
    // counts as leaving the bucket.
    Result<std::string> decoded = PercentDecode(objectPath.substr(0, objectPath.find_first_of("?#")));
    if (!decoded) return true;
    std::string_view rest = decoded.value();
    for (;;) {
        size_t slash = rest.find('/');
        std::string_view segment = rest.substr(0, slash);
        // Only whole segments count: "a/%2e%2e/b" is refused, while "a/..b" passes.
        if (segment == "." || segment == "..") return true;
        if (slash == std::string_view::npos) return false;
        rest.remove_prefix(slash + 1);
    }
}

}  // namespace

Result<StorageReference> LocalCloudStorage::GetReferenceFromUrl(std::string_view url) const {
    if (!_initialised) return Error{"cloud storage is not initialised"};
    std::string prefix = _bucket + "/";
    // The slash in the prefix keeps a bucket ".../art" from matching ".../art2/x". The comparison
    // is case-sensitive, and the bare bucket address is not an object.
    if (!url.starts_with(prefix) || url.size() == prefix.size())
        return Error{fmt::format("\"{}\" is not an object of the bucket {}", url, _bucket)};
    if (LeavesTheBucket(url.substr(prefix.size()))) return Error{fmt::format("\"{}\" leaves the bucket", url)};
    return StorageReference{std::string(url)};
}

namespace {

// A local copy stands in for a download: copied through the same atomic writer.
TransferResult CopyLocalObject(const std::string& url, const std::filesystem::path& target) {
    Result<std::filesystem::path> source = PathFromFileUrl(url);
    if (!source) return {TransferOutcome::Failure, source.error()};
    // The whole object is read into memory before the target is touched, so a missing source
    // leaves an existing target as it was.
    Result<std::string> contents = ReadFile(source.value());
    if (!contents) return {TransferOutcome::Failure, contents.error()};
    if (Status s = WriteFileAtomically(target, contents.value(), {.backups = 0}); !s)
        return {TransferOutcome::Failure, s.error()};
    return {TransferOutcome::Success, {}};
}

}  // namespace

// Returns an id that Cancel accepts, or 0 when there is nothing to cancel: the request was refused
// or the object was copied locally.
RequestId LocalCloudStorage::DownloadToFile(const StorageReference& object, const std::filesystem::path& localFile,
                                            std::function<void(TransferResult)> done) {
    std::weak_ptr<bool> alive = _alive;
    // Every path reports through this wrapper. It guards the call-back alone: a download may still
    // complete its file after the service is gone.
    auto finish = [alive, done = std::move(done)](TransferResult result) {
        if (!alive.expired() && done) done(std::move(result));
    };
    if (!_initialised) {
        engine::MainThread::Post([finish, result = TransferResult{TransferOutcome::Failure,
                                                                  "cloud storage is not initialised"}] {
            finish(result);
        });
        return 0;
    }
    if (SchemeOf(object.url) == Scheme::File) {
        // The copy runs here, on the calling thread, as the capture is built; only the report is
        // posted.
        engine::MainThread::Post([finish, result = CopyLocalObject(object.url, localFile)] { finish(result); });
        return 0;
    }
    HttpRequest request = HttpRequest::Get(object.url);
    request.downloadTo = localFile;
    request.timeout = _timeout;
    return _http->Send(std::move(request), [finish, url = object.url](HttpResponse response) {
        // Tested before ok(), so that a cancelled download is not reported as a failure.
        if (response.cancelled)
            finish({TransferOutcome::Cancelled, "download cancelled"});
        else if (!response.ok())
            finish({TransferOutcome::Failure, response.Describe(url)});
        else
            finish({TransferOutcome::Success, {}});
    });
}

void LocalCloudStorage::Cancel(RequestId id) {
    if (id != 0) _http->Cancel(id);
}

}  // namespace platform
