#pragma once
// Graphics: the visible parts of the UI. A graphic draws into its element's rectangle in its
// colour, times the tint of a selectable that drives it, times the alpha of the canvas groups
// above it. A raycast target (the default) catches the pointer.
#include <memory>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

/// Everything a graphic needs to draw itself this frame.
struct GraphicDrawContext {
    RenderTarget& target;
    UIPose pose;   // the element's pivot on screen
    Rect rect;     // the element's rectangle around its pivot, canvas units
    Color tint;    // selectable tint times canvas-group alpha
    float canvasScale = 1;
};

class Graphic : public Component {
public:
    Color color() const { return _color; }
    void SetColor(Color c) { _color = c; }
    bool raycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool b) { _raycastTarget = b; }
    /// Set by a selectable's colour transition.
    Color tint() const { return _tint; }
    void SetTint(Color c) { _tint = c; }
    RectTransform* rectTransform() const { return GetComponent<RectTransform>(); }

    virtual void DrawGraphic(const GraphicDrawContext& context) = 0;

private:
    Color _color = Color::white();
    Color _tint = Color::white();
    bool _raycastTarget = true;
};

/// Draws one textured rectangle (whole texture) in a pose; shared by the graphics.
void DrawRect(const GraphicDrawContext& context, TextureId texture, Rect local, Rect source, Color color);
/// A 4 x 4 white sprite: plain-colour rectangles are this, tinted.
const SpritePtr& WhiteSprite();

class Image final : public Graphic {
public:
    enum class Type : uint8_t { Simple, Sliced, Filled };
    enum class FillMethod : uint8_t { Horizontal, Vertical, Radial360 };
    /// Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
    using FillOrigin = int;

    Image() = default;
    explicit Image(SpritePtr sprite) : _sprite(std::move(sprite)) {}

    const SpritePtr& sprite() const { return _sprite; }
    void SetSprite(SpritePtr sprite) { _sprite = std::move(sprite); }
    Type type() const { return _type; }
    void SetType(Type t) { _type = t; }
    FillMethod fillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod m) { _fillMethod = m; }
    float fillAmount() const { return _fillAmount; }
    void SetFillAmount(float f) { _fillAmount = Mathf::Clamp01(f); }
    FillOrigin fillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(FillOrigin o) { _fillOrigin = o; }
    bool fillClockwise() const { return _fillClockwise; }
    void SetFillClockwise(bool c) { _fillClockwise = c; }
    bool preserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool p) { _preserveAspect = p; }
    /// Resizes the element to the sprite's pixel size.
    void SetNativeSize();

    /// The part of `rect` a Filled image covers for horizontal and vertical fills (the whole
    /// rect otherwise). Radial fills cover a fan: see RadialFillPolygon.
    Rect FilledRect(Rect rect) const;
    /// The fan of a radial fill as a polygon around the rect's centre (empty when nothing shows).
    std::vector<Vector2> RadialFillPolygon(Rect rect) const;

    void DrawGraphic(const GraphicDrawContext& context) override;

private:
    void DrawSliced(const GraphicDrawContext& context, TextureId texture, Color color);
    void DrawRadial(const GraphicDrawContext& context, TextureId texture, Color color);

    SpritePtr _sprite;
    Type _type = Type::Simple;
    FillMethod _fillMethod = FillMethod::Horizontal;
    float _fillAmount = 1;
    FillOrigin _fillOrigin = 0;
    bool _fillClockwise = true;
    bool _preserveAspect = false;
};

}  // namespace engine::ui
