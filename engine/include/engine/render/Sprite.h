#pragma once
// Sprite: a picture to draw, with its size in pixels, how many pixels make one world unit, the
// pivot (0..1 from the bottom-left) and, for nine-sliced UI panels, the border that stays
// unscaled. The pixels are uploaded to the render target the first time it draws the sprite.
// A painted sprite knows its size at once and paints its pixels when they are first asked for,
// so a picture nobody draws (any picture, in a headless run) costs nothing.
#include <cstdint>
#include <functional>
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
    /// A sprite of width x height pixels that `paint` makes on first use.
    using Painting = std::function<Bitmap()>;
    static std::shared_ptr<Sprite> CreatePainted(std::string name, int width, int height, Painting paint,
                                                 float pixelsPerUnit = 100.f, Vector2 pivot = {0.5f, 0.5f},
                                                 SpriteBorder border = {});

    /// A painted sprite with a key keeps its picture in the PictureCache: a later run reads it
    /// instead of painting. The key names what is painted and how (see PictureCache).
    void SetCacheKey(std::string key) { _cacheKey = std::move(key); }

    const std::string& name() const { return _name; }
    int width() const { return _width; }
    int height() const { return _height; }
    float pixelsPerUnit() const { return _pixelsPerUnit; }
    Vector2 pivot() const { return _pivot; }
    const SpriteBorder& border() const { return _border; }
    /// Size in world units.
    Vector2 size() const { return {static_cast<float>(width()) / _pixelsPerUnit, static_cast<float>(height()) / _pixelsPerUnit}; }
    const std::shared_ptr<const Bitmap>& pixels() const {
        if (_paint) PaintNow();
        return _pixels;
    }

    /// The render target's texture slot for these pixels (set by the renderer on first use).
    struct TextureSlot {
        uint32_t index = 0, generation = 0, targetEpoch = 0;
    };
    TextureSlot& textureSlot() const { return _slot; }

private:
    void PaintNow() const;
    std::string _name;
    mutable std::shared_ptr<const Bitmap> _pixels;
    mutable Painting _paint;  // until the pixels are painted
    std::string _cacheKey;
    float _pixelsPerUnit;
    Vector2 _pivot;
    SpriteBorder _border;
    int _width = 0, _height = 0;
    mutable TextureSlot _slot;
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace engine
