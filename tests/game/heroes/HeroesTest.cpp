// The hero catalogue, levels, calling and placement (a save record in a temporary folder).
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Prefab.h"
#include "engine/Time.h"
#include "game/economy/EconomyTestFixture.h"
#include "game/heroes/BoostPanel.h"
#include "game/heroes/HeroButton.h"
#include "game/economy/LootboxHandler.h"
#include "game/heroes/HeroInfoSO.h"
#include "game/heroes/HeroModel.h"
#include "game/heroes/HeroView.h"
#include "game/heroes/HeroesController.h"

namespace {

using namespace game;
using economy_test::GameFixture;

// The streamed message is evaluated when the check fails, and then the list has a first element,
// so front() is never called on an empty list. A non-fatal EXPECT is needed because the function
// returns a value, which the ASSERT macros do not allow.
HeroInfoSO ShippedCatalogue() {
    HeroInfoSO catalogue;
    const auto problems = catalogue.LoadFile(std::filesystem::path(FORTLINE_SOURCE_DIR) / "assets/tables" / HeroInfoSO::File);
    EXPECT_TRUE(problems.empty()) << problems.front();
    return catalogue;
}

// The cases sit on both sides of each threshold: 2 draws give level 1 and 3 give level 2, 4 stay
// at level 2 and 5 reach level 3. A negative count falls to level 1, as zero does, and 9 draws go
// no higher than level 3.
TEST(HeroLevel, ComesFromTheDrawCountWithThresholdsThreeAndFive) {
    const std::pair<int, int> cases[] = {{-1, 1}, {0, 1}, {2, 1}, {3, 2}, {4, 2}, {5, 3}, {9, 3}};
    for (auto [draws, level] : cases) EXPECT_EQ(LootboxHandler::UpgradeLevelFromDraws(draws), level) << draws;
}

TEST(HeroCatalogue, ShipsTheThreeHeroesAtThreeHundredHealthAndTenGems) {
    HeroInfoSO catalogue = ShippedCatalogue();
    ASSERT_EQ(catalogue.HeroList().size(), 3u);
    for (const char* name : {"Spearman", "Swordsman", "Wizard"}) {
        // ASSERT stops the test before a failed lookup can leave this pointer null for the lines
        // below.
        HeroInfo* info = nullptr;
        ASSERT_TRUE(catalogue.TryFindByName(name, info)) << name;
        EXPECT_EQ(info->HP, 300);
        EXPECT_EQ(info->PriceInGems, 10);
        // Levels count from 1 here, so the texts are asked for as 1, 2 and 3.
        for (int level = 1; level <= 3; ++level) EXPECT_FALSE(info->Description(level).empty()) << name << level;
    }
    HeroInfo* spearman = nullptr;
    catalogue.TryFindByName("Spearman", spearman);
    EXPECT_TRUE(spearman->AutoSpan);
    // The whole list is compared, so its length and order matter as well as the values.
    EXPECT_EQ(spearman->Ability("damage"), (std::vector<int>{40, 60, 90}));
    EXPECT_EQ(spearman->Ability("countZoneFlySpear"), (std::vector<int>{2, 3, 4}));
    // Names match by exact case: "Spearman" was found above, while "spearman" is not.
    HeroInfo* missing = nullptr;
    EXPECT_FALSE(catalogue.TryFindByName("spearman", missing));
}

// Parsing runs on a catalogue that already holds three heroes, so a failed parse that cleared or
// half replaced the list would show in the final size. The problem text gives the file, then the
// place, with heroes counted from 0.
TEST(HeroCatalogue, ABadFileKeepsTheRecordsAndNamesTheProblem) {
    HeroInfoSO catalogue = ShippedCatalogue();
    const auto problems = catalogue.Parse(R"({"heroes": [{"Name": 3}]})", "Heroes.json");
    ASSERT_FALSE(problems.empty());
    EXPECT_NE(problems.front().find("Heroes.json: heroes[0].Name"), std::string::npos) << problems.front();
    EXPECT_EQ(catalogue.HeroList().size(), 3u);
}

// Zero in the catalogue stands for no limit: the model turns it into infinity, while 300 comes
// through unchanged.
TEST(HeroModel, UnlimitedHealthWhenTheCatalogueGivesNone) {
    HeroInfo info;
    info.HP = 0;
    EXPECT_TRUE(std::isinf(HeroModel(info).HP()));
    info.HP = 300;
    EXPECT_EQ(HeroModel(info).HP(), 300.f);
}

// Builds what the controller needs without scene files: a button prefab, two spawn points and one
// prefab for each hero. A test first writes the save record, then calls Controller(), fills
// buttons from SpawnButtons, and plays a call through SetUpCurrentHero and CallHero.
class HeroCallTest : public GameFixture {
protected:
    HeroCallTest() : catalogue(ShippedCatalogue()) {
        buttonTemplate = std::make_shared<engine::Prefab>("HeroButton", [] {
            engine::GameObject* o = engine::GameObject::Create("HeroButton");
            o->AddComponent<HeroButton>();
            return o;
        });
        // The order fixes the indices the tests use: points[0] stands at x 2 and points[1] at x 5.
        for (float x : {2.f, 5.f}) {
            engine::GameObject* o = engine::GameObject::Create("point");
            o->transform().SetPosition({x, 1, 0});
            points.push_back(o->AddComponent<CharacterSpawnPoint>());
        }
        auto heroTemplate = [](const char* name) {
            // The name is captured as a copied pointer to a string literal, so the prefab can
            // still build the hero after this helper has returned.
            return std::make_shared<engine::Prefab>(name, [name] {
                engine::GameObject* o = engine::GameObject::Create(name);
                o->AddComponent<Lancer_HeroView>()->_name = name;
                return o;
            });
        };
        templates = {{"Spearman", heroTemplate("Spearman")}, {"Swordsman", heroTemplate("Swordsman")},
                     {"Wizard", heroTemplate("Wizard")}};
    }
    // The controller is made on the first call, not in the constructor. Hero levels are set from
    // the draw counts at that moment, so a test must write those counts before it first calls
    // this.
    HeroesController& Controller() {
        if (!controller) controller = std::make_unique<HeroesController>(catalogue, templates, buttonTemplate, points);
        return *controller;
    }
    // Searches the list a test stored from SpawnButtons; before that the list is empty and the
    // result is null.
    HeroButton* Button(const std::string& name) {
        for (HeroButton* b : buttons)
            if (b->Name() == name) return b;
        return nullptr;
    }

    // The controller's levels are read back through this catalogue, so both must work on the same
    // records. It is declared before the controller, and is therefore destroyed after it.
    HeroInfoSO catalogue;
    engine::PrefabRef buttonTemplate;
    std::vector<engine::Ref<CharacterSpawnPoint>> points;
    HeroesController::HeroTemplates templates;
    std::unique_ptr<HeroesController> controller;
    std::vector<HeroButton*> buttons;
};

TEST_F(HeroCallTest, TheLevelOfEachHeroIsSetWhenTheControllerIsMade) {
    // Four draws lie between the thresholds and give level 2, five reach the upper one and give
    // level 3. The Spearman's count is left as the record starts, which gives level 1.
    Record().Swordsman_DrawnCount = 4;
    Record().Wizard_DrawnCount = 5;
    Controller();
    HeroInfo* info = nullptr;
    const std::pair<const char*, int> cases[] = {{"Spearman", 1}, {"Swordsman", 2}, {"Wizard", 3}};
    for (auto [name, level] : cases) {
        catalogue.TryFindByName(name, info);
        EXPECT_EQ(info->CurrentUpgradeLevel(), level) << name;
    }
}

TEST_F(HeroCallTest, CallingWithExactlyThePriceSpendsEveryGemAndPlacesTheHero) {
    // The price is 10 gems, so this is the smallest balance that can pay, and it must end at
    // exactly 0.
    Record().Gems = 10;
    Record().Spearman_Hero_Count = 1;
    buttons = Controller().SpawnButtons(nullptr, false);
    HeroButton* spearman = Button("Spearman");
    ASSERT_NE(spearman, nullptr);
    spearman->HeroIsChosen();
    // This hands the choice to the controller; the tests below do it without HeroIsChosen.
    Controller().SetUpCurrentHero(spearman);
    Controller().CallHero();

    EXPECT_EQ(Record().Gems, 0);
    // The button keeps its own count, which falls from 1 to 0 while the count in the save record
    // stays 1.
    EXPECT_EQ(spearman->heroCount(), 0);
    EXPECT_EQ(Record().Spearman_Hero_Count, 1) << "calling spends gems only";
    EXPECT_EQ(currencies.Take(), (economy_test::Notes{"gems 0"}));
    ASSERT_EQ(Controller().Heroes().size(), 1u);
    const engine::Vector3 at = Controller().Heroes()[0]->transform().position();
    // The Spearman is marked AutoSpan in the catalogue, so no touch is needed. Point 1 is at x 5,
    // and the hero stands 0.8 to its left, at 4.2.
    EXPECT_FLOAT_EQ(at.x, 5 - 0.8f) << "an auto-placed hero stands beside spawn point 1";
    EXPECT_EQ(Controller().CurrentHeroButton(), nullptr) << "a second call needs a new choice";
}

// With 9 gems against a price of 10 the call is refused as a whole: no gems go, the button keeps
// its count, no currency note is sent and no hero appears.
TEST_F(HeroCallTest, OneGemShortChangesNothing) {
    Record().Gems = 9;
    Record().Spearman_Hero_Count = 1;
    buttons = Controller().SpawnButtons(nullptr, false);
    Controller().SetUpCurrentHero(Button("Spearman"));
    Controller().CallHero();

    EXPECT_EQ(Record().Gems, 9);
    EXPECT_EQ(Button("Spearman")->heroCount(), 1);
    EXPECT_TRUE(currencies.Take().empty());
    EXPECT_TRUE(Controller().Heroes().empty());
}

TEST_F(HeroCallTest, AHeroPlacedByThePlayerWaitsForATouchedSpawnPoint) {
    Record().Gems = 30;
    Record().Wizard_Hero_Count = 2;
    buttons = Controller().SpawnButtons(nullptr, false);
    Controller().SetUpCurrentHero(Button("Wizard"));
    Controller().CallHero();
    EXPECT_TRUE(Controller().Heroes().empty());
    // The call leaves the hero's name on the spawn points, and a touch on one of them then does
    // the placing.
    EXPECT_EQ(points[0]->heroName(), "Wizard");

    points[0]->TouchEvent();
    ASSERT_EQ(Controller().Heroes().size(), 1u);
    EXPECT_FLOAT_EQ(Controller().Heroes()[0]->transform().position().x, 2);
    EXPECT_EQ(points[1]->heroName(), "") << "every point is released by the placement";
    // This point's name was cleared by the first placement, so touching it must not add a second
    // Wizard. The count falls once, from 2 to 1.
    points[1]->TouchEvent();
    EXPECT_EQ(Controller().Heroes().size(), 1u);
    EXPECT_EQ(Button("Wizard")->heroCount(), 1);
}

TEST_F(HeroCallTest, TheOpenPanelStopsTheBattleAndClosingItGivesBackTheSpeedItFound) {
    engine::GameObject* screen = engine::GameObject::Create("HeroCallPanel");
    // The panel is added while its object is inactive, so the speed can be set to 2 before
    // activation makes the panel stop the time. A speed other than 1 shows that closing restores
    // the earlier value and not a fixed one.
    screen->SetActive(false);
    auto* panel = screen->AddComponent<BoostPanel>();
    engine::Time::SetTimeScale(2);
    screen->SetActive(true);
    EXPECT_EQ(engine::Time::timeScale(), 0.f);
    panel->ClosePanel();
    EXPECT_EQ(engine::Time::timeScale(), 2.f);
    // The time scale is static state shared by the tests in this process, so it is put back to
    // normal speed.
    engine::Time::SetTimeScale(1);
}

}  // namespace
