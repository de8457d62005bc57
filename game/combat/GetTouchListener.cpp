#include "game/combat/GetTouchListener.h"

#include <vector>

#include "engine/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "game/core/IGetTouchEvent.h"
#include "game/economy/UiAnimations.h"

namespace game {

int GetTouchListener::DispatchTouch(engine::Vector2 screenPoint) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return 0;
    const engine::Vector2 world = camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0});
    // Handlers may switch objects off or destroy them: hold the objects by handle.
    std::vector<engine::Ref<engine::GameObject>> touched;
    for (engine::Collider2D* collider : engine::Physics2D::OverlapCircleAll(world, TouchRadius, engine::Physics2D::AllLayers))
        touched.emplace_back(&collider->gameObject());
    int reached = 0;
    for (const engine::Ref<engine::GameObject>& object : touched) {
        engine::GameObject* o = object.get();
        if (!o) continue;
        if (IGetTouchEvent* handler = o->GetComponent<IGetTouchEvent>()) {
            handler->TouchEvent();
            ++reached;
        }
    }
    return reached;
}

void GetTouchListener::Update() {
    if (engine::Input::GetMouseButtonUp(0)) UiAnimations::CheckForRelease();
    if (shouldReact && engine::Input::GetMouseButtonDown(0)) {
        const engine::Vector3 pointer = engine::Input::mousePosition();
        DispatchTouch({pointer.x, pointer.y});
    }
}

}  // namespace game
