/*
 * Builds sprites from finished pixels or from a painting function that runs later. A painted
 * sprite knows its size from the start, and PaintNow fills in the pixels from the picture cache or
 * by painting.
 */
#include "engine/render/Sprite.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/render/PictureCache.h"

namespace engine {

// A pixelsPerUnit that is not positive becomes 100, so sizes never divide by zero. Null pixels
// give a size of 0 x 0.
Sprite::Sprite(std::string name, std::shared_ptr<const Bitmap> pixels, float pixelsPerUnit, Vector2 pivot,
               SpriteBorder border)
    : _name(std::move(name)), _pixels(std::move(pixels)), _pixelsPerUnit(pixelsPerUnit > 0 ? pixelsPerUnit : 100.f),
      _pivot(pivot), _border(border), _width(_pixels ? _pixels->width() : 0), _height(_pixels ? _pixels->height() : 0) {}

std::shared_ptr<Sprite> Sprite::Create(std::string name, Bitmap pixels, float pixelsPerUnit, Vector2 pivot,
                                       SpriteBorder border) {
    return std::make_shared<Sprite>(std::move(name), std::make_shared<const Bitmap>(std::move(pixels)),
                                    pixelsPerUnit, pivot, border);
}

std::shared_ptr<Sprite> Sprite::CreatePainted(std::string name, int width, int height, Painting paint,
                                              float pixelsPerUnit, Vector2 pivot, SpriteBorder border) {
    auto sprite = std::make_shared<Sprite>(std::move(name), nullptr, pixelsPerUnit, pivot, border);
    // The constructor saw no pixels and set the size to zero, so the promised size is set here,
    // with negatives raised to 0.
    sprite->_width = std::max(width, 0);
    sprite->_height = std::max(height, 0);
    sprite->_paint = std::move(paint);
    return sprite;
}

void Sprite::PaintNow() const {
    // Taken out of the sprite first, so the function and what it captured are freed when this call
    // ends.
    Painting paint = std::move(_paint);
    _paint = nullptr;
    if (!_cacheKey.empty())
        if (std::optional<Bitmap> kept = PictureCache::Load(_cacheKey, _width, _height)) {
            _pixels = std::make_shared<const Bitmap>(std::move(*kept));
            return;
        }
    Bitmap pixels = paint();
    if (pixels.width() != _width || pixels.height() != _height) {
        // The size was promised to layouts already: keep it, and say which picture broke it.
        Debug::LogError("sprite '{}': painted {}x{}, expected {}x{}", _name, pixels.width(), pixels.height(), _width,
                        _height);
        pixels = Bitmap(_width, _height);
    } else if (!_cacheKey.empty()) {
        // Only a picture of the promised size is stored; a mismatch never reaches the cache.
        PictureCache::Store(_cacheKey, pixels);
    }
    _pixels = std::make_shared<const Bitmap>(std::move(pixels));
}

}  // namespace engine
