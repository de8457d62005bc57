#pragma once
// SkeletonRenderer: draws the SkeletonAnimation on its object in the house style: every shape
// filled flat and ringed by its outline, back to front in the skeleton's draw order.
//
// The visibility bounds are a fixed box around the object (set by the unit's prefab), so the
// renderer never poses the skeleton just to answer "is it on screen".
#include <vector>

#include "engine/Math.h"
#include "engine/animation/Skeleton.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"

namespace content {

class SkeletonRenderer final : public engine::Renderer {
public:
    /// The box the skeleton can reach, in the object's local frame (before mirroring).
    void SetLocalBounds(engine::Rect box) {
        _localBounds = box;
        BoundsChanged();
    }
    engine::Rect localBounds() const { return _localBounds; }

    void Draw(engine::RenderTarget& target, const engine::ViewTransform& view) override;

private:
    engine::Bounds ComputeBounds() const override;
    void DrawShape(engine::RenderTarget& target, const engine::ViewTransform& view, const engine::DrawShape& shape);
    void Fill(engine::RenderTarget& target, const std::vector<engine::Vector2>& polygon, bool convex, engine::Color c);
    void Ring(engine::RenderTarget& target, const std::vector<engine::Vector2>& outer,
              const std::vector<engine::Vector2>& inner, engine::Color c);

    engine::Rect _localBounds{-1, 0, 2, 2};
    engine::SkeletonGeometry _geometry;
    // Scratch buffers, reused every frame.
    std::vector<engine::Vector2> _screen, _outer, _inner;
    std::vector<engine::Vertex> _vertices;
    std::vector<int> _indices, _remaining;
};

/// Grows (distance > 0) or shrinks a closed polygon by moving each corner along its mitred
/// bisector; sharp corners are clamped so thin spikes stay spikes. Either winding.
void OffsetPolygon(const std::vector<engine::Vector2>& in, float distance, std::vector<engine::Vector2>& out);
/// Ear-clipping triangulation of a simple polygon (either winding) into index triples.
void Triangulate(const std::vector<engine::Vector2>& polygon, std::vector<int>& indices, std::vector<int>& scratch);

}  // namespace content
