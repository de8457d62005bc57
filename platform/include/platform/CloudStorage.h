#pragma once
// Cloud file storage: objects in a bucket, addressed by URL below the bucket's address
// (http(s):// on a server, file:// for a local folder standing in for one), downloaded to local
// files. A download writes a temporary file and renames it over the target only when the object
// has arrived whole, so a failed or cut-off download never leaves a partial file.
#include "platform/Http.h"
#include "platform/Result.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

/// An object in the bucket.
struct StorageReference {
    std::string url;
    /// The object's name: the last part of its address ("LevelData.json").
    std::string name() const;
    bool operator==(const StorageReference&) const = default;
};

enum class TransferOutcome { Success, Failure, Cancelled };

struct TransferResult {
    TransferOutcome outcome = TransferOutcome::Failure;
    std::string message;  // why it failed; empty on success
    bool succeeded() const { return outcome == TransferOutcome::Success; }
};

class CloudStorage {
public:
    virtual ~CloudStorage() = default;
    /// Prepares the service; fails, saying why, when no bucket address is set or it is not one.
    virtual Status Initialise() = 0;
    virtual bool initialised() const = 0;
    /// The bucket's address, as set (an object's address is this followed by "/" and its path).
    virtual const std::string& bucketUrl() const = 0;
    /// The object at this address, which must lie in the bucket (and Initialise must have worked).
    virtual Result<StorageReference> GetReferenceFromUrl(std::string_view url) const = 0;
    /// Downloads the object to `localFile`; `done` runs on the main thread.
    virtual RequestId DownloadToFile(const StorageReference& object, const std::filesystem::path& localFile,
                                     std::function<void(TransferResult)> done) = 0;
    /// Stops a download; it completes as cancelled.
    virtual void Cancel(RequestId id) = 0;
};

class LocalCloudStorage final : public CloudStorage {
public:
    LocalCloudStorage(std::string bucketUrl, std::shared_ptr<HttpClient> http,
                      std::chrono::milliseconds timeout = std::chrono::seconds(60));
    ~LocalCloudStorage() override;

    Status Initialise() override;
    bool initialised() const override { return _initialised; }
    const std::string& bucketUrl() const override { return _bucket; }
    Result<StorageReference> GetReferenceFromUrl(std::string_view url) const override;
    RequestId DownloadToFile(const StorageReference& object, const std::filesystem::path& localFile,
                             std::function<void(TransferResult)> done) override;
    void Cancel(RequestId id) override;

private:
    std::string _bucket;
    std::shared_ptr<HttpClient> _http;
    std::chrono::milliseconds _timeout;
    bool _initialised = false;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace platform
