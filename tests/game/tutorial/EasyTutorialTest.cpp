// The tutorial: which step shows at a level and state, the order steps finish in and their save,
// a step finished unseen (reported and kept), a step whose target never appears (logged once,
// nothing blocked), the freeze of the game and its undoing, the message boxes by length, a
// restart in the middle, the step events, the shipped step list, and the pop-up behaviour.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "engine/Prefab.h"
#include "engine/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/economy/EconomyTestFixture.h"
#include "game/flow/PrestartPanel.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/RecordingAnalytics.h"
#include "game/tutorial/AttentionController.h"
#include "game/tutorial/EasyClosePopup.h"
#include "game/tutorial/EasyHandler.h"
#include "game/tutorial/EasyStepList.h"
#include "game/tutorial/EasyTutorialManager.h"
#include "game/tutorial/ToolsCanvas.h"

using namespace game;

namespace {

// Builds a UI step without a target, which each test assigns or leaves out on purpose. The event
// name carries the number of the type, so RebuildCastle, number 1, gives "Tutorial_1".
EasyStep Step(StepType type, int level, GameState state, std::string message = "Tap here", bool freeze = false) {
    EasyStep s;
    s.StepType = type;
    s.StartAtLvl = level;
    s.RequiredState = state;
    s.Message = std::move(message);
    s.IsUI = true;
    s.ShouldFreeze = freeze;
    s.EventName = "Tutorial_" + std::to_string(static_cast<int>(type));
    return s;
}

// Runs the real tutorial manager over a hand-built overlay and a step list chosen by each test.
// The usual order is to set the level and the saved steps, call Build, then Announce a state,
// because the manager picks its step from all three.
class EasyTutorialTest : public economy_test::GameFixture {
protected:
    EasyTutorialTest() {
        // The recorders go in first, so that AnalyticsManager finds them when it starts.
        analytics.Install();
        engine::BuildScope scope;
        gm = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        engine::GameObject::Create("Analytics")->AddComponent<AnalyticsManager>();
    }
    // The time scale is global and some tests end with a freezing step still showing, so it is put
    // back to 1 for the next test.
    ~EasyTutorialTest() override { engine::Time::SetTimeScale(1); }

    engine::Transform* Target(const char* name) {
        engine::GameObject* o = engine::ui::CreateUIObject(name, nullptr);
        return &o->transform();
    }

    /// The overlay with three message boxes, and the manager over `steps`, awake and started.
    EasyTutorialManager* Build(std::vector<EasyStep> steps, int lastLevel = 11) {
        {
            // All references are assigned inside this scope and before the engine steps, so
            // neither component runs a frame half wired.
            engine::BuildScope scope;
            engine::GameObject* canvas = engine::GameObject::Create("TutorialCanvas");
            tools = canvas->AddComponent<ToolsCanvas>();
            tools->_tutorialTools = engine::ui::CreateUIObject("tools", &canvas->transform());
            tools->_pointer = &engine::ui::CreateUIObject("pointer", &canvas->transform())->transform();
            // Each pass adds one box and the text of that same box, so one index addresses both
            // lists. Index 1 means the second box and its own text.
            for (int i = 0; i < 3; ++i) {
                engine::GameObject* box = engine::ui::CreateUIObject("box", &canvas->transform());
                tools->_messages.emplace_back(box);
                tools->_messageTexts.emplace_back(box->AddComponent<engine::ui::Text>());
            }
            tools->_cutOut = engine::ui::CreateUIObject("cutOut", &canvas->transform())->AddComponent<engine::ui::Button>();
            for (auto& shade : tools->_shades)
                shade = engine::ui::CreateUIObject("shade", &canvas->transform())->GetComponent<engine::ui::RectTransform>();
            manager = engine::GameObject::Create("EasyTutorialManager")->AddComponent<EasyTutorialManager>();
            manager->_toolsCanvas = tools;
            manager->_lastTutLevel = lastLevel;
            manager->_easySteps = std::move(steps);
        }
        // One frame lets the new components start before the test announces anything.
        engine.Step(1);
        return manager;
    }

    // Turns the null that stands for no current step into None, so tests can compare a plain
    // value.
    StepType Shown() const {
        const EasyStep* step = manager->currentStep();
        return step ? step->StepType : StepType::None;
    }
    // Setting the state and announcing it are two separate calls. The state is set first, so
    // listeners to the event already find the new one.
    void Announce(GameState state) {
        gm->SetState(state);
        gm->CallGameStateEvent();
    }
    std::vector<std::string> SecondEvents() const {
        std::vector<std::string> names;
        // Looking backwards from position 0 can match only at the start, which makes this a prefix
        // test. Other events of the second service are left out.
        for (const auto& e : analytics.second.events)
            if (e.name.rfind("easy_step_", 0) == 0) names.push_back(e.name);
        return names;
    }

    services_test::RecordedAnalytics analytics;
    GameManager* gm = nullptr;
    // The overlay and manager belong to their game objects. Each Build overwrites these pointers,
    // so a test that builds twice must destroy the earlier manager first.
    ToolsCanvas* tools = nullptr;
    EasyTutorialManager* manager = nullptr;
};

TEST_F(EasyTutorialTest, TheStepShownIsTheFirstUnfinishedOneOfTheLevelAndState) {
    struct Case {
        int level;
        GameState state;
        std::vector<int> done;
        bool targetShown;
        StepType expected;
    };
    // The numbers in the third column are StepType values. With 1 saved, RebuildCastle is passed
    // over and PutFirstArcher shows. The list below does hold a Menu step for level 12, so the
    // None expected there comes from the last tutorial level, 11, and not from a lack of steps.
    const Case cases[] = {
        {1, GameState::Menu, {}, true, StepType::RebuildCastle},
        {1, GameState::Menu, {1}, true, StepType::PutFirstArcher},
        {1, GameState::Playing, {}, true, StepType::None},
        {2, GameState::Menu, {}, true, StepType::FirstUpgradeArcher},
        {11, GameState::Playing, {}, true, StepType::TryBoost},
        {12, GameState::Menu, {}, true, StepType::None},  // above the last tutorial level
        {1, GameState::Menu, {}, false, StepType::None},  // the target is hidden
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " state " << ToString(c.state));
        GlobalValue::SetlevelPlaying(c.level);
        // Saved progress is replaced in each round, because the record outlives the managers that
        // the rounds build and destroy.
        Record().DoneEasySteps = c.done;
        engine::Transform* target = Target("target");
        target->gameObject().SetActive(c.targetShown);
        std::vector<EasyStep> steps = {Step(StepType::RebuildCastle, 1, GameState::Menu), Step(StepType::PutFirstArcher, 1, GameState::Menu),
                                       Step(StepType::FirstUpgradeArcher, 2, GameState::Menu), Step(StepType::FirstUpgradeArcher, 12, GameState::Menu),
                                       Step(StepType::TryBoost, 11, GameState::Playing)};
        // All steps share one target, so hiding it in the last case rules out every step at once,
        // although level and state match.
        for (EasyStep& s : steps) s.TargetT = target;
        Build(std::move(steps));
        Announce(c.state);
        EXPECT_EQ(Shown(), c.expected);
        EXPECT_EQ(tools->pointerShown(), c.expected != StepType::None);
        // Both objects are removed and a frame is run before the next round, so that an old
        // manager does not answer the next announcement alongside the new one.
        engine::Destroy(&manager->gameObject());
        engine::Destroy(&tools->gameObject());
        engine.Step(1);
    }
}

// Follows two steps from showing to saving. Finishing the shown step records it, reports it and
// brings up the next one without a new announcement.
TEST_F(EasyTutorialTest, StepsFinishInListOrderAreSavedAtOnceAndASecondFinishDoesNothing) {
    GlobalValue::SetlevelPlaying(1);
    std::vector<EasyStep> steps = {Step(StepType::RebuildCastle, 1, GameState::Menu), Step(StepType::PutFirstArcher, 1, GameState::Menu)};
    for (EasyStep& s : steps) s.TargetT = Target("target");
    Build(std::move(steps));
    Announce(GameState::Menu);
    ASSERT_EQ(Shown(), StepType::RebuildCastle);

    EasyHandler::FinishEasyStep(StepType::RebuildCastle);
    EXPECT_TRUE(EasyHandler::StepIsDone(StepType::RebuildCastle));
    EXPECT_EQ(Shown(), StepType::PutFirstArcher) << "the next step shows at once";
    EasyHandler::FinishEasyStep(StepType::PutFirstArcher);
    // The repeat must leave no trace: the saved list below holds 2 once, and the event list has a
    // single finishing entry for this step.
    EasyHandler::FinishEasyStep(StepType::PutFirstArcher);
    EXPECT_EQ(Shown(), StepType::None);
    EXPECT_FALSE(tools->pointerShown());
    // On disk without waiting for a flush.
    EXPECT_EQ(SaveManager::Instance->saveSystem()->Load().DoneEasySteps, (std::vector<int>{1, 2}));
    // Completion is judged against the list built here, so two finished steps are enough.
    EXPECT_TRUE(Record().IsTutorialCompleted);
    EXPECT_TRUE(log.Contains("Easy: Sending tutorial event for Tutorial_1"));
    // Each step gives a starting and a finishing event, and the first step's pair is complete
    // before the second one starts. These names use the name of the type, while the log line above
    // uses the step's EventName.
    EXPECT_EQ(SecondEvents(), (std::vector<std::string>{"easy_step_RebuildCastle_starting", "easy_step_RebuildCastle_finishing",
                                                        "easy_step_PutFirstArcher_starting", "easy_step_PutFirstArcher_finishing"}));
}

// A finish that comes before the step was shown must not count, or the player would never see that
// step. It is reported under its own event name instead.
TEST_F(EasyTutorialTest, AStepFinishedBeforeItShowedIsReportedAndKeptForLater) {
    GlobalValue::SetlevelPlaying(2);
    EasyStep step = Step(StepType::FirstUpgradeArcher, 2, GameState::Menu);
    engine::Transform* slot = Target("slot");
    slot->gameObject().SetActive(false);
    step.TargetT = slot;
    Build({step});
    EasyHandler::FinishEasyStep(StepType::FirstUpgradeArcher);  // the archer upgraded while the slot was hidden
    EXPECT_FALSE(EasyHandler::StepIsDone(StepType::FirstUpgradeArcher));
    // One event is the whole report: an unseen step gives neither a starting nor a finishing
    // entry.
    EXPECT_EQ(SecondEvents(), std::vector<std::string>{"easy_step_FirstUpgradeArcher_not_activated"});

    slot->gameObject().SetActive(true);
    // The slot is visible now, and the announcement makes the manager look through its steps
    // again.
    Announce(GameState::Menu);
    EXPECT_EQ(Shown(), StepType::FirstUpgradeArcher);
}

TEST_F(EasyTutorialTest, AStepWithoutATargetIsLoggedOnceAndBlocksNothing) {
    GlobalValue::SetlevelPlaying(5);
    // The step asks for a freeze but gets no target, so the test can show that freezing depends on
    // the step being shown and not on its level and state alone.
    Build({Step(StepType::GetFreeCoins, 5, GameState::Menu, "Take your free coins!", true)});
    for (int i = 0; i < 3; ++i) Announce(GameState::Menu);
    EXPECT_EQ(Shown(), StepType::None);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f) << "a freezing step without its target freezes nothing";
    // Three announcements meet the same missing target, yet the line appears once.
    EXPECT_EQ(log.Count("Tutorial: step GetFreeCoins has no target in the scene yet; it waits"), 1);
    EXPECT_FALSE(EasyHandler::StepHasTarget(StepType::GetFreeCoins));

    // The target assigned at run time shows the step.
    EasyHandler::AsignAndCallStep(Target("card"), StepType::GetFreeCoins);
    // Level 5 and the Menu state still hold from the last announcement, so giving the target is
    // enough to show the step. It freezes the game now, which the fixture's destructor undoes.
    EXPECT_EQ(Shown(), StepType::GetFreeCoins);
}

// FreeCoinsTaken answers true while the step has no target, because a player who has no card to
// tap could never meet the condition.
TEST_F(EasyTutorialTest, TheLevelFiveStartWaitsForTheFreeCoinsOnlyOnceTheirCardExists) {
    GlobalValue::SetlevelPlaying(5);
    Build({Step(StepType::GetFreeCoins, 5, GameState::Tavern)});
    EXPECT_TRUE(PrestartPanel::FreeCoinsTaken()) << "no card: the battle does not wait";
    EasyHandler::AsignAndCallStep(Target("card"), StepType::GetFreeCoins);
    // No state was announced in between, so the answer changed from true to false through the
    // assignment alone.
    EXPECT_FALSE(PrestartPanel::FreeCoinsTaken());
}

// Progress is saved by type, not by list entry, so one finish settles both entries of the same
// type.
TEST_F(EasyTutorialTest, ATypeWithAStepInTwoStatesIsRecordedOnceWhenDone) {
    GlobalValue::SetlevelPlaying(5);
    std::vector<EasyStep> steps = {Step(StepType::OpenChestFromMob, 5, GameState::Menu), Step(StepType::OpenChestFromMob, 5, GameState::Village)};
    for (EasyStep& s : steps) s.TargetT = Target("target");
    Build(std::move(steps));
    Announce(GameState::Menu);
    Announce(GameState::Village);
    EXPECT_EQ(Shown(), StepType::OpenChestFromMob);
    EasyHandler::FinishEasyStep(StepType::OpenChestFromMob);
    // OpenChestFromMob has the number 6, and it is stored once although two entries carry it.
    EXPECT_EQ(Record().DoneEasySteps, std::vector<int>{6});
    // The list holds no other type, so this one finish completes the tutorial.
    EXPECT_TRUE(EasyTutorialManager::IsDone);
}

TEST_F(EasyTutorialTest, AFreezingStepStopsTimeAndGivesBackTheScaleItFound) {
    GlobalValue::SetlevelPlaying(11);
    Build({Step(StepType::TryBoost, 11, GameState::Playing, "Tap the boost to blast the enemies!", true)});
    Announce(GameState::Playing);
    // Changed after the announcement and before the target exists. The freeze begins with the
    // assignment below and has to remember 2; a scale remembered earlier would give back 1 at the
    // end.
    engine::Time::SetTimeScale(2);
    EasyHandler::AsignAndCallStep(Target("boost"), StepType::TryBoost);
    ASSERT_EQ(Shown(), StepType::TryBoost);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.f);
    EXPECT_TRUE(tools->dimmed());
    EasyHandler::FinishEasyStep(StepType::TryBoost);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 2.f);
    EXPECT_FALSE(tools->dimmed());
}

// While a freezing step shows, the cut-out button receives the tap and passes it on to the target,
// so the target need not be reachable itself.
TEST_F(EasyTutorialTest, ATapInTheCutOutPressesTheFrozenStepsTargetWhateverLiesOverIt) {
    GlobalValue::SetlevelPlaying(11);
    Build({Step(StepType::TryBoost, 11, GameState::Playing, "Tap the boost to blast the enemies!", true)});
    Announce(GameState::Playing);
    engine::Transform* boost = Target("boost");
    int presses = 0;
    // The button is added before the target is assigned, so it is in place when the step shows.
    engine::Connection press = boost->gameObject().AddComponent<engine::ui::Button>()->onClick.Connect([&] { ++presses; });
    EasyHandler::AsignAndCallStep(boost, StepType::TryBoost);
    ASSERT_TRUE(tools->_cutOut->gameObject().activeSelf());
    // Clicks the cut-out and not the boost button, so the one press counted below must have been
    // forwarded.
    tools->_cutOut->onClick.Invoke();
    EXPECT_EQ(presses, 1);
    EasyHandler::FinishEasyStep(StepType::TryBoost);
    // Hidden again with the step, so it cannot forward later taps.
    EXPECT_FALSE(tools->_cutOut->gameObject().activeSelf());
}

TEST_F(EasyTutorialTest, TheMessageBoxIsChosenByTheMessagesLength) {
    struct Case {
        size_t length;
        int box;
    };
    // These are the edges of the ranges: up to 39 characters take box 0, 40 to 54 take box 1, and
    // 55 or more take box 2.
    for (const Case& c : {Case{39, 0}, Case{40, 1}, Case{54, 1}, Case{55, 2}}) {
        SCOPED_TRACE(c.length);
        EXPECT_EQ(ToolsCanvas::SetUpMessage(static_cast<int>(c.length)), c.box);
    }
    GlobalValue::SetlevelPlaying(1);
    // Exactly 40 characters, the shortest length for the second box, now taken through the manager
    // and the overlay instead of the helper alone.
    EasyStep step = Step(StepType::RebuildCastle, 1, GameState::Menu, std::string(40, 'a'));
    step.TargetT = Target("build");
    Build({step});
    Announce(GameState::Menu);
    EXPECT_EQ(tools->shownMessage(), tools->_messages[1].get());
    EXPECT_EQ(tools->_messageTexts[1]->text(), std::string(40, 'A')) << "in upper case";
}

// Two managers in turn play the part of two game starts. Each takes its progress from the record,
// not from anything kept by the manager before it.
TEST_F(EasyTutorialTest, ARestartInTheMiddleResumesAtTheFirstUnfinishedStep) {
    GlobalValue::SetlevelPlaying(1);
    Record().DoneEasySteps = {1, 2};
    std::vector<EasyStep> steps = {Step(StepType::RebuildCastle, 1, GameState::Menu), Step(StepType::PutFirstArcher, 1, GameState::Menu),
                                   Step(StepType::SetUpArchers, 1, GameState::Menu)};
    for (EasyStep& s : steps) s.TargetT = Target("target");
    // The list is passed as a copy because it is needed again below. The targets are objects of
    // their own, so they survive the destruction of the first manager.
    Build(steps);
    Announce(GameState::Menu);
    EXPECT_EQ(Shown(), StepType::SetUpArchers);
    // Two of the three listed types are saved, so the tutorial still counts as open.
    EXPECT_FALSE(EasyTutorialManager::IsDone);
    engine::Destroy(&manager->gameObject());
    engine.Step(1);

    // Nothing is finished through EasyHandler in this test. Both completion flags must therefore
    // follow from the saved numbers.
    Record().DoneEasySteps = {1, 2, 3};
    Build(steps);
    Announce(GameState::Menu);
    EXPECT_EQ(Shown(), StepType::None);
    EXPECT_TRUE(EasyTutorialManager::IsDone);
    EXPECT_TRUE(Record().IsTutorialCompleted);
}

TEST_F(EasyTutorialTest, AskingAboutAStepTheListLacksIsAnError) {
    Build({Step(StepType::RebuildCastle, 1, GameState::Menu)});
    // A type that is listed but unfinished gives false. A type missing from the list throws, so a
    // mistake in the step list is not taken for an open step.
    EXPECT_THROW(EasyHandler::StepIsDone(StepType::TryBoost), std::out_of_range);
}

TEST_F(EasyTutorialTest, TheShippedStepListReadsWithShortMessagesUpToLevelEleven) {
    EasyStepList list;
    // LoadFile returns the problems it found, so an empty list means the file was read without
    // complaint.
    ASSERT_EQ(list.LoadFile(std::filesystem::path(FORTLINE_SOURCE_DIR) / "assets" / "tutorial" / EasyStepList::File),
              std::vector<std::string>{});
    EXPECT_EQ(list.lastTutLevel, 11);
    ASSERT_FALSE(list.steps.empty());
    EXPECT_EQ(list.steps.front().StepType, StepType::RebuildCastle);
    // From 55 on SetUpMessage would choose box 2, so this bound keeps the shipped messages within
    // the first two boxes.
    for (const EasyStep& s : list.steps) EXPECT_LT(s.Message.size(), 55u) << s.Message;

    EasyStepList bad;
    // The type is unknown and the message has 58 characters. Both problems are reported in one
    // pass, and the step is not kept.
    const auto problems = bad.Parse(R"({"lastTutLevel": 11, "steps": [{"StepType": "Nope", "StartAtLvl": 1, "RequiredState": "Menu",
        "Message": "This message is far too long to fit any of the three boxes"}]})", "bad.json");
    EXPECT_EQ(problems.size(), 2u);
    EXPECT_TRUE(bad.steps.empty());
}

}  // namespace

namespace {

// The icon answers to several sources at once, so one source withdrawing must not hide it while
// another still asks.
TEST_F(EasyTutorialTest, TheVillageAttentionIconShowsWhileAnySourceAsksForIt) {
    engine::GameObject* icon = nullptr;
    {
        engine::BuildScope scope;
        icon = engine::GameObject::Create("icon");
        engine::GameObject::Create("attention")->AddComponent<AttentionController>()->attentionIcon = icon;
    }
    engine.Step(1);
    EXPECT_FALSE(icon->activeSelf());
    struct Case {
        const char* source;
        bool status;
        bool shown;
    };
    // Altar asks twice and withdraws once. The icon then stays on for Tavern and goes out when
    // Tavern withdraws, so repeated requests from one source are not counted up.
    for (const Case& c : {Case{"Altar", true, true}, Case{"Altar", true, true}, Case{"", true, true}, Case{"Tavern", true, true},
                          Case{"Altar", false, true}, Case{"Tavern", false, false}, Case{"", true, false}}) {
        EventBus::RaiseEvent(NewAttantionVillageEvent(c.source, c.status));
        EXPECT_EQ(icon->activeSelf(), c.shown) << c.source << " " << c.status;
    }
}

}  // namespace

namespace {

// Covers the whole life of a pop-up: activation stores the state and moves the game to Overlays,
// the close button appears after its delay, and deactivation brings the stored state back.
TEST_F(EasyTutorialTest, APopupOverlaysTheGameShowsItsCloseButtonLateAndGivesTheStateBack) {
    gm->SetState(GameState::Village);
    engine::GameObject* panel = engine::ui::CreateUIObject("popup", nullptr);
    // Inactive before the component is added, so the delay and the button can be set before the
    // pop-up opens.
    panel->SetActive(false);
    auto* popup = panel->AddComponent<EasyClosePopup>();
    popup->_delaySeconds = 0.5f;
    popup->_closeButton = engine::ui::CreateUIObject("close", &panel->transform())->AddComponent<engine::ui::Button>();
    int announced = 0;
    engine::Connection counting = gm->OnGameStateChange.Connect([&](GameState) { ++announced; });

    panel->SetActive(true);
    EXPECT_EQ(gm->State(), GameState::Overlays);
    EXPECT_FALSE(popup->CloseButton()->gameObject().activeSelf()) << "the close button waits";
    engine.Step(10);  // 1/6 s
    EXPECT_FALSE(popup->CloseButton()->gameObject().activeSelf());
    // Ten frames and thirty more make 40, or 2/3 s at 60 frames a second, which is past the delay
    // of 0.5 s.
    engine.Step(30);
    EXPECT_TRUE(popup->CloseButton()->gameObject().activeSelf());

    // Cleared so that announcements made while opening do not count towards the check on closing.
    announced = 0;
    panel->SetActive(false);
    EXPECT_EQ(gm->State(), GameState::Village) << "the state before the pop-up";
    EXPECT_GE(announced, 1) << "the state is announced again, for the tutorial to look anew";
}

}  // namespace
