#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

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

// Refreshes re-set the same values each frame: only a change is one for the layout.
void CanvasGroup::SetAlpha(float a) {
    a = Mathf::Clamp01(a);
    if (std::memcmp(&a, &_alpha, sizeof a) == 0) return;
    _alpha = a;
    // Like a move of its own, a fade changes only what is under the group: that part may be laid
    // out alone (a hint fading in would otherwise lay out the whole battle canvas).
    layout_changes::NoteGeometry(transform().layoutSlot(), &transform());
}

void CanvasGroup::SetBlocksRaycasts(bool b) {
    if (b == _blocksRaycasts) return;
    _blocksRaycasts = b;
    layout_changes::Note(transform().layoutSlot());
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
