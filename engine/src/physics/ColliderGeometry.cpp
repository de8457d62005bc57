// Collider shapes as Box2D shapes, and the maps between an object's space and the world.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "WorldImpl.h"
#include "engine/Transform.h"

namespace engine::physics_detail {
namespace {

// Outlines and pieces with less area than this are dropped instead of becoming polygons.
constexpr float kMinArea = 1e-6f;
// Serves as the least distance between neighbouring points, the least bend of a corner away from a
// straight line, and the length or radius up to which an edge or circle is dropped.
constexpr float kMinLength = 1e-5f;

// Twice the signed area of the triangle o, a, b: positive when b lies to the left of the line from
// o to a. For (0,0), (1,0), (0,1) it is 1.
float Cross(b2Vec2 o, b2Vec2 a, b2Vec2 b) { return b2Cross(a - o, b - o); }

// Positive for a counter-clockwise outline, negative for a clockwise one; callers use the sign to
// bring outlines into the winding they need.
float SignedArea(const b2Vec2* p, size_t n) {
    float twice = 0;
    for (size_t i = 0; i < n; ++i) twice += b2Cross(p[i], p[(i + 1) % n]);
    return twice / 2;
}

// Removes repeated points and points on a straight line between their neighbours.
void Simplify(std::vector<b2Vec2>& p) {
    bool changed = true;
    while (changed && p.size() >= 3) {
        changed = false;
        for (size_t i = 0; i < p.size() && p.size() >= 3; ++i) {
            b2Vec2 prev = p[(i + p.size() - 1) % p.size()], cur = p[i], next = p[(i + 1) % p.size()];
            // The floor keeps the division below finite when both neighbours are the same point.
            float span = std::max(b2Distance(prev, next), kMinLength);
            // Cross divided by the span is the distance of cur from the line through its
            // neighbours.
            if (b2Distance(prev, cur) < kMinLength || std::fabs(Cross(prev, cur, next)) / span < kMinLength) {
                // The next point slides into slot i and is skipped by ++i, so passes repeat until
                // one removes nothing. Up to two points may be all that is left, which callers
                // check for.
                p.erase(p.begin() + static_cast<long>(i));
                changed = true;
            }
        }
    }
}

// A convex outline (either winding) as one or more Box2D polygons of at most 8 vertices. Built
// by hand: b2PolygonShape::Set replaces a degenerate input by a unit box without telling.
// Takes the points by reference (it only reorders them), so a caller's reused buffer keeps its
// capacity.
void AddConvex(std::vector<b2Vec2>&& p, ShapeSet& out) {
    Simplify(p);
    if (p.size() < 3) return;
    // Counter-clockwise order is needed for the normals made in emit to point outwards.
    if (SignedArea(p.data(), p.size()) < 0) std::reverse(p.begin(), p.end());
    if (SignedArea(p.data(), p.size()) < kMinArea) return;
    auto emit = [&](const b2Vec2* v, size_t n) {
        b2PolygonShape shape;
        shape.m_count = static_cast<int32>(n);
        b2Vec2 centroid(0, 0);
        float area = 0;
        for (size_t i = 0; i < n; ++i) {
            shape.m_vertices[i] = v[i];
            b2Vec2 edge = v[(i + 1) % n] - v[i];
            // This turns the edge clockwise by a right angle: the bottom edge (1, 0) of a
            // counter-clockwise square gives (0, -1), away from the inside.
            b2Vec2 normal = b2Cross(edge, 1.0f);
            normal.Normalize();
            shape.m_normals[i] = normal;
            // The centroid is the mean of the triangles v[0], v[i], v[i+1], weighted by area. A
            // unit square has two of area 0.5 with centroids (2/3, 1/3) and (1/3, 2/3), giving
            // (0.5, 0.5); the first and last rounds add zero.
            float a = b2Cross(v[i] - v[0], v[(i + 1) % n] - v[0]) / 2;
            centroid += a / 3 * (v[0] + v[i] + v[(i + 1) % n]);
            area += a;
        }
        shape.m_centroid = area > 0 ? (1.f / area) * centroid : v[0];
        // Replaces Box2D's default polygon skin, so that overlap tests measure to the outline
        // itself.
        shape.m_radius = 0;
        out.AddPolygon(shape);
    };
    constexpr size_t kMax = b2_maxPolygonVertices;
    if (p.size() <= kMax) {
        emit(p.data(), p.size());
        return;
    }
    // A fan of pieces around the first vertex.
    std::vector<b2Vec2> piece;
    // Each piece is p[0] and up to seven more points, and begins at the point where the last one
    // ended, so no gap is left. With 12 points the pieces are 0, 1 to 7 and 0, 7 to 11.
    for (size_t start = 1; start + 1 < p.size(); start += kMax - 2) {
        piece.assign(1, p[0]);
        for (size_t i = start; i < p.size() && piece.size() < kMax; ++i) piece.push_back(p[i]);
        if (SignedArea(piece.data(), piece.size()) >= kMinArea) emit(piece.data(), piece.size());
    }
}

// Expects a counter-clockwise outline: one right turn makes it fail, while a straight corner
// passes.
bool IsConvex(const std::vector<b2Vec2>& p) {
    for (size_t i = 0; i < p.size(); ++i)
        if (Cross(p[i], p[(i + 1) % p.size()], p[(i + 2) % p.size()]) < 0) return false;
    return true;
}

// The triangle must be counter-clockwise. Points on its border count as inside, so AddOutline does
// not clip an ear that another vertex touches.
bool InTriangle(b2Vec2 a, b2Vec2 b, b2Vec2 c, b2Vec2 q) {
    return Cross(a, b, q) >= 0 && Cross(b, c, q) >= 0 && Cross(c, a, q) >= 0;
}

// Each segment must have its ends strictly on both sides of the other, so touching or collinear
// segments do not count as crossing.
bool SegmentsCross(b2Vec2 a, b2Vec2 b, b2Vec2 c, b2Vec2 d) {
    float d1 = Cross(c, d, a), d2 = Cross(c, d, b), d3 = Cross(a, b, c), d4 = Cross(a, b, d);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

bool SelfCrossing(const std::vector<b2Vec2>& p) {
    const size_t n = p.size();
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 2; j < n; ++j) {
            // The first and last edges share p[0], so they are neighbours like the pairs that
            // starting j at i + 2 leaves out.
            if (i == 0 && j == n - 1) continue;
            if (SegmentsCross(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n])) return true;
        }
    return false;
}

// Walks the sorted points once for the lower side and once back for the upper, dropping each point
// that makes no left turn. The result is counter-clockwise without collinear points. Needs at
// least one point; callers pass three or more.
std::vector<b2Vec2> ConvexHull(std::vector<b2Vec2> p) {
    std::sort(p.begin(), p.end(), [](b2Vec2 a, b2Vec2 b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    std::vector<b2Vec2> hull(2 * p.size());
    size_t k = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], p[i]) <= 0) --k;
        hull[k++] = p[i];
    }
    // The limit t keeps the way back from removing points of the finished lower side.
    for (size_t i = p.size() - 1, t = k + 1; i-- > 0;) {
        while (k >= t && Cross(hull[k - 2], hull[k - 1], p[i]) <= 0) --k;
        hull[k++] = p[i];
    }
    // The walk ends on the point it started from, so the repeated last entry is cut off.
    hull.resize(k > 1 ? k - 1 : k);
    return hull;
}

// A simple outline split into convex pieces (triangles by ear clipping).
void AddOutline(std::vector<b2Vec2> p, ShapeSet& out) {
    Simplify(p);
    if (p.size() < 3) return;
    if (SignedArea(p.data(), p.size()) < 0) std::reverse(p.begin(), p.end());
    if (IsConvex(p)) return AddConvex(std::move(p), out);
    // Ear clipping needs an outline that does not cross itself; a crossing one is replaced by its
    // hull, which fills its notches.
    if (SelfCrossing(p)) return AddConvex(ConvexHull(std::move(p)), out);
    while (p.size() > 3) {
        bool clipped = false;
        const size_t n = p.size();
        for (size_t i = 0; i < n; ++i) {
            b2Vec2 a = p[(i + n - 1) % n], b = p[i], c = p[(i + 1) % n];
            // A straight or inward corner cannot be an ear.
            if (Cross(a, b, c) <= 0) continue;
            bool empty = true;
            for (size_t j = 0; j < n && empty; ++j)
                if (j != i && j != (i + 1) % n && j != (i + n - 1) % n && InTriangle(a, b, c, p[j])) empty = false;
            if (!empty) continue;
            AddConvex({a, b, c}, out);
            // Cutting off b leaves a smaller outline of the same winding. An L of six points loses
            // three ears this way, and the last three points make the fourth triangle.
            p.erase(p.begin() + static_cast<long>(i));
            clipped = true;
            break;
        }
        // Without an ear the loop could never end, so the hull of what remains is used.
        if (!clipped) return AddConvex(ConvexHull(std::move(p)), out);
    }
    AddConvex(std::move(p), out);
}

b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }

}  // namespace

// Indices run through polygons, then edges, then the circle: with two polygons and three edges,
// index 3 is edges[1] and index 5 the circle.
const b2Shape& ShapeSet::AtSlow(int i) const {
    if (i < polygonCount) return polygon(i);
    const auto edge = static_cast<size_t>(i - polygonCount);
    if (edge < edges.size()) return edges[edge];
    return circle;
}

// The axes are where the object's unit x and y end up, scaled first and then turned, with z
// dropped. Scale (2, 1) turned by 90 degrees about z gives ex (0, 2) and ey (-1, 0).
Affine2 ReadAffine(const Transform& t) {
    const Vector3 p = t.position();
    const Quaternion q = t.rotation();
    const Vector3 s = t.lossyScale();
    const Vector3 ex = q * Vector3{s.x, 0, 0};
    const Vector3 ey = q * Vector3{0, s.y, 0};
    return {{p.x, p.y}, {ex.x, ex.y}, {ey.x, ey.y}};
}

// Keeps only place and turn, as a Box2D transform has no scale. A vanishing x axis has no
// direction and counts as unturned.
b2Transform PoseOf(const Affine2& a) {
    const float angle = a.ex.LengthSquared() > 1e-20f ? std::atan2(a.ex.y, a.ex.x) : 0.f;
    return b2Transform(a.origin, b2Rot(angle));
}

namespace {
template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}
}  // namespace

Affine2 ReadAffine(const Transform& t, AxesMemo& memo) {
    const Vector3 p = t.position();
    const Quaternion q = t.rotation();
    const Vector3 s = t.lossyScale();
    // Position is not compared because the axes do not depend on it, so an object that only moves
    // reuses them.
    if (!memo.axesValid || !SameBits(q, memo.q) || !SameBits(s, memo.s)) {
        const Vector3 ex = q * Vector3{s.x, 0, 0};
        const Vector3 ey = q * Vector3{0, s.y, 0};
        memo.q = q;
        memo.s = s;
        memo.ex = {ex.x, ex.y};
        memo.ey = {ey.x, ey.y};
        memo.axesValid = true;
        // The remembered turn came from the old x axis.
        memo.rotValid = false;
    }
    return {{p.x, p.y}, memo.ex, memo.ey};
}

b2Transform PoseOf(const Affine2& a, AxesMemo& memo) {
    // The turn depends on the x axis alone.
    const bool remembered = memo.axesValid && SameBits(a.ex, memo.ex);
    if (remembered && memo.rotValid) return b2Transform(a.origin, memo.rot);
    const b2Transform pose = PoseOf(a);
    if (remembered) {
        memo.rot = pose.q;
        memo.rotValid = true;
    }
    return pose;
}

// The axes are directions, so they are turned but not shifted. Relative to PoseOf(a), what remains
// is the scale and mirroring: x scale -1 gives a half turn with ex (1, 0) and ey (0, -1).
Affine2 Relative(const b2Transform& pose, const Affine2& a) {
    return {b2MulT(pose.q, a.origin - pose.p), b2MulT(pose.q, a.ex), b2MulT(pose.q, a.ey)};
}

bool NearlyEqual(const Affine2& a, const Affine2& b) {
    // Absolute tolerances: float noise from poses far from the origin must not count as a change
    // of shape, and a shape change below 0.1 mm does not matter.
    auto near = [](b2Vec2 u, b2Vec2 v, float tolerance) {
        return std::fabs(u.x - v.x) <= tolerance && std::fabs(u.y - v.y) <= tolerance;
    };
    // The axes get the tighter limit because their error grows with distance: 1e-5 moves a point
    // 10 m out by 0.1 mm.
    return near(a.origin, b.origin, 1e-4f) && near(a.ex, b.ex, 1e-5f) && near(a.ey, b.ey, 1e-5f);
}

// Exact on purpose, unlike NearlyEqual: the smallest move makes the poses differ.
bool SamePose(const b2Transform& a, const b2Transform& b) {
    return a.p.x == b.p.x && a.p.y == b.p.y && a.q.c == b.q.c && a.q.s == b.q.s;
}

namespace {

float SegmentDistanceSquared(b2Vec2 p, b2Vec2 v1, b2Vec2 v2) {
    const b2Vec2 e = v2 - v1;
    // Clamping t keeps the nearest point on the segment, and b2_epsilon avoids dividing by zero
    // when both ends coincide. For p (3, 4) and the segment (0,0) to (1,0), t goes from 3 to 1 and
    // the result is 4 + 16 = 20.
    const float t = b2Clamp(b2Dot(p - v1, e) / b2Max(b2Dot(e, e), b2_epsilon), 0.f, 1.f);
    const b2Vec2 d = p - (v1 + t * e);
    return b2Dot(d, d);
}

// How far a point (in the shape's frame) is from the shape's core, the shape less its radius:
// 0 inside a polygon.
float DistanceToCore(b2Vec2 p, const b2Shape& shape) {
    switch (shape.GetType()) {
        case b2Shape::e_circle: return b2Distance(p, static_cast<const b2CircleShape&>(shape).m_p);
        case b2Shape::e_edge: {
            const auto& edge = static_cast<const b2EdgeShape&>(shape);
            return std::sqrt(SegmentDistanceSquared(p, edge.m_vertex1, edge.m_vertex2));
        }
        case b2Shape::e_polygon: {
            const auto& poly = static_cast<const b2PolygonShape&>(shape);
            bool inside = true;
            float nearest = b2_maxFloat;
            for (int32 i = 0; i < poly.m_count; ++i) {
                const b2Vec2 v1 = poly.m_vertices[i], v2 = poly.m_vertices[i + 1 < poly.m_count ? i + 1 : 0];
                // Being in front of a single face is enough to be outside.
                if (b2Dot(poly.m_normals[i], p - v1) > 0) inside = false;
                nearest = std::min(nearest, SegmentDistanceSquared(p, v1, v2));
            }
            return inside ? 0.f : std::sqrt(nearest);
        }
        default: return b2_maxFloat;
    }
}

// b2TestOverlap iterates to a distance that is off by some millionths of a metre at most; a
// circle farther than this from touching, or deeper than this in, gets its answer without it.
constexpr float kPlainGap = 1e-3f;

}  // namespace

bool ShapesTouch(const b2Shape& a, const b2Transform& xfA, const b2Shape& b, const b2Transform& xfB) {
    const bool aRound = a.GetType() == b2Shape::e_circle;
    if (aRound || b.GetType() == b2Shape::e_circle) {
        const auto& circle = static_cast<const b2CircleShape&>(aRound ? a : b);
        const b2Shape& other = aRound ? b : a;
        const b2Transform& circleXf = aRound ? xfA : xfB;
        const b2Transform& otherXf = aRound ? xfB : xfA;
        // Poses have no scale, so distances in the other shape's frame equal those in the world.
        const b2Vec2 center = b2MulT(otherXf, b2Mul(circleXf, circle.m_p));
        // Circles of radius 1 and 0.5 with centres 2 apart have a gap of 0.5 and do not touch;
        // only gaps within kPlainGap of zero go on to b2TestOverlap.
        const float gap = DistanceToCore(center, other) - circle.m_radius - other.m_radius;
        if (gap > kPlainGap) return false;
        if (gap < -kPlainGap) return true;
    }
    return b2TestOverlap(&a, 0, &b, 0, xfA, xfB);
}

// Takes the centre in world space and counts exact contact as touching.
bool CircleTouches(b2Vec2 center, float radius, const b2Shape& shape, const b2Transform& xf) {
    const b2Vec2 c = b2MulT(xf, center);
    const float r = radius + shape.m_radius;
    switch (shape.GetType()) {
        case b2Shape::e_circle: {
            const b2Vec2 d = c - static_cast<const b2CircleShape&>(shape).m_p;
            return b2Dot(d, d) <= r * r;
        }
        case b2Shape::e_edge: {
            const auto& edge = static_cast<const b2EdgeShape&>(shape);
            return SegmentDistanceSquared(c, edge.m_vertex1, edge.m_vertex2) <= r * r;
        }
        case b2Shape::e_polygon: {
            // The face of greatest separation decides, as in Box2D's polygon-circle contact.
            const auto& poly = static_cast<const b2PolygonShape&>(shape);
            const int32 n = poly.m_count;
            int32 face = 0;
            float separation = -b2_maxFloat;
            for (int32 i = 0; i < n; ++i) {
                const float s = b2Dot(poly.m_normals[i], c - poly.m_vertices[i]);
                // One face farther away than the radius already separates the two.
                if (s > r) return false;
                if (s > separation) {
                    separation = s;
                    face = i;
                }
            }
            if (separation <= 0) return true;  // the centre is inside
            const b2Vec2 v1 = poly.m_vertices[face], v2 = poly.m_vertices[face + 1 < n ? face + 1 : 0];
            // Beyond either end of the face the corner is nearest, not the face. A circle of
            // radius 1 at (1.8, 1.8) is 0.8 from the faces of a box reaching to (1, 1), yet its
            // squared distance to the corner is 1.28, so it misses.
            if (b2Dot(c - v1, v2 - v1) <= 0) return b2DistanceSquared(c, v1) <= r * r;
            if (b2Dot(c - v2, v1 - v2) <= 0) return b2DistanceSquared(c, v2) <= r * r;
            // Between the corners the face distance counts, and the loop has already found it to
            // be within r.
            return true;
        }
        default:
            return false;
    }
}

// Gives points in the collider's own space, before scale and turn. A circle yields only its
// centre, so callers must add the radius themselves.
void OutlinePoints(const Collider2D& c, std::vector<b2Vec2>& out) {
    out.clear();
    const b2Vec2 offset = ToB2(c.offset());
    switch (c.shapeType()) {
        case ColliderShape2D::Box: {
            const Vector2 size = static_cast<const BoxCollider2D&>(c).size();
            // A negative size gives the same box as a positive one.
            const b2Vec2 h(std::fabs(size.x) / 2, std::fabs(size.y) / 2);
            out = {offset + b2Vec2(-h.x, -h.y), offset + b2Vec2(h.x, -h.y), offset + b2Vec2(h.x, h.y),
                   offset + b2Vec2(-h.x, h.y)};
            break;
        }
        case ColliderShape2D::Circle:
            out.push_back(offset);
            break;
        case ColliderShape2D::Polygon:
            for (Vector2 p : static_cast<const PolygonCollider2D&>(c).points()) out.push_back(offset + ToB2(p));
            break;
        case ColliderShape2D::Edge:
            for (Vector2 p : static_cast<const EdgeCollider2D&>(c).points()) out.push_back(offset + ToB2(p));
            break;
    }
}

void BuildShapes(const Collider2D& c, const Affine2& toFrame, ShapeSet& out) {
    out.Clear();
    // Pooled objects rebuild their shapes each time they come back: the buffer keeps its capacity.
    static thread_local std::vector<b2Vec2> points;
    OutlinePoints(c, points);
    switch (c.shapeType()) {
        case ColliderShape2D::Box:
            for (auto& p : points) p = toFrame.Apply(p);
            AddConvex(std::move(points), out);
            break;
        case ColliderShape2D::Circle: {
            // A circle stays round under uneven scale and takes the longer axis, so it is never
            // smaller than the stretched outline along either axis.
            const float scale = std::max(toFrame.ex.Length(), toFrame.ey.Length());
            const float radius = std::fabs(static_cast<const CircleCollider2D&>(c).radius()) * scale;
            if (radius <= kMinLength) break;
            out.SetCircle(toFrame.Apply(points[0]), radius);
            break;
        }
        case ColliderShape2D::Polygon: {
            // Split in the collider's own space, where the outline is as drawn, then map.
            ShapeSet local;
            AddOutline(std::move(points), local);
            for (int i = 0; i < local.polygonCount; ++i) {
                const b2PolygonShape& piece = local.polygon(i);
                std::vector<b2Vec2> mapped(piece.m_vertices, piece.m_vertices + piece.m_count);
                for (auto& p : mapped) p = toFrame.Apply(p);
                // Mapping can mirror a piece or flatten it; AddConvex restores the winding and
                // drops what has too little area.
                AddConvex(std::move(mapped), out);
            }
            break;
        }
        case ColliderShape2D::Edge:
            // The chain is open: n points give at most n - 1 edges, and the last point is not
            // joined to the first.
            for (size_t i = 0; i + 1 < points.size(); ++i) {
                const b2Vec2 a = toFrame.Apply(points[i]), b = toFrame.Apply(points[i + 1]);
                if (b2Distance(a, b) <= kMinLength) continue;
                b2EdgeShape edge;
                edge.SetTwoSided(a, b);
                // As with polygons, the edge gets no skin.
                edge.m_radius = 0;
                out.AddEdge(edge);
            }
            break;
    }
}

}  // namespace engine::physics_detail
