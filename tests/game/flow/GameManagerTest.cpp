/*
 * Drives a GameManager through state changes, victories, defeats and first starts, and compares
 * what it announces with expected lists of notes. The fixture supplies the services and a
 * SaveManager, while a Journal turns the event bus, the static signals and one manager's own
 * signal into strings in a single ordered list. A test usually empties the list with Take, acts,
 * and takes it again, so a comparison checks the order across channels as well as the content.
 * Simulated engine frames provide the time that the manager's stopwatch measures.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "game/core/EventBus.h"
#include "game/core/GameManager.h"
#include "game/core/GameServices.h"
#include "game/core/GlobalValue.h"
#include "game/core/SaveManager.h"
#include "game/core/events/LevelCompleteEvent.h"
#include "game/core/events/NewGameStateEvent.h"
#include "game/services/RemoteConfigManager.h"
#include "platform/PreferenceStore.h"
#include "platform/RemoteConfig.h"
#include "support/TempDir.h"

using namespace game;
using testing_support::TempDir;

namespace {

/// Everything the game manager says, on every channel, in order.
class Journal : public IEventSubscriber<NewGameStateEvent>, public IEventSubscriber<LevelCompleteEvent> {
public:
    // These signals are static, so the journal hears them from a manager that Watch has not been
    // given yet.
    Journal() {
        EventBus::RegisterTo<NewGameStateEvent>(this);
        EventBus::RegisterTo<LevelCompleteEvent>(this);
        Keep(GameManager::onStartGame.Connect([this](int level) { Note("start " + std::to_string(level)); }));
        Keep(GameManager::onVictory.Connect(
            [this](int level, int seconds) { Note("victory " + std::to_string(level) + " " + std::to_string(seconds)); }));
        Keep(GameManager::onGameOver.Connect([this](int level) { Note("gameover " + std::to_string(level)); }));
        Keep(GameManager::onGameEnd.Connect([this](int level) { Note("end " + std::to_string(level)); }));
        // A false status is noted as "?", which no expected list contains, so a wrong argument
        // cannot pass for a first play.
        Keep(GameManager::onFirstPlayApp.Connect([this](bool status) { Note(status ? "first play" : "?"); }));
        Keep(GameManager::onPauseMusic.Connect([this] { Note("pause music"); }));
        Keep(GameManager::onPlayBattleMusic.Connect([this] { Note("battle music"); }));
    }
    // OnGameStateChange belongs to one manager, so it can be heard only once that manager exists;
    // whatever it fires during creation is missed.
    void Watch(GameManager& manager) {
        Keep(manager.OnGameStateChange.Connect([this](GameState s) { Note("change " + std::string(ToString(s))); }));
    }
    void OnEvent(NewGameStateEvent e) override { Note("event " + std::string(ToString(e.State))); }
    void OnEvent(LevelCompleteEvent) override { Note("event LevelComplete"); }
    // Hands over the notes and leaves the list empty in one move, so each comparison covers only
    // what happened since the previous Take.
    std::vector<std::string> Take() { return std::exchange(_notes, {}); }

private:
    void Note(std::string text) { _notes.push_back(std::move(text)); }
    void Keep(engine::Connection c) { _connections.push_back(std::move(c)); }
    std::vector<std::string> _notes;
    // The lambdas capture this, so their connections are stored beside the notes and go when the
    // journal goes.
    std::vector<engine::Connection> _connections;
};

using Notes = std::vector<std::string>;

class GameManagerTest : public ::testing::Test {
protected:
    // The data path, preferences and version are in place before the SaveManager is created.
    // SessionStart and TimeGame are static and would otherwise carry over from the test before.
    void SetUp() override {
        GameServices::SetPersistentDataPath(dir.path());
        GameServices::SetPreferences(&prefs);
        GameServices::SetAppVersion("1.0");
        GlobalValue::SessionStart = false;
        GameManager::TimeGame = 0;
        engine::GameObject::Create("Save")->AddComponent<SaveManager>();
    }
    // Runs before the members are destroyed, so the services are reset while prefs still exists.
    void TearDown() override { GameServices::Reset(); }

    /// A game manager that has been created and started.
    GameManager& CreateManager() {
        auto* manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        journal.Watch(*manager);
        // One frame starts the manager; Take then drops the notes of creation and start, so a test
        // begins with an empty list.
        engine.Step(1);
        journal.Take();
        return *manager;
    }
    SaveData& Record() { return SaveManager::Instance->MyData; }

    // The order of these members matters: prefs takes its path from dir, and destruction runs in
    // reverse, so the journal goes before the engine and the directory goes last.
    TempDir dir;
    platform::JsonPreferenceStore prefs{dir / "prefs.json"};
    engine::Engine engine;
    engine::LogCapture log;
    Journal journal;
};

// No frame is stepped here: adding the component is enough to set Menu and raise the event. The
// journal does not watch this manager, so a change signal could not show up in the list.
TEST_F(GameManagerTest, CreationSetsMenuRaisesTheEventAndKeepsTheScreenAwake) {
    auto* manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    EXPECT_EQ(journal.Take(), (Notes{"event Menu"}));
    EXPECT_EQ(GameManager::Instance.get(), manager);
    EXPECT_EQ(manager->State(), GameState::Menu);
    EXPECT_EQ(engine::Screen::sleepTimeout(), engine::SleepTimeout::NeverSleep);
}

// Two separate rules produce the notes. Entering Success or GameOver reports the end even if the
// state stays the same, while the change signal needs a different state: Success to Success gives
// only "end 1", Menu to Playing gives only the change. LastState is written in both situations.
TEST_F(GameManagerTest, StateAssignmentKeepsTheLastStateAndFiresOnlyOnChange) {
    struct Case {
        GameState from, to;
        Notes notes;
    };
    const std::vector<Case> cases = {
        {GameState::Menu, GameState::Menu, {}},
        {GameState::Menu, GameState::Playing, {"change Playing"}},
        {GameState::Playing, GameState::Success, {"end 1", "change Success"}},
        {GameState::Success, GameState::Success, {"end 1"}},
        {GameState::GameOver, GameState::GameOver, {"end 1"}},
        {GameState::Playing, GameState::GameOver, {"end 1", "change GameOver"}},
        {GameState::Playing, GameState::Overlays, {"change Overlays"}},
        {GameState::Tavern, GameState::Village, {"change Village"}},
    };
    GameManager& manager = CreateManager();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(ToString(c.from)) + " -> " + std::string(ToString(c.to)));
        manager.SetState(c.from);
        // Moving to the starting state leaves notes of its own, which must not be mixed with those
        // of the transition under test.
        journal.Take();
        manager.SetState(c.to);
        EXPECT_EQ(journal.Take(), c.notes);
        EXPECT_EQ(manager.State(), c.to);
        EXPECT_EQ(manager.LastState(), c.from);
    }
    // onGameEnd runs before the new state takes effect.
    manager.SetState(GameState::Playing);
    GameState seen = GameState::Menu;
    engine::Connection c = GameManager::onGameEnd.Connect([&](int) { seen = manager.State(); });
    manager.SetState(GameState::Success);
    EXPECT_EQ(seen, GameState::Playing);
}

TEST_F(GameManagerTest, ABattleWonRecordsProgressAndReportsOnEveryChannel) {
    GameManager& manager = CreateManager();
    // Level 7 lies between the two stored values, so the win lifts the maximum from 6 to 7 but
    // leaves LevelPassed at the higher 9.
    GlobalValue::SetlevelPlaying(7);
    GlobalValue::SetLevelPassed(9);
    GlobalValue::SetMaxLevelPassed(6);
    manager.StartGame();
    EXPECT_EQ(journal.Take(), (Notes{"change Playing", "event Playing", "battle music", "start 7"}));
    // The stopwatch ignores the time scale: 247 frames of 0.25 s give 61750 ms in TimeGame, and
    // onVictory receives 61 because the fraction is cut off. Scaled by 2.15 it would be about 133
    // s.
    engine::Time::SetTimeScale(2.15f);
    engine.Step(247, 0.25f);  // 61.75 s of real time
    manager.Victory();
    EXPECT_EQ(journal.Take(), (Notes{"pause music", "end 7", "change Success", "event Success", "event LevelComplete",
                                     "victory 7 61"}));
    EXPECT_EQ(GameManager::TimeGame, 61750);
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
    EXPECT_EQ(GlobalValue::LevelPassed(), 9);
    EXPECT_EQ(GlobalValue::MaxLevelPassed(), 7);

    manager.Victory();  // a second victory is ignored
    EXPECT_TRUE(journal.Take().empty());
}

TEST_F(GameManagerTest, VictoryOutsidePlayingDoesNothing) {
    GameManager& manager = CreateManager();
    GlobalValue::SetlevelPlaying(4);
    for (GameState state : {GameState::Pause, GameState::Menu, GameState::GameOver}) {
        SCOPED_TRACE(ToString(state));
        manager.SetState(state);
        journal.Take();
        // A scale other than 1 shows that a refused victory leaves the game speed alone, whereas
        // an accepted one sets it back to 1.
        engine::Time::SetTimeScale(1.5f);
        manager.Victory();
        EXPECT_TRUE(journal.Take().empty());
        EXPECT_EQ(manager.State(), state);
        EXPECT_EQ(engine::Time::timeScale(), 1.5f);
        EXPECT_EQ(GlobalValue::LevelPassed(), 0);
    }
}

TEST_F(GameManagerTest, ASecondGameOverOnlyStopsTheClockAgain) {
    GameManager& manager = CreateManager();
    GlobalValue::SetlevelPlaying(2);
    manager.StartGame();
    engine.Step(10, 0.5f);
    journal.Take();
    manager.GameOver();
    EXPECT_EQ(journal.Take(), (Notes{"pause music", "end 2", "change GameOver", "event GameOver", "gameover 2"}));
    EXPECT_EQ(GameManager::TimeGame, 5000);
    // Another 5 s pass after the defeat. The stopwatch was stopped by the first call, otherwise it
    // would now read 10000.
    engine.Step(10, 0.5f);
    engine::Time::SetTimeScale(3);
    manager.GameOver();
    EXPECT_EQ(journal.Take(), (Notes{"pause music"}));
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
    EXPECT_EQ(GameManager::TimeGame, 5000);
    EXPECT_EQ(manager.stopwatch()->ElapsedMilliseconds(), 5000);
}

// Unlike Victory, GameOver is not tied to Playing and is accepted from Success too. UnPause leads
// to Playing and does not return to the GameOver state in which the pause began.
TEST_F(GameManagerTest, ADefeatAfterAVictoryStillSwitchesToGameOver) {
    GameManager& manager = CreateManager();
    manager.StartGame();
    manager.Victory();
    journal.Take();
    manager.GameOver();
    EXPECT_EQ(manager.State(), GameState::GameOver);
    EXPECT_EQ(manager.LastState(), GameState::Success);
    manager.Gamepause();
    EXPECT_EQ(manager.State(), GameState::Pause);
    manager.UnPause();
    EXPECT_EQ(manager.State(), GameState::Playing);
}

TEST_F(GameManagerTest, PanelsCanAskForTheStateAgainAndListenersGoWithTheManager) {
    GameManager& manager = CreateManager();
    manager.SetState(GameState::Village);
    journal.Take();
    // Repeats the current state on the manager's own signal only: no bus event is noted, and
    // LastState stays Menu, where assigning Village again would have made it Village.
    manager.CallGameStateEvent();
    EXPECT_EQ(journal.Take(), (Notes{"change Village"}));
    EXPECT_EQ(manager.LastState(), GameState::Menu);
    engine::Destroy(&manager.gameObject());
    engine.Step(1);
    EXPECT_FALSE(GameManager::Instance);
}

TEST_F(GameManagerTest, TheFirstStartWithoutRemoteValuesKeepsTheDefaultCoins) {
    // Built by hand because CreateManager would throw away the "first play" note. The 12 coins set
    // before the first frame show that starting clears coinsGot.
    auto* manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    manager->coinsGot = 12;
    journal.Take();
    engine.Step(1);
    EXPECT_EQ(journal.Take(), (Notes{"first play"}));
    EXPECT_EQ(manager->coinsGot, 0);
    EXPECT_TRUE(Record().FirstOpenApp);
    EXPECT_FALSE(Record().FirstOpenResGet);
    EXPECT_EQ(Record().Coins, 75);
    EXPECT_TRUE(GlobalValue::SessionStart);
    manager->OnApplicationQuit();
    EXPECT_FALSE(GlobalValue::SessionStart);

    // Another battle scene: not a first start any more.
    engine::Destroy(&manager->gameObject());
    CreateManager();
    EXPECT_TRUE(journal.Take().empty());
}

// Pairs the JSON served as remote configuration with the balance expected after the first start
// and the expected value of FirstOpenResGet.
struct FirstOpenCase {
    const char* document;
    int coins;
    bool granted;
};

class FirstOpenMoneyTest : public GameManagerTest, public ::testing::WithParamInterface<FirstOpenCase> {};

TEST_P(FirstOpenMoneyTest, ReplacesTheCoinsWithTheRemoteValueOnce) {
    auto remoteFile = dir.Write("remote.json", GetParam().document);
    platform::LocalRemoteConfig service("file://" + remoteFile.string(), nullptr);
    GameServices::SetRemoteConfig(&service);
    auto* remote = engine::GameObject::Create("Remote")->AddComponent<RemoteConfigManager>();
    // The remote values must be ready before the manager is created, because its first frame
    // already applies them to the record.
    ASSERT_TRUE(engine.StepUntil([&] { return remote->IsReady(); }, 10));
    CreateManager();
    EXPECT_EQ(Record().Coins, GetParam().coins);
    EXPECT_EQ(Record().FirstOpenResGet, GetParam().granted);
    EXPECT_TRUE(Record().FirstOpenApp);
    // Reading the save from disk again shows that the new balance was written out and not just
    // changed in memory.
    SaveData saved = JsonSaveSystem(dir.path()).Load();
    EXPECT_EQ(saved.Coins, GetParam().coins);
    // The service is a local and dies before the fixture's engine, so the component working with
    // it has to be destroyed first.
    engine::Destroy(&remote->gameObject());
    engine.Step(1);
}

// 2147483648 is one more than a 32-bit int can hold. It ends like a missing key: the 75 coins stay
// and no grant is marked.
INSTANTIATE_TEST_SUITE_P(Remote, FirstOpenMoneyTest,
                         ::testing::Values(FirstOpenCase{R"({"StartPlayerCoins": 300})", 300, true},
                                           FirstOpenCase{R"({"other": 1})", 75, false},
                                           FirstOpenCase{R"({"StartPlayerCoins": 2147483648})", 75, false}));

}  // namespace
