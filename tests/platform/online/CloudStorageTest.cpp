/*
 * Checks downloads from a storage bucket, which may be an HTTP address or a local folder. A URL is
 * first turned into a reference, which is refused if it leads out of the bucket; the reference is
 * then downloaded to a file, and the outcome arrives in a callback once the main-thread queue is
 * drained. The local server offers a good object, a missing one, one that breaks off and one that
 * is held back. Failed and cancelled downloads must leave nothing at the target path.
 */
#include "TestServer.h"
#include "platform/Address.h"
#include "platform/CloudStorage.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;
using platform::LocalCloudStorage;
using platform::TransferOutcome;
using platform::TransferResult;
using testing_support::DrainUntil;
using testing_support::TestServer;

namespace {

class CloudStorageTest : public ::testing::Test {
protected:
    TestServer server{[this](httplib::Server& s) {
        s.Get("/bucket/LevelData.json", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"levels": []})", "application/json");
        });
        s.Get("/bucket/missing.json", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
        s.Get("/bucket/cut.json", [](const httplib::Request&, httplib::Response& res) {
            // Announces 4096 bytes but delivers 1024. The provider is called again with offset
            // 1024 and returns false, which drops the connection, so the client sees a body
            // shorter than promised.
            res.set_content_provider(4096, "application/json", [](size_t offset, size_t, httplib::DataSink& sink) {
                if (offset > 0) return false;
                std::string part(1024, ' ');
                sink.write(part.data(), part.size());
                return true;
            });
        });
        s.Get("/bucket/slow.json", [this](const httplib::Request&, httplib::Response& res) {
            server.Hang();
            res.set_content("{}", "application/json");
        });
    }};
    std::shared_ptr<platform::HttpClient> http = platform::MakeCurlHttpClient();
    testing_support::TempDir dir;
    // Built from dir, so it has to be declared after it.
    fs::path target = dir / "data/LevelData.json";

    // Uses EXPECT because the ASSERT macros return without a value and don't compile in a function
    // that returns one.
    LocalCloudStorage Bucket() {
        LocalCloudStorage storage(server.url("/bucket/"), http);
        EXPECT_TRUE(storage.Initialise().ok());
        return storage;
    }

    TransferResult Download(LocalCloudStorage& storage, const std::string& url) {
        auto ref = storage.GetReferenceFromUrl(url);
        // The streamed part is evaluated only when the check fails, so error() isn't called on a
        // good reference.
        EXPECT_TRUE(ref.ok()) << ref.error();
        std::optional<TransferResult> result;
        storage.DownloadToFile(ref.value_or({}), target, [&](TransferResult r) { result = r; });
        // The callback writes to a local variable, so the function waits for it before returning.
        EXPECT_TRUE(DrainUntil([&] { return result.has_value(); }));
        return result.value_or(TransferResult{});
    }
};

TEST_F(CloudStorageTest, DownloadsAnObjectToAFile) {
    LocalCloudStorage storage = Bucket();
    auto ref = storage.GetReferenceFromUrl(server.url("/bucket/LevelData.json"));
    ASSERT_TRUE(ref.ok());
    EXPECT_EQ(ref.value().name(), "LevelData.json");
    TransferResult r = Download(storage, server.url("/bucket/LevelData.json"));
    EXPECT_TRUE(r.succeeded()) << r.message;
    EXPECT_EQ(dir.Read("data/LevelData.json"), R"({"levels": []})");
}

TEST_F(CloudStorageTest, FailedAndTruncatedDownloadsLeaveNoFile) {
    LocalCloudStorage storage = Bucket();
    for (const char* object : {"/bucket/missing.json", "/bucket/cut.json"}) {
        SCOPED_TRACE(object);
        TransferResult r = Download(storage, server.url(object));
        EXPECT_EQ(r.outcome, TransferOutcome::Failure);
        EXPECT_FALSE(r.message.empty());
        EXPECT_FALSE(fs::exists(target));
        // The .tmp file beside the target must be gone too, or a broken transfer would leave its
        // partial data behind.
        EXPECT_FALSE(fs::exists(target.string() + ".tmp"));
    }
    EXPECT_NE(Download(storage, server.url("/bucket/missing.json")).message.find("404"), std::string::npos);
}

TEST_F(CloudStorageTest, CancelledDownloadReportsCancellation) {
    LocalCloudStorage storage = Bucket();
    auto ref = storage.GetReferenceFromUrl(server.url("/bucket/slow.json"));
    std::optional<TransferResult> result;
    platform::RequestId id = storage.DownloadToFile(ref.value(), target, [&](TransferResult r) { result = r; });
    // Cancelling doesn't silence the callback: it still arrives, with an outcome distinct from
    // Failure.
    storage.Cancel(id);
    ASSERT_TRUE(DrainUntil([&] { return result.has_value(); }));
    EXPECT_EQ(result->outcome, TransferOutcome::Cancelled);
    EXPECT_FALSE(fs::exists(target));
}

TEST_F(CloudStorageTest, InitialisationAndReferencesAreChecked) {
    LocalCloudStorage none("", http);
    platform::Status s = none.Initialise();
    ASSERT_FALSE(s.ok());
    EXPECT_NE(s.error().find("cloudBucketUrl"), std::string::npos);
    // A storage whose Initialise failed gives out no references, even for a URL that the server
    // could answer.
    EXPECT_FALSE(none.GetReferenceFromUrl(server.url("/bucket/LevelData.json")).ok());

    LocalCloudStorage storage = Bucket();
    // Being on the same server isn't enough: the path has to lie under /bucket/, and a .. segment
    // can't be used to climb out of it.
    EXPECT_FALSE(storage.GetReferenceFromUrl(server.url("/other/LevelData.json")).ok());
    EXPECT_FALSE(storage.GetReferenceFromUrl(server.url("/bucket/../secret")).ok());
    EXPECT_FALSE(LocalCloudStorage("gs://bucket", http).Initialise().ok());
}

TEST_F(CloudStorageTest, LocalFolderAsABucket) {
    auto source = dir.Write("cloud/LevelData.json", "{\"v\": 2}");
    // A file URL goes through the same reference and download calls as an HTTP one, and a missing
    // file is reported as a failure.
    LocalCloudStorage storage(platform::FileUrlFromPath(dir / "cloud"), http);
    ASSERT_TRUE(storage.Initialise().ok());
    TransferResult r = Download(storage, platform::FileUrlFromPath(source));
    EXPECT_TRUE(r.succeeded()) << r.message;
    EXPECT_EQ(dir.Read("data/LevelData.json"), "{\"v\": 2}");
    EXPECT_FALSE(Download(storage, platform::FileUrlFromPath(dir / "cloud/none.json")).succeeded());
}

TEST_F(CloudStorageTest, DotSegmentsLeaveNoBucketInAnySpelling) {
    dir.Write("secret.json", "{\"key\": 1}");
    const std::string bucket = platform::FileUrlFromPath(dir / "cloud");
    LocalCloudStorage storage(bucket, http);
    ASSERT_TRUE(storage.Initialise().ok());
    // Segments are compared after percent-decoding, in either letter case. An encoded slash
    // separates too: sub%2F..%2F..%2Fsecret.json reads as sub/../../secret.json. A single dot is
    // refused even where it would stay inside the bucket, a query doesn't hide the .. before it,
    // and %zz is no valid escape.
    for (const char* object : {"../secret.json", "%2e%2e/secret.json", "%2E%2E/secret.json", "%2e./secret.json",
                               ".%2E/secret.json", "sub/%2e%2e/%2e%2e/secret.json", "sub%2F..%2F..%2Fsecret.json",
                               "%2e%2e", "./LevelData.json", "%2e/LevelData.json", "..?x=1", "%zz/secret.json"}) {
        SCOPED_TRACE(object);
        platform::Result<platform::StorageReference> ref = storage.GetReferenceFromUrl(bucket + "/" + object);
        EXPECT_FALSE(ref.ok());
    }
    // Dots are refused only when they make up a whole segment: a%2e%2eb.json decodes to a..b.json
    // and %2e%2ex/y to ..x/y, both ordinary names. None of these files exists, so the reference is
    // granted on its spelling alone.
    for (const char* object : {"LevelData.json", "v2/LevelData.json", "..data.json", "a%2e%2eb.json", "%2e%2ex/y"}) {
        SCOPED_TRACE(object);
        EXPECT_TRUE(storage.GetReferenceFromUrl(bucket + "/" + object).ok());
    }
}

}  // namespace
