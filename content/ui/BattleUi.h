#pragma once
// The battle scene's screens, built by code as an editor would lay them out, and wired to the
// game's components:
//   the resource bar (coins, gems, keys, level, pause button)      ResourcesView
//   the pre-battle stand-in (level label and start button)         PrestartPanel
//   the start banner, an empty battle-HUD root for the HUD's own builder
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

struct BattleUi {
    engine::GameObject* canvas = nullptr;  // screens (sorting order 10)
    engine::GameObject* topCanvas = nullptr;  // resource bar and loading overlay (sorting order 20)
    game::MenuManager* menu = nullptr;
    game::PrestartPanel* prestart = nullptr;
    /// The battle HUD's root: empty, for the HUD's builder to fill; shown while a battle runs.
    engine::GameObject* hud = nullptr;
    engine::GameObject* startBanner = nullptr;
    engine::GameObject* pauseMenu = nullptr;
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
/// The pre-battle stand-in at the bottom (shown).
game::PrestartPanel* BuildPrestartPanel(engine::Transform* canvas);
engine::GameObject* BuildStartBanner(engine::Transform* canvas);
engine::GameObject* BuildPauseMenu(engine::Transform* canvas);
VictoryUi BuildVictoryScreen(engine::Transform* canvas);
game::FailScreen* BuildDefeatScreen(engine::Transform* canvas);
/// The loading overlay; returns its root, with the bar and text through the out parameters.
engine::GameObject* BuildLoadingOverlay(engine::Transform* canvas, engine::ui::Image** bar, engine::ui::Text** percent);

}  // namespace content
