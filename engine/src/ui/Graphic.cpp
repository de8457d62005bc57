/*
 * Draws images as textured quads and triangles: plain, nine-sliced, partly filled along one axis,
 * or filled by angle. Image::DrawGraphic settles colour, texture and aspect, then hands over to
 * DrawSliced or DrawRadial, or draws one cropped rectangle itself. Rectangular pieces go through
 * DrawRect, which uses the context's pose to turn a pivot-relative rectangle into a Quad, while
 * the radial fan maps its own points with ToScreen. Local y grows towards the top of the sprite
 * but source rows count down from it, so vertical coordinates are reversed on the way.
 */
#include "engine/ui/Graphic.h"

#include <cmath>

namespace engine::ui {

const SpritePtr& WhiteSprite() {
    static const SpritePtr white = Sprite::Create("White", Bitmap(4, 4, Color::white()), 100.f);
    return white;
}

void DrawRect(const GraphicDrawContext& c, TextureId texture, Rect local, Rect source, Color color) {
    if (local.width <= 0 || local.height <= 0 || color.a <= 0.f) return;
    // The rectangle is placed unturned around the pivot, then turned about the pivot.
    const float sx = c.pose.scale.x, sy = c.pose.scale.y;
    Quad q;
    float x0 = c.pose.position.x + local.x * sx, x1 = c.pose.position.x + local.xMax() * sx;
    float y0 = c.pose.position.y + local.y * sy, y1 = c.pose.position.y + local.yMax() * sy;
    // A negative scale makes the ends arrive swapped. They are put back in order and the mirroring
    // is kept as a flip: at position 100 with scale -1, local x 10 to 30 gives 90 and 70, drawn as
    // 70 to 90 with flipX set.
    q.flipX = x1 < x0;
    q.flipY = y1 < y0;
    if (q.flipX) std::swap(x0, x1);
    if (q.flipY) std::swap(y0, y1);
    q.rect = {x0, y0, x1 - x0, y1 - y0};
    q.source = source;
    q.center = c.pose.position;
    q.angle = c.pose.angle;
    c.target.DrawTexture(texture, q, color);
}

// ---- Image ----

void Image::SetNativeSize() {
    if (!_sprite) return;
    if (auto* rt = rectTransform())
        rt->SetSizeDelta({static_cast<float>(_sprite->width()), static_cast<float>(_sprite->height())});
}

// Origin 1 holds the fill at the far edge (right or top), other values at the near one. A rect 200
// wide filled to 0.25 from origin 1 keeps its last 50 units.
Rect Image::FilledRect(Rect r) const {
    if (_type != Type::Filled || _fillMethod == FillMethod::Radial360) return r;
    if (_fillMethod == FillMethod::Horizontal) {
        const float w = r.width * _fillAmount;
        return {_fillOrigin == 1 ? r.xMax() - w : r.x, r.y, w, r.height};
    }
    const float h = r.height * _fillAmount;
    return {r.x, _fillOrigin == 1 ? r.yMax() - h : r.y, r.width, h};
}

std::vector<Vector2> Image::RadialFillPolygon(Rect r) const {
    std::vector<Vector2> out;
    if (_fillAmount <= 0.f) return out;
    const Vector2 c = r.center();
    // Start direction by origin: bottom, right, top, left; sweep clockwise or not.
    static constexpr float kStart[4] = {-90.f, 0.f, 90.f, 180.f};
    const float start = kStart[std::clamp(_fillOrigin, 0, 3)];
    const float sweep = 360.f * _fillAmount * (_fillClockwise ? -1.f : 1.f);
    // A full turn takes 64 steps and a quarter 16; a sliver still gets 2, so the fan has at least
    // the centre and three edge points.
    const int steps = std::max(2, static_cast<int>(std::ceil(64.f * _fillAmount)));
    const float hw = r.width / 2, hh = r.height / 2;
    out.push_back(c);
    for (int i = 0; i <= steps; ++i) {
        const float a = (start + sweep * static_cast<float>(i) / static_cast<float>(steps)) * Mathf::Deg2Rad;
        Vector2 d{std::cos(a), std::sin(a)};
        // Project the direction onto the rectangle's edge so the fan fills the corners.
        const float k = 1.f / std::max(std::fabs(d.x), std::fabs(d.y));
        // At 45 degrees both parts of d are about 0.707 and k about 1.414, which lands on the
        // corner. The larger part never drops below about 0.707, so k stays finite.
        out.push_back({c.x + d.x * k * hw, c.y + d.y * k * hh});
    }
    return out;
}

void Image::DrawGraphic(const GraphicDrawContext& c) {
    const Color color = this->color() * c.tint;
    if (color.a <= 0.f) return;
    const SpritePtr& sprite = _sprite ? _sprite : WhiteSprite();
    TextureId tex = c.target.SpriteTexture(*sprite);
    Rect r = c.rect;
    if (_preserveAspect && _sprite && _sprite->height() > 0 && r.height > 0) {
        const float aspect = static_cast<float>(_sprite->width()) / static_cast<float>(_sprite->height());
        // A square sprite in a 200 by 100 rect is narrowed to 100 by 100 and centred; a rect too
        // tall for the sprite loses height instead.
        if (r.width / r.height > aspect) {
            const float w = r.height * aspect;
            r = {r.center().x - w / 2, r.y, w, r.height};
        } else {
            const float h = r.width / aspect;
            r = {r.x, r.center().y - h / 2, r.width, h};
        }
    }
    if (_type == Type::Sliced && _sprite && !_sprite->border().empty()) {
        GraphicDrawContext cc = c;
        cc.rect = r;
        DrawSliced(cc, tex, color);
        return;
    }
    if (_type == Type::Filled && _fillMethod == FillMethod::Radial360) {
        GraphicDrawContext cc = c;
        cc.rect = r;
        DrawRadial(cc, tex, color);
        return;
    }
    const Rect filled = FilledRect(r);
    // Passing this test also means r.width and r.height are not zero, which the divisions below
    // need.
    if (filled.width <= 0 || filled.height <= 0) return;
    // The source rectangle covers the same fraction of the sprite as the fill does of the rect.
    const float pw = static_cast<float>(sprite->width()), ph = static_cast<float>(sprite->height());
    const float u0 = (filled.x - r.x) / r.width, u1 = (filled.xMax() - r.x) / r.width;
    // Filling the lower half gives v0 = 0.5 and v1 = 1, the lower rows of the sprite.
    const float v0 = (r.yMax() - filled.yMax()) / r.height, v1 = (r.yMax() - filled.y) / r.height;
    DrawRect(c, tex, filled, {u0 * pw, v0 * ph, (u1 - u0) * pw, (v1 - v0) * ph}, color);
}

void Image::DrawSliced(const GraphicDrawContext& c, TextureId tex, Color color) {
    const SpriteBorder& b = _sprite->border();
    const float pw = static_cast<float>(_sprite->width()), ph = static_cast<float>(_sprite->height());
    // Borders are sprite pixels shown at canvas units; shrink them when the rect is too small.
    const Rect& r = c.rect;
    // Borders of 20 and 20 in a rect 30 wide give 30 / 40 = 0.75, so each takes 15 and the middle
    // column is empty. The inner max avoids dividing by zero when an axis has no border.
    const float fitX = std::min(1.f, r.width / std::max(1.f, b.left + b.right));
    const float fitY = std::min(1.f, r.height / std::max(1.f, b.bottom + b.top));
    const float xs[4] = {r.x, r.x + b.left * fitX, r.xMax() - b.right * fitX, r.xMax()};
    const float ys[4] = {r.y, r.y + b.bottom * fitY, r.yMax() - b.top * fitY, r.yMax()};
    const float us[4] = {0, b.left, pw - b.right, pw};
    const float vs[4] = {ph, ph - b.bottom, b.top, 0};  // pixel rows from the top
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            const Rect dst{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
            const Rect src{us[i], vs[j + 1], us[i + 1] - us[i], vs[j] - vs[j + 1]};
            if (src.width <= 0 || src.height <= 0) continue;
            DrawRect(c, tex, dst, src, color);
        }
}

void Image::DrawRadial(const GraphicDrawContext& c, TextureId tex, Color color) {
    const std::vector<Vector2> fan = RadialFillPolygon(c.rect);
    if (fan.size() < 3) return;
    std::vector<Vertex> vertices;
    vertices.reserve(fan.size());
    const Rect& r = c.rect;
    for (const Vector2& p : fan)
        vertices.push_back({c.pose.ToScreen(p), color, {(p.x - r.x) / r.width, (r.yMax() - p.y) / r.height}});
    std::vector<int> indices;
    indices.reserve((fan.size() - 2) * 3);
    // Each triangle joins the centre, point 0, to two neighbouring edge points, so n points make n
    // - 2 triangles.
    for (size_t i = 1; i + 1 < fan.size(); ++i) {
        indices.push_back(0);
        indices.push_back(static_cast<int>(i));
        indices.push_back(static_cast<int>(i + 1));
    }
    c.target.DrawTriangles(tex, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                           static_cast<int>(indices.size()));
}

}  // namespace engine::ui
