/*
 * Checks the archer slots on the wall, the dispatch of touches to objects under a screen point,
 * and the village's building buttons. The fixture holds a save record and a GameManager; MakeSlot
 * adds one wired slot for a given saved level, and tests then call TouchEvent directly and compare
 * the record, icons and price texts before and after. Battle tests also change the manager's state
 * and raise the matching event. Touch dispatch is tested with simple counting components, and the
 * buttons through a listener that writes down the events it receives.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "game/balance/BalanceTables.h"
#include "game/combat/GetTouchListener.h"
#include "game/combat/archers/AddAndUpgradePlayer.h"
#include "game/core/EventBus.h"
#include "game/core/GameManager.h"
#include "game/core/GameServices.h"
#include "game/core/SaveManager.h"
#include "game/core/events/NewGameStateEvent.h"
#include "game/core/events/OpenUpgradePanelEvent.h"
#include "game/core/events/UpgradeVillageBuildingEvent.h"
#include "game/economy/OpenBuildingUpgradePanelButton.h"
#include "game/economy/ResourcesHandler.h"
#include "game/economy/UpgradeButton.h"
#include "game/economy/UpgradeButtonNew.h"

using namespace game;

namespace {

// The step length behind the frame counts below: 15 frames are 0.25 s and 120 are 2 s.
constexpr float kFrame = 1.f / 60.f;

engine::SpritePtr Picture() { return engine::Sprite::Create("p", engine::Bitmap(4, 4, engine::Color::white())); }

engine::GameObject* SpriteChild(const char* name, engine::Transform* parent) {
    engine::GameObject* o = engine::GameObject::Create(name, parent);
    o->AddComponent<engine::SpriteRenderer>(Picture());
    return o;
}

/// A save record (first battle won, level 3 being played), a game manager in the menu, and one
/// slot with its archer, points, icons and price texts.
class SlotTest : public ::testing::Test {
protected:
    void SetUp() override {
        BalanceTables::ResetToDefaults();
        // A static count, which would otherwise carry over archers from the test before.
        AddAndUpgradePlayer::numberOfArchers = 0;
        engine::GameObject* core = engine::GameObject::Create("Core");
        save = core->AddComponent<SaveManager>();
        record().FirstOpenApp = true;
        record().MaxLevelReached = 1;
        record().LevelPlaying = 3;
        manager = core->AddComponent<GameManager>();
    }
    void TearDown() override { GameServices::Reset(); }

    // The index selects the place in the save record and defaults to 1, because slot 0 is the one
    // the tutorial sets up. Slots that exist side by side need different indices, or they would
    // share one saved level.
    AddAndUpgradePlayer& MakeSlot(int savedLevel, int index = 1) {
        record().ArchersCurrentLevel[static_cast<size_t>(index)] = savedLevel;
        // The scope sits in an optional so that reset() can end it once the fields are assigned
        // and before the first frame runs.
        std::optional<engine::BuildScope> scope(std::in_place);
        engine::GameObject* root = engine::GameObject::Create("Slot");
        root->transform().SetPosition({-4, 3, 0});
        auto* slot = root->AddComponent<AddAndUpgradePlayer>();
        slot->_index = slot->archerIndexPlace = index;
        auto point = [&](const char* name, engine::Vector3 at) {
            engine::GameObject* p = engine::GameObject::Create(name, &root->transform());
            p->transform().SetLocalPosition(at);
            return &p->transform();
        };
        // The two places differ so that tests can tell them apart: with the slot at (-4, 3), hide
        // lies at (-4, 1) and normal at (-4, 3.2).
        slot->hidePosisitionArcher = point("hide", {0, -2, 0});
        slot->normalPosisitionArcher = point("normal", {0, 0.2f, 0});
        engine::GameObject* archerObject = engine::GameObject::Create("Archer", &root->transform());
        archerObject->SetLayer(engine::LayerMask::NameToLayer("Player"));
        slot->archer = archerObject->AddComponent<Player_Archer>();
        slot->archerObj = SpriteChild("banner", &root->transform());
        slot->addIcon = SpriteChild("add", &root->transform());
        // A place of its own away from the slot's centre, to which the icon has to return after
        // shaking.
        slot->addIcon->transform().SetLocalPosition({0, 1, 0});
        slot->upgradeIcon = SpriteChild("upgrade", &root->transform());
        for (const char* name : {"coinPrice", "gemPrice"}) {
            engine::GameObject* group = engine::ui::CreateUIObject(name, nullptr);
            auto* text = engine::ui::CreateUIObject("text", &group->transform())->AddComponent<engine::ui::Text>();
            // The first letter tells the two names apart: "coinPrice" fills the coin fields,
            // "gemPrice" the gem fields. The text is a child of its group, so hiding the group
            // hides the price with it.
            if (name[0] == 'c') {
                slot->priceCoinGameobj = group;
                slot->priceCoin = text;
            } else {
                slot->priceGemGameobj = group;
                slot->priceGem = text;
            }
        }
        slot->currentLevelText = engine::ui::CreateUIObject("level", nullptr)->AddComponent<engine::ui::Text>();
        scope.reset();
        engine.Step(1, kFrame);
        return *slot;
    }
    SaveData& record() { return save->MyData; }
    // Reads the level from the save record rather than from the slot, so a purchase counts only
    // once it has been stored.
    int Saved(const AddAndUpgradePlayer& slot) const {
        return save->MyData.ArchersCurrentLevel[static_cast<size_t>(slot.archerIndexPlace)];
    }
    static engine::Color IconColor(const AddAndUpgradePlayer& slot) {
        return slot.addIcon->GetComponent<engine::SpriteRenderer>()->color();
    }
    static float UpgradeAlpha(const AddAndUpgradePlayer& slot) {
        return slot.upgradeIcon->GetComponent<engine::SpriteRenderer>()->color().a;
    }

    engine::Engine engine;
    SaveManager* save = nullptr;
    GameManager* manager = nullptr;
};

TEST_F(SlotTest, AnEmptySlotSellsItsArcherForTwentyFiveCoinsOrShakesAndBlinks) {
    struct Case {
        int coins;
        bool bought;
        int coinsAfter;
    };
    // The price is 25: one coin short is refused, the exact sum is accepted and leaves 0, and 75
    // leaves 50.
    for (const Case& c : {Case{24, false, 24}, Case{25, true, 0}, Case{75, true, 50}}) {
        SCOPED_TRACE(c.coins);
        record().Coins = c.coins;
        AddAndUpgradePlayer& slot = MakeSlot(0);
        EXPECT_TRUE(slot.addIcon->activeSelf());
        slot.TouchEvent();
        EXPECT_EQ(record().Coins, c.coinsAfter);
        EXPECT_EQ(Saved(slot), c.bought ? 1 : 0);
        EXPECT_EQ(slot.HasArcher(), c.bought);
        EXPECT_EQ(slot.addIcon->activeSelf(), !c.bought);
        EXPECT_EQ(slot.isBlinking(), !c.bought);
        if (c.bought) {
            EXPECT_TRUE(slot.archer->isWatching());
            EXPECT_EQ(slot.archer->damage, 11);  // the level-1 record
            EXPECT_EQ(slot.currentLevelText->text(), "LV. 1");
        } else {
            // Red at once, white again after 0.2 s, and the icon shakes around its place.
            EXPECT_EQ(IconColor(slot), engine::Color::red());
            EXPECT_TRUE(engine::Tweens::IsTweening(&slot.addIcon->transform()));
            // 0.25 s, just past the 0.2 s of red.
            engine.Step(15, kFrame);
            EXPECT_EQ(IconColor(slot), engine::Color::white());
            // With the 15 frames before, 2.25 s have passed, a little more than the 5 x 0.4 = 2 s
            // that the blinking lasts.
            engine.Step(120, kFrame);  // five blinks of 0.4 s
            EXPECT_FALSE(slot.isBlinking());
            EXPECT_EQ(IconColor(slot), engine::Color::white());
            EXPECT_EQ(slot.addIcon->transform().localPosition(), slot.addIconStartPosition());
        }
        // The slot is removed before the next case builds another one for the same index.
        engine::Destroy(&slot.gameObject());
        engine.Step(1, kFrame);
    }
}

TEST_F(SlotTest, UpgradesPayTheNextLevelsPriceAndAreRefusedInLevelOne) {
    struct Case {
        int levelPlaying, saved, coins, gems;
        int savedAfter, coinsAfter, gemsAfter;
    };
    // Coins and gems do not stand in for each other: in the last case 500 coins do not make up for
    // the missing gem. The other refusals leave both amounts and the saved level as they were.
    const Case cases[] = {
        {3, 1, 100, 0, 2, 62, 0},    // level 2 costs 38 coins
        {3, 1, 37, 0, 1, 37, 0},     // short: the icon is dimmed and the touch ignored
        {1, 1, 500, 0, 1, 500, 0},   // the first level teaches placing, not upgrading
        {3, 9, 500, 1, 10, 500, 0},  // level 10 costs one gem and no coins
        {3, 9, 500, 0, 9, 500, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.levelPlaying << ", archer " << c.saved << ", coins " << c.coins);
        // The record is filled before MakeSlot, since the slot works out its price and whether it
        // can be upgraded while it is set up.
        record().LevelPlaying = c.levelPlaying;
        record().Coins = c.coins;
        record().Gems = c.gems;
        std::vector<int> upgrades;
        // Declared after the vector it captures by reference, so the connection goes out of scope
        // first.
        engine::Connection watch = AddAndUpgradePlayer::onArcherUpgrade.Connect([&](int level) { upgrades.push_back(level); });
        AddAndUpgradePlayer& slot = MakeSlot(c.saved);
        slot.TouchEvent();
        EXPECT_EQ(Saved(slot), c.savedAfter);
        EXPECT_EQ(record().Coins, c.coinsAfter);
        EXPECT_EQ(record().Gems, c.gemsAfter);
        // A paid upgrade is announced exactly once, with the new level and not the old one; a
        // refused touch announces nothing.
        EXPECT_EQ(upgrades, c.savedAfter > c.saved ? std::vector<int>{c.savedAfter} : std::vector<int>{});
        engine::Destroy(&slot.gameObject());
        engine.Step(1, kFrame);
    }
}

TEST_F(SlotTest, ThePriceShownIsTheNextLevelsInItsCurrencyBrightWhenAffordable) {
    // Two coins more than the price of 38, so spending 10 is enough to drop below it.
    record().Coins = 40;
    AddAndUpgradePlayer& coinSlot = MakeSlot(1, 1);
    EXPECT_EQ(coinSlot.priceCoin->text(), "38");
    EXPECT_TRUE(coinSlot.priceCoinGameobj->activeSelf());
    EXPECT_FALSE(coinSlot.priceGemGameobj->activeSelf());
    EXPECT_EQ(UpgradeAlpha(coinSlot), 1);
    ResourcesHandler::TrySpend(ResourcesType::Coin, 10);  // 30 left: the slot hears it and dims
    EXPECT_EQ(UpgradeAlpha(coinSlot), AddAndUpgradePlayer::DimmedAlpha);
    EXPECT_FALSE(coinSlot.isUpgradeActive);

    // A second index, because the first slot is still there. The price is one gem and this test
    // gives the player none, so the icon starts out dimmed in spite of the coins left.
    AddAndUpgradePlayer& gemSlot = MakeSlot(9, 2);
    EXPECT_EQ(gemSlot.priceGem->text(), "1");
    EXPECT_TRUE(gemSlot.priceGemGameobj->activeSelf());
    EXPECT_FALSE(gemSlot.priceCoinGameobj->activeSelf());
    EXPECT_EQ(UpgradeAlpha(gemSlot), AddAndUpgradePlayer::DimmedAlpha);
}

TEST_F(SlotTest, AtTheTopLevelTouchesAreIgnoredPricesHiddenAndTheIconShown) {
    record().Coins = 99999;
    AddAndUpgradePlayer& slot = MakeSlot(50);
    EXPECT_TRUE(slot.isCurrentLevelMax);
    EXPECT_FALSE(slot.priceCoinGameobj->activeSelf());
    EXPECT_FALSE(slot.priceGemGameobj->activeSelf());
    EXPECT_TRUE(slot.upgradeIcon->activeSelf());
    // Started after the slot is built, so the log holds just what the touch writes. The single
    // expected line shows that the touch arrives and then leads to nothing further.
    engine::LogCapture log;
    slot.TouchEvent();
    EXPECT_EQ(log.texts(), std::vector<std::string>{"CHECK: touch event"});
    EXPECT_EQ(Saved(slot), 50);
    EXPECT_EQ(record().Coins, 99999);
}

TEST_F(SlotTest, InABattleOnlyPlacedArchersStandOnTheWallAndTouchesDoNothing) {
    // Enough for the 25 coins of a new archer, so the empty slot's refusal comes from the battle
    // and not from the price.
    record().Coins = 500;
    AddAndUpgradePlayer& placed = MakeSlot(3, 1);
    AddAndUpgradePlayer& empty = MakeSlot(0, 2);
    manager->SetState(GameState::Playing);
    // The checks follow without a frame in between, so the slots have to move and hide their
    // archers while handling the event.
    EventBus::RaiseEvent(NewGameStateEvent(GameState::Playing));
    EXPECT_EQ(placed.archer->transform().position(), placed.normalPosisitionArcher->position());
    EXPECT_EQ(placed.archerObj->transform().position(), placed.normalPosisitionArcher->position());
    EXPECT_TRUE(placed.archer->gameObject().activeSelf());
    EXPECT_EQ(empty.archer->transform().position(), empty.hidePosisitionArcher->position());
    EXPECT_FALSE(empty.archer->gameObject().activeSelf());
    EXPECT_FALSE(empty.addIcon->activeSelf());
    EXPECT_FALSE(placed.priceCoinGameobj->activeSelf());

    placed.TouchEvent();
    empty.TouchEvent();
    EXPECT_EQ(Saved(placed), 3);
    EXPECT_EQ(Saved(empty), 0);
    EXPECT_EQ(record().Coins, 500);
}

TEST_F(SlotTest, AnArcherBoughtBetweenLaterBattlesStandsOnTheWallAtOnceAndInTheBattle) {
    // Exactly the price of an archer.
    record().Coins = 25;  // the fixture's first battle is won: the purchase is not the tutorial's
    AddAndUpgradePlayer& slot = MakeSlot(0);
    slot.TouchEvent();
    ASSERT_TRUE(slot.HasArcher());
    // Checked before the battle and again after it starts, because the start of a battle places
    // the archers anew and must not send this one back to the hidden place.
    EXPECT_EQ(slot.archer->transform().position(), slot.normalPosisitionArcher->position());
    manager->SetState(GameState::Playing);
    EventBus::RaiseEvent(NewGameStateEvent(GameState::Playing));
    EXPECT_EQ(slot.archer->transform().position(), slot.normalPosisitionArcher->position());
    // Asks for the whole hierarchy, since an active archer under an inactive slot would not be
    // seen.
    EXPECT_TRUE(slot.archer->gameObject().activeInHierarchy());
}

TEST_F(SlotTest, TheTutorialSlotIsSetUpInTheFirstLevelAndLevelTwoTakesItBackToOne) {
    // Both fields matter: no battle has been won yet and the first level is being played, unlike
    // the state SetUp leaves.
    record().LevelPlaying = 1;
    record().MaxLevelReached = 0;
    record().Coins = 25;
    AddAndUpgradePlayer& slot = MakeSlot(0, 0);
    EXPECT_FALSE(slot.HasArcher());  // the player places it
    // The saved level runs one ahead in the tutorial: the set-up stores 1 while the slot is still
    // empty, and the placing touch makes it 2. Level two's set-up then brings it back to 1, the
    // level of an archer just placed.
    EXPECT_EQ(Saved(slot), 1);
    slot.TouchEvent();
    EXPECT_EQ(Saved(slot), 2);
    EXPECT_EQ(slot.archer->transform().position(), slot.normalPosisitionArcher->position());
    engine::Destroy(&slot.gameObject());
    engine.Step(1, kFrame);

    record().LevelPlaying = 2;
    // Started before MakeSlot, because the message is written while the slot is being set up.
    engine::LogCapture log;
    AddAndUpgradePlayer& again = MakeSlot(2, 0);
    EXPECT_EQ(Saved(again), 1);
    EXPECT_TRUE(log.Contains("CheckLvlArcherOnTwoLevel"));
}

/// Counts its touches.
class Touchable : public engine::Component, public IGetTouchEvent {
public:
    void TouchEvent() override { ++touches; }
    int touches = 0;
};

TEST_F(SlotTest, ATouchReachesEveryTouchableObjectUnderItUnlessTouchesAreOff) {
    engine::GameObject* cam = engine::GameObject::Create("Camera");
    // Camera::main() is used below to turn a world position into a screen point, and this tag is
    // what marks the camera as the main one.
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({0, 0, -10});
    cam->AddComponent<engine::Camera>();
    std::vector<Touchable*> items;
    for (float x : {0.f, 0.3f, 5.f}) {
        engine::GameObject* o = engine::GameObject::Create("Touchable");
        o->transform().SetPosition({x, 0, 0});
        // Triggers do not block movement, yet a touch still has to find them.
        o->AddComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
        items.push_back(o->AddComponent<Touchable>());
    }
    engine.Step(1, kFrame);
    // A point between the first two objects, which overlap there, while the third at x = 5 is far
    // away. The result of 2 shows that the touch does not stop at the first hit.
    const engine::Vector2 screen = engine::Camera::main()->WorldToScreenPoint({0.15f, 0, 0});
    // Dispatching is static and works before any GetTouchListener exists; the component added
    // below is what connects it to real pointer input.
    EXPECT_EQ(GetTouchListener::DispatchTouch(screen), 2);
    EXPECT_EQ(items[0]->touches, 1);
    EXPECT_EQ(items[1]->touches, 1);
    EXPECT_EQ(items[2]->touches, 0);

    engine::GameObject::Create("Touch")->AddComponent<GetTouchListener>();
    auto& input = engine.System<engine::InputSystem>();
    // With the response off, a full press and release must leave the counts at 1.
    GetTouchListener::SetTouchResponseTo(false);
    input.InjectPointer(engine::PointerPhase::Down, screen);
    engine.Step(2, kFrame);
    // The release ends the first press, so that the next Down counts as a new touch.
    input.InjectPointer(engine::PointerPhase::Up, screen);
    engine.Step(2, kFrame);
    EXPECT_EQ(items[0]->touches, 1);
    // The switch is set through a static function and not on one listener, so it is turned on
    // again here for the last press.
    GetTouchListener::SetTouchResponseTo(true);
    input.InjectPointer(engine::PointerPhase::Down, screen);
    engine.Step(2, kFrame);
    EXPECT_EQ(items[0]->touches, 2);
    EXPECT_EQ(items[1]->touches, 2);
}

/// Building requests as the village hears them.
class VillageListener : public IEventSubscriber<UpgradeVillageBuildingEvent>, public IEventSubscriber<OpenUpgradePanelEvent> {
public:
    // Registers itself with the bus once per event type, and the destructor undoes both, so the
    // bus is not left with a pointer to a dead listener. As a local of the test it is destroyed
    // before TearDown resets the services.
    VillageListener() {
        EventBus::RegisterTo<UpgradeVillageBuildingEvent>(this);
        EventBus::RegisterTo<OpenUpgradePanelEvent>(this);
    }
    ~VillageListener() override {
        EventBus::UnregisterFrom<UpgradeVillageBuildingEvent>(this);
        EventBus::UnregisterFrom<OpenUpgradePanelEvent>(this);
    }
    void OnEvent(UpgradeVillageBuildingEvent e) override { heard.push_back("upgrade " + e.NameUpgradebleBuilding); }
    void OnEvent(OpenUpgradePanelEvent e) override { heard.push_back("open " + e.NameUpgradebleBuilding); }
    // Both event types go into one list, which keeps the order in which they were raised.
    std::vector<std::string> heard;
};

TEST_F(SlotTest, VillageTouchPointsAskForTheirBuildingOnlyInTheVillage) {
    VillageListener village;
    engine::GameObject* o = engine::GameObject::Create("Tavern");
    auto* upgrade = o->AddComponent<UpgradeButton>();
    upgrade->building = "Tavern";
    auto* open = o->AddComponent<OpenBuildingUpgradePanelButton>();
    open->_nameBuilding = "Altar";
    auto* onScreen = o->AddComponent<UpgradeButtonNew>();
    onScreen->InitName("Forge");

    upgrade->TouchEvent();
    open->TouchEvent();
    open->TouchEventUI();
    onScreen->Upgrade();
    // Still in the menu: the two touch points stay silent, including the panel button's
    // TouchEventUI, while the on-screen button's Upgrade() raises its event without regard to the
    // state.
    EXPECT_EQ(village.heard, std::vector<std::string>{"upgrade Forge"});

    manager->SetState(GameState::Village);
    engine::LogCapture log;
    upgrade->TouchEvent();
    open->TouchEvent();
    open->TouchEventUI();
    EXPECT_TRUE(log.Contains("Touch event for Tavern"));
    // The list was not cleared, so the menu's entry comes first. The panel button appears twice
    // because TouchEvent and TouchEventUI raise the same event.
    EXPECT_EQ(village.heard, (std::vector<std::string>{"upgrade Forge", "upgrade Tavern", "open Altar", "open Altar"}));
}

}  // namespace
