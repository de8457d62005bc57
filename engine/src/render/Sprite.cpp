#include "engine/render/Sprite.h"

namespace engine {

Sprite::Sprite(std::string name, std::shared_ptr<const Bitmap> pixels, float pixelsPerUnit, Vector2 pivot,
               SpriteBorder border)
    : _name(std::move(name)), _pixels(std::move(pixels)), _pixelsPerUnit(pixelsPerUnit > 0 ? pixelsPerUnit : 100.f),
      _pivot(pivot), _border(border) {}

std::shared_ptr<Sprite> Sprite::Create(std::string name, Bitmap pixels, float pixelsPerUnit, Vector2 pivot,
                                       SpriteBorder border) {
    return std::make_shared<Sprite>(std::move(name), std::make_shared<const Bitmap>(std::move(pixels)),
                                    pixelsPerUnit, pivot, border);
}

}  // namespace engine
