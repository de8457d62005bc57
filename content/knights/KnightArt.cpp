/*
 * Paints the knights' tent and five helmet icons into bitmaps and keeps them as sprites. Sprites()
 * is the way in: its first call runs Bake, which calls Tent once and Head for each tier, and later
 * calls return the same set. Shapes are laid down back to front with y growing upward.
 */
#include "content/knights/KnightArt.h"

#include <string>

#include "content/art/Painter.h"
#include "content/art/Palette.h"

namespace content::knights {

namespace {

using art::kOutline;
using art::Paint;
using art::Shade;
using engine::Bitmap;
using engine::Color;
using engine::Sprite;
using engine::SpritePtr;

// The 150-pixel tent is therefore 1.5 units wide and a 96-pixel head 0.96, before the scales the
// spawn points apply.
constexpr float kPpu = 100.f;

SpritePtr Tent() {
    Bitmap b(150, 150);
    art::Painter p(b);
    const Color canvas = Color::Hex("#e9dcc0"), stripe = Color::Hex("#3e6fb8");
    p.Shadow(art::Ellipse({75, 8}, {64, 8}), 5, art::kShadow);
    // The canvas with a dark door, two blue stripes and a pennant on the pole.
    p.FillOutlined(art::Polygon({{10, 6}, {140, 6}, {112, 84}, {75, 112}, {38, 84}}),
                   Paint::Linear(canvas, Shade(canvas, -0.15f), {0, 112}, {0, 6}), kOutline, 3);
    p.Fill(art::Polygon({{38, 84}, {75, 112}, {60, 6}, {44, 6}}), stripe);
    p.Fill(art::Polygon({{112, 84}, {75, 112}, {90, 6}, {106, 6}}), stripe);
    p.FillOutlined(art::Polygon({{58, 6}, {92, 6}, {75, 64}}), Color::Hex("#3a2a1e"), kOutline, 2.5f);
    p.FillOutlined(art::Capsule({75, 108}, {75, 144}, 3), Color::Hex("#6b4a2e"), kOutline, 2);
    p.FillOutlined(art::Polygon({{78, 142}, {118, 134}, {78, 124}}), Color::Hex("#e5484d"), kOutline, 2);
    // The pivot is at the bottom centre, so placing the sprite at ground level stands the tent on
    // it.
    return Sprite::Create("knightTent", std::move(b), kPpu, {0.5f, 0.f});
}

// The tier is zero-based, 0 to 4, and indexes both colour tables unchecked; the sprite's name
// counts from one, so tier 0 is "knight_icon_1".
SpritePtr Head(int tier) {
    Bitmap b(96, 96);
    art::Painter p(b);
    const Color steel[] = {Color::Hex("#9a6a3f"), Color::Hex("#9aa4b0"), Color::Hex("#d3dbe3"), Color::Hex("#4a505c"),
                           Color::Hex("#f2c94b")};
    const Color crest[] = {Color::Hex("#6b4a2e"), Color::Hex("#5aa0e6"), Color::Hex("#e5484d"), Color::Hex("#7a3f8f"),
                           Color::Hex("#ffffff")};
    const Color s = steel[tier];
    // Drawn before the helmet, which then covers the plume's base. Tier 1 has no plume and shows
    // its crest colour in the band alone.
    if (tier >= 2) p.FillOutlined(art::Polygon({{44, 80}, {54, 80}, {76, 94}, {60, 94}}), crest[tier], kOutline, 2.5f);
    p.FillOutlined(art::RoundedRect({18, 14, 60, 68}, tier == 0 ? 26.f : 18.f),
                   Paint::Linear(Shade(s, 0.2f), Shade(s, -0.2f), {0, 82}, {0, 14}), kOutline, 3);
    // The lowest tier wears an open hood with a face instead of a visor.
    if (tier == 0) {
        p.FillOutlined(art::Circle({48, 40}, 20), Color::Hex("#f2c49b"), kOutline, 2.5f);
    } else {
        // The visor slit, and a band in the tier's colour.
        p.Fill(art::RoundedRect({26, 42, 44, 8}, 4), kOutline);
        p.Fill(art::RoundedRect({44, 16, 8, 24}, 3), Shade(s, -0.3f));
        p.Fill(art::RoundedRect({20, 58, 56, 6}, 3), crest[tier]);
    }
    return Sprite::Create("knight_icon_" + std::to_string(tier + 1), std::move(b), kPpu);
}

KnightSprites Bake() {
    KnightSprites s;
    s.tent = Tent();
    for (int tier = 0; tier < 5; ++tier) s.headIcons[static_cast<size_t>(tier)] = Head(tier);
    return s;
}

}  // namespace

const KnightSprites& Sprites() {
    static const KnightSprites sprites = Bake();
    return sprites;
}

}  // namespace content::knights
