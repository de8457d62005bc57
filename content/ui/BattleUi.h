#pragma once
// The battle scene's screens, built by code as an editor would lay them out, and wired to the
// game's components:
//   the resource bar (coins, gems, keys, level, pause button)      ResourcesView
//   the pre-battle panel (start, level strip, upgrades, side panel) PrestartPanel
//   the start banner, the battle HUD (health, waves, speed, boosts) UI_UI
//   the village's way back to battle (level strip)                 BattleStartMenu
//   the pause menu (resume, restart, home)
//   the victory screen (three stars, coin counter, extra coins)    NewVictoryScreen
//   the defeat screen (retry, home)                                FailScreen
//   the loading overlay with its bar and percentage
// and the battle flow controller (MenuManager) that conducts them.
//
// A scene builder calls BuildBattleUi(scene) once, inside its build (so every reference is
// wired before the components wake). The result screens find the scene's fortress themselves.
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace game {
class BattleStartMenu;
class IncreaseGameSpeed;
class LevelImage;
class Prestart_Sidepanel;
class StartBattleSubpanel;
class UI_UI;
class MenuManager;
class NewVictoryScreen;
class FailScreen;
class PrestartPanel;
class ResourcesView;
}  // namespace game

namespace content {

/// The resource bar's parts.
struct ResourceBarUi {
    engine::GameObject* root = nullptr;
    game::ResourcesView* view = nullptr;
    engine::ui::Text *coins = nullptr, *gems = nullptr, *keys = nullptr, *level = nullptr;
    engine::ui::Button* pause = nullptr;
};

/// The victory screen's parts.
struct VictoryUi {
    game::NewVictoryScreen* screen = nullptr;
    engine::GameObject* panel = nullptr;
    engine::GameObject* stars[3] = {};
    engine::ui::Text* coins = nullptr;
    engine::ui::Text* reward = nullptr;
    engine::ui::Button* extraCoins = nullptr;
    engine::ui::Button* toFortress = nullptr;
};

/// The battle HUD's parts.
struct HudUi {
    game::UI_UI* hud = nullptr;
    engine::ui::Slider* health = nullptr;
    engine::ui::Text* healthText = nullptr;
    engine::ui::Slider* wave = nullptr;
    engine::ui::Text* enemiesLeft = nullptr;
    engine::ui::Button* speed = nullptr;
    game::IncreaseGameSpeed* speedControl = nullptr;
    engine::GameObject* speedSign = nullptr;
    engine::GameObject* boostRow = nullptr;
    /// Opens the hero-call panel (from the level heroes join battles).
    engine::ui::Button* heroes = nullptr;
};

/// The pre-battle panel's parts.
struct PrestartUi {
    game::PrestartPanel* panel = nullptr;
    game::Prestart_Sidepanel* side = nullptr;
    game::StartBattleSubpanel* strip = nullptr;
    engine::ui::Button* village = nullptr;
    engine::ui::Button* tavern = nullptr;
};

/// The village's panel back to battle.
struct VillageUi {
    game::BattleStartMenu* menu = nullptr;
    engine::ui::Button* toBattle = nullptr;
    /// The gear beside the panel that opens the settings.
    engine::ui::Button* settings = nullptr;
};

struct BattleUi {
    engine::GameObject* canvas = nullptr;  // screens (sorting order 10)
    engine::GameObject* topCanvas = nullptr;  // resource bar and loading overlay (sorting order 20)
    game::MenuManager* menu = nullptr;
    game::PrestartPanel* prestart = nullptr;
    PrestartUi prestartParts;
    /// The battle HUD's root, shown while a battle runs.
    engine::GameObject* hud = nullptr;
    HudUi hudParts;
    /// The village's panel, shown while the camera is in the village.
    VillageUi village;
    engine::GameObject* startBanner = nullptr;
    engine::GameObject* pauseMenu = nullptr;
    /// The settings panel, opened from the pause menu and from the village.
    engine::GameObject* settings = nullptr;
    /// The rating prompt's holder (shown; the prompt opens by itself).
    engine::GameObject* ratingPrompt = nullptr;
    engine::GameObject* loading = nullptr;
    game::FailScreen* defeat = nullptr;
    VictoryUi victory;
    ResourceBarUi resources;
};

/// Builds every screen of the battle scene and the controller that runs them.
BattleUi BuildBattleUi(engine::Scene& scene);

// The single screens, for scenes that need one of them. Each is built hidden unless noted.
/// The resource bar along the top (shown).
ResourceBarUi BuildResourceBar(engine::Transform* canvas);
/// The pre-battle panel: start, the level strip, the low panel (village, fortress upgrade), the
/// tavern button and the side panel (shown).
PrestartUi BuildPrestartPanel(engine::Transform* canvas);
/// The battle HUD under `root`: fortress health, wave progress, speed button, boost row, heroes
/// button.
HudUi BuildBattleHud(engine::GameObject* root);
/// The village's strip of levels with the way back to battle.
VillageUi BuildBattleStartMenu(engine::Transform* canvas);
engine::GameObject* BuildStartBanner(engine::Transform* canvas);
/// The pause menu; its settings row opens `settings`.
engine::GameObject* BuildPauseMenu(engine::Transform* canvas, engine::GameObject* settings);
VictoryUi BuildVictoryScreen(engine::Transform* canvas);
game::FailScreen* BuildDefeatScreen(engine::Transform* canvas);
/// The loading overlay; returns its root, with the bar and text through the out parameters.
engine::GameObject* BuildLoadingOverlay(engine::Transform* canvas, engine::ui::Image** bar, engine::ui::Text** percent);

}  // namespace content
