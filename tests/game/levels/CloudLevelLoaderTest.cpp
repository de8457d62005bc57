// The cloud level loader's version cases against a real HTTP bucket on 127.0.0.1: which level
// file ends up in the catalogue, which version the save record keeps, and what is downloaded.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "engine/Engine.h"
#include "game/core/GameServices.h"
#include "game/core/GlobalValue.h"
#include "game/core/SaveData.h"
#include "game/core/SaveManager.h"
#include "game/levels/CloudLevelLoader.h"
#include "game/levels/ConverterJSONLevels.h"
#include "game/services/RemoteConfigManager.h"
#include "support/ScriptedRemoteConfig.h"
#include "platform/CloudStorage.h"
#include "platform/Device.h"
#include "platform/online/TestServer.h"
#include "support/TempDir.h"

using namespace game;

namespace {

/// A level file of `levels` one-wave levels sending enemies of kind `enemyID`.
std::string LevelFile(int levels, int enemyID = 0) {
    std::string text = R"({"GameLevels": {)";
    // Keys run from "0" with a comma before each one but the first, so two levels get the keys "0"
    // and "1", with no gap.
    for (int k = 0; k < levels; ++k)
        text += (k ? "," : "") + std::string("\"") + std::to_string(k) +
                R"(": {"StartWait": 1, "Waves": [{"Wait": 1, "EnemyID": )" + std::to_string(enemyID) +
                R"(, "NumberSpawn": 1, "LevelEnemy": 1, "Rate": 1, "IsBoss": 0}]})";
    return text + "}}";
}

// FailsChecks is a complete, readable file whose enemy kind the test's extra check refuses;
// Truncated breaks off during the transfer.
enum class Served { Levels, Missing, Truncated, FailsChecks };

struct Case {
    // Also used as the suffix of the test's name, so it may hold only letters, digits and
    // underscores.
    const char* name;
    int recorded;       // version in the save record
    int offered;        // version in the remote configuration
    bool copyPresent;   // a downloaded copy (2 levels) from an earlier run
    Served served;      // what the bucket answers (a good file has 3 levels)
    int downloads;      // requests the bucket sees
    size_t levels;      // in the catalogue at the end (the default copy has 1)
    // The offered version after a good download, the recorded one when the copy is kept, and 0
    // when the default file is used.
    int versionAfter;
    // Whether the refused download is left in the data folder as LevelData.json.rejected.
    bool keptAside;
};

class CloudLevelLoaderTest : public ::testing::TestWithParam<Case> {
protected:
    // The network, cloud storage and remote configuration are handed over by address and live in
    // the test body, so they have already ended when this runs.
    void TearDown() override { GameServices::Reset(); }

    testing_support::TempDir data, installed;
    // Atomic because the server's handler counts on another thread than the one that reads the
    // total.
    std::atomic<int> requests{0};
    Served served = Served::Levels;
    // The handler reaches requests and served through this object. The server is declared after
    // them, so it is destroyed first and cannot answer with members that are gone.
    testing_support::TestServer server{[this](httplib::Server& s) {
        s.Get("/bucket/LevelData.json", [this](const httplib::Request&, httplib::Response& res) {
            ++requests;
            switch (served) {
                case Served::Levels: res.set_content(LevelFile(3), "application/json"); break;
                case Served::Missing: res.status = 404; break;
                case Served::FailsChecks: res.set_content(LevelFile(3, 99), "application/json"); break;
                case Served::Truncated:
                    res.set_content_provider(4096, "application/json", [](size_t offset, size_t, httplib::DataSink& sink) {
                        // The answer promises 4096 bytes, sends 40 and then gives up on the next
                        // call. The client therefore sees a broken transfer, not a short file that
                        // ended normally.
                        if (offset > 0) return false;
                        const std::string part = LevelFile(3).substr(0, 40);
                        sink.write(part.data(), part.size());
                        return true;
                    });
                    break;
            }
        });
    }};
};

TEST_P(CloudLevelLoaderTest, TheVersionsDecideWhichLevelFileFillsTheCatalogue) {
    const Case& c = GetParam();
    // Set before any component can contact the bucket.
    served = c.served;
    engine::Engine engine;
    engine::LogCapture log;
    GameServices::SetPersistentDataPath(data.path());
    GameServices::SetDataPath(installed.path());
    // Each source has its own number of levels, 1 installed, 2 in the earlier copy and 3 in the
    // bucket, so the catalogue's size tells which file filled it.
    installed.Write("Resources/LevelData.json", LevelFile(1));
    if (c.copyPresent) data.Write("LevelData.json", LevelFile(2));
    platform::InterfaceReachability network([] { return true; });
    GameServices::SetNetwork(&network);
    platform::LocalCloudStorage cloud(server.url("/bucket/"), platform::MakeCurlHttpClient());
    GameServices::SetCloudStorage(&cloud);
    testing_support::ScriptedRemoteConfig remote;
    remote.values["currentVersionBalanceGameLevels"] = platform::RemoteValue(c.offered);
    GameServices::SetRemoteConfig(&remote);

    engine::GameObject::Create("Save")->AddComponent<SaveManager>();
    GlobalValue::Record().currentVersionBalanceGameLevels = c.recorded;
    engine::GameObject::Create("Remote")->AddComponent<RemoteConfigManager>();
    engine::GameObject* setup = engine::GameObject::Create("GameLevelSetup");
    // The object stays inactive until the catalogue and the extra check are assigned, so the
    // loader does not start without them.
    setup->SetActive(false);
    auto catalogue = std::make_shared<GameLevelSO>();
    setup->AddComponent<ConverterJSONLevels>();
    auto* loader = setup->AddComponent<CloudLevelLoader>();
    loader->GameLevelSO = catalogue;
    // Kinds above 10 are refused: the good file uses 0 and passes, while the FailsChecks file uses
    // 99 and gets one problem for each of its three waves.
    loader->extraCheck = [](const LevelData& levels, const std::string& file, std::vector<LevelFileProblem>& problems) {
        for (const auto& [key, level] : levels.GameLevels)
            for (const GameLevelWave& wave : level.Waves)
                if (wave.EnemyID > 10) problems.push_back({file, std::nullopt, std::nullopt, "EnemyID", "unknown kind"});
    };
    setup->SetActive(true);
    // Two frames pass before the remote configuration answers, so the loader has to cope with a
    // version that arrives after it has started.
    engine.Step(2);
    remote.Answer();

    // The download runs on a worker thread; its completion arrives with a later frame.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Each turn steps one frame, so the worker's result can be delivered, then sleeps 1 ms. After
    // 20 seconds the loop gives up, and a stuck download fails the assertion below instead of
    // hanging the run.
    while (!loader->IsReady() && std::chrono::steady_clock::now() < deadline) {
        engine.Step(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(loader->IsReady());
    EXPECT_EQ(requests.load(), c.downloads);
    EXPECT_EQ(catalogue->GameLevels().size(), c.levels);
    EXPECT_EQ(GlobalValue::Record().currentVersionBalanceGameLevels, c.versionAfter);
    EXPECT_EQ(std::filesystem::exists(data.path() / "LevelData.json.rejected"), c.keptAside);
    // The partial file must be gone in all cases, the broken transfer and the refused file
    // included.
    EXPECT_FALSE(std::filesystem::exists(data.path() / "LevelData.json.download"));
    const std::string asideLine = "Levels: the downloaded level file fails the checks; kept aside as " +
                                  (data.path() / "LevelData.json.rejected").string();
    // Compared with the flag, not just expected, so the line must also be absent when nothing was
    // set aside.
    EXPECT_EQ(log.Contains(asideLine), c.keptAside);
}

// With 3 recorded and 3 offered, the copy on disk decides: present, it is kept with no request;
// deleted, it is fetched once. With 4 offered there is one request, and success gives 3 levels and
// version 4. Each failed download ends with the default's single level and version 0, even though
// a two-level copy from an earlier run was there.
INSTANTIATE_TEST_SUITE_P(
    Versions, CloudLevelLoaderTest,
    ::testing::Values(Case{"EqualVersionsKeepTheCopy", 3, 3, true, Served::Levels, 0, 2, 3, false},
                      Case{"ANewerVersionIsDownloaded", 3, 4, true, Served::Levels, 1, 3, 4, false},
                      Case{"ACopyDeletedByHandIsDownloadedAgain", 3, 3, false, Served::Levels, 1, 3, 3, false},
                      Case{"AFailedDownloadFallsBackToTheDefault", 3, 4, true, Served::Missing, 1, 1, 0, false},
                      Case{"ATruncatedDownloadFallsBackToTheDefault", 3, 4, true, Served::Truncated, 1, 1, 0, false},
                      Case{"ADownloadFailingTheChecksIsKeptAside", 3, 4, true, Served::FailsChecks, 1, 1, 0, true}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
