/*
 * Shows the real battle UI in a fixed pose, without a battle behind it. The builder makes a camera
 * and the full UI, switches off the victory and resource components, and gives the UI's handles to
 * a director, whose Start then fills in the sample state.
 */
#include "content/scenes/UiShowcaseScene.h"

#include "content/art/Palette.h"
#include "content/ui/BattleUi.h"
#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "game/economy/ResourcesView.h"
#include "game/flow/NewVictoryScreen.h"
#include "game/flow/PrestartPanel.h"

namespace content {
namespace {

using namespace engine;

/// Puts the screens in their showcase state: the victory screen finished, with made-up totals.
/// The screen's own sequence does not run here, so the showcase touches no progress.
struct UiShowcaseDirector : Component {
    BattleUi ui;
    void Start() override {
        ui.prestart->gameObject().SetActive(false);
        VictoryUi& v = ui.victory;
        v.screen->gameObject().SetActive(true);
        for (GameObject* star : v.stars) star->SetActive(true);
        // Switches on the object two levels above the coin text, so this depends on how deeply the
        // victory screen nests that label.
        v.coins->transform().parent()->parent()->gameObject().SetActive(true);
        v.coins->SetText("40");
        v.reward->SetText("+ " + std::to_string(game::NewVictoryScreen::ExtraCoins(2.3f, 40)));
        ui.resources.coins->SetText(game::ResourcesView::FormatCoins(1250));
        ui.resources.gems->SetText("35");
        ui.resources.keys->SetText("3");
        ui.resources.level->SetText("3");
    }
};

void BuildUiShowcase(Scene& scene) {
    GameObject* camObject = GameObject::Create("Main Camera");
    camObject->SetTag("MainCamera");
    camObject->transform().SetPosition({0, 0, -10});
    camObject->AddComponent<Camera>()->SetBackgroundColor(art::PaletteOf(art::BiomeStyle::Summer).sky);

    BattleUi ui = BuildBattleUi(scene);
    ui.victory.screen->SetEnabled(false);
    ui.resources.view->SetEnabled(false);
    // The handles are assigned after the component is added, so they are ready for Start but would
    // still be empty in an Awake.
    GameObject::Create("UiShowcase")->AddComponent<UiShowcaseDirector>()->ui = ui;
}

}  // namespace

void RegisterUiShowcaseScene() { SceneManager::AddScene(kUiShowcaseScene, &BuildUiShowcase); }

}  // namespace content
