/*
 * Draws the game's pictures from code and hands them out as shared sprite sets. A picture function
 * usually describes its drawing as a closure over a bitmap and gives it to Painted, which makes a
 * sprite whose cache key holds the name, the current biome variant and the art digest. The
 * accessors at the end build a set on the first request and return the same one afterwards. Within
 * a drawing the order of calls is the stacking order: a later shape covers an earlier one.
 * Closures copy what they use, since they may run after the function that made them has returned.
 */
#include "content/art/Sprites.h"

#include <array>
#include <cmath>
#include <functional>
#include <optional>

#include "ArtDigest.h"
#include "content/art/Painter.h"

namespace content::art {
namespace {

using engine::Bitmap;
using engine::Sprite;
using engine::SpriteBorder;

constexpr float kWorldPpu = 100.f;
constexpr float kLine = 3.f;  // world outline: 3 px at 100 px a unit is about 2 px at 720p

/// The biome whose pictures are being made (they share their names across biomes), for their keys.
std::string g_biomeVariant;

// The variant is read here, while the sprite is being made, not when the closure paints, so
// clearing it later does not change a key.
SpritePtr Painted(const char* name, int width, int height, std::function<void(Bitmap&)> paint, float ppu = kWorldPpu,
                  Vector2 pivot = {0.5f, 0.5f}, SpriteBorder border = {}) {
    return PaintedSprite(name, width, height, std::move(paint), ppu, pivot, border, g_biomeVariant);
}

/// A rounded nine-sliced panel: outline, body gradient, a lighter rim on top.
SpritePtr Panel(const char* name, Color body, float radius, bool rim) {
    // With radius 16 the picture is 48 pixels and each border 20, which leaves 8 in the middle to
    // stretch. The 4 extra pixels in the border cover the inset of up to 3 below, so a rounded
    // corner is never stretched.
    const int size = static_cast<int>(radius * 2 + 16);
    const float border = radius + 4;
    return Painted(name, size, size, [=](Bitmap& b) {
        Painter p(b);
        const float s = static_cast<float>(size);
        // The shadow's box starts 3 pixels lower than the panel's bottom edge, so it shows under
        // the panel.
        p.Shadow(RoundedRect({2, 0, s - 4, s - 4}, radius), 4, kShadow);
        const Shape outer = RoundedRect({2, 3, s - 4, s - 5}, radius);
        p.FillOutlined(outer, Paint::Linear(Shade(body, 0.08f), Shade(body, -0.12f), {0, s}, {0, 0}), kOutline, 2.5f);
        if (rim) p.Stroke(Offset(outer, -2.5f), 2.f, Shade(body, 0.25f));
    }, 100.f, {0.5f, 0.5f}, {border, border, border, border});
}

/// A button: flat colour, darker lower lip, light top highlight.
SpritePtr ButtonSprite(const char* name, Color c) {
    const float r = 18, s = 64;
    return Painted(name, 64, 64, [=](Bitmap& b) {
        Painter p(b);
        // Three stacked plates make the button. This one, in the outline colour, stays visible as
        // a rim; the next starts at y 2.5 and the face at y 7, so a 4.5-pixel strip of the darker
        // one is left as the lip.
        p.Fill(RoundedRect({1, 0, s - 2, s - 4}, r), kOutline);
        p.Fill(RoundedRect({3.5f, 2.5f, s - 7, s - 8}, r - 2), Shade(c, -0.3f));
        p.Fill(RoundedRect({3.5f, 7, s - 7, s - 12.5f}, r - 2), Paint::Linear(Shade(c, 0.15f), c, {0, s}, {0, 10}));
        p.Fill(RoundedRect({9, s - 18, s - 18, 6}, 3), Shade(c, 0.45f).WithAlpha(0.7f));
    }, 100.f, {0.5f, 0.5f}, {22, 22, 22, 22});
}

/// A slider fill in a colour (white to be tinted), with a light top highlight.
SpritePtr BarFill(const char* name, Color c) {
    return Painted(name, 32, 32, [=](Bitmap& b) {
        Painter p(b);
        // The body begins 3 pixels in, where the outline of barBack ends on its inner side, and
        // its corners end at 3 + 8 = 11, exactly the border.
        p.Fill(RoundedRect({3, 3, 26, 26}, 8), Paint::Linear(c, Shade(c, -0.2f), {0, 32}, {0, 0}));
        p.Fill(RoundedRect({7, 19, 18, 5}, 2.5f), Color::white().WithAlpha(0.6f));
    }, 100.f, {0.5f, 0.5f}, {11, 11, 11, 11});
}

/// A heater shield with a rim; a boss shield carries crossed blades.
SpritePtr ShieldIcon(const char* name, int size, Color body, bool boss) {
    return Painted(name, size, size, [=](Bitmap& b) {
        Painter p(b);
        // w is one pixel of a 32-pixel drawing, here and in the icons below, so line widths grow
        // with the icon: at size 96 it is 3 and the outline is 6.
        const float s = static_cast<float>(size), w = s / 32;
        const Shape shield = Polygon({{s * 0.12f, s * 0.92f}, {s * 0.88f, s * 0.92f}, {s * 0.86f, s * 0.45f}, {s * 0.5f, s * 0.05f},
                                      {s * 0.14f, s * 0.45f}});
        p.Shadow(shield, 3 * w, kShadow);
        p.FillOutlined(shield, Paint::Linear(Shade(body, 0.15f), Shade(body, -0.2f), {0, s}, {0, 0}), kOutline, 2 * w);
        p.Stroke(Offset(shield, -2 * w), 1.5f * w, Shade(body, 0.4f));
        if (boss) {
            // dir mirrors the blade about the middle: 1 runs from x 0.3 to 0.7 of the size, -1
            // from 0.7 to 0.3. The second blade lies over the first with its own outline.
            for (float dir : {1.f, -1.f})
                p.FillOutlined(Capsule({s * (0.5f - 0.2f * dir), s * 0.25f}, {s * (0.5f + 0.2f * dir), s * 0.72f}, 2.2f * w),
                               Color::Hex("#e9edf2"), kOutline, 1.2f * w);
        } else {
            p.FillOutlined(Star({s * 0.5f, s * 0.52f}, s * 0.2f, s * 0.09f, 5), ui::kCoin, kOutline, 1.2f * w);
        }
    });
}

// The name is a parameter because two sizes of this coin are made, and each needs its own name and
// cache key.
SpritePtr Coin(const char* name, int size) {
    return Painted(name, size, size, [=](Bitmap& b) {
        Painter p(b);
        const float s = static_cast<float>(size), c = s / 2, w = s / 32;
        p.FillOutlined(Circle({c, c}, c - 1), Paint::Linear(Shade(ui::kCoin, 0.2f), Color::Hex("#d99a1e"), {0, s}, {0, 0}), kOutline, 2 * w);
        p.Stroke(Circle({c, c}, c * 0.68f), 1.5f * w, Color::Hex("#c98a14"));
        p.FillOutlined(Star({c, c}, c * 0.42f, c * 0.2f, 5), Shade(ui::kCoin, 0.35f), Color::Hex("#c98a14"), 1.2f * w);
        p.Fill(Ellipse({c - c * 0.35f, c + c * 0.45f}, {c * 0.22f, c * 0.12f}), Color::white().WithAlpha(0.6f));
    });
}

SpritePtr Gem(int size) {
    return Painted("gem", size, size, [=](Bitmap& b) {
        Painter p(b);
        const float s = static_cast<float>(size), w = s / 32;
        const std::vector<Vector2> outline = {{s * 0.5f, s * 0.06f}, {s * 0.94f, s * 0.6f}, {s * 0.75f, s * 0.88f},
                                              {s * 0.25f, s * 0.88f}, {s * 0.06f, s * 0.6f}};
        p.FillOutlined(Polygon(outline), ui::kGem, kOutline, 2 * w);
        p.Fill(Polygon({{s * 0.5f, s * 0.12f}, {s * 0.86f, s * 0.6f}, {s * 0.5f, s * 0.6f}}), Shade(ui::kGem, -0.25f));
        p.Fill(Polygon({{s * 0.3f, s * 0.82f}, {s * 0.7f, s * 0.82f}, {s * 0.62f, s * 0.64f}, {s * 0.38f, s * 0.64f}}), Shade(ui::kGem, 0.45f));
    });
}

SpritePtr Key(int size) {
    return Painted("key", size, size, [=](Bitmap& b) {
        Painter p(b);
        const float s = static_cast<float>(size), w = s / 32;
        // Ring, shaft and tooth are joined before painting, so a single outline runs round the
        // whole key and none crosses the joints. The hole is cut from the ring alone, before the
        // shaft is added.
        const Shape key = Union(Union(Subtract(Circle({s * 0.3f, s * 0.62f}, s * 0.2f), Circle({s * 0.3f, s * 0.62f}, s * 0.08f)),
                                      Capsule({s * 0.42f, s * 0.5f}, {s * 0.82f, s * 0.2f}, s * 0.07f)),
                                Capsule({s * 0.7f, s * 0.29f}, {s * 0.78f, s * 0.4f}, s * 0.06f));
        p.FillOutlined(key, Paint::Linear(Shade(ui::kKey, 0.25f), Shade(ui::kKey, -0.15f), {0, s}, {0, 0}), kOutline, 2 * w);
    });
}

SpritePtr StarIcon(const char* name, int size, bool filled) {
    return Painted(name, size, size, [=](Bitmap& b) {
        Painter p(b);
        const float s = static_cast<float>(size), c = s / 2, w = s / 32;
        const Shape star = Star({c, c * 0.96f}, c * 0.95f, c * 0.45f, 5);
        if (filled) p.FillOutlined(star, Paint::Linear(Color::Hex("#fff08a"), Color::Hex("#f2a91e"), {0, s}, {0, 0}), kOutline, 2 * w);
        else p.FillOutlined(star, Color::Hex("#5b6275"), kOutline, 2 * w);
    });
}

SpritePtr Heart(int size) {
    return Painted("heart", size, size, [=](Bitmap& b) {
        Painter p(b);
        const float s = static_cast<float>(size), w = s / 32;
        // The triangle's upper corners are hidden in the circles: (0.13, 0.56) is about 0.209 from
        // the centre (0.33, 0.62), within the radius 0.22. If one part is moved alone, a corner
        // may stick out of its lobe.
        const Shape heart = Union(Union(Circle({s * 0.33f, s * 0.62f}, s * 0.22f), Circle({s * 0.67f, s * 0.62f}, s * 0.22f)),
                                  Polygon({{s * 0.13f, s * 0.56f}, {s * 0.87f, s * 0.56f}, {s * 0.5f, s * 0.1f}}));
        p.FillOutlined(heart, Paint::Linear(Color::Hex("#ff7a7e"), ui::kDanger, {0, s}, {0, 0}), kOutline, 2 * w);
    });
}

SpritePtr Toggle(const char* name, bool on) {
    return Painted(name, 128, 64, [=](Bitmap& b) {
        Painter p(b);
        const Color track = on ? Color::Hex("#5cc45a") : Color::Hex("#5b6275");
        p.FillOutlined(RoundedRect({2, 4, 124, 56}, 28), Paint::Linear(Shade(track, 0.15f), Shade(track, -0.15f), {0, 64}, {0, 0}),
                       kOutline, 4);
        // The knob's places, 94 and 34, lie 30 pixels to either side of the middle at 64.
        p.FillOutlined(Circle({on ? 94.f : 34.f, 32}, 22), Color::Hex("#f4f1e8"), kOutline, 3);
    });
}

/// White glyph icons on transparent ground (tint them), outlined.
SpritePtr Glyph(const char* name, int size, const Shape& shape) {
    // The shape arrives by reference but is captured by copy, so a temporary passed by the caller
    // may be gone when the closure runs.
    return Painted(name, size, size, [=](Bitmap& b) {
        Painter p(b);
        p.FillOutlined(shape, Color::white(), kOutline, static_cast<float>(size) / 16);
    });
}

UiSprites BakeUi() {
    UiSprites u;
    u.panel = Panel("panel", ui::kPanel, 16, true);
    u.panelLight = Panel("panelLight", Color::Hex("#e8e2d0"), 12, false);
    u.buttonPrimary = ButtonSprite("buttonPrimary", ui::kPrimary);
    u.buttonSecondary = ButtonSprite("buttonSecondary", ui::kSecondary);
    u.buttonDanger = ButtonSprite("buttonDanger", ui::kDanger);
    u.barBack = Painted("barBack", 32, 32, [](Bitmap& b) {
        Painter(b).FillOutlined(RoundedRect({1, 1, 30, 30}, 10), Color::Hex("#1a1c23"), kOutline, 2);
    }, 100.f, {0.5f, 0.5f}, {12, 12, 12, 12});
    u.barFill = BarFill("barFill", Color::white());
    u.healthFill3 = BarFill("healthFill3", Color::Hex("#5cc45a"));
    u.healthFill2 = BarFill("healthFill2", ui::kPrimary);
    u.healthFill1 = BarFill("healthFill1", ui::kDanger);
    u.shieldNormal = ShieldIcon("shieldNormal", 96, ui::kSecondary, false);
    u.shieldBoss = ShieldIcon("shieldBoss", 96, ui::kDanger, true);
    u.coin = Coin("coin", 96);
    u.gem = Gem(96);
    u.key = Key(96);
    u.star = StarIcon("star", 128, true);
    u.starEmpty = StarIcon("starEmpty", 128, false);
    u.heart = Heart(96);
    // Glyph shapes are given in pixels, so this must equal the size passed to Glyph.
    const float s = 64;
    u.pause = Glyph("pause", 64, Union(RoundedRect({s * 0.22f, s * 0.18f, s * 0.2f, s * 0.64f}, 4),
                                       RoundedRect({s * 0.58f, s * 0.18f, s * 0.2f, s * 0.64f}, 4)));
    u.speed = Glyph("speed", 64, Union(Polygon({{s * 0.1f, s * 0.2f}, {s * 0.5f, s * 0.5f}, {s * 0.1f, s * 0.8f}}),
                                       Polygon({{s * 0.48f, s * 0.2f}, {s * 0.9f, s * 0.5f}, {s * 0.48f, s * 0.8f}})));
    u.close = Glyph("close", 64, Union(Capsule({s * 0.25f, s * 0.25f}, {s * 0.75f, s * 0.75f}, s * 0.09f),
                                       Capsule({s * 0.25f, s * 0.75f}, {s * 0.75f, s * 0.25f}, s * 0.09f)));
    // The ring's lower part sinks into the body, whose top is at 0.57; the part of the hole above
    // that stays open under the shackle.
    u.lockIcon = Glyph("lock", 64, Union(RoundedRect({s * 0.2f, s * 0.12f, s * 0.6f, s * 0.45f}, 6),
                                         Subtract(Circle({s * 0.5f, s * 0.6f}, s * 0.22f), Circle({s * 0.5f, s * 0.6f}, s * 0.11f))));
    u.toggleOn = Toggle("toggleOn", true);
    u.toggleOff = Toggle("toggleOff", false);
    {
        // Eight teeth round a ring.
        Shape gear = Subtract(Circle({s * 0.5f, s * 0.5f}, s * 0.3f), Circle({s * 0.5f, s * 0.5f}, s * 0.12f));
        for (int i = 0; i < 8; ++i) {
            const float a = static_cast<float>(i) * 3.14159265f / 4;
            const Vector2 dir{std::cos(a), std::sin(a)};
            // Each tooth starts on the ring's outer radius 0.3 and ends at 0.4 plus its round end
            // of 0.07, so it reaches 0.47 * 64, about 30 of the 32 pixels from centre to edge.
            // Every union wraps the gear so far, so one distance asks the ring and all the teeth.
            gear = Union(gear, Capsule({s * 0.5f + dir.x * s * 0.3f, s * 0.5f + dir.y * s * 0.3f},
                                       {s * 0.5f + dir.x * s * 0.4f, s * 0.5f + dir.y * s * 0.4f}, s * 0.07f));
        }
        u.gear = Glyph("gear", 64, gear);
    }
    u.circle = Painted("circle", 64, 64, [](Bitmap& b) { Painter(b).Fill(Circle({32, 32}, 31), Color::white()); });
    return u;
}

// ---- biomes ----

SpritePtr Sky(const BiomePalette& pal) {
    return Painted("sky", 4, 256, [=](Bitmap& b) {
        Painter p(b);
        // The rectangle reaches past the bitmap on all sides, so none of its edges falls in the
        // picture. The gradient runs from a darker top to a paler horizon.
        p.Fill(RoundedRect({-10, -10, 24, 276}, 0), Paint::Linear(Shade(pal.sky, -0.12f), Shade(pal.sky, 0.25f), {0, 256}, {0, 0}));
    }, 25.6f);  // 10 units tall
}

/// Rolling hills or dunes or peaks: a tileable silhouette 6 units wide.
SpritePtr Hills(BiomeStyle biome, const BiomePalette& pal) {
    const int w = 600, h = 280;
    return Painted("hills", w, h, [=](Bitmap& b) {
        Painter p(b);
        std::vector<Vector2> pts{{-4, -4}};
        const bool peaks = biome == BiomeStyle::LavaMountains || biome == BiomeStyle::Winter;
        const bool sea = biome == BiomeStyle::Ocean;
        const auto skyline = [&](float x) {
            // t goes once round the circle over the width, and each term below is back at its
            // start there, so copies side by side meet without a step. The absolute sine makes
            // three peaks, at x 100, 300 and 500, where the height is 130 + 90 = 220.
            const float t = x / static_cast<float>(w) * 2 * engine::Mathf::PI;
            if (sea) return 120 + 4 * std::sin(6 * t);  // a calm horizon, far away
            if (peaks) return 130 + 90 * std::fabs(std::sin(1.5f * t)) + 15 * std::sin(3 * t);
            return 170 + 45 * std::sin(t) + 25 * std::sin(2 * t + 1.3f);
        };
        // The samples run from -4 to 602, past both sides of the 600-pixel picture, so the
        // polygon's closing edges stay out of view.
        for (int x = -4; x <= w + 4; x += 6) pts.push_back({static_cast<float>(x), skyline(static_cast<float>(x))});
        pts.push_back({static_cast<float>(w + 4), -4});
        // Far away: a touch of the sky's haze sets the hills back from the ground.
        const Color far = Color::Lerp(pal.farGround, pal.sky, 0.15f);
        p.Fill(Polygon(pts), Paint::Linear(Shade(far, 0.08f), Shade(far, -0.1f), {0, 240}, {0, 0}));
        if (biome == BiomeStyle::Winter) {
            // Snow caps: the top of each peak down to a ragged edge.
            for (float cx : {100.f, 300.f, 500.f}) {
                std::vector<Vector2> cap;
                for (float x = cx - 40; x <= cx + 40; x += 4) cap.push_back({x, skyline(x) + 1});
                // Going back in steps of 10, the remainder alternates between 0 and 10, so the
                // lower edge drops 14 and 24 pixels in turn: 14 at x 140, 24 at 130.
                for (float x = cx + 40; x >= cx - 40; x -= 10) cap.push_back({x, skyline(x) - (std::fmod(x, 20.f) < 10 ? 14.f : 24.f)});
                p.Fill(Polygon(cap), Color::white().WithAlpha(0.92f));
            }
        }
        if (sea)
            // Wave crests catch the light across the water.
            for (int i = 0; i < 14; ++i) {
                // The remainder scatters the crests the same way each time: i = 3 gives y 30 + 31
                // = 61. They stay under the horizon, which is at least 116, and the last one ends
                // at 599.5, inside the tile.
                const float x = 20.f + 43.f * static_cast<float>(i), y = 30.f + std::fmod(37.f * static_cast<float>(i), 80.f);
                p.Fill(Capsule({x, y}, {x + 18, y}, 2.5f), pal.accent.WithAlpha(0.55f));
            }
        if (biome == BiomeStyle::LavaMountains)
            for (float cx : {100.f, 300.f, 500.f}) {
                // A glowing crater on each peak, lava running down its flank.
                p.Shadow(Ellipse({cx, 216}, {22, 8}), 10, pal.accent.WithAlpha(0.6f));
                // These positions follow the peaks of skyline, whose tops are at 220; a change
                // there must move these shapes too, and the centres of the snow caps.
                p.Fill(Ellipse({cx, 216}, {14, 5}), Shade(pal.accent, 0.3f));
                p.Fill(Polygon({{cx - 6, 214}, {cx + 4, 214}, {cx + 16, 150}, {cx + 8, 120}, {cx + 2, 152}}), pal.accent.WithAlpha(0.85f));
            }
    }, kWorldPpu, {0.5f, 0.f});
}

SpritePtr Ground(BiomeStyle biome, const BiomePalette& pal) {
    // The picture is 20 pixels taller than the ground, which gives the summer grass room above the
    // surface. The pivot is put at top / h = 0.9375, so the sprite is placed by its walking
    // surface.
    const int w = 400, h = 320;
    constexpr float top = 300;  // the walking surface; the strip reaches 3 units below it
    return Painted("ground", w, h, [=](Bitmap& b) {
        Painter p(b);
        const float fw = static_cast<float>(w);
        p.Fill(RoundedRect({-4, -4, fw + 8, top + 4}, 0), Paint::Linear(pal.nearGround, Shade(pal.nearGround, -0.35f), {0, top}, {0, 0}));
        // A lighter top edge and a dark line under it read as the walking surface.
        p.Fill(RoundedRect({-4, top - 18, fw + 8, 18}, 0), Shade(pal.nearGround, 0.18f));
        p.Fill(RoundedRect({-4, top - 21, fw + 8, 4}, 0), Shade(pal.nearGround, -0.35f));
        for (int i = 0; i < 22; ++i) {
            // Two remainders scatter the spots without a random source, so every run draws the
            // same ground. i = 11 gives x 420 - 400 = 20 and y 20 + 583 - 480 = 123. y stays below
            // 260, clear of the dark line.
            const float x = std::fmod(37.f * static_cast<float>(i) + 13.f, fw);
            const float y = 20 + std::fmod(53.f * static_cast<float>(i), top - 60);
            p.Fill(Ellipse({x, y}, {9, 5}), Shade(pal.nearGround, -0.15f));
        }
        if (biome == BiomeStyle::Summer)
            for (int x = 6; x < w; x += 14) p.Fill(Polygon({{static_cast<float>(x) - 5, top - 2}, {static_cast<float>(x), top + 10}, {static_cast<float>(x) + 5, top - 2}}), Shade(pal.nearGround, 0.1f));
        if (biome == BiomeStyle::LavaMountains)
            for (int i = 0; i < 5; ++i)
                p.Fill(Capsule({30.f + 80.f * static_cast<float>(i), 200}, {60.f + 80.f * static_cast<float>(i), 215}, 4), pal.accent);
    }, kWorldPpu, {0.5f, top / static_cast<float>(h)});
}

SpritePtr Cloud(const BiomePalette& pal) {
    return Painted("cloud", 240, 120, [=](Bitmap& b) {
        Painter p(b);
        const Shape cloud = Union(Union(Circle({70, 50}, 36), Circle({125, 68}, 46)), Union(Circle({180, 50}, 32), RoundedRect({40, 16, 170, 44}, 22)));
        // Of the five palettes only the lava sky, #3a2430, is this dark: its channels add up to
        // about 0.56.
        const bool dark = pal.sky.r + pal.sky.g + pal.sky.b < 1.f;
        const Color body = dark ? Color::Hex("#5b3f48") : Color::white();
        p.Fill(Offset(cloud, 3), Shade(pal.sky, -0.2f).WithAlpha(0.5f));
        p.Fill(cloud, Paint::Linear(body, Shade(body, -0.1f), {0, 110}, {0, 20}));
    });
}

SpritePtr Prop(BiomeStyle biome, const BiomePalette& pal) {
    return Painted("prop", 200, 300, [=](Bitmap& b) {
        Painter p(b);
        p.Shadow(Ellipse({100, 10}, {60, 10}), 6, kShadow);
        const Color bark = Color::Hex("#7a4e2d");
        switch (biome) {
            case BiomeStyle::Summer: {
                // The trunk is painted first and ends at y 126; the crown, whose lower edge is
                // near 121 there, hides its top.
                p.FillOutlined(RoundedRect({88, 6, 24, 120}, 8), bark, kOutline, kLine);
                const Shape crown = Union(Union(Circle({100, 190}, 70), Circle({55, 150}, 45)), Circle({148, 150}, 45));
                p.FillOutlined(crown, Paint::Linear(Shade(pal.farGround, 0.1f), pal.nearGround, {0, 260}, {0, 110}), kOutline, kLine);
                p.Fill(Circle({75, 215}, 16), Shade(pal.farGround, 0.3f).WithAlpha(0.7f));
                break;
            }
            case BiomeStyle::Ocean: {
                p.FillOutlined(Polygon({{92, 6}, {110, 6}, {118, 200}, {104, 204}}), Color::Hex("#a0703f"), kOutline, kLine);
                for (int i = 0; i < 5; ++i) {
                    // The angles run from 200 to 340 degrees, where the sine is negative, so
                    // subtracting it lifts every tip above the trunk's top: i = 2 is 270 degrees
                    // and gives (110, 265).
                    const float a = (200.f + 35.f * static_cast<float>(i)) * engine::Mathf::Deg2Rad;
                    const Vector2 tip{110 - std::cos(a) * 90, 205 - std::sin(a) * 60};
                    p.FillOutlined(Capsule({110, 205}, tip, 14), Color::Hex("#3aa35a"), kOutline, kLine);
                }
                break;
            }
            case BiomeStyle::Desert: {
                const Color cactus = Color::Hex("#5f9e4a");
                // A union of five capsules: separately outlined parts would show lines across the
                // trunk where the arms begin.
                p.FillOutlined(Union(Union(Capsule({100, 14}, {100, 230}, 24), Capsule({100, 100}, {50, 110}, 12)),
                                     Union(Capsule({50, 110}, {50, 170}, 13), Union(Capsule({100, 130}, {150, 140}, 12), Capsule({150, 140}, {150, 190}, 13)))),
                               cactus, kOutline, kLine);
                p.Fill(Capsule({92, 40}, {92, 210}, 4), Shade(cactus, 0.2f));
                break;
            }
            case BiomeStyle::Winter: {
                p.FillOutlined(RoundedRect({90, 6, 20, 50}, 5), bark, kOutline, kLine);
                const Color pine = Color::Hex("#2f6b57");
                for (int i = 0; i < 3; ++i) {
                    // Tiers go from bottom to top, each 70 higher and 36 narrower in all, and 120
                    // tall, so a tier overlaps the upper 50 pixels of the one below and hides its
                    // tip.
                    const float y = 40.f + 70.f * static_cast<float>(i), hw = 80.f - 18.f * static_cast<float>(i);
                    p.FillOutlined(Polygon({{100 - hw, y}, {100 + hw, y}, {100, y + 120}}), pine, kOutline, kLine);
                    // At y + 66 there are 54 of 120 pixels left to the tip, so the tier's half
                    // width is 0.45 * hw there and the snow reaches exactly to its sides.
                    p.Fill(Polygon({{100 - hw * 0.45f, y + 66}, {100 + hw * 0.45f, y + 66}, {100, y + 116}}), Color::white().WithAlpha(0.9f));
                }
                break;
            }
            case BiomeStyle::LavaMountains: {
                const Shape crag = Polygon({{30, 6}, {170, 6}, {150, 130}, {120, 230}, {90, 170}, {60, 200}});
                p.FillOutlined(crag, Paint::Linear(Shade(pal.farGround, 0.1f), pal.nearGround, {0, 230}, {0, 0}), kOutline, kLine);
                p.Fill(Capsule({112, 200}, {100, 60}, 5), pal.accent);
                p.Fill(Capsule({70, 160}, {80, 40}, 4), pal.accent.WithAlpha(0.8f));
                break;
            }
        }
    }, kWorldPpu, {0.5f, 0.f});
}

SpritePtr PropSmall(BiomeStyle biome, const BiomePalette& pal) {
    return Painted("propSmall", 120, 90, [=](Bitmap& b) {
        Painter p(b);
        p.Shadow(Ellipse({60, 8}, {44, 7}), 5, kShadow);
        switch (biome) {
            case BiomeStyle::Summer:
                p.FillOutlined(Union(Union(Circle({40, 34}, 26), Circle({80, 34}, 26)), Circle({60, 52}, 30)), pal.farGround, kOutline, kLine);
                p.Fill(Circle({50, 60}, 7), Color::Hex("#e5484d"));
                p.Fill(Circle({78, 44}, 6), pal.accent);
                break;
            case BiomeStyle::Ocean:
                p.FillOutlined(Polygon({{20, 8}, {100, 8}, {60, 70}}), Color::Hex("#f6a6a0"), kOutline, kLine);
                for (float x : {45.f, 60.f, 75.f}) p.Fill(Capsule({60, 66}, {x, 12}, 2), Color::Hex("#d9807a"));
                break;
            case BiomeStyle::Desert:
            case BiomeStyle::LavaMountains:
                p.FillOutlined(Polygon({{12, 6}, {108, 6}, {96, 40}, {70, 62}, {30, 50}}), Shade(pal.farGround, -0.1f), kOutline, kLine);
                if (biome == BiomeStyle::LavaMountains) p.Fill(Capsule({40, 30}, {80, 36}, 4), pal.accent);
                break;
            case BiomeStyle::Winter:
                p.FillOutlined(Circle({60, 30}, 26), Color::white(), kOutline, kLine);
                p.FillOutlined(Circle({60, 68}, 18), Color::white(), kOutline, kLine);
                p.Fill(Polygon({{60, 70}, {60, 64}, {78, 66}}), Color::Hex("#f08a2e"));
                p.Fill(Circle({54, 74}, 2.5f), kOutline);
                break;
        }
    }, kWorldPpu, {0.5f, 0.f});
}

BiomeSprites BakeBiome(BiomeStyle biome) {
    const BiomePalette& pal = PaletteOf(biome);
    // Pictures of different biomes share names such as sky, so the biome number must be set before
    // the first of them is made and cleared after the last. Left set, it would enter the keys of
    // UI and unit pictures made later.
    g_biomeVariant = " of biome " + std::to_string(static_cast<int>(biome));
    BiomeSprites made{Sky(pal), Hills(biome, pal), Ground(biome, pal), Cloud(pal), Prop(biome, pal), PropSmall(biome, pal)};
    g_biomeVariant.clear();
    return made;
}

/// The loading screen's picture of a biome (16:9): its sky, two rows of hills, the ground and
/// the fortress's silhouette on the left, kept dark enough under the title and the bar.
constexpr int kLoadingWidth = 640, kLoadingHeight = 360;

Bitmap PaintLoadingPicture(BiomeStyle biome) {
    const BiomePalette& pal = PaletteOf(biome);
    const int w = kLoadingWidth, h = kLoadingHeight;
    const float fw = static_cast<float>(w);
    Bitmap b(w, h);
    Painter p(b);
    p.Fill(RoundedRect({-4, -4, fw + 8, h + 8.f}, 0), Paint::Linear(Shade(pal.sky, -0.2f), Shade(pal.sky, 0.2f), {0, 360}, {0, 0}));
    const bool peaks = biome == BiomeStyle::LavaMountains || biome == BiomeStyle::Winter;
    // Adds one row of hills, reaching past both sides like Hills. The picture is not tiled, so the
    // factor 2.3 need not repeat over the width. phase shifts a row so that the two do not run in
    // parallel.
    auto ridge = [&](float base, float height, float phase, Color colour) {
        std::vector<Vector2> pts{{-4, -4}};
        for (int x = -4; x <= w + 4; x += 8) {
            const float t = static_cast<float>(x) / fw * 2 * engine::Mathf::PI;
            const float y = peaks ? base + height * std::fabs(std::sin(1.5f * t + phase))
                                  : base + height * (0.6f * std::sin(t + phase) + 0.4f * std::sin(2.3f * t + phase));
            pts.push_back({static_cast<float>(x), y});
        }
        pts.push_back({fw + 4, -4});
        p.Fill(Polygon(pts), colour);
    };
    // The far row takes more of the sky's colour, 0.35 against 0.1, and is painted first so that
    // the near one stands before it.
    ridge(150, 60, 0.4f, Color::Lerp(pal.farGround, pal.sky, 0.35f));
    ridge(110, 40, 2.1f, Color::Lerp(pal.farGround, pal.sky, 0.1f));
    p.Fill(RoundedRect({-4, -4, fw + 8, 84}, 0), Paint::Linear(pal.nearGround, Shade(pal.nearGround, -0.4f), {0, 80}, {0, 0}));
    p.Fill(RoundedRect({-4, 70, fw + 8, 10}, 0), Shade(pal.nearGround, 0.15f));
    // The fortress: a wall between two towers with crenellations.
    const Color stone = Shade(kOutline, 0.12f);
    p.Fill(RoundedRect({40, 76, 150, 70}, 2), stone);
    for (float x : {30.f, 160.f}) {
        p.Fill(RoundedRect({x, 76, 44, 120}, 2), stone);
        // The blocks start at 194, 2 pixels below the tower's top at 196, so no gap shows. Across
        // the 44-pixel tower they take 2 to 12, 17 to 27 and 32 to 42, with 2 pixels left at
        // either side.
        for (int i = 0; i < 3; ++i) p.Fill(RoundedRect({x + 2 + 15.f * static_cast<float>(i), 194, 10, 12}, 1), stone);
    }
    for (int i = 0; i < 6; ++i) p.Fill(RoundedRect({78 + 14.f * static_cast<float>(i), 144, 8, 10}, 1), stone);
    p.Fill(RoundedRect({96, 76, 34, 40}, 14), Shade(stone, -0.3f));  // the gate
    return b;
}

/// Painted when first drawn: a headless start never shows it.
SpritePtr LoadingPicture(BiomeStyle biome) {
    auto sprite = Sprite::CreatePainted("loading", kLoadingWidth, kLoadingHeight,
                                        [biome] { return PaintLoadingPicture(biome); }, 100.f);
    // This sprite does not go through PaintedSprite, so its key is put together here. It names the
    // biome, or all five loading pictures would share one key.
    sprite->SetCacheKey(PictureKey("loading of biome " + std::to_string(static_cast<int>(biome))));
    return sprite;
}

// ---- units ----

const Color kSkin = Color::Hex("#f2c49b");

SpritePtr Archer() {
    return Painted("archer", 110, 130, [=](Bitmap& b) {
        Painter p(b);
        const Color tunic = Color::Hex("#3f8f4e"), hood = Color::Hex("#2f6e3c"), leather = Color::Hex("#8a5a2b");
        p.FillOutlined(RoundedRect({30, 88, 14, 30}, 5), leather, kOutline, kLine);  // quiver
        p.FillOutlined(Capsule({42, 14}, {40, 36}, 7), Color::Hex("#4a3a2a"), kOutline, kLine);  // legs
        p.FillOutlined(Capsule({60, 14}, {58, 36}, 7), Color::Hex("#4a3a2a"), kOutline, kLine);
        p.FillOutlined(Polygon({{28, 30}, {72, 30}, {66, 86}, {34, 86}}), Paint::Linear(Shade(tunic, 0.1f), Shade(tunic, -0.1f), {0, 86}, {0, 30}), kOutline, kLine);
        p.Fill(RoundedRect({33, 44, 34, 6}, 2), leather);  // belt
        p.FillOutlined(Circle({52, 98}, 18), kSkin, kOutline, kLine);                      // head
        // Cutting a circle shifted right and down out of the hood leaves the face open on the side
        // the archer looks to.
        p.FillOutlined(Subtract(Circle({50, 102}, 22), Circle({60, 96}, 15)), hood, kOutline, kLine);
        p.Fill(Circle({62, 99}, 2.5f), kOutline);                                          // eye
        p.FillOutlined(Capsule({58, 70}, {84, 70}, 6), kSkin, kOutline, kLine);            // arm
        p.Stroke(Subtract(Circle({78, 70}, 34), Circle({60, 70}, 34)), 5, leather);        // bow
        p.Fill(Capsule({84, 40}, {84, 100}, 1.2f), Color::Hex("#e9e2cf"));                 // string
    }, kWorldPpu, {0.45f, 0.08f});
}

SpritePtr Knight() {
    return Painted("knight", 130, 140, [=](Bitmap& b) {
        Painter p(b);
        const Color steel = Color::Hex("#b8c3cf"), cloth = Color::Hex("#3e6fb8");
        p.FillOutlined(Capsule({48, 14}, {46, 38}, 8), Shade(steel, -0.25f), kOutline, kLine);
        p.FillOutlined(Capsule({68, 14}, {66, 38}, 8), Shade(steel, -0.25f), kOutline, kLine);
        p.FillOutlined(RoundedRect({30, 32, 52, 56}, 12), Paint::Linear(Shade(steel, 0.2f), Shade(steel, -0.2f), {0, 88}, {0, 32}), kOutline, kLine);
        p.Fill(Polygon({{40, 34}, {72, 34}, {56, 64}}), cloth);
        p.FillOutlined(RoundedRect({36, 84, 40, 38}, 14), steel, kOutline, kLine);  // helmet
        p.Fill(RoundedRect({56, 98, 18, 6}, 3), kOutline);                           // visor slit
        p.FillOutlined(Capsule({56, 122}, {40, 134}, 6), Color::Hex("#e5484d"), kOutline, kLine);  // plume
        p.FillOutlined(Capsule({76, 50}, {112, 92}, 4), Color::Hex("#dfe6ee"), kOutline, kLine);    // sword
        p.FillOutlined(Capsule({72, 56}, {84, 46}, 4), Color::Hex("#c49a3a"), kOutline, kLine);     // hilt
        // The shield comes last because it lies over the left side of the body, from x 30 to 40.
        p.FillOutlined(Polygon({{14, 40}, {40, 40}, {40, 84}, {27, 92}, {14, 84}}), Paint::Linear(Shade(cloth, 0.2f), Shade(cloth, -0.2f), {0, 92}, {0, 40}), kOutline, kLine);
        p.Fill(Star({27, 66}, 9, 4, 4, 45), Color::Hex("#f2d14b"));
    }, kWorldPpu, {0.42f, 0.08f});
}

SpritePtr Goblin() {
    return Painted("goblin", 100, 100, [=](Bitmap& b) {
        Painter p(b);
        const Color skin = Color::Hex("#7fb83e"), rag = Color::Hex("#7a5236");
        p.FillOutlined(Capsule({42, 12}, {42, 28}, 6), Shade(skin, -0.2f), kOutline, kLine);
        p.FillOutlined(Capsule({58, 12}, {58, 28}, 6), Shade(skin, -0.2f), kOutline, kLine);
        p.FillOutlined(Ellipse({50, 40}, {22, 18}), rag, kOutline, kLine);
        p.FillOutlined(Polygon({{30, 70}, {6, 88}, {32, 80}}), skin, kOutline, kLine);    // ears
        p.FillOutlined(Polygon({{70, 70}, {94, 84}, {68, 80}}), skin, kOutline, kLine);
        p.FillOutlined(Circle({50, 66}, 21), skin, kOutline, kLine);
        p.Fill(Circle({40, 70}, 4), Color::Hex("#ffe36b"));
        // The pupil sits one pixel left of the eye's centre, so the goblin looks left.
        p.Fill(Circle({39, 70}, 2), kOutline);
        p.Fill(Polygon({{28, 58}, {40, 58}, {34, 52}}), Color::white());                   // tooth
        p.FillOutlined(Capsule({22, 30}, {12, 62}, 4), Color::Hex("#9b6a3b"), kOutline, kLine);  // club
        p.FillOutlined(Circle({12, 64}, 9), Color::Hex("#9b6a3b"), kOutline, kLine);
    }, kWorldPpu, {0.5f, 0.08f});
}

SpritePtr Brute() {
    return Painted("brute", 186, 180, [=](Bitmap& b) {
        Painter p(b);
        const Color skin = Color::Hex("#6f8f6a"), armour = Color::Hex("#5a4a44");
        p.FillOutlined(Capsule({76, 16}, {76, 50}, 13), Shade(skin, -0.2f), kOutline, kLine);
        p.FillOutlined(Capsule({122, 16}, {122, 50}, 13), Shade(skin, -0.2f), kOutline, kLine);
        p.FillOutlined(RoundedRect({50, 44, 100, 84}, 34), Paint::Linear(Shade(skin, 0.1f), Shade(skin, -0.15f), {14, 128}, {14, 44}), kOutline, kLine);
        p.FillOutlined(RoundedRect({62, 50, 76, 36}, 12), armour, kOutline, kLine);
        p.FillOutlined(Circle({76, 134}, 28), skin, kOutline, kLine);
        p.Fill(RoundedRect({54, 138, 22, 6}, 3), kOutline);  // brow
        p.Fill(Circle({62, 132}, 4), Color::Hex("#ff6a1a"));
        p.Fill(Polygon({{54, 116}, {62, 116}, {58, 126}}), Color::white());  // tusk
        p.FillOutlined(Capsule({48, 90}, {32, 60}, 12), skin, kOutline, kLine);  // arm
        p.FillOutlined(Capsule({34, 40}, {34, 150}, 5), Color::Hex("#8a5a2b"), kOutline, kLine);  // axe haft
        p.FillOutlined(Polygon({{34, 150}, {12, 168}, {12, 118}, {34, 128}}), Color::Hex("#c9d2dc"), kOutline, kLine);
    }, kWorldPpu, {0.53f, 0.06f});
}

SpritePtr Bat() {
    return Painted("bat", 140, 90, [=](Bitmap& b) {
        Painter p(b);
        const Color wing = Color::Hex("#5a3f7a");
        p.FillOutlined(Polygon({{70, 50}, {6, 80}, {14, 52}, {2, 40}, {26, 36}, {40, 22}, {60, 36}}), wing, kOutline, kLine);
        // The mirror image of the first wing about x = 70: each x is 140 minus the other, as 6 and
        // 134. A change to one wing has to be made to both. The ears and eyes below are paired the
        // same way.
        p.FillOutlined(Polygon({{70, 50}, {134, 80}, {126, 52}, {138, 40}, {114, 36}, {100, 22}, {80, 36}}), Shade(wing, -0.15f), kOutline, kLine);
        p.FillOutlined(Ellipse({70, 44}, {16, 20}), Shade(wing, 0.1f), kOutline, kLine);
        p.FillOutlined(Polygon({{58, 58}, {62, 72}, {68, 60}}), Shade(wing, 0.1f), kOutline, kLine);
        p.FillOutlined(Polygon({{82, 58}, {78, 72}, {72, 60}}), Shade(wing, 0.1f), kOutline, kLine);
        p.Fill(Circle({63, 48}, 3.5f), Color::Hex("#ff5a5a"));
        p.Fill(Circle({77, 48}, 3.5f), Color::Hex("#ff5a5a"));
    });
}

SpritePtr Arrow() {
    return Painted("arrow", 90, 24, [=](Bitmap& b) {
        Painter p(b);
        // Thinner than kLine, because the shaft is only 2.5 pixels from axis to edge: a 3-pixel
        // outline would give the fill a coverage of 0.5 - (-2.5 + 3) = 0 on the axis, and the wood
        // colour would vanish.
        p.FillOutlined(Capsule({14, 12}, {74, 12}, 2.5f), Color::Hex("#a0703f"), kOutline, 1.5f);
        p.FillOutlined(Polygon({{70, 4}, {88, 12}, {70, 20}}), Color::Hex("#c9d2dc"), kOutline, 1.5f);
        p.FillOutlined(Polygon({{4, 4}, {20, 10}, {20, 14}, {4, 20}, {10, 12}}), Color::Hex("#e5484d"), kOutline, 1.5f);
    });
}

SpritePtr Wall() {
    return Painted("wall", 200, 240, [=](Bitmap& b) {
        Painter p(b);
        const Color stone = Color::Hex("#9aa0ab");
        p.FillOutlined(RoundedRect({4, 2, 192, 236}, 6), Paint::Linear(Shade(stone, 0.1f), Shade(stone, -0.2f), {0, 240}, {0, 0}), kOutline, kLine);
        for (int row = 0; row < 6; ++row) {
            const float y = 10.f + 38.f * static_cast<float>(row);
            p.Fill(RoundedRect({8, y + 34, 184, 3}, 1), Shade(stone, -0.35f));
            for (int col = 0; col < 4; ++col) {
                // Odd rows shift by half of the 48-pixel brick, so the joints of neighbouring rows
                // do not line up.
                const float x = 8.f + 48.f * static_cast<float>(col) + (row % 2 ? 24.f : 0.f);
                if (x > 8 && x < 190) p.Fill(RoundedRect({x, y, 3, 34}, 1), Shade(stone, -0.35f));
            }
        }
    }, kWorldPpu, {0.5f, 0.f});
}

SpritePtr Tower() {
    return Painted("tower", 220, 480, [=](Bitmap& b) {
        Painter p(b);
        const Color stone = Color::Hex("#a3a9b5");
        // The battlements begin at 350, 12 pixels below the body's top at 362, and join it in one
        // union, so the outline follows the notches.
        const Shape body = Union(RoundedRect({20, 2, 180, 360}, 6), Union(Union(RoundedRect({10, 350, 44, 60}, 4), RoundedRect({88, 350, 44, 60}, 4)), RoundedRect({166, 350, 44, 60}, 4)));
        p.Shadow(RoundedRect({14, -6, 192, 20}, 8), 8, kShadow);
        p.FillOutlined(body, Paint::Linear(Shade(stone, 0.12f), Shade(stone, -0.22f), {0, 410}, {0, 0}), kOutline, kLine);
        p.FillOutlined(RoundedRect({84, 2, 52, 90}, 26), Color::Hex("#5a3a24"), kOutline, kLine);     // gate
        p.FillOutlined(RoundedRect({92, 230, 36, 64}, 18), Color::Hex("#2b2f3a"), kOutline, kLine);  // window
        p.FillOutlined(Capsule({110, 405}, {110, 474}, 3), Color::Hex("#6b4a2e"), kOutline, 2);
        p.FillOutlined(Polygon({{113, 472}, {166, 458}, {113, 442}}), Color::Hex("#e5484d"), kOutline, 2);
        // The lines keep to x 24 to 196, one pixel inside the outline, which ends at 23 and 197,
        // and begin at y 100, above the gate's top at 92.
        for (int row = 0; row < 8; ++row)
            p.Fill(RoundedRect({24, 100.f + 32.f * static_cast<float>(row), 172, 3}, 1), Shade(stone, -0.3f));
    }, kWorldPpu, {0.5f, 0.f});
}

SpritePtr Shadow() {
    // With blur 10 the shadow fades out 5 pixels beyond the ellipse, at x 9 and 111, so it ends
    // inside the 120-pixel picture.
    return Painted("shadow", 120, 40,
                   [](Bitmap& b) { Painter(b).Shadow(Ellipse({60, 20}, {46, 10}), 10, Color(0, 0, 0, 0.45f)); });
}

SpritePtr HealthBar() {
    // Fits the bitmap exactly: the outermost pixel centres lie 0.5 inside, which is coverage 1, so
    // the edge is not soft. The pivot on the left end keeps that end in place when the bar is
    // scaled in x.
    return Painted("healthBar", 80, 10, [](Bitmap& b) { Painter(b).Fill(RoundedRect({0, 0, 80, 10}, 0), Color::white()); },
                   kWorldPpu, {0.f, 0.5f});
}

UnitSprites BakeUnits() {
    UnitSprites u;
    u.shadow = Shadow();
    u.archer = Archer();
    u.knight = Knight();
    u.goblin = Goblin();
    u.brute = Brute();
    u.bat = Bat();
    u.arrow = Arrow();
    u.wall = Wall();
    u.tower = Tower();
    u.coinDrop = Coin("coinDrop", 40);
    u.healthBar = HealthBar();
    return u;
}

}  // namespace

// The digest is part of every key, so a different digest gives every picture a new one. The sky of
// biome 3 gets "sky of biome 3 painted by " and the digest.
std::string PictureKey(const std::string& what) { return what + " painted by " + kArtDigest; }

SpritePtr PaintedSprite(std::string name, int width, int height, std::function<void(Bitmap&)> paint, float ppu,
                        Vector2 pivot, SpriteBorder border, const std::string& variant) {
    // Built before the name is moved into CreatePainted below, after which name must not be read.
    std::string key = PictureKey(name + variant);
    auto sprite = Sprite::CreatePainted(
        std::move(name), width, height,
        [width, height, paint = std::move(paint)] {
            // The bitmap has the sprite's own size, and the closure owns paint, so it can run
            // after this function has returned.
            Bitmap b(width, height);
            paint(b);
            return b;
        },
        ppu, pivot, border);
    sprite->SetCacheKey(std::move(key));
    return sprite;
}

const UiSprites& Ui() {
    // A function static is built on the first call and once only, even with several threads; the
    // reference stays valid until the program ends.
    static const UiSprites sprites = BakeUi();
    return sprites;
}

namespace {

/// One baked value per biome, baked when that biome is first asked for (a run shows one or
/// two); an unknown biome gets the first one.
template <class T>
class PerBiome {
public:
    explicit PerBiome(T (*bake)(BiomeStyle)) : _bake(bake) {}
    const T& operator[](BiomeStyle biome) {
        const int i = static_cast<int>(biome);
        // A biome of 7 becomes index 0. The bake gets the corrected value too, so its key and its
        // choice of shapes see a known biome.
        const auto at = static_cast<size_t>(i >= 0 && i < kBiomeCount ? i : 0);
        // An entry is filled once and never replaced, and the array does not move, so references
        // handed out stay valid.
        if (!_all[at]) _all[at] = _bake(static_cast<BiomeStyle>(at));
        return *_all[at];
    }

private:
    T (*_bake)(BiomeStyle);
    std::array<std::optional<T>, kBiomeCount> _all;
};

}  // namespace

const BiomeSprites& Biome(BiomeStyle biome) {
    static PerBiome<BiomeSprites> all(BakeBiome);
    return all[biome];
}

const SpritePtr& LoadingBackground(BiomeStyle biome) {
    static PerBiome<SpritePtr> all(LoadingPicture);
    return all[biome];
}

const UnitSprites& Units() {
    static const UnitSprites sprites = BakeUnits();
    return sprites;
}

void BakeAll() {
    // Called for their effect of filling the statics; the results are not needed. Of the biomes
    // only summer is made here, the others wait for their first request.
    Ui();
    Biome(BiomeStyle::Summer);
    Units();
}

}  // namespace content::art
