#pragma once
// SpriteRenderer: draws a sprite at its object's transform, tinted by a colour (alpha included),
// optionally mirrored.
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteRenderer final : public Renderer {
public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(SpritePtr sprite) : _sprite(std::move(sprite)) {}

    // Out of line: callers reach renderers through handles that may read empty.
    const SpritePtr& sprite() const;
    void SetSprite(SpritePtr sprite);
    Color color() const;
    void SetColor(Color c);
    bool flipX() const;
    void SetFlipX(bool f);
    bool flipY() const;
    void SetFlipY(bool f);

    void Draw(RenderTarget& target, const ViewTransform& view) override;

private:
    Bounds ComputeBounds() const override;
    SpritePtr _sprite;
    Color _color = Color::white();
    bool _flipX = false, _flipY = false;
};

}  // namespace engine
