/*
 * Turns the posed skeleton into triangles. Draw asks the SkeletonAnimation for its geometry, and
 * DrawShape takes each outline to screen space, offsets it outwards and inwards by half the line
 * width, then hands the results to Fill and Ring. The member buffers are shared by these steps and
 * overwritten for each shape, so a step has to submit its triangles before the next one starts.
 * Polygon helpers work with either winding, taking the direction from the signed area.
 */
#include "content/units/SkeletonRenderer.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/animation/SkeletonAnimation.h"

namespace content {

using engine::Color;
using engine::Vector2;

namespace {

// Shoelace sum: positive when the corners run counter-clockwise with y up, negative the other way.
// The unit square gives 1 or -1, and an empty list gives 0.
float SignedArea(const std::vector<Vector2>& p) {
    float area = 0;
    for (size_t i = 0, n = p.size(); i < n; ++i) {
        const Vector2 a = p[i], b = p[(i + 1) % n];
        area += a.x * b.y - b.x * a.y;
    }
    return area * 0.5f;
}

// Twice the signed area of triangle o, a, b. The sign tells to which side the path turns.
float Cross(Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Convex means that the corners all turn the same way. Nearly straight or repeated points carry no
// direction and are skipped. The outline is expected not to cross itself.
bool IsConvex(const std::vector<Vector2>& p) {
    const size_t n = p.size();
    if (n < 4) return true;
    int sign = 0;
    for (size_t i = 0; i < n; ++i) {
        const float c = Cross(p[i], p[(i + 1) % n], p[(i + 2) % n]);
        if (std::fabs(c) < 1e-6f) continue;
        const int s = c > 0 ? 1 : -1;
        if (sign == 0) sign = s;
        else if (s != sign) return false;
    }
    return true;
}

// Points on an edge count as inside, and both windings work, since the test fails only on mixed
// signs.
bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    const float d1 = Cross(a, b, p), d2 = Cross(b, c, p), d3 = Cross(c, a, p);
    const bool negative = d1 < 0 || d2 < 0 || d3 < 0, positive = d1 > 0 || d2 > 0 || d3 > 0;
    return !(negative && positive);
}

}  // namespace

// Moves each corner along the sum of its two edge normals. The output keeps the corner count and
// order, which Ring relies on to pair points. The input and output have to be different vectors,
// because neighbouring corners are still read after earlier ones are written.
void OffsetPolygon(const std::vector<Vector2>& in, float distance, std::vector<Vector2>& out) {
    const size_t n = in.size();
    out.resize(n);
    if (n < 3) {
        out = in;
        return;
    }
    const float orientation = SignedArea(in) >= 0 ? 1.f : -1.f;
    // Outward normal of the edge leaving corner i (for a counter-clockwise outline: (dy, -dx)).
    auto normal = [&](size_t i) {
        // Walks back past zero-length edges to the last one with a direction, so repeated points
        // get a usable normal. If all points coincide the normal is zero and nothing moves.
        for (size_t step = 0; step < n; ++step) {
            const Vector2 a = in[(i + n - step) % n], b = in[(i + n - step + 1) % n];
            const Vector2 d = b - a;
            const float len = d.magnitude();
            if (len > 1e-6f) return Vector2{d.y / len, -d.x / len} * orientation;
        }
        return Vector2{};
    };
    Vector2 previous = normal(n - 1);
    for (size_t i = 0; i < n; ++i) {
        const Vector2 next = normal(i);
        const float cosine = Vector2::Dot(previous, next);
        // Dividing by 1 + cosine shifts both edges by exactly the distance: at a right angle the
        // cosine is 0 and the corner moves 1.41 times as far. The floor of 0.25 avoids dividing by
        // almost zero at hairpin corners and holds the move to about 2.83 times the distance.
        Vector2 miter = (previous + next) * (distance / std::max(1.f + cosine, 0.25f));
        const float limit = std::fabs(distance) * 3.f;
        if (miter.magnitude() > limit) miter = miter.normalized() * limit;
        out[i] = in[i] + miter;
        previous = next;
    }
}

// Repeatedly cuts off a corner whose triangle holds no other corner. scratch lists the corners
// still left, as indices into the polygon. A simple outline of n corners gives n - 2 triangles, so
// five corners give three.
void Triangulate(const std::vector<Vector2>& polygon, std::vector<int>& indices, std::vector<int>& scratch) {
    indices.clear();
    const int n = static_cast<int>(polygon.size());
    if (n < 3) return;
    const float orientation = SignedArea(polygon) >= 0 ? 1.f : -1.f;
    scratch.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) scratch[static_cast<size_t>(i)] = i;
    auto at = [&](int k) { return polygon[static_cast<size_t>(scratch[static_cast<size_t>(k)])]; };
    int guard = 0;
    // Corners that are no ears cost a step without shrinking the list, so the guard ends the loop
    // when no ear can be found.
    for (int count = n, i = 0; count > 3 && guard < n * n; ++guard) {
        const int prev = (i + count - 1) % count, next = (i + 1) % count;
        const Vector2 a = at(prev), b = at(i), c = at(next);
        // An ear has to bulge outwards. Multiplying by the orientation makes the test the same for
        // both windings.
        bool ear = Cross(a, b, c) * orientation > 0;
        for (int k = 0; ear && k < count; ++k) {
            if (k == prev || k == i || k == next) continue;
            if (InTriangle(at(k), a, b, c)) ear = false;
        }
        if (ear) {
            indices.insert(indices.end(), {scratch[static_cast<size_t>(prev)], scratch[static_cast<size_t>(i)],
                                           scratch[static_cast<size_t>(next)]});
            // After the cut, i already refers to the following corner, so it stays put unless it
            // ran off the end.
            scratch.erase(scratch.begin() + i);
            --count;
            if (i >= count) i = 0;
        } else {
            i = (i + 1) % count;
        }
    }
    if (scratch.size() == 3 || guard >= n * n) {
        // The last triangle, or a polygon too broken to clip: fan what is left.
        for (size_t k = 1; k + 1 < scratch.size(); ++k) indices.insert(indices.end(), {scratch[0], scratch[k], scratch[k + 1]});
    }
}

engine::Bounds SkeletonRenderer::ComputeBounds() const {
    const engine::Vector3 p = transform().position();
    const engine::Vector3 s = transform().lossyScale();
    // Turned about the vertical axis the picture mirrors: bound both sides.
    const float halfWidth = std::max(std::fabs(_localBounds.xMin()), std::fabs(_localBounds.xMax())) * std::fabs(s.x);
    const float bottom = _localBounds.yMin() * std::fabs(s.y), top = _localBounds.yMax() * std::fabs(s.y);
    return {{p.x, p.y + (bottom + top) * 0.5f}, {halfWidth, (top - bottom) * 0.5f}};
}

void SkeletonRenderer::Draw(engine::RenderTarget& target, const engine::ViewTransform& view) {
    const auto* animation = GetComponent<engine::SkeletonAnimation>();
    if (!animation || !animation->skeletonData()) return;
    animation->ComputeGeometry(_geometry);
    for (const engine::DrawShape& shape : _geometry.shapes) DrawShape(target, view, shape);
}

void SkeletonRenderer::DrawShape(engine::RenderTarget& target, const engine::ViewTransform& view,
                                 const engine::DrawShape& shape) {
    const auto outline = _geometry.Outline(shape);
    if (outline.size() < 3) return;
    _screen.clear();
    for (const Vector2& p : outline) _screen.push_back(view.ToScreen(p));
    // Shapes other than polygons are taken as convex without a test. The same answer is reused for
    // the offset outlines.
    const bool convex = shape.shape != engine::AttachmentShape::Polygon || IsConvex(_screen);
    const float width = shape.outlineWidth * view.pixelsPerUnit;
    // An outline under a quarter of a pixel is skipped and the fill reaches the authored edge.
    // Parts made with Flat end here, as their width is 0.
    if (width < 0.25f || shape.outline.a <= 0) {
        Fill(target, _screen, convex, shape.fill);
        return;
    }
    // The outline is centred on the authored edge: half outside, half inside.
    OffsetPolygon(_screen, width * 0.5f, _outer);
    OffsetPolygon(_screen, -width * 0.5f, _inner);
    const float area = SignedArea(_screen), innerArea = SignedArea(_inner);
    // Shrinking past the middle turns the inner polygon inside out, which flips its area sign.
    // Under one square pixel there is no interior worth filling either.
    if (area * innerArea <= 0 || std::fabs(innerArea) < 1.f) {
        // Thinner than its outline: all outline.
        Fill(target, _outer, convex, shape.outline);
        return;
    }
    // Fill and ring meet along the inner polygon without overlapping, so a translucent colour is
    // not blended over the other.
    if (shape.fill.a > 0) Fill(target, _inner, convex, shape.fill);
    Ring(target, _outer, _inner, shape.outline);
}

void SkeletonRenderer::Fill(engine::RenderTarget& target, const std::vector<Vector2>& polygon, bool convex, Color c) {
    if (c.a <= 0 || polygon.size() < 3) return;
    _vertices.clear();
    for (const Vector2& p : polygon) _vertices.push_back({p, c, {}});
    if (convex) {
        _indices.clear();
        // A convex outline can be fanned from corner 0 without searching for ears.
        for (int k = 1; k + 1 < static_cast<int>(polygon.size()); ++k) _indices.insert(_indices.end(), {0, k, k + 1});
    } else {
        Triangulate(polygon, _indices, _remaining);
    }
    target.DrawTriangles({}, _vertices.data(), static_cast<int>(_vertices.size()), _indices.data(),
                         static_cast<int>(_indices.size()));
}

// Outer and inner need equal counts. Corner i becomes vertices 2i (outer) and 2i + 1 (inner), and
// each edge becomes two triangles. Four corners give 8 vertices and 24 indices, with the modulo
// closing the loop.
void SkeletonRenderer::Ring(engine::RenderTarget& target, const std::vector<Vector2>& outer,
                            const std::vector<Vector2>& inner, Color c) {
    const int n = static_cast<int>(outer.size());
    _vertices.clear();
    _indices.clear();
    for (int i = 0; i < n; ++i) {
        _vertices.push_back({outer[static_cast<size_t>(i)], c, {}});
        _vertices.push_back({inner[static_cast<size_t>(i)], c, {}});
    }
    for (int i = 0; i < n; ++i) {
        const int j = (i + 1) % n;
        _indices.insert(_indices.end(), {2 * i, 2 * j, 2 * j + 1, 2 * i, 2 * j + 1, 2 * i + 1});
    }
    target.DrawTriangles({}, _vertices.data(), static_cast<int>(_vertices.size()), _indices.data(),
                         static_cast<int>(_indices.size()));
}

}  // namespace content
