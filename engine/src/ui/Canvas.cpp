#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/ui/UISystem.h"

namespace engine::ui {

Canvas* Canvas::parentCanvas() const {
    for (Transform* t = transform().parent(); t; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<Canvas>(); c && c->enabled()) return c;
    return nullptr;
}

Canvas* Canvas::rootCanvas() {
    Canvas* c = this;
    while (Canvas* p = c->parentCanvas()) c = p;
    return c;
}

void Canvas::OnEnable() {
    static uint64_t next = 1;
    if (_serial == 0) _serial = next++;
    Engine::Current().System<UISystem>().Add(this);
}

void Canvas::OnDisable() {
    if (auto* ui = Engine::Current().FindSystem<UISystem>()) ui->Remove(this);
}

float CanvasScaler::ScaleFor(int screenWidth, int screenHeight) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.f;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.f;
    const float lw = std::log2(static_cast<float>(screenWidth) / referenceResolution.x);
    const float lh = std::log2(static_cast<float>(screenHeight) / referenceResolution.y);
    if (screenMatchMode == ScreenMatchMode::Shrink) return std::exp2(std::min(lw, lh));
    return std::exp2(Mathf::Lerp(lw, lh, matchWidthOrHeight));
}

}  // namespace engine::ui
