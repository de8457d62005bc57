/*
 * Builds the battle scene's screens as trees of objects under canvases and hands their parts to
 * the game components that drive them. Each builder creates boxes, pictures, labels and buttons
 * under a given parent, adds the game component, fills its fields and returns the pointers a
 * caller may need. BuildBattleUi calls the builders in a fixed order, since later screens need
 * earlier ones, and creates the MenuManager last with references to the finished screens. Buttons
 * reach that controller through MenuManager::Instance at the moment of release, so they can be
 * built before it exists.
 */
#include "content/ui/BattleUi.h"

#include <functional>

#include "content/art/Palette.h"
#include "content/art/Sprites.h"
#include "content/boosts/Boosts.h"
#include "content/fortress/FortressArt.h"
#include "content/heroes/Heroes.h"
#include "content/ui/ServiceScreens.h"
#include "content/ui/UiKit.h"
#include "game/economy/ResourcesView.h"
#include "game/economy/UiAnimations.h"
#include "game/flow/BattleStartMenu.h"
#include "game/flow/FailScreen.h"
#include "game/flow/IncreaseGameSpeed.h"
#include "game/flow/LevelCounter.h"
#include "game/flow/LevelImage.h"
#include "game/flow/LevelStrip.h"
#include "game/flow/MenuManager.h"
#include "game/flow/NewVictoryScreen.h"
#include "game/flow/PrestartPanel.h"
#include "game/flow/Prestart_Sidepanel.h"
#include "game/flow/StartBattleSubpanel.h"
#include "game/flow/Tutorial.h"
#include "game/flow/UI_UI.h"
#include "game/services/Banner.h"

namespace content {

namespace {

namespace art = content::art;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::ui::TextAnchor;

// The levels things open on (the game's content decisions).
constexpr int kStartUpgradeFortress = 6;
// Given to both the side panel before battle and the HUD during it, so the two places open boosts
// at the same level.
constexpr int kStartBoostsAtLevel = 12;

// The heroes buttons show the swordsman's shield, not the knight the knights' boost shows.
engine::SpritePtr HeroesIcon() { return heroes::HeroSprite("hero_swordsman_icon"); }

/// Presses in on release, then runs the flow controller's operation (if the scene has one).
void OnRelease(engine::ui::Button* button, void (game::MenuManager::*operation)()) {
    // The controller is looked up on each release, not captured here, because BuildBattleUi
    // creates it after the buttons. In a scene without a MenuManager the release still plays its
    // press effect and then does nothing. The member pointer is captured by value, so the callback
    // stays valid after this call returns.
    ui::OnRelease(button, [operation] {
        if (game::MenuManager* menu = game::MenuManager::Instance.get()) (menu->*operation)();
    });
}

using ui::Hidden;
using ui::ModalPanel;

constexpr const char* kVillageBannerPlacement = "village_banner";
constexpr const char* kAllLevelsDoneVictory = "Every level is won - well fought!";
constexpr const char* kAllLevelsDonePrestart = "All levels done! Replay the last one";

}  // namespace

// Creates the counters first and the ResourcesView after them, because the view's fields point at
// the finished texts and their pills. The bar is left shown.
ResourceBarUi BuildResourceBar(Transform* canvas) {
    const art::UiSprites& s = art::Ui();
    ResourceBarUi bar;
    bar.root = ui::Fill("ResourcesView", canvas);
    Transform* root = &bar.root->transform();
    // Each x at the left is the previous x plus the previous pill's width plus a gap of 32: 40 +
    // 190 + 32 = 262, then 262 + 150 + 32 = 444. Widening a pill means moving those after it.
    bar.coins = ui::Counter(root, "coins", {0, 1}, {40, -20}, 190, s.coin, "0");
    bar.gems = ui::Counter(root, "gems", {0, 1}, {262, -20}, 150, s.gem, "0");
    bar.keys = ui::Counter(root, "keys", {0, 1}, {444, -20}, 130, s.key, "0");
    bar.level = ui::Counter(root, "level", {1, 1}, {-118, -20}, 130, s.star, "1");
    // The numbers are display only; as raycast targets they could take touches meant for something
    // beneath the bar.
    for (engine::ui::Text* t : {bar.coins, bar.gems, bar.keys, bar.level}) t->SetRaycastTarget(false);
    bar.pause = ui::Button(root, "pause", {1, 1}, {-24, -14}, {66, 66}, s.buttonSecondary, nullptr, s.pause);
    OnRelease(bar.pause, &game::MenuManager::Pause);

    bar.view = bar.root->AddComponent<game::ResourcesView>();
    // The groups are the pills; the texts sit inside them.
    auto pill = [](engine::ui::Text* t) { return &t->transform().parent()->parent()->gameObject(); };
    // Depends on how ui::Counter nests its objects: the text's parent is its label area and that
    // area's parent is the pill. If the nesting gains or loses a level, the view is handed the
    // wrong object and would act on that instead of the whole pill.
    bar.view->_coinObj = pill(bar.coins);
    bar.view->_gemsObj = pill(bar.gems);
    bar.view->_keysObj = pill(bar.keys);
    bar.view->_lvlObj = pill(bar.level);
    bar.view->_coinText = bar.coins;
    bar.view->_gemText = bar.gems;
    bar.view->_keysText = bar.keys;
    bar.view->_lvlText = bar.level;
    bar.view->_pauseButton = bar.pause;
    return bar;
}

namespace {

/// A label area inside `parent` at `at` (anchored at `anchor`), `size` big.
engine::ui::Text* LabelBox(Transform* parent, const char* name, Vector2 anchor, Vector2 at, Vector2 size, std::string text,
                           int fontSize, TextAnchor align, engine::Color color = engine::Color::white()) {
    // ui::Label takes no position or size of its own, so the box carries them and the label lives
    // inside it. The text is returned, not the box; to move or hide the whole label, go through
    // the text's parent.
    GameObject* box = ui::Box(name, parent, anchor, at, size);
    return ui::Label(&box->transform(), std::move(text), fontSize, align, true, color);
}

/// The strip of five level cells; the level counter rides on a ribbon over it.
game::StartBattleSubpanel* BuildLevelStrip(Transform* parent) {
    // Adds the subpanel component to the strip itself and one LevelImage to each cell, then lists
    // the cells in the subpanel. The numbers start empty and the title is a placeholder, as the
    // components hold the texts they are to fill.
    const art::UiSprites& s = art::Ui();
    // At the top, under the counters: the field below stays clear for the archers' and knights' labels.
    GameObject* strip = ui::Box("StartBattleSubpanel", parent, {0.5f, 1}, {0, -190}, {440, 100});
    ui::Sliced(strip, s.panel);
    GameObject* ribbon = ui::Box("level", &strip->transform(), {0.5f, 1}, {0, 26}, {230, 52});
    ui::Sliced(ribbon, s.buttonSecondary);
    GameObject* counterArea = ui::Fill("title", &ribbon->transform());
    counterArea->GetComponent<engine::ui::RectTransform>()->SetAnchoredPosition({0, 2});
    ui::Label(&counterArea->transform(), "Level 1", 28, TextAnchor::MiddleCenter)->gameObject().AddComponent<game::LevelCounter>();

    auto* panel = strip->AddComponent<game::StartBattleSubpanel>();
    panel->_numberOfLivesText = LabelBox(&strip->transform(), "lives", {1, 1}, {-8, -4}, {40, 20}, "", 16, TextAnchor::MiddleRight);
    for (int i = 0; i < game::levelstrip::kBlockSize; ++i) {
        // Cells are centred around the middle of the strip in steps of 82. With five cells x runs
        // -164, -82, 0, 82, 164; each is 66 wide, so 16 stays free between neighbours and the
        // outer cells end at 197, inside the strip's half width of 220. Another block size needs a
        // new start value to stay centred.
        GameObject* cell = ui::Box("LevelImage", &strip->transform(), {0.5f, 0.5f}, {-164.f + 82.f * static_cast<float>(i), -12},
                                   {66, 56});
        ui::Sliced(cell, s.panelLight)->SetRaycastTarget(false);
        auto* image = cell->AddComponent<game::LevelImage>();
        // The cell is built with the same sprite as its inactive state, so it already looks
        // inactive before a state is set. The other three faces are swapped in by state, which is
        // why they are handed over here.
        image->_inactiveImage = s.panelLight;
        image->_activeImage = s.buttonPrimary;
        image->_passedImage = s.buttonSecondary;
        image->_bossImage = s.buttonDanger;
        GameObject* number = ui::Fill("number", &cell->transform());
        number->GetComponent<engine::ui::RectTransform>()->SetAnchoredPosition({0, 2});
        image->_levelNumberText = ui::Label(&number->transform(), "", 28, TextAnchor::MiddleCenter);
        // The boss sign and the current-level bar below are both built shown on each cell; the
        // LevelImage gets the pointers and decides which cells keep them.
        GameObject* boss = ui::Box("bossSign", &cell->transform(), {0.5f, 0.5f}, {0, 1}, {46, 46});
        ui::Picture(boss, s.shieldBoss)->SetRaycastTarget(false);
        image->_bossSign = boss;
        GameObject* current = ui::Box("currentSign", &cell->transform(), {0.5f, 0}, {0, -8}, {40, 8});
        ui::Sliced(current, s.barFill)->SetRaycastTarget(false);
        image->_currentLvlSign = current;
        // Cells are added left to right, so index 0 in the list is the leftmost cell and the list
        // order is the screen order.
        panel->_levelImages.emplace_back(image);
    }
    return panel;
}

/// The button that buys the fortress's next level: its picture, "LV. n" and the price.
engine::ui::Button* BuildFortressUpgrade(Transform* parent, game::PrestartPanel* panel) {
    const art::UiSprites& s = art::Ui();
    // Sits right of the village button in the same low panel: 24 + 184 + a gap of 16 gives x 224.
    // No caption is passed, because the level and price get their own labels below; the first
    // upgrade icon is a starting picture. The icon child is found by the name "icon", and if there
    // is none the move is skipped.
    engine::ui::Button* button = ui::Button(parent, "fortressUpgrade", {0, 0}, {224, 24}, {240, 84}, s.buttonPrimary, nullptr,
                                            fortress::Sprites().upgradeIcons[0]);
    // The icon stands at the left; the level and the price share the column beside it.
    if (Transform* icon = button->transform().Find("icon"))
        icon->gameObject().GetComponent<engine::ui::RectTransform>()->Place({0, 0.5f}, {10, 3}, {64, 64});
    Transform* t = &button->transform();
    panel->_currentLevelText = LabelBox(t, "level", {0, 1}, {82, -8}, {150, 30}, "LV. 1", 24, TextAnchor::MiddleLeft);
    GameObject* price = ui::Box("price", t, {0, 0}, {80, 14}, {146, 34});
    ui::Sliced(price, s.panel);
    GameObject* currency = ui::Box("currency", &price->transform(), {0, 0.5f}, {4, 0}, {30, 30});
    // The price starts as coins: coin picture and coin colour. Both currency sprites and the coin
    // colour are also stored in the panel, so it can switch to gems and back without asking the
    // art code.
    panel->_currencyImage = ui::Picture(currency, s.coin);
    panel->_currencyImage->SetRaycastTarget(false);
    panel->_fortressUpgradeText = LabelBox(&price->transform(), "value", {0, 0.5f}, {38, 1}, {104, 30}, "0", 22,
                                           TextAnchor::MiddleLeft, art::ui::kCoin);
    panel->_spriteCoins = s.coin;
    panel->_spriteGems = s.gem;
    panel->_coinColor = art::ui::kCoin;
    return button;
}

/// The side panel at the right edge, over the empty field: boosts (their choices open to the
/// left) and heroes, each with its caption under it.
game::Prestart_Sidepanel* BuildSidePanel(Transform* parent) {
    const art::UiSprites& s = art::Ui();
    // Each button with its caption takes 104 + 26 = 130 of the 270 height, leaving 10 between the
    // two groups. The heroes button is raised by 26 so that its caption, hanging 26 below it, ends
    // exactly at the panel's lower edge.
    GameObject* root = ui::Box("Prestart_Sidepanel", parent, {1, 0.5f}, {-24, 50}, {110, 270});
    auto* side = root->AddComponent<game::Prestart_Sidepanel>();
    side->_startBoostsAtLevel = kStartBoostsAtLevel;
    side->_openBoostsButton = ui::Button(&root->transform(), "boosts", {0.5f, 1}, {0, 0}, {104, 104}, s.buttonSecondary, nullptr, s.star);
    LabelBox(&side->_openBoostsButton->transform(), "caption", {0.5f, 0}, {0, -26}, {110, 26}, "BOOSTS", 18, TextAnchor::MiddleCenter);
    side->_heroesButton = ui::Button(&root->transform(), "heroes", {0.5f, 0}, {0, 26}, {104, 104}, s.buttonSecondary, nullptr,
                                     HeroesIcon());
    LabelBox(&side->_heroesButton->transform(), "caption", {0.5f, 0}, {0, -26}, {110, 26}, "HEROES", 18, TextAnchor::MiddleCenter);
    // Placed from the right edge of a root 110 wide, so an offset of -124 leaves 14 between this
    // panel and the buttons. It is a child of the side panel and goes away with it.
    GameObject* boosts = ui::Box("boostsPanel", &root->transform(), {1, 1}, {-124, 10}, {420, 124});
    ui::Sliced(boosts, s.panel);
    // The loop index is the boost kind, the slot in _boostsButtons and the place in the row all at
    // once: kind 2 stands at 16 + 200 = 216. Keep the three in step when reordering.
    for (int i = 0; i < boosts::kBoostKinds; ++i)
        side->_boostsButtons.emplace_back(
            boosts::BoostButtonView(&boosts->transform(), {0, 0.5f}, {16.f + 100.f * static_cast<float>(i), -10}, i));
    side->_boostsPanel = Hidden(boosts);
    return side;
}

}  // namespace

// Leaves the panel shown, with the castle button and the all-levels message hidden inside it. The
// component is added first because BuildFortressUpgrade writes into it while the low panel is
// being built.
PrestartUi BuildPrestartPanel(Transform* canvas) {
    const art::UiSprites& s = art::Ui();
    PrestartUi p;
    GameObject* root = ui::Fill("PrestartPanel", canvas);
    Transform* t = &root->transform();
    p.panel = root->AddComponent<game::PrestartPanel>();
    p.panel->_startUpgradeFortress = kStartUpgradeFortress;
    p.panel->_startWaveButton = ui::Button(t, "start", {0.5f, 0}, {0, 30}, {300, 92}, s.buttonPrimary, "START", nullptr, 42);
    // Shares its anchor and offset with START, so the two must not be shown together; this one
    // starts hidden. Hidden hands back the object it was given, hence the GetComponent to get the
    // button again.
    p.panel->_buildCastleButton =
        Hidden(&ui::Button(t, "buildCastle", {0.5f, 0}, {0, 30}, {420, 92}, s.buttonPrimary, "BUILD CASTLE", nullptr, 38)->gameObject())
            ->GetComponent<engine::ui::Button>();
    p.strip = BuildLevelStrip(t);
    // Under the level strip once the last level is won and played again; two lines, narrow enough
    // to stay clear of the archers' price tags at the left.
    GameObject* done = Hidden(ui::Box("allLevelsDone", t, {0.5f, 1}, {0, -296}, {340, 84}));
    // The strip starts at -190 and is 100 high, so it ends at -290 and this box begins 6 below it.
    // Wrapping is what breaks the sentence into lines within the 340 width.
    ui::Sliced(done, s.panel);
    ui::Label(&done->transform(), kAllLevelsDonePrestart, 26, TextAnchor::MiddleCenter)->SetWrap(true);
    p.panel->_allLevelsDoneMessage = done;

    // Groups the village and fortress upgrade buttons so that one object hides both. START, the
    // tavern button and the side panel hang on the root instead and are not affected by hiding it.
    GameObject* low = ui::Fill("lowPanel", t);
    p.panel->_lowPanel = low;
    // No action is attached here; the caller gets the button through the returned struct and wires
    // it.
    p.village = ui::Button(&low->transform(), "village", {0, 0}, {24, 24}, {184, 84}, s.buttonSecondary, "VILLAGE", nullptr, 30);
    p.panel->_fortressUpgradeButton = BuildFortressUpgrade(&low->transform(), p.panel);
    p.tavern = ui::Button(t, "tavern", {1, 0}, {-24, 24}, {200, 84}, s.buttonSecondary, "TAVERN", nullptr, 30);
    p.panel->_tavernButton = p.tavern;
    p.side = BuildSidePanel(t);
    p.panel->_sidePanel = p.side;
    return p;
}

// Adds UI_UI to the given root instead of making an object of its own, so hiding that root hides
// the whole HUD, including the fire hint and the zone buttons.
HudUi BuildBattleHud(GameObject* root) {
    const art::UiSprites& s = art::Ui();
    HudUi h;
    Transform* t = &root->transform();
    h.hud = root->AddComponent<game::UI_UI>();

    // The fortress's health at the bottom left.
    GameObject* heart = ui::Box("heart", t, {0, 0}, {20, 18}, {72, 72});
    ui::Picture(heart, s.heart)->SetRaycastTarget(false);
    ui::BarUi health = ui::Bar(t, "healthSlider", {0, 0}, {78, 30}, {420, 46}, s.healthFill3);
    h.health = health.slider;
    h.healthText = ui::Label(&health.slider->transform(), "", 24, TextAnchor::MiddleCenter);
    h.hud->healthSlider = health.slider;
    h.hud->health = h.healthText;
    // The component gets the slider for its value and the fill image separately, because the three
    // sprites below replace the picture of the fill as the star rating drops. The bar is built
    // with the three-star fill, matching full health.
    h.hud->HealthSliderImage = health.fill;
    h.hud->_3StarHealthSlider = s.healthFill3;
    h.hud->_2StarHealthSlider = s.healthFill2;
    h.hud->_1StarHealthSlider = s.healthFill1;

    // The waves under the resource bar: the level title, the bar, the enemies still to come.
    GameObject* wave = ui::Box("wave", t, {0.5f, 1}, {0, -82}, {460, 84});
    ui::Sliced(wave, s.panel);
    LabelBox(&wave->transform(), "title", {0.5f, 1}, {0, -6}, {300, 32}, "Level 1", 24, TextAnchor::MiddleCenter)
        ->gameObject()
        .AddComponent<game::LevelCounter>();
    ui::BarUi progress = ui::Bar(&wave->transform(), "enemyWavePercentSlider", {0, 0}, {16, 12}, {330, 28}, s.barFill,
                                 art::ui::kSecondary);
    h.wave = progress.slider;
    // The row is packed tightly in the 460 wide panel: the bar ends at 16 + 330 = 346, the icon
    // spans 350 to 390 and the count 394 to 446. A wider bar or a longer count needs the others
    // moved too.
    GameObject* enemy = ui::Box("enemyIcon", &wave->transform(), {1, 0}, {-70, 6}, {40, 40});
    ui::Picture(enemy, art::Units().goblin)->SetRaycastTarget(false);
    h.enemiesLeft = LabelBox(&wave->transform(), "enemiesLeft", {1, 0}, {-14, 10}, {52, 32}, "", 24, TextAnchor::MiddleRight);
    h.hud->enemyWavePercentSlider = progress.slider;
    h.hud->_enemiesLeftText = h.enemiesLeft;

    // The speed button at the bottom right, its sign above it; the boost row to its left.
    h.speed = ui::Button(t, "SpeedButton", {1, 0}, {-24, 20}, {124, 88}, s.buttonPrimary, nullptr, s.speed);
    // The sign is a child of the button, so it moves and hides with it. It is built shown; the
    // speed control on the same button holds the pointer to switch it.
    h.speedSign = ui::Box("speedSign", &h.speed->transform(), {0.5f, 1}, {0, 24}, {92, 32});
    ui::Sliced(h.speedSign, s.buttonDanger);
    ui::Label(&h.speedSign->transform(), "FAST", 18, TextAnchor::MiddleCenter);
    h.speedControl = h.speed->gameObject().AddComponent<game::IncreaseGameSpeed>();
    h.speedControl->_normalSpeed = s.speed;
    h.speedControl->_speedSign = h.speedSign;
    h.hud->SpeedButton = h.speed;

    // The speed button's left edge is at -24 - 124 = -148, and the row ends at -170, 22 further
    // left.
    h.boostRow = ui::Box("boosts", t, {1, 0}, {-170, 20}, {400, 88});
    // Counts back from the right edge, so the last kind touches it and the row grows to the left.
    // With three kinds x would be -200, -100 and 0, the same left-to-right order as in the side
    // panel.
    for (int i = 0; i < boosts::kBoostKinds; ++i)
        h.hud->_boostsButtons.emplace_back(boosts::BoostButtonView(
            &h.boostRow->transform(), {1, 0.5f}, {-100.f * static_cast<float>(boosts::kBoostKinds - 1 - i), 0}, i));
    h.hud->_boostRoot = h.boostRow;
    // The timers hang on the boost row and disappear with it, while the zone buttons on the next
    // line hang on the HUD root and stay when the row is hidden.
    boosts::BoostTimerView(&h.boostRow->transform(), {1, 1}, {0, 64});
    boosts::ZoneButtonsView(t, {0, 1}, {24, -96});
    h.hud->_startBoostsAtLevel = kStartBoostsAtLevel;

    // The heroes button above the speed button; the scene hands it the hero-call panel.
    h.heroes = ui::Button(t, "heroes", {1, 0}, {-34, 168}, {104, 104}, s.buttonSecondary, nullptr, HeroesIcon());
    LabelBox(&h.heroes->transform(), "caption", {0.5f, 0}, {0, -26}, {110, 26}, "HEROES", 18, TextAnchor::MiddleCenter);
    h.hud->_heroesButton = h.heroes;

    // The fire hint over the field, below the wave panel; it lets every touch through.
    GameObject* hintHolder = ui::Fill("fireHint", t);
    auto* hint = hintHolder->AddComponent<game::Tutorial>();
    GameObject* overlay = ui::Box("overlay", &hintHolder->transform(), {0.5f, 1}, {0, -200}, {680, 72});
    ui::Sliced(overlay, s.panel);
    ui::Label(&overlay->transform(), "YOUR ARCHERS SHOOT FOES IN RANGE", 28, TextAnchor::MiddleCenter);
    // The overlay stays active and is hidden by its alpha of 0, so the Tutorial can fade it in
    // through the group. Raycasts are switched off separately, since being invisible is not what
    // lets touches through.
    auto* group = overlay->AddComponent<engine::ui::CanvasGroup>();
    group->SetBlocksRaycasts(false);
    group->SetAlpha(0);
    hint->canvasG = group;
    return h;
}

// Returns the menu hidden. Both buttons come back without an action: BuildBattleUi wires the
// settings gear once the settings panel exists, and the way to battle is left to the caller.
VillageUi BuildBattleStartMenu(Transform* canvas) {
    const art::UiSprites& s = art::Ui();
    VillageUi v;
    // Under the resource bar, so the village's buildings stand free.
    GameObject* root = ui::Box("BattleStartMenu", canvas, {0.5f, 1}, {0, -84}, {800, 100});
    ui::Sliced(root, s.panel);
    Transform* t = &root->transform();
    v.menu = root->AddComponent<game::BattleStartMenu>();
    GameObject* shield = ui::Box("shield", t, {0, 0.5f}, {14, 0}, {84, 84});
    v.menu->_shieldImage = ui::Picture(shield, s.shieldNormal);
    v.menu->_shieldImage->SetRaycastTarget(false);
    v.menu->_normalLevelShield = s.shieldNormal;
    v.menu->_bossLevelShield = s.shieldBoss;
    v.menu->_normalFont = 28;
    v.menu->_biggerFont = 38;
    // Numbers stand left to right from 112 in steps of 76. With five of them the last spans 416 to
    // 486, and the battle button begins at 800 - 12 - 270 = 518. Their starting size of 28 equals
    // _normalFont.
    for (int i = 0; i < game::levelstrip::kBlockSize; ++i)
        v.menu->_levelNumbers.emplace_back(LabelBox(t, "levelNumber", {0, 0.5f}, {112.f + 76.f * static_cast<float>(i), 0},
                                                    {70, 60}, "", 28, TextAnchor::MiddleCenter));
    v.menu->_numberOfLivesText = LabelBox(t, "lives", {1, 1}, {-8, -4}, {40, 20}, "", 16, TextAnchor::MiddleRight);
    v.toBattle = ui::Button(t, "toFortress", {1, 0.5f}, {-12, 0}, {270, 84}, s.buttonPrimary, "TO BATTLE", nullptr, 32);
    v.menu->toFortressButton = &v.toBattle->gameObject();
    // A standard banner at the bottom centre while the village view is up (on the battle side it
    // would cover the start button and the boosts); every load of the scene builds it again.
    auto* banner = GameObject::Create("Banner", t)->AddComponent<game::Banner>();
    // The banner object is a child of the menu, so it is inactive while the menu is hidden and
    // follows it when shown.
    banner->PlacementID = kVillageBannerPlacement;
    banner->bannerOnAllScenes = false;
    // Stands outside the panel: an offset of -96 with a width of 84 ends 12 left of the panel's
    // edge.
    v.settings = ui::Button(t, "settings", {0, 0.5f}, {-96, 0}, {84, 84}, s.buttonSecondary, nullptr, s.gear);
    Hidden(root);
    return v;
}

GameObject* BuildStartBanner(Transform* canvas) {
    GameObject* banner = Hidden(ui::Box("StartUI", canvas, {0.5f, 0.5f}, {0, 60}, {440, 120}));
    ui::Sliced(banner, art::Ui().buttonPrimary);
    GameObject* area = ui::Fill("title", &banner->transform());
    area->GetComponent<engine::ui::RectTransform>()->SetAnchoredPosition({0, 4});
    ui::Label(&area->transform(), "FIGHT!", 64, TextAnchor::MiddleCenter);
    return banner;
}

GameObject* BuildPauseMenu(Transform* canvas, GameObject* settings) {
    const art::UiSprites& s = art::Ui();
    GameObject* root = nullptr;
    // ModalPanel returns the inner panel and writes the outer root through its last argument.
    // Content goes under the panel, but the root is what must be hidden and returned, or the outer
    // part would stay on screen.
    GameObject* panel = ModalPanel("PauseUI", canvas, {440, 490}, &root);
    ui::Ribbon(&panel->transform(), "PAUSED", s.buttonSecondary, 320);
    struct Row {
        const char* label;
        engine::SpritePtr face;
        void (game::MenuManager::*operation)();
        float y;
    };
    // Rows step by 92 with buttons 74 high, leaving 18 between them; the settings row continues
    // the series at -364. RESUME runs the same operation as the pause button in the resource bar,
    // so a change to MenuManager::Pause affects both. Each label also serves as the object's name.
    for (const Row& row : {Row{"RESUME", s.buttonPrimary, &game::MenuManager::Pause, -88},
                           Row{"RESTART", s.buttonSecondary, &game::MenuManager::RestartLevel, -180},
                           Row{"HOME", s.buttonSecondary, &game::MenuManager::LoadHomeMenuScene, -272}}) {
        engine::ui::Button* b = ui::Button(&panel->transform(), row.label, {0.5f, 1}, {0, row.y}, {300, 74}, row.face, row.label);
        OnRelease(b, row.operation);
    }
    // Built apart from the table because it opens a panel and calls no MenuManager operation. The
    // settings panel must already exist when this menu is built.
    ui::ShowOnRelease(ui::Button(&panel->transform(), "SETTINGS", {0.5f, 1}, {0, -364}, {300, 74}, s.buttonSecondary, "SETTINGS", s.gear),
                      settings, true);
    return Hidden(root);
}

// The screen component sits on the modal root, and it is that root which ends up hidden. The panel
// inside stays active, while the stars, the coin pill and the last-level message are hidden one by
// one, so showing the root alone reveals none of them.
VictoryUi BuildVictoryScreen(Transform* canvas) {
    const art::UiSprites& s = art::Ui();
    VictoryUi v;
    GameObject* root = nullptr;
    v.panel = ModalPanel("VictotyUI", canvas, {620, 470}, &root);
    Transform* panel = &v.panel->transform();
    ui::Ribbon(panel, "VICTORY!", s.buttonPrimary, 420);

    // Three star slots, the middle one higher and larger; the won stars sit on top.
    const Vector2 at[3] = {{-150, -112}, {0, -78}, {150, -112}};
    const float size[3] = {112, 148, 112};
    // The middle slot spans -74 to 74 and the left one -206 to -94, so 20 stays free between them.
    // The bottoms nearly line up, at -226 and -224. Each won star fills its slot, so it takes the
    // slot's size without numbers of its own.
    for (int i = 0; i < 3; ++i) {
        GameObject* slot = ui::Box("starSlot", panel, {0.5f, 1}, at[i], {size[i], size[i]});
        ui::Picture(slot, s.starEmpty)->SetRaycastTarget(false);
        v.stars[i] = Hidden(ui::Fill("star", &slot->transform()));
        ui::Picture(v.stars[i], s.star)->SetRaycastTarget(false);
    }

    // The coins of the battle. The screen shows the counter's parent when the stars begin, so
    // the counter sits right in the pill.
    GameObject* pill = Hidden(ui::Box("coinsWon", panel, {0.5f, 0.5f}, {0, -32}, {270, 74}));
    ui::Sliced(pill, s.panelLight);
    GameObject* icon = ui::Box("icon", &pill->transform(), {0, 0.5f}, {-18, 2}, {84, 84});
    ui::Picture(icon, s.coin)->SetRaycastTarget(false);
    v.coins = ui::Label(&pill->transform(), "0", 40, TextAnchor::MiddleCenter, true, art::ui::kCoin);
    // The label stretches over the pill, so a size delta of -80 makes it 270 - 80 = 190 wide.
    // Moved 28 to the right it begins 68 from the pill's left edge, just past the coin icon, which
    // ends at 66.
    v.coins->GetComponent<engine::ui::RectTransform>()->SetSizeDelta({-80, 0});
    v.coins->GetComponent<engine::ui::RectTransform>()->SetAnchoredPosition({28, 2});

    // Under the panel when the level won was the last one.
    GameObject* done = Hidden(ui::Box("allLevelsDone", panel, {0.5f, 0}, {0, -46}, {560, 56}));
    ui::Sliced(done, s.panel);
    ui::Label(&done->transform(), kAllLevelsDoneVictory, 26, TextAnchor::MiddleCenter);

    // The extra coins for an advert, and the way on.
    v.extraCoins = ui::Button(panel, "extraCoins", {0.5f, 0}, {-136, 40}, {250, 82}, s.buttonSecondary, "+ 0", s.coin, 34);
    // The reward text is the button's own caption, "+ 0" until the screen writes the amount. It is
    // found by searching the button's children, so another Text placed before the caption would be
    // picked instead.
    v.reward = v.extraCoins->GetComponentInChildren<engine::ui::Text>();
    ui::RewardedAdvert(v.extraCoins);
    v.toFortress = ui::Button(panel, "toFortress", {0.5f, 0}, {140, 40}, {230, 82}, s.buttonPrimary, "CONTINUE", nullptr, 32);
    OnRelease(v.toFortress, &game::MenuManager::LoadNextLevel);

    v.screen = root->AddComponent<game::NewVictoryScreen>();
    v.screen->victoryPanel = v.panel;
    v.screen->coinsWon = v.coins;
    v.screen->_rewardValueText = v.reward;
    v.screen->_doubleRewardButton = v.extraCoins;
    v.screen->_toFortressButton = v.toFortress;
    v.screen->_allLevelsDoneMessage = done;
    v.screen->UnanimatedButtons = {&v.extraCoins->gameObject(), &v.toFortress->gameObject()};
    // Keeps the order of the slots: left, middle, right.
    for (GameObject* star : v.stars) v.screen->_stars.emplace_back(star);
    Hidden(root);
    return v;
}

// Returns the component while hiding the root it sits on. RETRY and HOME run the same operations
// as RESTART and HOME in the pause menu.
game::FailScreen* BuildDefeatScreen(Transform* canvas) {
    const art::UiSprites& s = art::Ui();
    GameObject* root = nullptr;
    GameObject* panel = ModalPanel("FailUI", canvas, {540, 380}, &root);
    ui::Ribbon(&panel->transform(), "DEFEAT", s.buttonDanger, 360);
    GameObject* heart = ui::Box("heart", &panel->transform(), {0.5f, 1}, {0, -70}, {110, 110});
    ui::Picture(heart, s.heart, engine::Color(0.55f, 0.55f, 0.6f, 1))->SetRaycastTarget(false);
    GameObject* line = ui::Box("message", &panel->transform(), {0.5f, 0.5f}, {0, -24}, {480, 44});
    ui::Label(&line->transform(), "The fortress has fallen", 28, TextAnchor::MiddleCenter, false);
    engine::ui::Button* retry = ui::Button(&panel->transform(), "retry", {0.5f, 0}, {-120, 40}, {220, 78}, s.buttonPrimary, "RETRY");
    OnRelease(retry, &game::MenuManager::RestartLevel);
    engine::ui::Button* home = ui::Button(&panel->transform(), "home", {0.5f, 0}, {120, 40}, {220, 78}, s.buttonSecondary, "HOME");
    OnRelease(home, &game::MenuManager::LoadHomeMenuScene);
    auto* screen = root->AddComponent<game::FailScreen>();
    Hidden(root);
    return screen;
}

// Both out parameters are written without a check, so the caller must pass valid addresses.
GameObject* BuildLoadingOverlay(Transform* canvas, engine::ui::Image** bar, engine::ui::Text** percent) {
    const art::UiSprites& s = art::Ui();
    GameObject* root = ui::Fill("LoadingUI", canvas);
    root->AddComponent<engine::ui::Image>(engine::ui::WhiteSprite())->SetColor(art::Shade(art::ui::kPanel, -0.35f));
    GameObject* title = ui::Box("title", &root->transform(), {0.5f, 0.5f}, {0, 70}, {600, 70});
    ui::Label(&title->transform(), "LOADING", 48, TextAnchor::MiddleCenter);
    GameObject* track = ui::Box("bar", &root->transform(), {0.5f, 0.5f}, {0, -10}, {620, 44});
    ui::Sliced(track, s.barBack);
    // An inset of 7 on each side leaves a fill area of 606 by 30 inside the 620 by 44 track. The
    // image keeps that size; progress shows through its fill amount, from 0 for empty to 1 for
    // full.
    GameObject* fill = ui::Fill("fill", &track->transform(), 7);
    *bar = fill->AddComponent<engine::ui::Image>(engine::ui::WhiteSprite());
    (*bar)->SetColor(art::ui::kPrimary);
    (*bar)->SetType(engine::ui::Image::Type::Filled);
    (*bar)->SetFillMethod(engine::ui::Image::FillMethod::Horizontal);
    (*bar)->SetFillAmount(0);
    GameObject* text = ui::Box("percent", &root->transform(), {0.5f, 0.5f}, {0, -70}, {300, 44});
    *percent = ui::Label(&text->transform(), "0 %", 28, TextAnchor::MiddleCenter);
    return Hidden(root);
}

BattleUi BuildBattleUi(engine::Scene&) {
    BattleUi b;
    b.canvas = ui::Canvas("BattleCanvas", 10);
    b.topCanvas = ui::Canvas("TopCanvas", 20);
    // Has its own canvas at order 30, so the overlay covers the resource bar at 20 as well as the
    // screens at 10.
    GameObject* loadingCanvas = ui::Canvas("LoadingCanvas", 30);
    Transform* screens = &b.canvas->transform();

    // The HUD wakes shown, so it hears the fortress before the battle; the controller hides it.
    b.hud = ui::Fill("UI", screens);
    b.hudParts = BuildBattleHud(b.hud);
    b.prestartParts = BuildPrestartPanel(screens);
    b.prestart = b.prestartParts.panel;
    b.village = BuildBattleStartMenu(screens);
    b.startBanner = BuildStartBanner(screens);
    b.victory = BuildVictoryScreen(screens);
    b.defeat = BuildDefeatScreen(screens);
    // Built before the pause menu, which takes the pointer for its settings row, and before the
    // village gear is wired to it.
    b.settings = BuildSettingsPanel(screens);
    b.pauseMenu = BuildPauseMenu(screens, b.settings);
    ui::ShowOnRelease(b.village.settings, b.settings, true);
    // Over the pause menu it opens from.
    b.settings->transform().SetAsLastSibling();
    // Created after the reorder above, so it becomes the last sibling and lies over the settings
    // panel.
    b.ratingPrompt = BuildRatingPrompt(screens);
    b.resources = BuildResourceBar(&b.topCanvas->transform());
    engine::ui::Image* bar = nullptr;
    engine::ui::Text* percent = nullptr;
    b.loading = BuildLoadingOverlay(&loadingCanvas->transform(), &bar, &percent);

    // Created once the screens exist, so each reference can be set in one place. Some fields take
    // the root object, others the component on it.
    b.menu = GameObject::Create("MenuManager")->AddComponent<game::MenuManager>();
    b.menu->StartUI = b.startBanner;
    b.menu->UI = b.hud;
    b.menu->VictotyUI = b.victory.screen;
    b.menu->SetFailUI(b.defeat);
    b.menu->PauseUI = b.pauseMenu;
    b.menu->LoadingUI = b.loading;
    b.menu->PrestartUI = b.prestart;
    // Gets the fill image, not a Slider, so progress is set as a fill amount.
    b.menu->_loadingSlider = bar;
    b.menu->_loadingText = percent;
    return b;
}

}  // namespace content
