/*
 * Gives widgets their pressed and disabled states and builds buttons and sliders on them.
 * IsInteractable is asked anew for input and for the tint, so a change in a CanvasGroup above
 * takes effect without a notification. Pointer handlers keep _pressed, which LateUpdate turns into
 * a colour. Slider input passes through a clamped value that then moves the anchors of the fill
 * and handle.
 */
#include "engine/ui/Selectable.h"

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UISystem.h"

namespace engine::ui {

bool Selectable::IsInteractable() const {
    if (!_interactable) return false;
    // Every selectable asks this each frame; the UI system's cache spares a search by type per ancestor.
    UISystem* ui = Engine::Current().FindSystem<UISystem>();
    // The walk starts at the object itself, and one enabled group that is not interactable is
    // enough to block it.
    for (const Transform* t = &transform(); t; t = t->parent()) {
        GameObject& o = t->gameObject();
        CanvasGroup* g = ui ? ui->CanvasGroupOf(o) : o.GetComponent<CanvasGroup>();
        if (g && g->enabled() && !g->interactable()) return false;
    }
    return true;
}

void Selectable::Awake() {
    if (!_targetGraphic) _targetGraphic = GetComponent<Graphic>();
}

void Selectable::LateUpdate() {
    if (Graphic* g = _targetGraphic.get())
        g->SetTint(!IsInteractable() ? colors.disabledColor : (_pressed ? colors.pressedColor : colors.normalColor));
}

void Selectable::OnDisable() { _pressed = false; }

void Selectable::OnPointerDown(const PointerEventData&) {
    if (IsInteractable()) _pressed = true;
}

void Selectable::OnPointerUp(const PointerEventData&) { _pressed = false; }

// ---- Button ----

void Button::OnPointerDown(const PointerEventData& e) {
    if (!IsInteractable()) return;
    Selectable::OnPointerDown(e);
    onPointerDown.Invoke();
}

void Button::OnPointerUp(const PointerEventData& e) {
    // Read before the base class clears it, so a release is reported only for a press that was
    // accepted, even if the button has been disabled meanwhile.
    const bool wasPressed = _pressed;
    Selectable::OnPointerUp(e);
    if (wasPressed) onPointerUp.Invoke();
}

void Button::OnPointerClick(const PointerEventData&) {
    if (IsInteractable() && isActiveAndEnabled()) onClick.Invoke();
}

// ---- Slider ----

void Slider::SetRange(float min, float max) {
    _min = min;
    // A maximum below the minimum collapses the range: (5, 2) becomes 5 to 5, and normalizedValue
    // then returns 0 instead of dividing by zero.
    _max = max > min ? max : min;
    SetValue(_value);
}

float Slider::normalizedValue() const { return _max > _min ? (_value - _min) / (_max - _min) : 0.f; }

void Slider::SetValueWithoutNotify(float v) {
    _value = Mathf::Clamp(v, _min, _max);
    UpdateVisuals();
}

void Slider::SetValue(float v) {
    const float before = _value;
    SetValueWithoutNotify(v);
    // Compared after clamping: setting 3 on a slider already at its maximum of 1 raises no event.
    if (_value != before) onValueChanged.Invoke(_value);
}

void Slider::UpdateVisuals() {
    const float n = normalizedValue();
    if (RectTransform* fill = _fill.get()) {
        fill->SetAnchorMin({0, 0});
        fill->SetAnchorMax({n, 1});
    }
    if (RectTransform* handle = _handle.get()) {
        handle->SetAnchorMin({n, 0});
        handle->SetAnchorMax({n, 1});
    }
}

void Slider::SetFromPointer(Vector2 screen) {
    auto* rt = GetComponent<RectTransform>();
    if (!rt || !IsInteractable()) return;
    const Rect r = rt->rect();
    if (r.width <= 0) return;
    // The rect is relative to the pivot: 200 wide with a centred pivot, it starts at -100, so a
    // pointer at local -50 gives 50 / 200 = 0.25.
    SetNormalizedValue((rt->pose().ToLocal(screen).x - r.x) / r.width);
}

void Slider::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    SetFromPointer(e.position);
}

void Slider::OnDrag(const PointerEventData& e) { SetFromPointer(e.position); }

}  // namespace engine::ui
