#pragma once
// Selectables: UI elements the pointer operates. Each has an `interactable` flag (and is
// interactable only while every canvas group above it is), a target graphic it tints (normal,
// pressed, disabled), and ignores the pointer while not interactable. A non-interactable
// element still catches the pointer: it does not let presses through to what lies below.
#include "engine/Signal.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

struct ColorBlock {
    Color normalColor = Color::white();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.6f, 0.6f, 0.6f, 0.6f};
};

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    bool interactable() const { return _interactable; }
    void SetInteractable(bool b) { _interactable = b; }
    /// Interactable, and every canvas group above allows interaction.
    bool IsInteractable() const;
    Graphic* targetGraphic() const { return _targetGraphic.get(); }
    void SetTargetGraphic(Graphic* g) { _targetGraphic = g; }
    ColorBlock colors;
    bool isPressed() const { return _pressed; }

    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;

protected:
    bool _pressed = false;

private:
    bool _interactable = true;
    Ref<Graphic> _targetGraphic;
};

/// A button: `onClick` fires when a press is released over it while it is interactable.
/// `onPointerDown` and `onPointerUp` are the press-feedback hooks (press animations).
class Button final : public Selectable, public IPointerClickHandler {
public:
    Signal<> onClick;
    Signal<> onPointerDown;
    Signal<> onPointerUp;

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnPointerClick(const PointerEventData& e) override;
};

/// A horizontal slider: `value` from minValue to maxValue drives the fill rectangle's right
/// anchor (and the handle's position); dragging sets it while interactable.
class Slider final : public Selectable, public IDragHandler {
public:
    float value() const { return _value; }
    void SetValue(float v);
    /// Sets the value without firing onValueChanged.
    void SetValueWithoutNotify(float v);
    float minValue() const { return _min; }
    float maxValue() const { return _max; }
    void SetRange(float min, float max);
    float normalizedValue() const;
    void SetNormalizedValue(float n) { SetValue(Mathf::Lerp(_min, _max, n)); }
    RectTransform* fillRect() const { return _fill.get(); }
    void SetFillRect(RectTransform* r) {
        _fill = r;
        UpdateVisuals();
    }
    RectTransform* handleRect() const { return _handle.get(); }
    void SetHandleRect(RectTransform* r) {
        _handle = r;
        UpdateVisuals();
    }
    Signal<float> onValueChanged;

    void OnEnable() override { UpdateVisuals(); }
    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;

private:
    void UpdateVisuals();
    void SetFromPointer(Vector2 screen);
    float _value = 0, _min = 0, _max = 1;
    Ref<RectTransform> _fill, _handle;
};

}  // namespace engine::ui
