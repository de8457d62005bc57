/*
 * Checks each new press against the pop-up's content and deactivates the object when the press
 * falls outside it.
 */
#include "game/flow/DoNotCloseOnTouch.h"

#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace game {

void DoNotCloseOnTouch::Update() {
    if (!engine::Input::GetMouseButtonDown(0)) return;
    // The flag is used up by one press, wherever it lands; the next press is tested as usual.
    if (thisObjJustEnabled) {
        thisObjJustEnabled = false;
        return;
    }
    const engine::Vector3 at = engine::Input::mousePosition();
    const engine::ui::Graphic* hit = engine::ui::EventSystem::Raycast({at.x, at.y});
    if (hit && Inside(&hit->transform())) return;
    gameObject().SetActive(false);
}

bool DoNotCloseOnTouch::Inside(const engine::Transform* touched) const {
    const engine::GameObject* content = _content ? _content.get() : &gameObject();
    // Climbs from the touched graphic through its parents, so a press on a label nested deep in
    // the content still counts as inside.
    for (const engine::Transform* t = touched; t; t = t->parent())
        if (&t->gameObject() == content) return true;
    return false;
}

}  // namespace game
