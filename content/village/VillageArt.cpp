/*
 * Draws the village's buildings and road sign as layered vector shapes and hands them out as one
 * shared set of sprites. Each drawing function names a canvas size in pixels and passes on a
 * callback that paints it; the first request for the set creates the sprites, and the painting
 * itself waits until a sprite is drawn. Coordinates are canvas pixels with y growing upwards from
 * the foot. Within a callback the order of calls is the depth order: the ground shadow comes
 * first, and later shapes cover earlier ones.
 */
#include "content/village/VillageArt.h"

#include <functional>

#include "content/art/Painter.h"
#include "content/art/Palette.h"
#include "content/art/Sprites.h"

namespace content::village {

namespace {

using art::Capsule;
using art::Circle;
using art::Ellipse;
using art::kOutline;
using art::kShadow;
using art::Paint;
using art::Painter;
using art::Polygon;
using art::RoundedRect;
using art::Shade;
using engine::Bitmap;
using engine::Color;
using engine::Sprite;
using engine::SpritePtr;

// Sets the size in the world without touching the painting: the tavern's 420 by 400 pixels become
// 4.2 by 4 units.
constexpr float kPpu = 100.f;
constexpr float kLine = 3.f;

/// Painted when first drawn: a headless run never paints the village.
SpritePtr Painted(const char* name, int width, int height, std::function<void(Bitmap&)> paint) {
    // The callback outlives the function that made it, so it must own what it uses; the drawings
    // declare their colours inside it.
    return art::PaintedSprite(name, width, height, std::move(paint), kPpu, {0.5f, 0.f});
}

// Lighter at the top, darker at the bottom. Both ends are canvas heights, not relative to the
// shape, so they must move with it: a rectangle from y 8 with height 60 takes 68 and 8.
Paint Vertical(Color c, float top, float bottom) { return Paint::Linear(Shade(c, 0.12f), Shade(c, -0.12f), {0, top}, {0, bottom}); }

SpritePtr Tavern() {
    return Painted("tavern", 420, 400, [=](Bitmap& b) {
        Painter p(b);
        const Color stone = Color::Hex("#9c9282"), wood = Color::Hex("#b07a45"), beam = Color::Hex("#6b4a2e");
        const Color roof = Color::Hex("#b8463c"), window = Color::Hex("#ffd978");
        p.Shadow(Ellipse({210, 10}, {190, 14}), 8, kShadow);
        p.FillOutlined(RoundedRect({40, 8, 340, 60}, 6), Vertical(stone, 68, 8), kOutline, kLine);
        // Starts at 62, below the base's top at 68, so the overlap leaves no gap between them.
        p.FillOutlined(RoundedRect({50, 62, 320, 170}, 4), Vertical(wood, 232, 62), kOutline, kLine);
        for (float x : {50.f, 150.f, 262.f, 358.f}) p.Fill(RoundedRect({x, 62, 12, 170}, 2), beam);
        p.Fill(RoundedRect({50, 140, 320, 10}, 2), beam);
        p.FillOutlined(Polygon({{20, 226}, {400, 226}, {300, 370}, {120, 370}}), Vertical(roof, 370, 226), kOutline, kLine);
        // Each course loses as much width as it rises and shifts right by half of that, staying
        // centred on x 210: y 262 gives x 80 and width 260, y 338 gives x 118 and width 184.
        for (float y : {262.f, 300.f, 338.f}) p.Fill(RoundedRect({80 + (y - 262) * 0.5f, y, 260 - (y - 262), 4}, 2), Shade(roof, -0.18f));
        p.FillOutlined(RoundedRect({290, 300, 34, 90}, 4), Vertical(stone, 390, 300), kOutline, kLine);
        // Door and windows.
        p.FillOutlined(RoundedRect({176, 62, 70, 110}, 30), Vertical(beam, 172, 62), kOutline, kLine);
        p.Fill(Circle({232, 112}, 4), Color::Hex("#f2d14b"));
        for (float x : {84.f, 290.f}) {
            p.FillOutlined(RoundedRect({x, 164, 50, 48}, 6), Paint::Linear(window, Shade(window, -0.15f), {0, 212}, {0, 164}), kOutline, kLine);
            p.Fill(RoundedRect({x + 23, 164, 4, 48}, 1), beam);
        }
        // The tankard sign on its arm.
        p.Fill(RoundedRect({362, 196, 52, 8}, 3), beam);
        p.FillOutlined(RoundedRect({372, 140, 40, 50}, 6), Color::Hex("#e8e2d0"), kOutline, kLine);
        p.FillOutlined(RoundedRect({380, 148, 20, 30}, 4), Color::Hex("#f2b33d"), kOutline, 2);
        p.Fill(RoundedRect({380, 172, 20, 8}, 3), Color::white());
    });
}

SpritePtr Altar() {
    return Painted("altar", 340, 380, [=](Bitmap& b) {
        Painter p(b);
        const Color stone = Color::Hex("#a3a9b5"), dark = Color::Hex("#7d8494"), crystal = Color::Hex("#4ad7ff");
        p.Shadow(Ellipse({170, 10}, {150, 12}), 8, kShadow);
        p.FillOutlined(RoundedRect({20, 6, 300, 40}, 6), Vertical(dark, 46, 6), kOutline, kLine);
        p.FillOutlined(RoundedRect({50, 42, 240, 38}, 6), Vertical(stone, 80, 42), kOutline, kLine);
        // The pair mirrors about the canvas middle, x 170: 60 to 96 and 244 to 280.
        for (float x : {60.f, 244.f}) {
            p.FillOutlined(RoundedRect({x, 76, 36, 200}, 6), Vertical(stone, 276, 76), kOutline, kLine);
            p.FillOutlined(RoundedRect({x - 8, 270, 52, 22}, 5), Vertical(dark, 292, 270), kOutline, kLine);
        }
        p.FillOutlined(RoundedRect({40, 286, 260, 30}, 8), Vertical(dark, 316, 286), kOutline, kLine);
        p.FillOutlined(RoundedRect({120, 76, 100, 70}, 8), Vertical(dark, 146, 76), kOutline, kLine);
        // The crystal and its glow.
        p.Fill(Circle({170, 206}, 70), crystal.WithAlpha(0.22f));
        // Painted over the glow so that its colours stay clear; its lowest point, 146, rests on
        // the top of the block below (76 + 70).
        p.FillOutlined(Polygon({{170, 272}, {206, 206}, {170, 146}, {134, 206}}), Paint::Linear(Shade(crystal, 0.4f), Shade(crystal, -0.2f), {0, 272}, {0, 146}), kOutline, kLine);
        p.Fill(Polygon({{170, 262}, {186, 208}, {170, 212}}), Color::white().WithAlpha(0.7f));
        p.FillOutlined(art::Star({170, 330}, 22, 10, 5), Color::Hex("#ffd24a"), kOutline, 2);
    });
}

SpritePtr ChestSlot() {
    return Painted("chestSlot", 180, 120, [=](Bitmap& b) {
        Painter p(b);
        const Color stone = Color::Hex("#9c9282");
        p.Shadow(Ellipse({90, 8}, {80, 9}), 6, kShadow);
        p.FillOutlined(RoundedRect({14, 4, 152, 34}, 8), Vertical(stone, 38, 4), kOutline, kLine);
        p.FillOutlined(RoundedRect({30, 34, 120, 20}, 6), Vertical(Shade(stone, 0.1f), 54, 34), kOutline, kLine);
        // The empty place, marked for a chest.
        p.Stroke(RoundedRect({44, 54, 92, 56}, 10), 4, Color::white().WithAlpha(0.55f));
        // With the next bar this forms a plus centred at (90, 82), the middle of the frame above.
        p.Fill(Capsule({84, 82}, {96, 82}, 4), Color::white().WithAlpha(0.55f));
        p.Fill(Capsule({90, 76}, {90, 88}, 4), Color::white().WithAlpha(0.55f));
    });
}

SpritePtr Signpost() {
    return Painted("signpost", 200, 240, [=](Bitmap& b) {
        Painter p(b);
        const Color wood = Color::Hex("#b07a45");
        // The post stands around x 60, while the pivot is at the canvas middle, x 100, so the
        // sprite's position lies 0.4 units to the right of the post.
        p.Shadow(Ellipse({60, 8}, {30, 7}), 5, kShadow);
        p.FillOutlined(RoundedRect({50, 4, 20, 210}, 5), Vertical(Shade(wood, -0.2f), 214, 4), kOutline, kLine);
        p.FillOutlined(Polygon({{20, 150}, {160, 150}, {194, 176}, {160, 202}, {20, 202}}), Vertical(wood, 202, 150), kOutline, kLine);
        p.FillOutlined(Polygon({{96, 162}, {140, 176}, {96, 190}}), Color::Hex("#e5484d"), kOutline, 2);
        p.Fill(RoundedRect({36, 172, 52, 8}, 3), Shade(wood, -0.25f));
    });
}

}  // namespace

const VillageSprites& Sprites() {
    // Built once, on the first call; every caller then shares the same sprites.
    static const VillageSprites sprites = [] {
        VillageSprites s;
        s.tavern = Tavern();
        s.altar = Altar();
        s.chestSlot = ChestSlot();
        s.signpost = Signpost();
        return s;
    }();
    return sprites;
}

}  // namespace content::village
