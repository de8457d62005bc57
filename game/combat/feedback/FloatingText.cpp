/*
 * Fills a label and keeps it over a world point by projecting that point to the screen again every
 * frame, so the text stays in place when the camera moves.
 */
#include "game/combat/feedback/FloatingText.h"

#include "engine/GameObject.h"
#include "engine/render/Camera.h"

namespace game {

void FloatingText::SetText(std::string_view text, engine::Color color, engine::Vector2 worldPos, int fontSize) {
    if (engine::ui::Text* label = floatingText.get()) {
        label->SetColor(color);
        label->SetText(text);
        label->SetFontSize(fontSize == -1 ? defaultFontSize : fontSize);
    }
    // Stored before activation, so LateUpdate has the new point.
    _worldPosition = worldPos;
    gameObject().SetActive(true);
}

void FloatingText::LateUpdate() {
    if (engine::Camera* camera = engine::Camera::main())
        transform().SetPosition(camera->WorldToScreenPoint(engine::Vector3(_worldPosition)));
}

}  // namespace game
