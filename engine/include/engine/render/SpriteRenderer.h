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

    const SpritePtr& sprite() const { return _sprite; }
    void SetSprite(SpritePtr sprite) { _sprite = std::move(sprite); }
    Color color() const { return _color; }
    void SetColor(Color c) { _color = c; }
    bool flipX() const { return _flipX; }
    void SetFlipX(bool f) { _flipX = f; }
    bool flipY() const { return _flipY; }
    void SetFlipY(bool f) { _flipY = f; }

    Bounds bounds() const override;
    void Draw(RenderTarget& target, const ViewTransform& view) override;

private:
    SpritePtr _sprite;
    Color _color = Color::white();
    bool _flipX = false, _flipY = false;
};

}  // namespace engine
