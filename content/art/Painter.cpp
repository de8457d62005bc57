/*
 * Turns shapes into anti-aliased pixels. A shape is a function from a point to its signed distance
 * plus a bounding box, and the combining functions wrap the distance functions of their inputs, so
 * a complex shape is a tree of calls that owns its parts. The painting methods turn a distance
 * into a coverage from 0 to 1 and pass that rule, with a matching rule for whole blocks, to Cover,
 * which walks the pixels and blends in the paint's colour. The two rules must agree, or square
 * blocks would show in the picture.
 */
#include "content/art/Painter.h"

#include <algorithm>
#include <cmath>

namespace content::art {
namespace {

float Clamp01(float v) { return std::clamp(v, 0.f, 1.f); }
float Length(Vector2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

Rect Grow(Rect r, float by) { return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by}; }

Rect Merge(Rect a, Rect b) {
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.xMax(), b.xMax()) - x0, std::max(a.yMax(), b.yMax()) - y0};
}

}  // namespace

// Projects p onto the line from `from` to `to` and clamps, so the colour stays a before the start
// and b past the end. From y 64 to y 0, a point at y 16 gives t = 0.75. If both ends coincide, t
// is 0 and the colour is a.
Color Paint::At(Vector2 p) const {
    if (!gradient) return a;
    const Vector2 d = to - from;
    const float len2 = d.x * d.x + d.y * d.y;
    const float t = len2 > 0 ? Clamp01(((p.x - from.x) * d.x + (p.y - from.y) * d.y) / len2) : 0.f;
    return Color::Lerp(a, b, t);
}

Shape Circle(Vector2 c, float r) {
    return {[=](Vector2 p) { return Length(p - c) - r; }, {c.x - r, c.y - r, 2 * r, 2 * r}, true};
}

Shape Ellipse(Vector2 c, Vector2 radii) {
    // A cheap approximation of the distance, exact on the axes; fine for anti-aliasing.
    return {[=](Vector2 p) {
                const Vector2 q{(p.x - c.x) / radii.x, (p.y - c.y) / radii.y};
                const float k = Length(q);
                // Near the centre the formula below tends to 0 / 0; the depth there is the shorter
                // radius.
                if (k < 1e-6f) return -std::min(radii.x, radii.y);
                const Vector2 g{q.x / radii.x, q.y / radii.y};
                return (k - 1.f) * k / std::max(1e-6f, Length(g));
            },
            {c.x - radii.x, c.y - radii.y, 2 * radii.x, 2 * radii.y}, false};
}

Shape RoundedRect(Rect r, float radius) {
    // A radius over half the shorter side would make `half` negative, so it is capped, which turns
    // the ends into half circles.
    radius = std::min(radius, std::min(r.width, r.height) / 2);
    const Vector2 c = r.center();
    const Vector2 half{r.width / 2 - radius, r.height / 2 - radius};
    return {[=](Vector2 p) {
                // q is how far p lies beyond the inner rectangle on each axis. With width 40 and
                // radius 4, half.x is 16, so a point 20 right of the centre has q.x = 4 and
                // distance 4 - 4 = 0, on the edge.
                const Vector2 q{std::fabs(p.x - c.x) - half.x, std::fabs(p.y - c.y) - half.y};
                const Vector2 outside{std::max(q.x, 0.f), std::max(q.y, 0.f)};
                return Length(outside) + std::min(std::max(q.x, q.y), 0.f) - radius;
            },
            r, true};
}

Shape Polygon(std::vector<Vector2> pts) {
    Rect box{pts.empty() ? 0 : pts[0].x, pts.empty() ? 0 : pts[0].y, 0, 0};
    for (const Vector2& p : pts) box = Merge(box, {p.x, p.y, 0, 0});
    return {[pts = std::move(pts)](Vector2 p) {
                if (pts.size() < 3) return 1e9f;
                float d = 1e9f;
                bool inside = false;
                for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
                    const Vector2 a = pts[j], b = pts[i];
                    const Vector2 e = b - a, w = p - a;
                    const float t = Clamp01((w.x * e.x + w.y * e.y) / std::max(1e-9f, e.x * e.x + e.y * e.y));
                    d = std::min(d, Length(w - e * t));
                    // Each edge crossed by a ray going right from p flips `inside`. The first test
                    // holds only if the ends differ in y, so the division is never by zero.
                    if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) / (b.y - a.y) * (b.x - a.x)) inside = !inside;
                }
                return inside ? -d : d;
            },
            box, true};
}

Shape Capsule(Vector2 a, Vector2 b, float r) {
    const Rect box = Grow(Merge({a.x, a.y, 0, 0}, {b.x, b.y, 0, 0}), r);
    return {[=](Vector2 p) {
                const Vector2 e = b - a, w = p - a;
                const float t = Clamp01((w.x * e.x + w.y * e.y) / std::max(1e-9f, e.x * e.x + e.y * e.y));
                return Length(w - e * t) - r;
            },
            box, true};
}

Shape Union(Shape a, Shape b) {
    const Rect box = Merge(a.bounds, b.bounds);
    const bool exact = a.exactDistance && b.exactDistance;
    return {[a = std::move(a.distance), b = std::move(b.distance)](Vector2 p) { return std::min(a(p), b(p)); }, box,
            exact};
}

Shape Subtract(Shape a, Shape b) {
    const Rect box = a.bounds;
    // The larger of two distances, like the smaller in Union, still changes by no more than the
    // step between two points, which is all the block test needs.
    const bool exact = a.exactDistance && b.exactDistance;
    return {[a = std::move(a.distance), b = std::move(b.distance)](Vector2 p) { return std::max(a(p), -b(p)); }, box,
            exact};
}

Shape Offset(Shape s, float amount) {
    const Rect box = Grow(s.bounds, std::max(0.f, amount));
    return {[d = std::move(s.distance), amount](Vector2 p) { return d(p) - amount; }, box, s.exactDistance};
}

Shape Star(Vector2 c, float outer, float inner, int points, float rotationDegrees) {
    std::vector<Vector2> pts;
    for (int i = 0; i < points * 2; ++i) {
        const float a = (rotationDegrees + 180.f * static_cast<float>(i) / static_cast<float>(points)) * engine::Mathf::Deg2Rad;
        const float r = (i % 2 == 0) ? outer : inner;
        pts.push_back({c.x + std::cos(a) * r, c.y + std::sin(a) * r});
    }
    return Polygon(std::move(pts));
}

// Blocks of kBlock x kBlock pixels are judged from the distance at their centre: with an exact
// distance, every pixel of a block lies within `reach` of it, so a block far outside is skipped
// and one deep inside is covered fully without a distance per pixel. The margin keeps the
// judgement clear of rounding; pixels of mixed blocks are computed as before, one by one.
namespace {
constexpr int kBlock = 8;
constexpr float kMargin = 0.05f;
}  // namespace

template <class CoverageFn, class BlockFn>
void Painter::Cover(const Shape& s, float pad, CoverageFn&& coverage, BlockFn&& block, const Paint& paint) {
    const Rect& bounds = s.bounds;
    const int h = _target.height();
    const int x0 = std::max(0, static_cast<int>(std::floor(bounds.x - pad)));
    const int y0 = std::max(0, static_cast<int>(std::floor(bounds.y - pad)));
    const int x1 = std::min(_target.width(), static_cast<int>(std::ceil(bounds.xMax() + pad)) + 1);
    const int y1 = std::min(h, static_cast<int>(std::ceil(bounds.yMax() + pad)) + 1);
    // An approximate distance cannot judge a block, so the whole area becomes one mixed block.
    const int step = s.exactDistance ? kBlock : std::max(x1 - x0, y1 - y0);
    for (int by = y0; by < y1; by += step) {
        const int ey = std::min(y1, by + step);
        for (int bx = x0; bx < x1; bx += step) {
            const int ex = std::min(x1, bx + step);
            Block kind = Block::Mixed;
            if (s.exactDistance) {
                // Pixel centres run from b + 0.5 to e - 0.5.
                const Vector2 centre{0.5f * static_cast<float>(bx + ex), 0.5f * static_cast<float>(by + ey)};
                // Half the diagonal between the outermost pixel centres: a full block of 8 gives
                // 3.5 * sqrt(2), about 4.95, so with the margin Fill needs a distance of about
                // -5.5 to call it full.
                const float reach = Length({0.5f * static_cast<float>(ex - bx - 1), 0.5f * static_cast<float>(ey - by - 1)});
                kind = block(s.distance(centre), reach + kMargin);
            }
            if (kind == Block::None) continue;
            for (int y = by; y < ey; ++y)
                for (int x = bx; x < ex; ++x) {
                    const Vector2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
                    const float c = kind == Block::Full ? 1.f : coverage(p);
                    // Shapes count y up from the bottom and bitmap rows are addressed from the
                    // other end, hence h - 1 - y.
                    if (c > 0.f) _target.BlendPixel(x, h - 1 - y, paint.At(p), c);
                }
        }
    }
}

namespace {
/// The block rule of a coverage Clamp01(0.5 - (d + inset)): none beyond the edge, full inside.
Painter::Block EdgeBlock(float d, float reach, float inset) {
    if (d + inset - reach >= 0.5f) return Painter::Block::None;
    if (d + inset + reach <= -0.5f) return Painter::Block::Full;
    return Painter::Block::Mixed;
}
}  // namespace

void Painter::Fill(const Shape& s, const Paint& paint) {
    Cover(s, 1.f, [&](Vector2 p) { return Clamp01(0.5f - s.distance(p)); },
          [](float d, float reach) { return EdgeBlock(d, reach, 0.f); }, paint);
}

void Painter::Stroke(const Shape& s, float width, const Paint& paint) {
    Cover(s, 1.f, [&](Vector2 p) {
        const float d = s.distance(p);
        // The second term fades the band out on its inner side: with width 2, the coverage is 0.5
        // at distance -2 and 0 from -2.5 inwards.
        return std::min(Clamp01(0.5f - d), Clamp01(0.5f + d + width));
    }, [&](float d, float reach) {
        // Outside the shape, or deeper inside than the band.
        if (d - reach >= 0.5f || d + reach + width <= -0.5f) return Block::None;
        if (d + reach <= -0.5f && d - reach + width >= 0.5f) return Block::Full;
        return Block::Mixed;
    }, paint);
}

void Painter::FillOutlined(const Shape& s, const Paint& fill, Color outline, float width) {
    // The whole shape gets the outline colour first, so the soft inner edge of the fill mixes with
    // the outline and not with the background.
    Fill(s, Paint::Solid(outline));
    Cover(s, 1.f, [&](Vector2 p) { return Clamp01(0.5f - (s.distance(p) + width)); },
          [&](float d, float reach) { return EdgeBlock(d, reach, width); }, fill);
}

void Painter::Shadow(const Shape& s, float blur, Color color) {
    // Below 1 the ramp would be sharper than a pixel, and 0 would divide by zero.
    blur = std::max(blur, 1.f);
    Cover(s, blur, [&](Vector2 p) {
        // With blur 4, t runs from 0 at distance 2 to 1 at -2. The smoothstep after it flattens
        // both ends of the ramp.
        const float t = Clamp01(0.5f - s.distance(p) / blur);
        return t * t * (3 - 2 * t);
    }, [&](float d, float reach) {
        // In units of the blur: t = 0.5 - d / blur is 0 or below outside, 1 or above inside.
        if (d - reach >= 0.5f * blur) return Block::None;
        if (d + reach <= -0.5f * blur) return Block::Full;
        return Block::Mixed;
    }, Paint::Solid(color));
}

}  // namespace content::art
