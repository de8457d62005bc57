/*
 * Exercises the pre-battle panel, its side panel and the level strips against a given level and a
 * given list of finished tutorial steps. The fixture assembles a panel by hand, next to the one
 * the rig has, and IdleStart then lays it out as the flow controller would. Level and steps are
 * read from the saved record, so they must be written before the panel or strip starts, and one
 * frame must pass before the results are read. Journals listen on the event bus and have to exist
 * before the action whose events they record.
 */
#include "BattleRig.h"
#include "game/core/events/BoostNumberEvent.h"
#include "game/combat/GetTouchListener.h"
#include "game/core/events/EasyStepFinishEvent.h"
#include "game/flow/BattleStartMenu.h"
#include "game/flow/LevelCounter.h"
#include "game/flow/LevelImage.h"
#include "game/flow/Prestart_Sidepanel.h"
#include "game/flow/StartBattleSubpanel.h"
#include "game/tutorial/EasyHandler.h"
#include "game/tutorial/StepJournal.h"

using namespace game;
using namespace flow_test;

namespace {

/// The pre-battle panel with every element it lays out, a side panel and an archers' group.
struct Panel {
    // Plain pointers to objects that belong to the engine. BuildPanel fills them all, and they are
    // of use only while that engine's scene stands.
    PrestartPanel* panel = nullptr;
    Prestart_Sidepanel* side = nullptr;
    engine::ui::Button *start = nullptr, *build = nullptr, *upgrade = nullptr, *tavern = nullptr;
    engine::ui::Button *boosts = nullptr, *heroes = nullptr;
    engine::GameObject *low = nullptr, *archers = nullptr, *archer = nullptr, *boostsPanel = nullptr;
    engine::ui::Text *price = nullptr, *level = nullptr;
    engine::ui::Image* currency = nullptr;
};

// Records each announced boost with its new total, not the amount added. Registration follows the
// lifetime of the object, so the bus is not left with a pointer to a journal that has gone out of
// scope.
class BoostJournal : public IEventSubscriber<BoostNumberEvent> {
public:
    BoostJournal() { EventBus::RegisterTo<BoostNumberEvent>(this); }
    ~BoostJournal() override { EventBus::UnregisterFrom<BoostNumberEvent>(this); }
    void OnEvent(BoostNumberEvent e) override { heard.emplace_back(e.BoostType, e.BoostNewNumber); }
    std::vector<std::pair<BoostType, int>> heard;
};

class PrestartPanelTest : public BattleFixture {
protected:
    Panel BuildPanel() {
        // Lives until the function returns, so every reference below is assigned while the scope
        // is still open.
        engine::BuildScope scope;
        Panel p;
        engine::GameObject* root = engine::GameObject::Create("PrestartPanel");
        auto button = [&](const char* name) {
            return engine::GameObject::Create(name, &root->transform())->AddComponent<engine::ui::Button>();
        };
        p.start = button("start");
        p.build = button("build");
        p.upgrade = button("upgrade");
        p.tavern = button("tavern");
        p.low = engine::GameObject::Create("low", &root->transform());
        // Created without a parent, unlike the buttons: hiding the panel's root leaves the archers
        // alone, and the panel has to switch them itself.
        p.archers = engine::GameObject::Create("Archers");
        p.archer = engine::GameObject::Create("Archer0", &p.archers->transform());
        p.price = NewText("price");
        p.level = NewText("level");
        p.currency = engine::GameObject::Create("currency")->AddComponent<engine::ui::Image>();
        engine::GameObject* sideObject = engine::GameObject::Create("Side", &root->transform());
        p.boosts = engine::GameObject::Create("boosts", &sideObject->transform())->AddComponent<engine::ui::Button>();
        p.heroes = engine::GameObject::Create("heroes", &sideObject->transform())->AddComponent<engine::ui::Button>();
        p.boostsPanel = engine::GameObject::Create("boostsPanel", &sideObject->transform());
        // The side panel is added after its buttons exist and gets its references before the main
        // panel is given a pointer to it.
        p.side = sideObject->AddComponent<Prestart_Sidepanel>();
        p.side->_openBoostsButton = p.boosts;
        p.side->_heroesButton = p.heroes;
        p.side->_boostsPanel = p.boostsPanel;

        p.panel = root->AddComponent<PrestartPanel>();
        p.panel->_startWaveButton = p.start;
        p.panel->_buildCastleButton = p.build;
        p.panel->_fortressUpgradeButton = p.upgrade;
        p.panel->_tavernButton = p.tavern;
        p.panel->_lowPanel = p.low;
        p.panel->_archerObject = p.archers;
        p.panel->_sidePanel = p.side;
        p.panel->_fortressUpgradeText = p.price;
        p.panel->_currentLevelText = p.level;
        p.panel->_currencyImage = p.currency;
        p.panel->_spriteCoins = coins;
        p.panel->_spriteGems = gems;
        // Anything but white, because white is the colour expected for a price in gems.
        p.panel->_coinColor = engine::Color(1, 0.8f, 0.3f, 1);
        return p;
    }
    /// The panel on a level, the castle built, after the flow controller started it.
    Panel LaidOutPanel(int level) {
        // The level and the finished castle step go into the record first. Written after the
        // start, they would come too late for the layout.
        GlobalValue::SetlevelPlaying(level);
        Done({StepType::RebuildCastle});
        Rig r = StartedRig();
        // A second panel beside the rig's own. The tests look at this one, as its elements are all
        // known.
        Panel p = BuildPanel();
        engine.Step(1);
        // Called by hand because the rig's menu does not know this panel. It needs one frame
        // behind it and the menu to report to.
        p.panel->IdleStart(r.menu);
        return p;
    }
    // Replaces the whole list and does not add to it, so an empty list stands for a first play.
    void Done(std::initializer_list<StepType> steps) {
        Record().DoneEasySteps.clear();
        for (StepType s : steps) Record().DoneEasySteps.push_back(static_cast<int>(s));
    }

    // One-pixel pictures, used for their identity: the tests compare the pointers and not what is
    // drawn.
    engine::SpritePtr coins = engine::Sprite::Create("coins", engine::Bitmap(1, 1), 100);
    engine::SpritePtr gems = engine::Sprite::Create("gems", engine::Bitmap(1, 1), 100);
};

TEST_F(PrestartPanelTest, TheLayoutOpensThePanelsElementsLevelByLevel) {
    // Rows come in pairs around each threshold. On level 1 the castle removes the build button,
    // and the first archer opens the low panel. Level 5 adds the tavern but holds back start until
    // the free coins are taken, and level 6 adds the upgrade button.
    struct Case {
        int level;
        bool built, firstArcher, freeCoins;
        PrestartLayout expected;
    };
    // build, right side, low panel, archers, tavern, upgrade, start interactive
    const std::vector<Case> cases = {
        {1, false, false, false, {true, false, false, false, false, false, true}},
        {1, true, false, false, {false, true, false, true, false, false, true}},
        {1, true, true, false, {false, true, true, true, false, false, true}},
        {2, true, false, false, {false, true, true, true, false, false, true}},
        {4, true, false, false, {false, true, true, true, false, false, true}},
        {5, true, false, false, {false, true, true, true, true, false, false}},
        {5, true, false, true, {false, true, true, true, true, false, true}},
        {6, true, false, false, {false, true, true, true, true, true, true}},
        {12, true, false, false, {false, true, true, true, true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // LayoutFor works from its arguments alone, so no panel or scene is built here. The last
        // argument stays at 6, the level at which the upgrade button first appears in the rows.
        EXPECT_EQ(PrestartPanel::LayoutFor(c.level, c.built, c.firstArcher, c.freeCoins, 6), c.expected);
    }
}

TEST_F(PrestartPanelTest, OnTheFirstPlayOnlyTheBuildButtonShowsAndPressingItBuildsTheCastle) {
    Done({});
    tutorial_test::StepJournal journal;
    // Built but not yet started, so that the rig's panel can be switched off before its first
    // frame.
    Rig r = BuildRig();
    r.prestart->gameObject().SetActive(false);  // the rig's own panel stays out of the way
    // With no panel of its own to start, the menu leaves the layout to the panel built below.
    r.menu->PrestartUI = nullptr;
    Panel p = BuildPanel();
    engine.Step(1);
    p.panel->IdleStart(r.menu);
    EXPECT_TRUE(p.build->gameObject().activeSelf());
    EXPECT_FALSE(p.archers->activeSelf());
    EXPECT_FALSE(p.archer->activeSelf());
    EXPECT_FALSE(p.upgrade->gameObject().activeSelf());
    // Touches on the battlefield are ignored until the castle stands; pressing the build button
    // turns them on again.
    EXPECT_FALSE(GetTouchListener::shouldReact);

    // Runs the button's handlers at once. No frame is stepped before the checks, so the whole
    // change has to happen within the press.
    p.build->onClick.Invoke();
    EXPECT_TRUE(p.panel->_castleIsBuilt);
    EXPECT_FALSE(p.build->gameObject().activeSelf());
    EXPECT_TRUE(p.archers->activeSelf());
    EXPECT_TRUE(p.archer->activeSelf());
    // The step is announced as finished, which is how the tutorial learns that the castle was
    // built.
    EXPECT_TRUE(journal.Finished(StepType::RebuildCastle));
    // Building the castle starts the fortress at level 0; it does not count as an upgrade.
    EXPECT_EQ(Record().FortressCurrentLevel, 0);
    EXPECT_TRUE(GetTouchListener::shouldReact);
}

TEST_F(PrestartPanelTest, OnLevelFiveStartWaitsForTheFreeCoinsStep) {
    Panel p = LaidOutPanel(5);
    EXPECT_FALSE(p.start->interactable());
    // The layout was made while the step was still open. The panel has to react to this event by
    // itself, since neither IdleStart nor a frame follows.
    EventBus::RaiseEvent(EasyStepFinishEvent(StepType::GetFreeCoins));
    EXPECT_TRUE(p.start->interactable());
}

TEST_F(PrestartPanelTest, OnLevelTwelveEveryLayoutGrantsOneOfEachBoostInTheirOrder) {
    BoostJournal journal;
    // The journal already exists, so the grants made by the first layout are recorded too.
    Panel p = LaidOutPanel(12);
    EXPECT_TRUE(p.boosts->gameObject().activeSelf());
    EXPECT_TRUE(p.heroes->gameObject().activeSelf());
    EXPECT_FALSE(p.boostsPanel->activeSelf());
    // Laying out is not free of side effects: each call on this level grants all four boosts
    // again, which takes the totals from 1 to 2. Code that only wants to refresh the panel has to
    // reckon with that.
    p.panel->LayOutElements();
    using B = std::pair<BoostType, int>;
    EXPECT_EQ(journal.heard, (std::vector<B>{B{BoostType::BlastWave, 1}, {BoostType::EnergyShield, 1}, {BoostType::SpawnHelp, 1},
                                             {BoostType::Universal, 1}, {BoostType::BlastWave, 2}, {BoostType::EnergyShield, 2},
                                             {BoostType::SpawnHelp, 2}, {BoostType::Universal, 2}}));
    // Read from the saved record, so the grant must have been written and not merely announced.
    EXPECT_EQ(SavedRecord().BoostUniversal, 2);
    // The button is a toggle: one press opens the boosts panel and the next closes it.
    p.boosts->onClick.Invoke();
    EXPECT_TRUE(p.boostsPanel->activeSelf());
    p.boosts->onClick.Invoke();
    EXPECT_FALSE(p.boostsPanel->activeSelf());
}

TEST_F(PrestartPanelTest, BelowTheirLevelTheSidePanelsButtonsStayHidden) {
    BoostJournal journal;
    // One level below the 12 of the test above, which pins the threshold from its lower side. The
    // empty journal shows that the boosts are held back along with their buttons.
    Panel p = LaidOutPanel(11);
    EXPECT_FALSE(p.boosts->gameObject().activeSelf());
    EXPECT_FALSE(p.heroes->gameObject().activeSelf());
    EXPECT_TRUE(journal.heard.empty());
}

TEST_F(PrestartPanelTest, TheUpgradePriceShowsItsCurrencyAndAFreeGemUpgradeHidesIt) {
    GlobalValue::SetlevelPlaying(6);
    // No rig and no IdleStart: SetUpInfo writes the price and the level without a layout before
    // it.
    Panel p = BuildPanel();
    engine.Step(1);
    // The arguments are whether the price is in coins, the price, and the level. A price of 0 in
    // coins is still written out as 0.
    p.panel->SetUpInfo(true, 0, 2);
    EXPECT_TRUE(p.price->gameObject().activeSelf());
    EXPECT_EQ(p.price->text(), "0");
    EXPECT_EQ(p.currency->sprite(), coins);
    EXPECT_EQ(p.price->color(), p.panel->_coinColor);
    EXPECT_EQ(p.level->text(), "LV. 2");
    p.panel->SetUpInfo(false, 15, 9);
    EXPECT_EQ(p.price->text(), "15");
    EXPECT_EQ(p.currency->sprite(), gems);
    EXPECT_EQ(p.price->color(), engine::Color::white());
    EXPECT_EQ(p.level->text(), "LV. 9");
    // A price of 0 in gems hides the text object, where the same price in coins stays visible.
    p.panel->SetUpInfo(false, 0, 10);
    EXPECT_FALSE(p.price->gameObject().activeSelf());
    GlobalValue::SetlevelPlaying(1);
    p.panel->SetUpInfo(true, 300, 1);  // nothing on level 1
    // Still the level from the call before. On level 1 the call leaves everything as it was, so
    // neither the 300 nor the 1 arrives.
    EXPECT_EQ(p.level->text(), "LV. 10");
}

/// Both level strips: the panel's five cells and the battle start menu's five numbers.
struct Strips {
    std::vector<LevelImage*> cells;
    std::vector<engine::ui::Text*> numbers;
    engine::SpritePtr inactive = engine::Sprite::Create("inactive", engine::Bitmap(1, 1), 100);
    engine::SpritePtr active = engine::Sprite::Create("active", engine::Bitmap(1, 1), 100);
    engine::SpritePtr boss = engine::Sprite::Create("boss", engine::Bitmap(1, 1), 100);
    engine::SpritePtr passed = engine::Sprite::Create("passed", engine::Bitmap(1, 1), 100);

    // The lives text goes to the strip of cells alone. The battle start menu is left without one
    // on purpose, so that its message in the log can be checked.
    explicit Strips(engine::ui::Text* lives) {
        engine::BuildScope scope;
        engine::GameObject* o = engine::GameObject::Create("Strip");
        for (int i = 0; i < 5; ++i) {
            engine::GameObject* cell = engine::GameObject::Create("cell", &o->transform());
            // The picture component goes on the cell before LevelImage, so it is already there
            // when LevelImage starts.
            cell->AddComponent<engine::ui::Image>();
            auto* image = cell->AddComponent<LevelImage>();
            image->_inactiveImage = inactive;
            image->_activeImage = active;
            image->_bossImage = boss;
            image->_passedImage = passed;
            image->_levelNumberText = engine::GameObject::Create("n", &cell->transform())->AddComponent<engine::ui::Text>();
            image->_bossSign = engine::GameObject::Create("bossSign", &cell->transform());
            image->_currentLvlSign = engine::GameObject::Create("current", &cell->transform());
            cells.push_back(image);
        }
        auto* strip = o->AddComponent<StartBattleSubpanel>();
        // The lists keep the order of creation. Position 0 is the first level of the block and
        // position 4 the boss.
        for (auto* c : cells) strip->_levelImages.emplace_back(c);
        strip->_numberOfLivesText = lives;

        engine::GameObject* m = engine::GameObject::Create("BattleStartMenu");
        for (int i = 0; i < 5; ++i) numbers.push_back(engine::GameObject::Create("n", &m->transform())->AddComponent<engine::ui::Text>());
        auto* menu = m->AddComponent<BattleStartMenu>();
        for (auto* n : numbers) menu->_levelNumbers.emplace_back(n);
        // Two sizes that cannot be confused: 20 for ordinary numbers, 30 for those that stand out.
        menu->_normalFont = 20;
        menu->_biggerFont = 30;
    }
};

TEST_F(PrestartPanelTest, StripsAfterLevelSevenShowSixToTenWithTenTheBoss) {
    // Levels are shown in blocks of five, and level 8 falls in the block from 6 to 10. Both values
    // have to be set before the strips start.
    GlobalValue::SetLevelPassed(7);
    GlobalValue::SetlevelPlaying(8);
    Strips s(NewText("lives"));
    engine.Step(1);
    // In order: 6 and 7 are won, 8 is the one to play, 9 is still to come, and 10 gets the boss
    // picture although it has not been reached either.
    const std::vector<engine::SpritePtr> pictures = {s.passed, s.passed, s.active, s.inactive, s.boss};
    for (size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(s.cells[i]->_levelNumberText->text(), std::to_string(6 + i));
        EXPECT_EQ(s.cells[i]->picture(), pictures[i]);
        EXPECT_EQ(s.cells[i]->_bossSign->activeSelf(), i == 4);
        EXPECT_EQ(s.cells[i]->_currentLvlSign->activeSelf(), i == 2);
        // The boss cell hides its number and shows the sign instead. The text is still written,
        // which is why the check for 10 above holds.
        EXPECT_EQ(s.cells[i]->_levelNumberText->gameObject().activeSelf(), i != 4);
    }
    EXPECT_EQ(s.numbers[0]->text(), "6");
    // The level to play is set in bold and underlined through rich text tags, so its text is not
    // the bare number.
    EXPECT_EQ(s.numbers[2]->text(), "<u><b>8</b></u>");
    EXPECT_EQ(s.numbers[4]->text(), "10");
    // The larger size goes to the level to play, third in the block, and to the boss, fifth.
    const std::vector<int> fonts = {20, 20, 30, 20, 30};
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(s.numbers[i]->fontSize(), fonts[i]) << i;
    // A missing lives text is reported under the name of its object and does not stop the numbers
    // from being filled in.
    EXPECT_TRUE(log.Contains("BattleStartMenu: _livesText is null"));
    EXPECT_FALSE(log.Contains("Strip: _livesText is null"));
}

// Past the last level there is no block to show: the strips keep the last one, with the last
// level (played again) current, where the plain rule would show levels that do not exist.
TEST_F(PrestartPanelTest, OnceTheLastLevelIsWonTheStripsKeepTheLastBlock) {
    // The number of levels comes from the catalogue, so it has to be there before the strips
    // start. With 10 levels, a block after the tenth would run from 11 to 15.
    AddCatalogue(10);
    GlobalValue::SetLevelPassed(10);
    GlobalValue::SetlevelPlaying(10);
    Strips s(NewText("lives"));
    engine.Step(1);
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(s.cells[i]->_levelNumberText->text(), std::to_string(6 + i)) << i;
    // The boss cell can be the current one as well, and then carries the sign for the current
    // level.
    EXPECT_TRUE(s.cells[4]->_currentLvlSign->activeSelf());
    EXPECT_EQ(s.numbers[0]->text(), "6");
    EXPECT_EQ(s.numbers[4]->text(), "<u><b>10</b></u>");
}

TEST_F(PrestartPanelTest, TheLevelCounterWritesTheLevelInItsThreeForms) {
    // Text is static and depends only on its two arguments, so no counter object is needed.
    EXPECT_EQ(LevelCounter::Text(LevelCounter::Type::NORMAL, 7), "Level 7");
    EXPECT_EQ(LevelCounter::Text(LevelCounter::Type::REVERSED, 7), "7 Level");
    EXPECT_EQ(LevelCounter::Text(LevelCounter::Type::ONLY_NUMBER, 7), "7");
}

TEST_F(PrestartPanelTest, TheLevelToPlayStaysInTheCatalogueAndTheLastOneWonSaysEveryLevelIsDone) {
    struct Case {
        int levelPlaying, levelPassed;
        int levelShown;
        bool allDone;
    };
    // With three levels in the catalogue, a level to play of 4 or 9 is brought back to 3. The
    // message follows the level passed: playing 3 with 2 passed is the last battle still to win,
    // while 3 passed means all are done.
    const std::vector<Case> cases = {
        {2, 1, 2, false}, {3, 2, 3, false}, {3, 3, 3, true}, {4, 3, 3, true}, {9, 3, 3, true},
    };
    AddCatalogue(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.levelPlaying);
        // Written straight into the record and saved, so the rig starts from a file whose level
        // may lie beyond the catalogue.
        Record().LevelPlaying = c.levelPlaying;
        Record().LevelReached = c.levelPassed;
        SaveManager::Instance->Save();
        Rig r = StartedRig();
        EXPECT_EQ(GlobalValue::levelPlaying(), c.levelShown);
        // The corrected level has to reach the saved record as well, or the next run would start
        // from the wrong one again.
        EXPECT_EQ(SavedRecord().LevelPlaying, c.levelShown);
        engine::GameObject* message = r.prestart->_allLevelsDoneMessage.get();
        // The message is dereferenced below, so the test stops here if it was not made.
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(message->activeSelf(), c.allDone);
        // All cases share one engine and one catalogue. The rig's objects are destroyed and a
        // frame is run, so that the next case does not meet the managers of this one.
        for (engine::GameObject* o : {&r.game->gameObject(), &r.prestart->gameObject(), &r.menu->gameObject()})
            engine::Destroy(o);
        engine.Step(1);
    }
}

}  // namespace
