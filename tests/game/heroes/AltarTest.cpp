// The heroes' altar: when its touch opens the altar screen, the upgrade panel's badges, and a
// hero drawn at the altar raising the hero's level on the screen.
#include <gtest/gtest.h>

#include "engine/Prefab.h"
#include "game/core/GameManager.h"
#include "game/economy/EconomyTestFixture.h"
#include "game/economy/LootboxHandler.h"
#include "game/economy/RewardHandler.h"
#include "game/heroes/AltarButton.h"
#include "game/heroes/HeroUpgradePanel.h"
#include "game/heroes/LootboxCanvas.h"

namespace {

using namespace game;
using economy_test::GameFixture;

// Builds an altar screen around the real hero table, with an upgrade panel, a button template, two
// spawn points and the building that is touched. Tests change the record or the game state first
// and then open the altar, which reads them.
class AltarTest : public GameFixture {
protected:
    AltarTest() {
        // An empty result means the table loaded without errors. It is an EXPECT because gtest's
        // ASSERT macros return from the function and cannot be used in a constructor.
        EXPECT_TRUE(catalogue.LoadFile(std::filesystem::path(FORTLINE_SOURCE_DIR) / "assets/tables" / HeroInfoSO::File).empty());
        manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        engine::GameObject* root = engine::GameObject::Create("Altar");
        // The root stays inactive until the panels and the heroes' controller are wired, so the
        // canvas is not enabled with empty fields.
        root->SetActive(false);
        canvas = root->AddComponent<LootboxCanvas>();
        canvas->_heroInfo = &catalogue;
        canvas->_lootPanel = engine::GameObject::Create("Loot", &root->transform())->AddComponent<LootPanel>();
        canvas->_lootPanel->_lootSpawnT = &canvas->_lootPanel->transform();
        canvas->_heroUpgradePanel = NewUpgradePanel(&root->transform());
        // The builder makes a new object for each hero button; the test below finds three of them
        // after the altar opens.
        auto buttonTemplate = engine::MakePrefab("HeroButton", [] {
            engine::GameObject* o = engine::GameObject::Create("HeroButton");
            o->AddComponent<HeroButton>()->_heroButton = o->AddComponent<engine::ui::Button>();
            return o;
        });
        std::vector<engine::Ref<CharacterSpawnPoint>> points;
        for (int i = 0; i < 2; ++i) points.emplace_back(engine::GameObject::Create("point")->AddComponent<CharacterSpawnPoint>());
        canvas->_heroesController = std::make_shared<HeroesController>(catalogue, HeroesController::HeroTemplates{},
                                                                       buttonTemplate, points);
        root->SetActive(true);
        altar = engine::GameObject::Create("AltarBuilding")->AddComponent<AltarButton>();
        altar->_lootboxCanvas = canvas;
        engine.Step(2);
    }
    // RewardHandler is static and outlives the fixture, so it is given null before the member
    // `catalogue` is destroyed.
    ~AltarTest() override { RewardHandler::AssingSO(nullptr, nullptr); }

    static HeroUpgradePanel* NewUpgradePanel(engine::Transform* parent) {
        auto* panel = engine::GameObject::Create("Upgrades", parent)->AddComponent<HeroUpgradePanel>();
        panel->_descriptionText = NewText("Description");
        panel->_mainCountText = NewText("Count");
        // The badges are added in order of level, so index i in the list is level i + 1. The badge
        // test relies on this order.
        for (int level = 1; level <= 3; ++level) {
            auto* badge = engine::GameObject::Create("Badge", &panel->transform())->AddComponent<HeroUpgradeButton>();
            badge->_upgradeLevel = level;
            badge->_lvlColorImage = engine::GameObject::Create("Tint", &badge->transform())->AddComponent<engine::ui::Image>(nullptr);
            badge->_name = engine::GameObject::Create("Name", &badge->transform())->AddComponent<engine::ui::Text>();
            badge->_shadePanel = engine::GameObject::Create("Shade", &badge->transform());
            panel->buttonList.emplace_back(badge);
        }
        return panel;
    }
    bool AltarOpen() const { return canvas->isOpen(); }

    HeroInfoSO catalogue;
    GameManager* manager = nullptr;
    LootboxCanvas* canvas = nullptr;
    AltarButton* altar = nullptr;
};

// Both conditions are needed: the village state with only level 2 passed and level 3 passed in the
// menu each leave the altar closed.
TEST_F(AltarTest, TheAltarOpensInTheVillageOnceLevelThreeIsPassed) {
    struct Case {
        int levelPassed;
        GameState state;
        bool opens;
    };
    const Case cases[] = {{2, GameState::Village, false}, {3, GameState::Menu, false}, {3, GameState::Village, true}};
    for (const Case& c : cases) {
        // Closes whatever an earlier case opened, so each result comes from its own touch.
        canvas->ClosePanels();
        GlobalValue::SetLevelPassed(c.levelPassed);
        manager->SetState(c.state);
        altar->TouchEvent();
        EXPECT_EQ(AltarOpen(), c.opens) << c.levelPassed << " " << static_cast<int>(c.state);
    }
}

// Three draws put the swordsman at level 2, so the badges for levels 1 and 2 are open and the one
// for level 3 is shaded. The big count shows the 3 draws, not the level.
TEST_F(AltarTest, ALevelTwoHeroHasTwoTintedBadgesAndAShadedOneWithoutName) {
    Record().Swordsman_DrawnCount = 3;
    canvas->OpenHeroesAltar();
    const auto& buttons = canvas->_lootPanel->heroButtons();
    // Asserted because the next line takes the button at index 1, which has to exist.
    ASSERT_EQ(buttons.size(), 3u);
    buttons[1]->_heroButton->onClick.Invoke();
    HeroUpgradePanel* panel = canvas->_heroUpgradePanel.get();
    ASSERT_TRUE(panel->gameObject().activeSelf());
    const bool open[] = {true, true, false};
    for (size_t i = 0; i < 3; ++i) {
        HeroUpgradeButton* badge = panel->buttonList[i].get();
        EXPECT_EQ(badge->IsOpen(), open[i]) << i;
        EXPECT_EQ(badge->_shadePanel->activeSelf(), !open[i]) << i;
        EXPECT_EQ(badge->_name->gameObject().activeSelf(), open[i]) << i;
        // The closed badge gets its text too; only its object is hidden.
        EXPECT_EQ(badge->_name->text(), "SWORDSMAN");
        if (open[i]) {
            EXPECT_EQ(badge->_lvlColorImage->color(), panel->_openColor);
        }
    }
    EXPECT_EQ(panel->_mainCountText->text(), "3");
    EXPECT_EQ(panel->_descriptionText->text(), "STRIKES ONE FOE AND GIVES KNIGHTS +20 HEALTH");
}

// Four draws give level 2 and the fifth gives level 3. Both readings go through the same catalogue
// entry, so opening the altar has to bring that entry up to date with the record.
TEST_F(AltarTest, AHeroDrawnAtTheAltarShowsItsNewLevelWhenTheAltarIsShownAgain) {
    Record().Wizard_DrawnCount = 4;
    canvas->OpenHeroesAltar();
    HeroInfo* wizard = nullptr;
    ASSERT_TRUE(catalogue.TryFindByName("Wizard", wizard));
    EXPECT_EQ(wizard->CurrentUpgradeLevel(), 2);
    LootboxHandler::AddHeroDrawCount("Wizard");
    canvas->OpenHeroesAltar();
    EXPECT_EQ(wizard->CurrentUpgradeLevel(), 3);
}

// Four keys do not pay for a draw. The refusal must come before anything is changed, so the keys
// stay at 4 and the reward count at 0.
TEST_F(AltarTest, ADrawWithoutKeysOpensNoRewardPanelAndTakesNothing) {
    Record().Keys = 4;
    canvas->OpenHeroesAltar();
    canvas->_lootPanel->DrawReward(true);
    EXPECT_EQ(Record().Keys, 4);
    EXPECT_EQ(Record().LootRewardCount, 0);
}

}  // namespace
