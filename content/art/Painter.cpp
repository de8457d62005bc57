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

Color Paint::At(Vector2 p) const {
    if (!gradient) return a;
    const Vector2 d = to - from;
    const float len2 = d.x * d.x + d.y * d.y;
    const float t = len2 > 0 ? Clamp01(((p.x - from.x) * d.x + (p.y - from.y) * d.y) / len2) : 0.f;
    return Color::Lerp(a, b, t);
}

Shape Circle(Vector2 c, float r) {
    return {[=](Vector2 p) { return Length(p - c) - r; }, {c.x - r, c.y - r, 2 * r, 2 * r}};
}

Shape Ellipse(Vector2 c, Vector2 radii) {
    // A cheap approximation of the distance, exact on the axes; fine for anti-aliasing.
    return {[=](Vector2 p) {
                const Vector2 q{(p.x - c.x) / radii.x, (p.y - c.y) / radii.y};
                const float k = Length(q);
                if (k < 1e-6f) return -std::min(radii.x, radii.y);
                const Vector2 g{q.x / radii.x, q.y / radii.y};
                return (k - 1.f) * k / std::max(1e-6f, Length(g));
            },
            {c.x - radii.x, c.y - radii.y, 2 * radii.x, 2 * radii.y}};
}

Shape RoundedRect(Rect r, float radius) {
    radius = std::min(radius, std::min(r.width, r.height) / 2);
    const Vector2 c = r.center();
    const Vector2 half{r.width / 2 - radius, r.height / 2 - radius};
    return {[=](Vector2 p) {
                const Vector2 q{std::fabs(p.x - c.x) - half.x, std::fabs(p.y - c.y) - half.y};
                const Vector2 outside{std::max(q.x, 0.f), std::max(q.y, 0.f)};
                return Length(outside) + std::min(std::max(q.x, q.y), 0.f) - radius;
            },
            r};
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
                    if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) / (b.y - a.y) * (b.x - a.x)) inside = !inside;
                }
                return inside ? -d : d;
            },
            box};
}

Shape Capsule(Vector2 a, Vector2 b, float r) {
    const Rect box = Grow(Merge({a.x, a.y, 0, 0}, {b.x, b.y, 0, 0}), r);
    return {[=](Vector2 p) {
                const Vector2 e = b - a, w = p - a;
                const float t = Clamp01((w.x * e.x + w.y * e.y) / std::max(1e-9f, e.x * e.x + e.y * e.y));
                return Length(w - e * t) - r;
            },
            box};
}

Shape Union(Shape a, Shape b) {
    const Rect box = Merge(a.bounds, b.bounds);
    return {[a = std::move(a.distance), b = std::move(b.distance)](Vector2 p) { return std::min(a(p), b(p)); }, box};
}

Shape Subtract(Shape a, Shape b) {
    const Rect box = a.bounds;
    return {[a = std::move(a.distance), b = std::move(b.distance)](Vector2 p) { return std::max(a(p), -b(p)); }, box};
}

Shape Offset(Shape s, float amount) {
    const Rect box = Grow(s.bounds, std::max(0.f, amount));
    return {[d = std::move(s.distance), amount](Vector2 p) { return d(p) - amount; }, box};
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

template <class CoverageFn>
void Painter::Cover(const Rect& bounds, float pad, CoverageFn&& coverage, const Paint& paint) {
    const int h = _target.height();
    const int x0 = std::max(0, static_cast<int>(std::floor(bounds.x - pad)));
    const int y0 = std::max(0, static_cast<int>(std::floor(bounds.y - pad)));
    const int x1 = std::min(_target.width(), static_cast<int>(std::ceil(bounds.xMax() + pad)) + 1);
    const int y1 = std::min(h, static_cast<int>(std::ceil(bounds.yMax() + pad)) + 1);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const Vector2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            const float c = coverage(p);
            if (c > 0.f) _target.BlendPixel(x, h - 1 - y, paint.At(p), c);
        }
}

void Painter::Fill(const Shape& s, const Paint& paint) {
    Cover(s.bounds, 1.f, [&](Vector2 p) { return Clamp01(0.5f - s.distance(p)); }, paint);
}

void Painter::Stroke(const Shape& s, float width, const Paint& paint) {
    Cover(s.bounds, 1.f, [&](Vector2 p) {
        const float d = s.distance(p);
        return std::min(Clamp01(0.5f - d), Clamp01(0.5f + d + width));
    }, paint);
}

void Painter::FillOutlined(const Shape& s, const Paint& fill, Color outline, float width) {
    Fill(s, Paint::Solid(outline));
    Cover(s.bounds, 1.f, [&](Vector2 p) { return Clamp01(0.5f - (s.distance(p) + width)); }, fill);
}

void Painter::Shadow(const Shape& s, float blur, Color color) {
    blur = std::max(blur, 1.f);
    Cover(s.bounds, blur, [&](Vector2 p) {
        const float t = Clamp01(0.5f - s.distance(p) / blur);
        return t * t * (3 - 2 * t);
    }, Paint::Solid(color));
}

}  // namespace content::art
