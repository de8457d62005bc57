/*
 * Runs the developer cheats against a real save manager whose data lives in a temporary folder,
 * and checks both the save record and the events raised. The fixture gives each of its tests a new
 * engine and record. A Heard object has to be created before the cheat runs, because it notes only
 * what is raised after it registers. Refused gifts must return false and leave both record and
 * notes untouched. The overlay's text line is tested apart from the fixture, from plain numbers.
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
#include "game/core/StepType.h"
#include "game/core/events/BoostNumberEvent.h"
#include "game/core/events/GemsNumberChangedEvent.h"
#include "game/core/events/HeroDrawChangedEvent.h"
#include "game/core/events/ResetEvent.h"
#include "game/devtools/DeveloperCheats.h"
#include "game/devtools/DeveloperOverlay.h"
#include "game/economy/LootboxHandler.h"
#include "platform/PreferenceStore.h"
#include "support/TempDir.h"

using namespace game;
using testing_support::TempDir;

namespace {

/// The events a view would refresh on, in the order they came.
class Heard : public IEventSubscriber<BoostNumberEvent>,
              public IEventSubscriber<GemsNumberChangedEvent>,
              public IEventSubscriber<HeroDrawChangedEvent>,
              public IEventSubscriber<ResetEvent> {
public:
    Heard() {
        EventBus::RegisterTo<BoostNumberEvent>(this);
        EventBus::RegisterTo<GemsNumberChangedEvent>(this);
        EventBus::RegisterTo<HeroDrawChangedEvent>(this);
        EventBus::RegisterTo<ResetEvent>(this);
    }
    // Heard is a local of the test body and is destroyed before TearDown; unregistering here keeps
    // the bus from holding a pointer to a dead subscriber.
    ~Heard() override {
        EventBus::UnregisterFrom<BoostNumberEvent>(this);
        EventBus::UnregisterFrom<GemsNumberChangedEvent>(this);
        EventBus::UnregisterFrom<HeroDrawChangedEvent>(this);
        EventBus::UnregisterFrom<ResetEvent>(this);
    }
    void OnEvent(BoostNumberEvent e) override { notes.push_back("boost " + std::to_string(e.BoostNewNumber)); }
    void OnEvent(GemsNumberChangedEvent e) override { notes.push_back("gems " + std::to_string(e.CurrentNumber)); }
    void OnEvent(HeroDrawChangedEvent e) override {
        notes.push_back("hero " + e.NameHero + " " + std::to_string(e.CurrentHeroDraw));
    }
    void OnEvent(ResetEvent) override { notes.push_back("reset"); }
    std::vector<std::string> notes;
};

class DeveloperCheatsTest : public ::testing::Test {
protected:
    // The path and preferences are set before SaveManager is added. Record() works only after
    // this, since it goes through SaveManager::Instance.
    void SetUp() override {
        GameServices::SetPersistentDataPath(dir.path());
        GameServices::SetPreferences(&prefs);
        engine::GameObject::Create("Save")->AddComponent<SaveManager>();
    }
    // Runs before the members are destroyed, so prefs still exists while the services that were
    // given its address are reset.
    void TearDown() override { GameServices::Reset(); }
    SaveData& Record() { return SaveManager::Instance->MyData; }

    // Declared before prefs, whose file path is built from it. Destruction runs in reverse, so the
    // folder goes last.
    TempDir dir;
    platform::JsonPreferenceStore prefs{dir / "prefs.json"};
    engine::Engine engine;
};

TEST_F(DeveloperCheatsTest, GiftsGoThroughTheGamesOwnPathsAndRaiseTheirEvents) {
    Heard heard;
    ASSERT_TRUE(DeveloperCheats::AddCurrency(ResourcesType::Gem, 100));
    DeveloperCheats::AddBoosts(5);
    ASSERT_TRUE(DeveloperCheats::AddHeroCards("Wizard", 2));
    EXPECT_EQ(Record().Gems, 100);
    EXPECT_EQ(Record().BoostUniversal, 5);
    EXPECT_EQ(Record().BoostEnergyShield, 5);
    EXPECT_EQ(LootboxHandler::GetHeroCount("Wizard"), 2);
    EXPECT_EQ(LootboxHandler::GetDrawCountByHero("Wizard"), 2);
    // A single AddBoosts(5) gives four boost notes. The whole list is compared, so an extra event
    // or another order fails too.
    EXPECT_EQ(heard.notes, (std::vector<std::string>{"gems 100", "boost 5", "boost 5", "boost 5", "boost 5", "hero Wizard 2"}));
}

TEST_F(DeveloperCheatsTest, AGiftThatCannotBeMadeChangesNothing) {
    Heard heard;
    EXPECT_FALSE(DeveloperCheats::AddHeroCards("Nobody", 1));
    EXPECT_FALSE(DeveloperCheats::AddHeroCards("Wizard", -1));
    EXPECT_FALSE(DeveloperCheats::AddCurrency(ResourcesType::Gem, -5));
    EXPECT_EQ(LootboxHandler::GetHeroCount("Wizard"), 0);
    EXPECT_EQ(Record().Gems, 0);
    EXPECT_TRUE(heard.notes.empty());
}

TEST_F(DeveloperCheatsTest, TheBattleEndsOnlyWhileOneIsPlayed) {
    auto* manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    engine.Step(1);
    EXPECT_FALSE(DeveloperCheats::ForceVictory());
    EXPECT_FALSE(DeveloperCheats::ForceDefeat());
    manager->StartGame();
    ASSERT_TRUE(DeveloperCheats::ForceVictory());
    EXPECT_EQ(manager->State(), GameState::Success);
    // The victory has already ended the battle, so a defeat is refused just as it was before
    // StartGame.
    EXPECT_FALSE(DeveloperCheats::ForceDefeat());
}

TEST_F(DeveloperCheatsTest, TutorialProgressIsTheFirstStepsDoneAndLeavesStepsStartedOnCall) {
    Record().DoneEasySteps = {static_cast<int>(StepType::OnCall_FirstMobChest), static_cast<int>(StepType::TryBoost)};
    struct Case {
        int asked, progress;
        bool completed;
    };
    const int all = DeveloperCheats::TutorialSteps();
    // The cases share one record, so progress also has to go back, from 3 to 0 and from all to 0.
    // Requests outside the range are clamped: all + 4 gives all, and -2 gives 0.
    for (const Case c : {Case{3, 3, false}, Case{0, 0, false}, Case{all, all, true}, Case{all + 4, all, true},
                         Case{-2, 0, false}}) {
        DeveloperCheats::SetTutorialProgress(c.asked);
        EXPECT_EQ(DeveloperCheats::TutorialProgress(), c.progress) << c.asked;
        EXPECT_EQ(Record().IsTutorialCompleted, c.completed) << c.asked;
        // One more than the progress: asking for 3 leaves 4 entries, asking for 0 leaves 1.
        EXPECT_EQ(Record().DoneEasySteps.size(), static_cast<size_t>(c.progress) + 1) << "the step started on call stays";
    }
}

TEST_F(DeveloperCheatsTest, TheFullResetClearsTheRecordAndThePreferencesAndSaysSo) {
    Heard heard;
    prefs.SetInt("BiomIndex", 3);
    Record().Gems = 40;
    DeveloperCheats::FullReset();
    EXPECT_EQ(Record().Gems, 0);
    EXPECT_FALSE(prefs.HasKey("BiomIndex"));
    // Gems fall from 40 to 0 without a gems note; the reset event alone announces the change.
    EXPECT_EQ(heard.notes, std::vector<std::string>{"reset"});
}

TEST_F(DeveloperCheatsTest, AJumpNeedsALevelTheLevelFileHas) {
    // No level catalogue is loaded here, so there is nowhere to jump to.
    EXPECT_FALSE(DeveloperCheats::JumpToLevel(20));
    EXPECT_EQ(GlobalValue::levelPlaying(), 1);
}

TEST(DeveloperOverlay, TheFrameRateLineNamesEachNumber) {
    // Rounding is part of the check: 59.6 becomes 60 and 16.78 becomes 16.8.
    EXPECT_EQ(DeveloperOverlay::StatsLine(59.6f, 16.78f, 812, 24, 6),
              "60 fps  16.8 ms  812 objects  24 pooled (6 active)");
}

}  // namespace
