#include "game/flow/BackKey.h"

#include <utility>

#include "engine/input/Input.h"
#include "game/core/GameManager.h"
#include "game/flow/MenuManager.h"

namespace game {

namespace {

/// Where pausing means something: a battle, the pre-battle panel and the village. Between a
/// battle's end and its result screen the result routines run in game time and must not stop.
bool PauseAllowed(const MenuManager& menu) {
    if (menu.paused) return true;
    const GameManager* manager = GameManager::Instance.get();
    const GameState state = manager ? manager->State() : GameState::Menu;
    return state == GameState::Playing || state == GameState::Menu || state == GameState::Village;
}

std::function<bool()> ActiveIn(const engine::Ref<engine::GameObject>& object) {
    return [object] {
        const engine::GameObject* o = object.get();
        return o && o->activeInHierarchy();
    };
}

}  // namespace

void BackKey::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) BackOut();
}

void BackKey::BackOut() {
    for (const Panel& panel : panels) {
        if (!panel.isOpen || !panel.isOpen()) continue;
        if (panel.close) panel.close();
        return;
    }
    MenuManager* flow = menu.get();
    if (!flow || flow->loading() || !PauseAllowed(*flow)) return;
    flow->Pause();
}

BackKey::Panel BackKey::HideOnBack(std::string name, engine::Ref<engine::GameObject> object) {
    return {std::move(name), ActiveIn(object), [object] {
                if (engine::GameObject* o = object.get()) o->SetActive(false);
            }};
}

BackKey::Panel BackKey::KeepOnBack(std::string name, engine::Ref<engine::GameObject> object) {
    return {std::move(name), ActiveIn(object), {}};
}

}  // namespace game
