#include "content/ui/BattleUi.h"

#include <functional>

#include "content/art/Palette.h"
#include "content/art/Sprites.h"
#include "content/ui/UiKit.h"
#include "game/economy/ResourcesView.h"
#include "game/economy/UiAnimations.h"
#include "game/flow/FailScreen.h"
#include "game/flow/MenuManager.h"
#include "game/flow/NewVictoryScreen.h"
#include "game/flow/PrestartPanel.h"

namespace content {

namespace {

namespace art = content::art;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::ui::TextAnchor;

/// Presses in on release, then runs the flow controller's operation (if the scene has one).
void OnRelease(engine::ui::Button* button, void (game::MenuManager::*operation)()) {
    engine::Ref<Transform> self = &button->transform();
    button->onClick.Add([self, operation] {
        game::UiAnimations::AnimateRelease(self.get());
        if (game::MenuManager* menu = game::MenuManager::Instance.get()) (menu->*operation)();
    });
}

constexpr const char* kAllLevelsDoneVictory = "Every level is won - well fought!";
constexpr const char* kAllLevelsDonePrestart = "All levels done! Replay the last one";

GameObject* Hidden(GameObject* o) {
    o->SetActive(false);
    return o;
}

/// A centred panel of the given size on a dimmed screen.
GameObject* ModalPanel(const char* name, Transform* canvas, Vector2 size, GameObject** root) {
    *root = ui::Fill(name, canvas);
    ui::Dimmer(&(*root)->transform());
    GameObject* panel = ui::Box("panel", &(*root)->transform(), {0.5f, 0.5f}, {0, -10}, size);
    ui::Sliced(panel, art::Ui().panel);
    return panel;
}

}  // namespace

ResourceBarUi BuildResourceBar(Transform* canvas) {
    const art::UiSprites& s = art::Ui();
    ResourceBarUi bar;
    bar.root = ui::Fill("ResourcesView", canvas);
    Transform* root = &bar.root->transform();
    bar.coins = ui::Counter(root, "coins", {0, 1}, {40, -20}, 190, s.coin, "0");
    bar.gems = ui::Counter(root, "gems", {0, 1}, {262, -20}, 150, s.gem, "0");
    bar.keys = ui::Counter(root, "keys", {0, 1}, {444, -20}, 130, s.key, "0");
    bar.level = ui::Counter(root, "level", {1, 1}, {-118, -20}, 130, s.star, "1");
    for (engine::ui::Text* t : {bar.coins, bar.gems, bar.keys, bar.level}) t->SetRaycastTarget(false);
    bar.pause = ui::Button(root, "pause", {1, 1}, {-24, -14}, {66, 66}, s.buttonSecondary, nullptr, s.pause);
    OnRelease(bar.pause, &game::MenuManager::Pause);

    bar.view = bar.root->AddComponent<game::ResourcesView>();
    // The groups are the pills; the texts sit inside them.
    auto pill = [](engine::ui::Text* t) { return &t->transform().parent()->parent()->gameObject(); };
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

game::PrestartPanel* BuildPrestartPanel(Transform* canvas) {
    const art::UiSprites& s = art::Ui();
    GameObject* root = ui::Fill("PrestartPanel", canvas);
    GameObject* level = ui::Box("level", &root->transform(), {0.5f, 0}, {0, 138}, {280, 60});
    ui::Sliced(level, s.panel);
    engine::ui::Text* levelText = ui::Label(&level->transform(), "Level 1", 30, TextAnchor::MiddleCenter);
    engine::ui::Button* start = ui::Button(&root->transform(), "start", {0.5f, 0}, {0, 36}, {300, 92}, s.buttonPrimary, "START",
                                           nullptr, 42);
    // Over the level label once the last level is won and played again.
    GameObject* done = Hidden(ui::Box("allLevelsDone", &root->transform(), {0.5f, 0}, {0, 214}, {560, 56}));
    ui::Sliced(done, s.panel);
    ui::Label(&done->transform(), kAllLevelsDonePrestart, 26, TextAnchor::MiddleCenter);
    auto* panel = root->AddComponent<game::PrestartPanel>();
    panel->_startWaveButton = start;
    panel->_currentLevelText = levelText;
    panel->_allLevelsDoneMessage = done;
    return panel;
}

GameObject* BuildStartBanner(Transform* canvas) {
    GameObject* banner = Hidden(ui::Box("StartUI", canvas, {0.5f, 0.5f}, {0, 60}, {440, 120}));
    ui::Sliced(banner, art::Ui().buttonPrimary);
    GameObject* area = ui::Fill("title", &banner->transform());
    area->GetComponent<engine::ui::RectTransform>()->SetAnchoredPosition({0, 4});
    ui::Label(&area->transform(), "FIGHT!", 64, TextAnchor::MiddleCenter);
    return banner;
}

GameObject* BuildPauseMenu(Transform* canvas) {
    const art::UiSprites& s = art::Ui();
    GameObject* root = nullptr;
    GameObject* panel = ModalPanel("PauseUI", canvas, {440, 400}, &root);
    ui::Ribbon(&panel->transform(), "PAUSED", s.buttonSecondary, 320);
    struct Row {
        const char* label;
        engine::SpritePtr face;
        void (game::MenuManager::*operation)();
        float y;
    };
    for (const Row& row : {Row{"RESUME", s.buttonPrimary, &game::MenuManager::Pause, -88},
                           Row{"RESTART", s.buttonSecondary, &game::MenuManager::RestartLevel, -180},
                           Row{"HOME", s.buttonSecondary, &game::MenuManager::LoadHomeMenuScene, -272}}) {
        engine::ui::Button* b = ui::Button(&panel->transform(), row.label, {0.5f, 1}, {0, row.y}, {300, 74}, row.face, row.label);
        OnRelease(b, row.operation);
    }
    return Hidden(root);
}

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
    v.coins->GetComponent<engine::ui::RectTransform>()->SetSizeDelta({-80, 0});
    v.coins->GetComponent<engine::ui::RectTransform>()->SetAnchoredPosition({28, 2});

    // Under the panel when the level won was the last one.
    GameObject* done = Hidden(ui::Box("allLevelsDone", panel, {0.5f, 0}, {0, -46}, {560, 56}));
    ui::Sliced(done, s.panel);
    ui::Label(&done->transform(), kAllLevelsDoneVictory, 26, TextAnchor::MiddleCenter);

    // The extra coins for an advert, and the way on.
    v.extraCoins = ui::Button(panel, "extraCoins", {0.5f, 0}, {-136, 40}, {250, 82}, s.buttonSecondary, "+ 0", s.coin, 34);
    v.reward = v.extraCoins->GetComponentInChildren<engine::ui::Text>();
    GameObject* badge = ui::Box("ad", &v.extraCoins->transform(), {1, 1}, {14, 16}, {58, 34});
    ui::Sliced(badge, s.buttonDanger);
    ui::Label(&badge->transform(), "AD", 18, TextAnchor::MiddleCenter);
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
    for (GameObject* star : v.stars) v.screen->_stars.emplace_back(star);
    Hidden(root);
    return v;
}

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

GameObject* BuildLoadingOverlay(Transform* canvas, engine::ui::Image** bar, engine::ui::Text** percent) {
    const art::UiSprites& s = art::Ui();
    GameObject* root = ui::Fill("LoadingUI", canvas);
    root->AddComponent<engine::ui::Image>(engine::ui::WhiteSprite())->SetColor(art::Shade(art::ui::kPanel, -0.35f));
    GameObject* title = ui::Box("title", &root->transform(), {0.5f, 0.5f}, {0, 70}, {600, 70});
    ui::Label(&title->transform(), "LOADING", 48, TextAnchor::MiddleCenter);
    GameObject* track = ui::Box("bar", &root->transform(), {0.5f, 0.5f}, {0, -10}, {620, 44});
    ui::Sliced(track, s.barBack);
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
    GameObject* loadingCanvas = ui::Canvas("LoadingCanvas", 30);
    Transform* screens = &b.canvas->transform();

    b.hud = Hidden(ui::Fill("UI", screens));
    b.prestart = BuildPrestartPanel(screens);
    b.startBanner = BuildStartBanner(screens);
    b.victory = BuildVictoryScreen(screens);
    b.defeat = BuildDefeatScreen(screens);
    b.pauseMenu = BuildPauseMenu(screens);
    b.resources = BuildResourceBar(&b.topCanvas->transform());
    engine::ui::Image* bar = nullptr;
    engine::ui::Text* percent = nullptr;
    b.loading = BuildLoadingOverlay(&loadingCanvas->transform(), &bar, &percent);

    b.menu = GameObject::Create("MenuManager")->AddComponent<game::MenuManager>();
    b.menu->StartUI = b.startBanner;
    b.menu->UI = b.hud;
    b.menu->VictotyUI = b.victory.screen;
    b.menu->SetFailUI(b.defeat);
    b.menu->PauseUI = b.pauseMenu;
    b.menu->LoadingUI = b.loading;
    b.menu->PrestartUI = b.prestart;
    b.menu->_loadingSlider = bar;
    b.menu->_loadingText = percent;
    return b;
}

}  // namespace content
