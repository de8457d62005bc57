/*
 * Gives the game a level catalogue at once, then looks for a newer level file in a routine. Awake
 * loads the earlier download if it passes the checks, or else the default copy. Start launches
 * Run, which compares the recorded version with the offered one and then keeps the copy, downloads
 * a new file or falls back to the default. A successful load through the converter also passes on
 * the file's version for the save record, which Run reads back before it compares.
 */
#include "game/levels/CloudLevelLoader.h"

#include <system_error>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "game/core/GameServices.h"
#include "game/core/GlobalValue.h"
#include "game/core/SaveData.h"
#include "game/services/RemoteConfigManager.h"
#include "platform/Device.h"

namespace game {

namespace fs = std::filesystem;

namespace {

bool Exists(const fs::path& file) {
    std::error_code ec;
    return fs::is_regular_file(file, ec);
}

void Remove(const fs::path& file) {
    std::error_code ec;
    fs::remove(file, ec);
}

bool Reachable() {
    platform::NetworkReachability* network = GameServices::network();
    return network && network->IsReachable();
}

std::string ObjectAddress(const std::string& bucket) {
    // Trailing slashes go first, so "bucket//" and "bucket" both give "bucket/LevelData.json".
    std::string address = bucket;
    while (!address.empty() && address.back() == '/') address.pop_back();
    return address + "/LevelData.json";
}

}  // namespace

void CloudLevelLoader::Awake() {
    converterJSONLevels = gameObject().GetComponent<ConverterJSONLevels>();
    filePath = (GameServices::persistentDataPath() / "LevelData.json").string();
    filePathDefaultLevelData = (GameServices::dataPath() / "Resources" / "LevelData.json").string();
    engine::Debug::Log("Balance level file path: {}", filePath);
    currentVerBalance = GlobalValue::Record().currentVersionBalanceGameLevels;
    // The catalogue starts empty each run: the copy downloaded earlier stands for the levels it
    // held when it was last loaded.
    if (!GameServices::persistentDataPath().empty() && Exists(filePath) && Passes(filePath) && converter()) {
        converter()->SetGameLevelSO(GameLevelSO);
        // Reloading at the recorded version leaves that version unchanged; the ready flags wait
        // for Run.
        if (converter()->LoadLevels(filePath, currentVerBalance).ok()) return;
    }
    ConvertFileDefaultBalance();
    // The default copy is the start, not the answer: the download may still replace it.
    isReady = isReadyNewJsonBalance = false;
}

void CloudLevelLoader::Start() { StartCoroutine(Run()); }

engine::Routine CloudLevelLoader::Run() {
    // Being offline is not enough for the default copy here: with a catalogue that Awake has
    // filled, the routine goes on.
    if (!Reachable() && !(GameLevelSO && GameLevelSO->IsReady())) {
        ConvertFileDefaultBalance();
        co_return;
    }
    platform::CloudStorage* cloud = GameServices::cloudStorage();
    // An address set in cloudStoragePath stands in for a bucket, so both have to be empty here.
    if (cloud && cloud->bucketUrl().empty() && cloudStoragePath.empty()) {
        // Playing offline is a setting, not a fault: no bucket means the shipped file is the file.
        engine::Debug::Log("Cloud storage: no bucket is set (setting cloudBucketUrl); the shipped level file is used");
        ConvertFileDefaultBalance();
        co_return;
    }
    // Failures here do not end the routine: _storageRef stays unset, and a download asked for
    // later then ends at once without success.
    if (!cloud) {
        engine::Debug::LogError("Cloud storage: none in this run");
    } else if (platform::Status s = cloud->Initialise(); !s) {
        engine::Debug::LogError("Cloud storage not prepared: {}", s.error());
    } else {
        engine::Debug::Log("Cloud storage prepared");
        if (cloudStoragePath.empty()) cloudStoragePath = ObjectAddress(cloud->bucketUrl());
        platform::Result<platform::StorageReference> ref = cloud->GetReferenceFromUrl(cloudStoragePath);
        if (ref) {
            _storageRef = ref.value();
            engine::Debug::Log("Level file in the cloud: {}", _storageRef->url);
        } else {
            engine::Debug::LogError("Cloud storage: {}", ref.error());
        }
    }
    // Read again because Awake may have loaded the default copy, which is recorded as version 0; a
    // 7 read before that load would be out of date.
    currentVerBalance = GlobalValue::Record().currentVersionBalanceGameLevels;

    co_await engine::WaitUntil([] { return RemoteConfigManager::Instance && RemoteConfigManager::Instance->IsReady(); });
    // No offered version means no newer file: the one recorded stands.
    cloudVerBalance = RemoteConfigManager::Instance->GetRemoteInt("currentVersionBalanceGameLevels").value_or(currentVerBalance);

    // DataFile tells whose levels are in memory: after a fallback in Awake it names the default
    // copy, so even equal versions lead to a download.
    const bool holdsCopy = GameLevelSO && !GameLevelSO->GameLevels().empty() && GameLevelSO->IsReady() &&
                           Exists(filePath) && converter() && converter()->DataFile == filePath;
    // With the copy held and version 5 recorded, an offer of 5 or 4 keeps the copy, and an offer
    // of 6 goes on to the download.
    if (currentVerBalance >= cloudVerBalance && holdsCopy) {
        isReady = true;
        co_return;
    }
    Remove(filePath);
    const std::shared_ptr<Download> download = DownloadFileAsync();
    // The condition captures a plain pointer: the download lives in this routine's frame.
    const Download* pending = download.get();
    co_await engine::WaitUntil([pending] { return pending->done; });
    const bool succeeded = download->succeeded;
    if (succeeded) isReady = isReadyNewJsonBalance = true;
    if (succeeded && Passes(downloadPath())) {
        std::error_code ec;
        // Both paths share a directory, so a rename is enough, and the file has passed the checks
        // before it takes the copy's name.
        fs::rename(downloadPath(), filePath, ec);
        if (!ec) {
            ConvertFileNewBalance();
            co_return;
        }
        engine::Debug::LogError("Levels: {} could not replace {}: {}", downloadPath().string(), filePath, ec.message());
    } else if (succeeded) {
        KeepAside(downloadPath());
    }
    // A failed transfer, a rejected file and a failed rename all end here.
    ConvertFileDefaultBalance();
}

std::shared_ptr<CloudLevelLoader::Download> CloudLevelLoader::DownloadFileAsync() {
    // Shared with the callback, which captures no loader pointer, so the answer can still be
    // written if the routine's frame is gone.
    auto download = std::make_shared<Download>();
    platform::CloudStorage* cloud = GameServices::cloudStorage();
    if (!_storageRef || !cloud) {
        engine::Debug::LogError("Cloud storage was not initialised properly: the level file is not downloaded");
        // Run waits on done, so it has to be set on this path too or the wait would never end.
        download->done = true;
        return download;
    }
    Remove(downloadPath());
    const std::string target = filePath;
    cloud->DownloadToFile(*_storageRef, downloadPath(), [download, target](platform::TransferResult result) {
        download->done = true;
        if (!result.succeeded()) {
            engine::Debug::LogError("DownloadFileAsync error (task.IsFaulted): {}",
                                    result.message.empty() ? "USe Default levelData" : result.message);
            return;
        }
        engine::Debug::Log("New levelData filePath: {}", target);
        download->succeeded = true;
    });
    return download;
}

bool CloudLevelLoader::Passes(const fs::path& file) {
    LevelFileReport report = LevelFileReader::ReadFile(file);
    // The extra check needs parsed data and adds its findings to the same list, so the list is
    // tested for being empty afterwards.
    if (report.ok() && extraCheck) extraCheck(*report.data, file.string(), report.problems);
    if (report.ok() && report.problems.empty()) return true;
    for (const LevelFileProblem& p : report.problems) engine::Debug::LogError("Levels: {}", p.Describe());
    return false;
}

void CloudLevelLoader::KeepAside(const fs::path& file) {
    const fs::path aside = filePath + ".rejected";
    std::error_code ec;
    // Rename replaces an existing target, so a newly rejected file takes the place of an earlier
    // one.
    fs::rename(file, aside, ec);
    engine::Debug::LogError("Levels: the downloaded level file fails the checks; kept aside as {}", aside.string());
}

void CloudLevelLoader::ConvertFileDefaultBalance() {
    engine::Debug::Log("ConvertFileDefaultBalance");
    // Raised before the load and whatever its outcome; Awake lowers them again because Run has yet
    // to decide.
    isReady = isReadyNewJsonBalance = true;
    if (!converter()) return;
    converter()->SetGameLevelSO(GameLevelSO);
    (void)converter()->LoadLevels(filePathDefaultLevelData, 0);
}

// Once the load records the offered version, the next start sees equal numbers for the same offer
// and can keep the copy.
void CloudLevelLoader::ConvertFileNewBalance() {
    engine::Debug::Log("ConvertFileNewBalance");
    if (!converter()) return;
    converter()->SetGameLevelSO(GameLevelSO);
    (void)converter()->LoadLevels(filePath, cloudVerBalance);
}

}  // namespace game
