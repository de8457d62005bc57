/*
 * Covers the manager that owns the live save record, from start to reset. On being added it
 * compares the stored version with the running one, which decides between first start, same
 * version and update, and then loads, carries over or creates the record. Afterwards the
 * GlobalValue setters change that record and only mark it; a request is written at the end of the
 * frame, while Flush, Save, pausing, losing focus, quitting and a scene change write without
 * waiting for a request. Files are checked directly, and a counter of file replacements shows when
 * nothing was written.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <vector>
#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "game/core/EventBus.h"
#include "game/core/GameServices.h"
#include "game/core/GlobalValue.h"
#include "game/core/JsonSaveSystem.h"
#include "game/core/SaveManager.h"
#include "game/core/events/CoinsPlayerChangedEvent.h"
#include "game/core/events/ResetEvent.h"
#include "platform/Files.h"
#include "platform/PreferenceStore.h"
#include "support/ReplacementCounter.h"
#include "support/TempDir.h"

using namespace game;
using testing_support::ReplacementCounter;
using testing_support::TempDir;
namespace fs = std::filesystem;

namespace {

// The stored "savedVersion" is compared with this: no value means a first start, an equal one the
// same version, and a different one an update.
constexpr const char* kVersion = "1.4.0";

class SaveManagerTest : public ::testing::Test {
protected:
    // The services must be in place before Start, because the manager reads the folder, the
    // preferences and the version as soon as it is added.
    void SetUp() override {
        GameServices::SetPersistentDataPath(dir.path());
        GameServices::SetPreferences(&prefs);
        GameServices::SetAppVersion(kVersion);
    }
    // Runs before the fixture's members are destroyed, so the services let go of the preference
    // store while it still exists.
    void TearDown() override { GameServices::Reset(); }

    // The manager has finished loading when this returns; no engine step is needed before looking
    // at its record.
    SaveManager& Start(SaveData defaults = SaveData()) {
        engine::GameObject* o = engine::GameObject::Create("SaveManager");
        return *o->AddComponent<SaveManager>(std::move(defaults));
    }
    void WriteSave(const std::string& json) { dir.Write("Save.json", json + "\n"); }
    nlohmann::json SavedJson() const { return nlohmann::json::parse(dir.Read("Save.json")); }

    // The order matters: the preference file lies in this folder, and the engine, declared after
    // both, is destroyed before them.
    TempDir dir;
    platform::JsonPreferenceStore prefs{dir / "prefs.json"};
    engine::Engine engine;
    engine::LogCapture log;
};

// Differs from a plain record, which starts with 75 coins, so a test can tell whether the
// configured defaults or the initial values were used.
SaveData RichDefaults() {
    SaveData d;
    d.Coins = 500;
    d.Gems = 5;
    return d;
}

TEST_F(SaveManagerTest, FirstStartWritesAndLoadsTheDefaultRecord) {
    SaveManager& manager = Start(RichDefaults());
    EXPECT_EQ(manager.startKind(), SaveManager::StartKind::FirstStart);
    EXPECT_EQ(SaveManager::Instance.get(), &manager);
    EXPECT_EQ(manager.MyData.Coins, 500);
    EXPECT_EQ(SavedJson()["Coins"], 500);
    EXPECT_EQ(prefs.GetString("savedVersion"), kVersion);
    // The version is on disk at once, not only when the store is destroyed.
    platform::JsonPreferenceStore reread{dir / "prefs.json"};
    EXPECT_EQ(reread.GetString("savedVersion"), kVersion);
}

TEST_F(SaveManagerTest, SameVersionLoadsTheRecordWithoutWritingIt) {
    prefs.SetString("savedVersion", kVersion);
    // The spacing and the line break differ from what the manager writes, so the final comparison
    // of the text would reveal any rewrite, even one with equal values.
    const std::string text = "{ \"Coins\": 321,\n  \"LevelPlaying\": 4 }";
    WriteSave(text);
    SaveManager& manager = Start(RichDefaults());
    EXPECT_EQ(manager.startKind(), SaveManager::StartKind::SameVersion);
    EXPECT_EQ(manager.MyData.Coins, 321);
    EXPECT_EQ(manager.MyData.LevelPlaying, 4);
    EXPECT_EQ(dir.Read("Save.json"), text + "\n");
}

TEST_F(SaveManagerTest, SameVersionWithTheFileDeletedStartsFromInitialValues) {
    prefs.SetString("savedVersion", kVersion);
    SaveManager& manager = Start(RichDefaults());
    // 75 and not 500: the configured defaults belong to a first start, while a known version
    // without a file falls back to the initial values of the record.
    EXPECT_EQ(manager.MyData.Coins, 75);
    EXPECT_EQ(manager.MyData.LevelPlaying, 1);
    EXPECT_TRUE(manager.MyData.HasSound);
    EXPECT_TRUE(manager.MyData.HasMusic);
}

TEST_F(SaveManagerTest, AnUpdateCarriesTheRecordOverAndWritesItInTheCurrentFormat) {
    prefs.SetString("savedVersion", "1.3.9");
    WriteSave(R"({"Coins": 900, "LevelPlaying": 12, "KeysCurrentProbability": 60})");
    SaveManager& manager = Start(RichDefaults());
    EXPECT_EQ(manager.startKind(), SaveManager::StartKind::Update);
    EXPECT_EQ(manager.MyData.Coins, 900);
    EXPECT_EQ(manager.MyData.Keys, 0);
    EXPECT_EQ(manager.MyData.KeysCurrentProbability, 60);
    EXPECT_EQ(prefs.GetString("savedVersion"), kVersion);
    nlohmann::json saved = SavedJson();
    // The old file had three members. The full count shows that it was rewritten with every saved
    // field, the missing ones taking their initial values.
    EXPECT_EQ(saved.size(), 87u);
    EXPECT_EQ(saved["LevelPlaying"], 12);
    EXPECT_EQ(saved["Keys"], 0);
}

TEST_F(SaveManagerTest, TheFirstStartAfterAProgressResetKeepsWhatWasPlayedSince) {
    // The reset emptied the store and wrote the default record; the player then played on.
    WriteSave(R"({"Coins": 999, "LevelPlaying": 3, "FirstOpenApp": true})");
    SaveManager& manager = Start(RichDefaults());
    // No version is stored, so this counts as a first start, yet a usable file takes priority over
    // the defaults: 999 coins stay and are not replaced by 500.
    EXPECT_EQ(manager.startKind(), SaveManager::StartKind::FirstStart);
    EXPECT_EQ(manager.MyData.Coins, 999);
    EXPECT_EQ(manager.MyData.LevelPlaying, 3);
    EXPECT_EQ(SavedJson()["Coins"], 999);
    EXPECT_EQ(prefs.GetString("savedVersion"), kVersion);
}

TEST_F(SaveManagerTest, AFirstStartWithAnEmptyOrBrokenFileUsesTheDefaultRecord) {
    for (const char* contents : {"", "{not json"}) {
        SCOPED_TRACE(contents);
        // The previous pass stored the version. Without this the second pass would count as the
        // same version and would not test a first start.
        prefs.DeleteAll();
        WriteSave(contents);
        engine::GameObject* o = engine::GameObject::Create("SaveManager");
        SaveManager* manager = o->AddComponent<SaveManager>(RichDefaults());
        EXPECT_EQ(manager->MyData.Coins, 500);
        EXPECT_EQ(SavedJson()["Coins"], 500);
        // The old manager has to be really gone, which takes a step, or the next one would see it
        // as the active instance and destroy itself.
        engine::Destroy(o);
        engine.Step(1);
    }
}

TEST_F(SaveManagerTest, AFailedWriteIsLoggedAndTheNextSaveWritesAgain) {
    SaveManager& manager = Start();
    platform::testing_hooks::SetReplaceFault([](platform::ReplaceStage, const fs::path&) { return true; });
    manager.MyData.Coins = 1234;
    manager.Save();
    platform::testing_hooks::SetReplaceFault(nullptr);
    EXPECT_FALSE(manager.lastSaveSucceeded());
    EXPECT_EQ(manager.MyData.Coins, 1234);
    // 75 is what the start wrote. The failed save changes neither the file nor the record in
    // memory, so 1234 is not lost and goes out with the next successful save.
    EXPECT_EQ(SavedJson()["Coins"], 75);
    bool logged = false;
    for (const auto& line : log.lines())
        logged |= line.level == engine::LogLevel::Error && line.text.rfind("Save: the record could not be written", 0) == 0;
    EXPECT_TRUE(logged);

    manager.MyData.Gems = 2;
    manager.Save();
    EXPECT_TRUE(manager.lastSaveSucceeded());
    EXPECT_EQ(SavedJson()["Coins"], 1234);
    EXPECT_TRUE(log.Contains("Save: the record was written again"));
}

TEST_F(SaveManagerTest, ASecondManagerDestroysItself) {
    SaveManager& first = Start();
    engine::GameObject* o = engine::GameObject::Create("SaveManager2");
    o->AddComponent<SaveManager>();
    // The surplus object disappears during the step, so it may still be found right after being
    // added.
    engine.Step(1);
    EXPECT_EQ(SaveManager::Instance.get(), &first);
    EXPECT_EQ(engine::GameObject::Find("SaveManager2"), nullptr);
}

// Registers for both events on construction and never unregisters; being destroyed at the end of
// the test takes it off the lists.
class CoinListener : public IEventSubscriber<CoinsPlayerChangedEvent>, public IEventSubscriber<ResetEvent> {
public:
    CoinListener() {
        EventBus::RegisterTo<CoinsPlayerChangedEvent>(this);
        EventBus::RegisterTo<ResetEvent>(this);
    }
    // Despite the field's name, the coin setter passes the new total here and not the amount
    // added.
    void OnEvent(CoinsPlayerChangedEvent e) override { coins.push_back(e.ValueAddCoin); }
    void OnEvent(ResetEvent) override { ++resets; }
    std::vector<int> coins;
    int resets = 0;
};

TEST_F(SaveManagerTest, PlayerValuesAreWrittenAtTheNextFlush) {
    SaveManager& manager = Start();
    CoinListener listener;
    GlobalValue::SetSavedCoins(75);  // the same value still saves and raises, with the total
    EXPECT_EQ(listener.coins, std::vector<int>{75});

    GlobalValue::SetMaxLevelPassed(8);
    manager.Flush();
    // With the file gone, reading it again below works only if the following flush really wrote
    // one. The value alone would prove nothing, since it stays at 8.
    fs::remove(dir / "Save.json");
    GlobalValue::SetMaxLevelPassed(5);  // smaller: not stored, but the record is written
    manager.Flush();
    EXPECT_EQ(GlobalValue::MaxLevelPassed(), 8);
    EXPECT_EQ(SavedJson()["MaxLevelReached"], 8);

    GlobalValue::SetlevelPlaying(4);
    GlobalValue::SetHasMusic(false);
    GlobalValue::SetLevelPassed(3);
    manager.Flush();
    nlohmann::json saved = SavedJson();
    EXPECT_EQ(saved["LevelPlaying"], 4);
    EXPECT_EQ(saved["HasMusic"], false);
    EXPECT_EQ(saved["LevelReached"], 3);
}

TEST_F(SaveManagerTest, AnUnusableSaveIsRestoredFromTheNewestGoodBackupAndTheBackupsSurviveTheNextSaves) {
    for (const char* contents : {"", "{}"}) {
        SCOPED_TRACE(contents);
        TempDir folder;
        // The folder is switched before the manager is created, so each pass loads from its own
        // files and the backups of one pass cannot help the other.
        GameServices::SetPersistentDataPath(folder.path());
        prefs.SetString("savedVersion", kVersion);
        SaveData good;
        good.Coins = 640;
        good.LevelPlaying = 9;
        // The only good copy. Its 640 coins differ from both the defaults (500) and the initial
        // value (75), so the source of the loaded record is clear.
        folder.Write("Save.json.bak1", JsonSaveSystem::ToJson(good) + "\n");
        folder.Write("Save.json", contents);
        log.Clear();

        engine::GameObject* o = engine::GameObject::Create("SaveManager");
        SaveManager& manager = *o->AddComponent<SaveManager>(RichDefaults());
        EXPECT_EQ(manager.MyData.Coins, 640);
        EXPECT_EQ(manager.MyData.LevelPlaying, 9);
        bool restoredLogged = false;
        for (const std::string& line : log.texts()) restoredLogged |= line.find("restored from the backup") != std::string::npos;
        EXPECT_TRUE(restoredLogged);
        // However often the game saves now, a good copy stays behind.
        for (int i = 0; i < 5; ++i) {
            // Each pass changes the value, requests a save and ends a frame, so there are five
            // real writes, 700 to 704. If the unusable file were kept as a backup, or the good
            // copy pushed out, the checks below would notice.
            GlobalValue::SetSavedCoins(700 + i);
            manager.RequestSave();
            engine.Step(1);
        }
        EXPECT_EQ(nlohmann::json::parse(folder.Read("Save.json"))["Coins"], 704);
        for (int n = 1; n <= 3; ++n) {
            const fs::path backup = platform::BackupPath(folder / "Save.json", n);
            // Not every backup number has to exist. The separate check for bak1 below keeps the
            // loop from passing merely because it found no backups.
            if (!fs::exists(backup)) continue;
            EXPECT_GE(nlohmann::json::parse(folder.Read(backup.filename().string()))["Coins"], 640);
        }
        EXPECT_TRUE(fs::exists(folder / "Save.json.bak1"));
        // Removes the manager while its temporary folder still exists and frees the place for the
        // next pass.
        engine::Destroy(o);
        engine.Step(1);
    }
}

TEST_F(SaveManagerTest, ChangesOnlyMarkTheRecordAndRequestsAreWrittenOnceAtTheEndOfTheFrame) {
    SaveManager& manager = Start();
    // Lets the first frame pass before counting, so writes belonging to the start are not mistaken
    // for later ones.
    engine.Step(1);
    ReplacementCounter counter("Save.json");
    // Fifty changes of 3 coins add 150 to the initial 75. Even three full frames do not write
    // them, because no one has asked for a save.
    for (int kill = 0; kill < 50; ++kill) GlobalValue::SetSavedCoins(GlobalValue::SavedCoins() + 3);
    engine.Step(3);
    EXPECT_EQ(counter.replacements, 0);
    EXPECT_TRUE(manager.isDirty());

    manager.RequestSave();
    // Two requests in one frame lead to a single write, and that comes at the end of the frame, so
    // the count is still 0 right after them.
    manager.RequestSave();
    EXPECT_EQ(counter.replacements, 0);
    engine.Step(1);
    EXPECT_EQ(counter.replacements, 1);
    EXPECT_EQ(SavedJson()["Coins"], 75 + 150);
    EXPECT_FALSE(manager.isDirty());
    engine.Step(3);
    EXPECT_EQ(counter.replacements, 1);
}

// A request that changed nothing (a purchase refused, a panel that saves on closing) has nothing
// to make durable: the file holds the frame's record already.
TEST_F(SaveManagerTest, ARequestWithNothingNewLeavesTheFileAsItIs) {
    SaveManager& manager = Start();
    engine.Step(1);
    {
        // The block ends this counter's life before the failing hook is set below, because counter
        // and fault use the same hook.
        ReplacementCounter counter("Save.json");
        manager.RequestSave();
        engine.Step(1);
        EXPECT_EQ(counter.replacements, 0);
        EXPECT_FALSE(manager.isDirty());
        // The file is not merely untouched: it already matches the record in memory, so skipping
        // the write loses nothing.
        EXPECT_EQ(SavedJson(), nlohmann::json::parse(JsonSaveSystem::ToJson(manager.MyData)));

        GlobalValue::SetSavedCoins(80);
        manager.RequestSave();
        engine.Step(1);
        EXPECT_EQ(counter.replacements, 1);
        EXPECT_EQ(SavedJson()["Coins"], 80);
    }
    // A record whose write failed is written at the next request, changed or not.
    platform::testing_hooks::SetReplaceFault([](platform::ReplaceStage, const fs::path&) { return true; });
    GlobalValue::SetSavedCoins(90);
    manager.Save();
    EXPECT_FALSE(manager.lastSaveSucceeded());
    ReplacementCounter counter("Save.json");  // in place of the failing hook
    // The record has not changed since the failed save. The request still has to write, because
    // the 90 coins never reached the disk; comparing only with the last record passed to Save
    // would miss that.
    manager.RequestSave();
    engine.Step(1);
    EXPECT_EQ(counter.replacements, 1);
    EXPECT_TRUE(manager.lastSaveSucceeded());
    EXPECT_EQ(SavedJson()["Coins"], 90);
}

TEST_F(SaveManagerTest, TheAppLeavingAndASceneChangeWriteAChangedRecord) {
    // Registers an empty scene, so that the scene change in the table has a target.
    engine.AddScene("Next", [](engine::Scene&) {});
    SaveManager& manager = Start();
    engine.Step(1);
    struct Moment {
        const char* name;
        std::function<void()> happen;
        bool writes;
    };
    // Leaving writes and coming back does not. The scene change needs a step because the load is
    // carried out there, and the manager must survive it, since it is flushed afterwards.
    const std::vector<Moment> moments = {
        {"paused", [&] { engine.SendApplicationPause(true); }, true},
        {"resumed", [&] { engine.SendApplicationPause(false); }, false},
        {"focus lost", [&] { engine.SendApplicationFocus(false); }, true},
        {"focus back", [&] { engine.SendApplicationFocus(true); }, false},
        {"quit", [&] { engine.SendApplicationQuit(); }, true},
        {"scene change", [&] { engine::SceneManager::LoadScene("Next"); engine.Step(1); }, true},
    };
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.name);
        ReplacementCounter counter("Save.json");
        // Without a change there would be nothing to write, and the moments expected to save would
        // count 0 as well.
        GlobalValue::SetSavedCoins(GlobalValue::SavedCoins() + 1);
        m.happen();
        EXPECT_EQ(counter.replacements, m.writes ? 1 : 0);
        if (m.writes) {
            EXPECT_EQ(SavedJson()["Coins"], GlobalValue::SavedCoins());
        }
        // The moments that do not write leave the record marked. Flushing here keeps that change
        // from being counted for the next moment, whose counter starts at 0.
        manager.Flush();
    }
}

TEST_F(SaveManagerTest, ProgressResetEmptiesTheStoreAndRestoresTheDefaultRecord) {
    Start(RichDefaults());
    CoinListener listener;
    // The biome index is kept in the preference store and not in the record, so the reset has to
    // clear both places.
    GlobalValue::SetBiomIndex(3);
    EXPECT_EQ(GlobalValue::BiomIndex(), 3);
    GlobalValue::SetSavedCoins(42);

    GlobalValue::ResetProgress();
    EXPECT_EQ(listener.resets, 1);
    EXPECT_EQ(GlobalValue::BiomIndex(), 0);
    // The version goes with the rest of the store, so the next launch counts as a first start. The
    // case of playing on after a reset is tested above.
    EXPECT_EQ(GlobalValue::savedVersion(), "");
    EXPECT_EQ(GlobalValue::SavedCoins(), 500);
    // The reset writes the defaults to disk itself; no flush or step is needed before reading the
    // file.
    EXPECT_EQ(SavedJson()["Coins"], 500);
    platform::JsonPreferenceStore reread{dir / "prefs.json"};
    EXPECT_FALSE(reread.HasKey("BiomIndex"));

    GlobalValue::DebugFullReset();
    EXPECT_EQ(listener.resets, 2);
}

// Uses no fixture, so neither a manager nor any service is set up. Reading gives the initial
// values, such as level 1, and setting a value must not fail for lack of a place to save it.
TEST(GlobalValueWithoutManagerTest, ReadsANewRecordInsteadOfCrashing) {
    engine::Engine engine;
    EXPECT_EQ(GlobalValue::levelPlaying(), 1);
    GlobalValue::SetlevelPlaying(2);  // nowhere to save: kept in the stand-in only
    EXPECT_EQ(GlobalValue::BiomIndex(), 0);  // no preference store either
}

}  // namespace
