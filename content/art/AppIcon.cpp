/*
 * Paints a square icon by stacking shapes from back to front: a sky tile, its green ground, a
 * tower, and a flag on its pole. Positions and radii are given for a 256-pixel square and
 * multiplied by k, so a later shape covers the earlier ones in the same places whatever the size.
 */
#include "content/art/AppIcon.h"

#include <algorithm>

#include "content/art/Painter.h"
#include "content/art/Palette.h"

namespace content::art {

engine::Bitmap PaintAppIcon(int size) {
    Bitmap b(size, size);
    Painter p(b);
    // Drawn on a 256-pixel grid and scaled, so the proportions hold at every size.
    const float k = static_cast<float>(size) / 256.f;
    auto at = [k](float x, float y) { return Vector2{x * k, y * k}; };
    auto box = [k](float x, float y, float w, float h) { return Rect{x * k, y * k, w * k, h * k}; };
    // The outline is 6/256 of the size but never thinner than a pixel: at size 32, 6 * 0.125 is
    // 0.75 and becomes 1.
    const float line = std::max(1.f, 6.f * k);

    const Shape tile = RoundedRect(box(8, 8, 240, 240), 48 * k);
    p.FillOutlined(tile, Paint::Linear(Color::Hex("#8fd3ff"), Color::Hex("#4f9be0"), at(0, 248), at(0, 8)), kOutline, line);
    p.Fill(Subtract(tile, RoundedRect(box(0, 64, 256, 256), 0)), Color::Hex("#5fb85a"));
    // The ground reached the tile's edge and covered the outline there, so the outline is drawn
    // again.
    p.Stroke(tile, line, kOutline);

    const Color stone = Color::Hex("#a3a9b5");
    const Shape tower = Union(RoundedRect(box(70, 40, 116, 130), 6 * k),
                              Union(Union(RoundedRect(box(62, 160, 34, 36), 4 * k), RoundedRect(box(111, 160, 34, 36), 4 * k)),
                                    RoundedRect(box(160, 160, 34, 36), 4 * k)));
    p.FillOutlined(tower, Paint::Linear(Shade(stone, 0.15f), Shade(stone, -0.2f), at(0, 196), at(0, 40)), kOutline, line);
    p.FillOutlined(RoundedRect(box(108, 40, 40, 62), 20 * k), Color::Hex("#5a3a24"), kOutline, line);  // gate
    p.FillOutlined(RoundedRect(box(116, 118, 24, 32), 12 * k), Color::Hex("#2b2f3a"), kOutline, line);  // window
    p.FillOutlined(Capsule(at(128, 194), at(128, 238), 4 * k), Color::Hex("#6b4a2e"), kOutline, std::max(1.f, 3 * k));
    p.FillOutlined(Polygon({at(131, 236), at(184, 222), at(131, 206)}), ui::kDanger, kOutline, std::max(1.f, 3 * k));
    return b;
}

}  // namespace content::art
