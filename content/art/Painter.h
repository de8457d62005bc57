#pragma once
// The vector toolkit the game's art is drawn with: shapes as signed distance functions (negative
// inside, in pixels), painted into a bitmap with anti-aliased edges. Coordinates are pixels from
// the bitmap's bottom-left corner, y up, like the world.
//
//   Bitmap b(128, 128);
//   Painter p(b);
//   p.FillOutlined(Circle({64, 64}, 50), Paint::Linear(gold, darkGold, {64, 114}, {64, 14}), kOutline, 4);
#include <functional>
#include <vector>

#include "engine/Math.h"
#include "engine/render/Bitmap.h"

namespace content::art {

using engine::Bitmap;
using engine::Color;
using engine::Rect;
using engine::Vector2;

/// A solid colour or a linear gradient from `from` (colour a) to `to` (colour b).
struct Paint {
    Color a, b;
    Vector2 from, to;
    bool gradient = false;
    static Paint Solid(Color c) { return {c, c, {}, {}, false}; }
    static Paint Linear(Color top, Color bottom, Vector2 from, Vector2 to) { return {top, bottom, from, to, true}; }
    Paint(Color c) : Paint(Solid(c)) {}  // NOLINT: a colour is a paint
    Paint() = default;
    Paint(Color a_, Color b_, Vector2 f, Vector2 t, bool g) : a(a_), b(b_), from(f), to(t), gradient(g) {}
    Color At(Vector2 p) const;
};

struct Shape {
    std::function<float(Vector2)> distance;
    Rect bounds;  // where the shape can be (distance < 0), padding excluded
    /// The distance is the true Euclidean one (it changes by at most the step between two
    /// points), so the painter may judge a whole block of pixels from its centre.
    bool exactDistance = false;
};

Shape Circle(Vector2 center, float radius);
Shape Ellipse(Vector2 center, Vector2 radii);
Shape RoundedRect(Rect r, float radius);
/// Any simple polygon (either winding).
Shape Polygon(std::vector<Vector2> points);
/// A segment with round ends.
Shape Capsule(Vector2 a, Vector2 b, float radius);
Shape Union(Shape a, Shape b);
/// `a` with `b` cut out.
Shape Subtract(Shape a, Shape b);
/// Grows (positive) or shrinks the shape by `amount` pixels.
Shape Offset(Shape s, float amount);
/// A star with `points` tips.
Shape Star(Vector2 center, float outer, float inner, int points, float rotationDegrees = 90);

class Painter {
public:
    explicit Painter(Bitmap& target) : _target(target) {}

    void Fill(const Shape& s, const Paint& paint);
    /// A band `width` pixels wide just inside the shape's edge.
    void Stroke(const Shape& s, float width, const Paint& paint);
    /// The house style: the fill with a dark outline of `width` pixels inside the edge.
    void FillOutlined(const Shape& s, const Paint& fill, Color outline, float width);
    /// A soft blurred copy (drop shadows under units and panels).
    void Shadow(const Shape& s, float blur, Color color);

    /// A block of pixels, judged from the distance at its centre: covered by none, fully, or
    /// by some (computed pixel by pixel).
    enum class Block { None, Full, Mixed };

private:
    template <class CoverageFn, class BlockFn>
    void Cover(const Shape& s, float pad, CoverageFn&& coverage, BlockFn&& block, const Paint& paint);
    Bitmap& _target;
};

}  // namespace content::art
