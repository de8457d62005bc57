#pragma once
// Sprite: a picture to draw, with its size in pixels, how many pixels make one world unit, the
// pivot (0..1 from the bottom-left) and, for nine-sliced UI panels, the border that stays
// unscaled. The pixels are uploaded to the render target the first time it draws the sprite.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/Math.h"
#include "engine/render/Bitmap.h"

namespace engine {

/// Left, bottom, right, top border in pixels.
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    constexpr bool empty() const { return left <= 0 && bottom <= 0 && right <= 0 && top <= 0; }
};

class Sprite {
public:
    Sprite(std::string name, std::shared_ptr<const Bitmap> pixels, float pixelsPerUnit = 100.f,
           Vector2 pivot = {0.5f, 0.5f}, SpriteBorder border = {});

    static std::shared_ptr<Sprite> Create(std::string name, Bitmap pixels, float pixelsPerUnit = 100.f,
                                          Vector2 pivot = {0.5f, 0.5f}, SpriteBorder border = {});

    const std::string& name() const { return _name; }
    int width() const { return _pixels ? _pixels->width() : 0; }
    int height() const { return _pixels ? _pixels->height() : 0; }
    float pixelsPerUnit() const { return _pixelsPerUnit; }
    Vector2 pivot() const { return _pivot; }
    const SpriteBorder& border() const { return _border; }
    /// Size in world units.
    Vector2 size() const { return {static_cast<float>(width()) / _pixelsPerUnit, static_cast<float>(height()) / _pixelsPerUnit}; }
    const std::shared_ptr<const Bitmap>& pixels() const { return _pixels; }

    /// The render target's texture slot for these pixels (set by the renderer on first use).
    struct TextureSlot {
        uint32_t index = 0, generation = 0, targetEpoch = 0;
    };
    TextureSlot& textureSlot() const { return _slot; }

private:
    std::string _name;
    std::shared_ptr<const Bitmap> _pixels;
    float _pixelsPerUnit;
    Vector2 _pivot;
    SpriteBorder _border;
    mutable TextureSlot _slot;
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace engine
