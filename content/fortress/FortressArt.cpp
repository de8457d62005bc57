/*
 * Paints the fortress in each tier and damage state, plus the shield, banners, badges and archer
 * heads, from vector shapes in code. The first call of Sprites() runs Bake, which fills one shared
 * set; the fortress pictures and the shield only register a painter there and are drawn later.
 * PaintFortress looks up a tier's style and then lays the parts down from back to front, so the
 * order of its calls decides what covers what. Pixel y grows upward throughout, and irregular
 * details come from a seeded hash rather than a random generator, so repainting gives the same
 * picture.
 */
#include "content/fortress/FortressArt.h"

#include <cmath>
#include <string>
#include <vector>

#include "content/art/Painter.h"
#include "content/art/Palette.h"
#include "content/art/Sprites.h"

namespace content::fortress {

namespace {

using art::kOutline;
using art::Paint;
using art::Painter;
using art::Shade;
using art::Shape;
using engine::Bitmap;
using engine::Color;
using engine::Rect;
using engine::Sprite;
using engine::SpritePtr;
using engine::Vector2;

// One world unit is 100 px, so Px(-2.7, 0) gives x = 290 - 270 = 20, the left edge of the keep.
constexpr float kPpu = 100.f;
constexpr float kLine = 3.f;
// The picture: 580 x 620 px, the anchor at (290, 24) (a foundation reaches below the path).
constexpr int kWidth = 580, kHeight = 620;
// The same two numbers place the drawing and, divided by the picture's size, set the sprite's
// pivot, so moving the anchor here keeps both in step.
constexpr float kAx = 290, kGy = 24;

/// The look of one tier.
struct TierStyle {
    // StyleOf fills these fields by position, five colours and then five flags, so a field added
    // or moved here must be matched in each of its rows.
    Color stone, trim, roof, cloth, wood;
    bool roofs = false;     // cone roofs on the towers
    bool frontRoof = false;
    bool goldTrim = false;
    bool hoarding = false;  // a timber gallery (the first tier)
    bool wallBanners = false;
};

// Tiers 0 to 3 have their own rows; the default row serves tier 4 and would also catch a number
// outside the range.
TierStyle StyleOf(int tier) {
    switch (tier) {
        case 0: return {Color::Hex("#9c9282"), Color::Hex("#7d7264"), Color::Hex("#8a5a2b"), Color::Hex("#b8463c"), Color::Hex("#8a5a2b"), false, false, false, true, false};
        case 1: return {Color::Hex("#a3a9b5"), Color::Hex("#858c99"), Color::Hex("#b8463c"), Color::Hex("#c43c3c"), Color::Hex("#7a4e2d"), false, false, false, false, true};
        case 2: return {Color::Hex("#b0b4bd"), Color::Hex("#8e939e"), Color::Hex("#c2453a"), Color::Hex("#3e6fb8"), Color::Hex("#7a4e2d"), true, false, false, false, true};
        case 3: return {Color::Hex("#c3c5c9"), Color::Hex("#9da1a8"), Color::Hex("#3e6fb8"), Color::Hex("#3e6fb8"), Color::Hex("#6b4a2e"), true, true, false, false, true};
        default: return {Color::Hex("#e0dccf"), Color::Hex("#c9a54a"), Color::Hex("#2f5fa8"), Color::Hex("#6a3fa0"), Color::Hex("#6b4a2e"), true, true, true, false, true};
    }
}

/// Pixel x, y of a point given in world units from the anchor.
Vector2 Px(float x, float y) { return {kAx + x * kPpu, kGy + y * kPpu}; }

/// A tiny deterministic hash, so every picture of a state has the same cracks.
float Noise(int i, int salt) {
    // Unsigned arithmetic wraps by definition, so large products and negative inputs are fine. The
    // low 16 bits divided by 65535 give a value from 0 to 1, both ends included.
    uint32_t h = static_cast<uint32_t>(i) * 2654435761u ^ static_cast<uint32_t>(salt) * 40503u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return static_cast<float>(h & 0xffff) / 65535.f;
}

struct Block {
    Rect rect;  // px
    float top;  // the height of its battlements' base (px)
};

/// The stone courses and joints of a wall face, inside `r`.
void Courses(Painter& p, Rect r, const TierStyle& s, int seed) {
    // Each pass draws the mortar line on top of a course at y, then the joints and tinted stones
    // hanging below it. Odd rows shift by 26, half the 52 px pitch, which gives the brick bond. A
    // stone starts at 10 and is 38 wide, ending at 48, just short of the joint at 52.
    const Color mortar = Shade(s.stone, -0.32f);
    int row = 0;
    for (float y = r.y + 30; y < r.y + r.height - 6; y += 32, ++row) {
        p.Fill(art::RoundedRect({r.x + 4, y, r.width - 8, 2.5f}, 1), mortar);
        const float shift = (row % 2) ? 26.f : 0.f;
        for (float x = r.x + 8 + shift + 44; x < r.x + r.width - 8; x += 52)
            p.Fill(art::RoundedRect({x, y - 30, 2.5f, 30}, 1), mortar);
        // A few lighter and darker stones for texture.
        for (float x = r.x + 10 + shift; x < r.x + r.width - 40; x += 52) {
            // The key mixes the stone's x with its row, so neighbours differ while a repaint
            // repeats them. Values under 0.18 lighten a stone, values over 0.86 darken it, and the
            // rest keep the wall's own gradient.
            const float n = Noise(static_cast<int>(x) + row * 977, seed);
            if (n < 0.18f) p.Fill(art::RoundedRect({x, y - 27, 38, 24}, 3), Shade(s.stone, 0.08f));
            else if (n > 0.86f) p.Fill(art::RoundedRect({x, y - 27, 38, 24}, 3), Shade(s.stone, -0.1f));
        }
    }
}

/// Merlons along the top edge of a block; `missing` lists the ones knocked off.
void Battlements(Painter& p, Rect r, const TierStyle& s, const std::vector<int>& missing) {
    // Merlons repeat every 52 px and one that would pass the right edge is left out: the 345 px
    // wall gets six, the 110 px front tower two. The loop header counts i even for a broken one,
    // so the numbers in `missing` are positions from the left, starting at 0.
    const float w = 30, gap = 22;
    int i = 0;
    for (float x = r.x + 4; x + w <= r.x + r.width - 2; x += w + gap, ++i) {
        bool gone = false;
        for (int m : missing) gone = gone || m == i;
        if (gone) {
            // A broken stump.
            p.FillOutlined(art::Polygon({{x, r.y + r.height - 2}, {x + w, r.y + r.height - 2}, {x + w - 6, r.y + r.height + 10}, {x + 8, r.y + r.height + 6}}),
                           Shade(s.stone, -0.08f), kOutline, kLine);
            continue;
        }
        // The merlon starts 4 px below the block's top and so overlaps the cap band, which reaches
        // 2 px above it. That needs StoneBlock to be painted first.
        p.FillOutlined(art::RoundedRect({x, r.y + r.height - 4, w, 40}, 3),
                       Paint::Linear(Shade(s.stone, 0.12f), Shade(s.stone, -0.05f), {0, r.y + r.height + 36}, {0, r.y + r.height}), kOutline, kLine);
        if (s.goldTrim) p.Fill(art::RoundedRect({x + 4, r.y + r.height + 28, w - 8, 4}, 2), s.trim);
    }
}

/// A face of stone: body with its courses, a cap band, an outline.
void StoneBlock(Painter& p, Rect r, const TierStyle& s, int seed) {
    // The body goes first, then the courses, then the band and plinth that hide the courses' ends.
    // On the 264 px wall, for example, the last mortar line lies at 254, under the band that
    // covers 250 to 266.
    p.FillOutlined(art::RoundedRect(r, 4), Paint::Linear(Shade(s.stone, 0.06f), Shade(s.stone, -0.2f), {0, r.y + r.height}, {0, r.y}), kOutline, kLine);
    Courses(p, r, s, seed);
    // The cap band under the battlements, and a plinth.
    p.FillOutlined(art::RoundedRect({r.x - 6, r.y + r.height - 14, r.width + 12, 16}, 3), s.goldTrim ? s.trim : Shade(s.stone, 0.1f), kOutline, kLine);
    p.FillOutlined(art::RoundedRect({r.x - 8, r.y, r.width + 16, 22}, 3), Shade(s.stone, -0.18f), kOutline, kLine);
}

// Walks down from `from` in five segments, each up to 11 px sideways and 0.6 to 1.4 times a fifth
// of `length` down. With length 130 a step drops 15.6 to 36.4 px, so the total is only near the
// given length. The line thins from 2.2 to 1.0, and the third segment sprouts a short branch. The
// i + 7 keeps the drop's noise apart from the sideways noise.
void Crack(Painter& p, Vector2 from, int seed, float length, Color c) {
    Vector2 at = from;
    for (int i = 0; i < 5; ++i) {
        const float dx = (Noise(i, seed) - 0.5f) * 22, dy = -length / 5 * (0.6f + 0.8f * Noise(i + 7, seed));
        const Vector2 next{at.x + dx, at.y + dy};
        p.Fill(art::Capsule(at, next, 2.2f - 0.3f * static_cast<float>(i)), c);
        if (i == 2) p.Fill(art::Capsule(next, {next.x + 14 * (Noise(i, seed + 1) - 0.3f), next.y - 12}, 1.4f), c);
        at = next;
    }
}

// `at` is the lower left corner, and the darker strip lies just inside the upper edge, like the
// shade of the stone above.
void Hole(Painter& p, Vector2 at, float w, float h) {
    p.FillOutlined(art::RoundedRect({at.x, at.y, w, h}, 3), Color::Hex("#2e2c33"), kOutline, 2);
    p.Fill(art::RoundedRect({at.x + 3, at.y + h - 8, w - 6, 5}, 2), Color::Hex("#1d1b21"));
}

// The cloth hangs to the right of the pole, starting 6 px below its top. Torn cloth reaches 40 px
// instead of 72 and is 30 px deep instead of 44.
void Flag(Painter& p, Vector2 base, float height, Color cloth, bool torn) {
    p.FillOutlined(art::Capsule(base, {base.x, base.y + height}, 3.5f), Color::Hex("#6b4a2e"), kOutline, 2);
    const float top = base.y + height - 6;
    std::vector<Vector2> flag = {{base.x + 3, top}, {base.x + 70, top - 14}, {base.x + 56, top - 26}, {base.x + 72, top - 40}, {base.x + 3, top - 44}};
    if (torn) flag = {{base.x + 3, top}, {base.x + 40, top - 10}, {base.x + 30, top - 22}, {base.x + 3, top - 30}};
    p.FillOutlined(art::Polygon(flag), cloth, kOutline, 2.5f);
    p.Fill(art::Circle({base.x, base.y + height + 4}, 5), Color::Hex("#f2d14b"));
}

// The eaves stand out 14 px past `left` and `right`. The three tile lines lie at 0.225, 0.45 and
// 0.675 of the height, and each is cut to the slope's width there less 6 px a side. For the 140 px
// keep with a 120 px roof, the first line is 27 px up, where half the width is 84 * 0.775 = 65.1,
// so it is 118.2 px long.
void ConeRoof(Painter& p, float left, float right, float base, float height, Color roof, bool gold) {
    const float mid = (left + right) / 2;
    p.FillOutlined(art::Polygon({{left - 14, base}, {right + 14, base}, {mid, base + height}}),
                   Paint::Linear(Shade(roof, 0.15f), Shade(roof, -0.2f), {left, base}, {right, base}), kOutline, kLine);
    for (int i = 1; i < 4; ++i) {
        const float t = static_cast<float>(i) / 4.f, y = base + height * t * 0.9f;
        const float half = (right - left + 28) / 2 * (1 - t * 0.9f);
        p.Fill(art::RoundedRect({mid - half + 6, y, 2 * half - 12, 2.5f}, 1), Shade(roof, -0.3f));
    }
    if (gold) p.Fill(art::RoundedRect({left - 14, base - 2, right - left + 28, 6}, 2), Color::Hex("#e2bf55"));
}

// A rectangle from h / 2 below the centre to h / 4 above it, with a circle as wide as the window
// for the arch. The height is therefore nominal: 34 by 56 reaches 14 + 17 = 31 px above the centre
// and 28 below, 59 in all.
void Window(Painter& p, Vector2 center, float w, float h, const TierStyle& s, bool lit) {
    p.FillOutlined(art::Union(art::RoundedRect({center.x - w / 2, center.y - h / 2, w, h * 0.75f}, 3), art::Circle({center.x, center.y + h * 0.25f}, w / 2)),
                   lit ? Color::Hex("#f6c85a") : Color::Hex("#2b2f3a"), kOutline, kLine);
    if (s.goldTrim) p.Stroke(art::Offset(art::Circle({center.x, center.y + h * 0.25f}, w / 2), 4), 3, s.trim);
}

// The seed depends on the tier but not on the damage, so stones and cracks stay where they were
// when the fortress goes from one state to the next. Damage 3 and above takes the separate ruin
// branches.
Bitmap PaintFortress(int tier, int damage) {
    const TierStyle s = StyleOf(tier);
    Bitmap b(kWidth, kHeight);
    Painter p(b);
    const int seed = tier * 31 + 7;
    const bool ruin = damage >= 3;

    // The shadow on the ground, then the keep behind, the wall, the front tower.
    p.Shadow(art::Ellipse({kAx + 10, kGy + 6}, {270, 18}), 10, art::kShadow);
    // The parts overlap on purpose: the keep spans x 20 to 160, the wall 145 to 490 and the front
    // tower 460 to 570, so each later one hides the seam with the one before. All start 14 px
    // below the ground line. A ruin keeps the footprints and only lowers the heights, for instance
    // 434 to 270 for the keep.
    const Rect keep{Px(-2.7f, 0).x, kGy - 14, 140, ruin ? 270.f : 434.f};
    const Rect wall{Px(-1.45f, 0).x, kGy - 14, 345, ruin ? 200.f : 264.f};
    const Rect front{Px(1.7f, 0).x, kGy - 14, 110, ruin ? 220.f : 344.f};

    // Keep.
    if (!ruin) {
        StoneBlock(p, keep, s, seed);
        Window(p, {keep.x + 70, keep.y + 300}, 34, 56, s, tier >= 3);
        Window(p, {keep.x + 70, keep.y + 170}, 26, 40, s, false);
        if (s.roofs) {
            // The flag's foot is set 2 px under the roof's tip, or 2 px under the merlon tops when
            // there is no roof, so the pole never seems to float.
            ConeRoof(p, keep.x, keep.x + keep.width, keep.y + keep.height, 120, s.roof, s.goldTrim);
            Flag(p, {keep.x + 70, keep.y + keep.height + 118}, 56, s.cloth, damage >= 2);
        } else {
            Battlements(p, keep, s, damage >= 2 ? std::vector<int>{1} : std::vector<int>{});
            Flag(p, {keep.x + 70, keep.y + keep.height + 34}, 70, s.cloth, damage >= 2);
        }
    } else {
        // The keep's stump with a jagged top.
        const float y0 = keep.y, top = keep.y + keep.height;
        p.FillOutlined(art::Polygon({{keep.x, y0}, {keep.x + keep.width, y0}, {keep.x + keep.width, top - 40}, {keep.x + 110, top - 10},
                                     {keep.x + 84, top + 18}, {keep.x + 56, top - 20}, {keep.x + 30, top + 6}, {keep.x, top - 30}}),
                       Paint::Linear(Shade(s.stone, -0.05f), Shade(s.stone, -0.28f), {0, top}, {0, y0}), kOutline, kLine);
        // The height is cut by 40 because the lowest point of the broken edge is 40 px under
        // `top`; a taller area would draw mortar in the open air. The ruined wall and front tower
        // shorten theirs for the same reason.
        Courses(p, {keep.x, keep.y, keep.width, keep.height - 40}, s, seed);
        Hole(p, {keep.x + 52, keep.y + 150}, 36, 50);
    }

    // The wall with its gate.
    if (!ruin) {
        StoneBlock(p, wall, s, seed + 1);
        std::vector<int> missing;
        // These are the second merlon from either end of the wall's six.
        if (damage >= 2) missing = {1, 4};
        Battlements(p, wall, s, missing);
        if (s.hoarding) {
            // A timber gallery along the wall walk.
            p.FillOutlined(art::RoundedRect({wall.x + 10, wall.y + wall.height - 56, wall.width - 20, 14}, 3), s.wood, kOutline, kLine);
            // Slanted braces every 46 px run from the beam down and to the right, painted after
            // it.
            for (float x = wall.x + 24; x < wall.x + wall.width - 10; x += 46)
                p.FillOutlined(art::Polygon({{x, wall.y + wall.height - 56}, {x + 8, wall.y + wall.height - 56}, {x + 26, wall.y + wall.height - 90}, {x + 18, wall.y + wall.height - 92}}),
                               Shade(s.wood, -0.1f), kOutline, 2);
        }
    } else {
        const float y0 = wall.y, top = wall.y + wall.height;
        std::vector<Vector2> jag{{wall.x, y0}, {wall.x + wall.width, y0}};
        // The outline already holds the bottom left and bottom right corners, so the top edge must
        // run from right to left; counting upward would make the polygon cross itself. Odd points
        // are raised by 16 and even ones lowered by 8, then noise takes off up to 40, which puts
        // the edge between 48 px below `top` and 16 above.
        for (int i = 8; i >= 0; --i) {
            const float x = wall.x + wall.width * static_cast<float>(i) / 8.f;
            jag.push_back({x, top - 40 * Noise(i, seed + 5) + (i % 2 ? 16.f : -8.f)});
        }
        p.FillOutlined(art::Polygon(jag), Paint::Linear(Shade(s.stone, -0.05f), Shade(s.stone, -0.28f), {0, top}, {0, y0}), kOutline, kLine);
        Courses(p, {wall.x, wall.y, wall.width, wall.height - 46}, s, seed + 1);
    }
    // Gate: an arch with planks (broken in the ruin).
    {
        // The gate stands at x = 320 on the wall just painted, intact or ruined. Its straight part
        // is 120 - 46 = 74 px high and a circle of radius 46 completes the arch. The same shape
        // grown by 10 px goes down first, and what the arch leaves uncovered is the stone frame.
        const float gx = Px(0.3f, 0).x, gw = 92, gh = 120;
        const Shape arch = art::Union(art::RoundedRect({gx - gw / 2, kGy - 4, gw, gh - gw / 2}, 2), art::Circle({gx, kGy - 4 + gh - gw / 2}, gw / 2));
        p.FillOutlined(art::Offset(arch, 10), s.goldTrim ? s.trim : Shade(s.stone, -0.12f), kOutline, kLine);
        p.FillOutlined(arch, ruin ? Color::Hex("#2e2c33") : s.wood, kOutline, kLine);
        if (!ruin) {
            // Lines fall at 296, 319 and 342, dividing the 92 px gate into four planks; the two
            // iron bars then cross over them.
            for (float x = gx - gw / 2 + 22; x < gx + gw / 2 - 4; x += 23) p.Fill(art::RoundedRect({x, kGy, 2.5f, gh - 10}, 1), Shade(s.wood, -0.3f));
            p.Fill(art::RoundedRect({gx - gw / 2 + 4, kGy + 38, gw - 8, 8}, 2), Color::Hex("#3a3d45"));
            p.Fill(art::RoundedRect({gx - gw / 2 + 4, kGy + 78, gw - 8, 8}, 2), Color::Hex("#3a3d45"));
        } else {
            p.FillOutlined(art::Polygon({{gx - 40, kGy}, {gx - 8, kGy}, {gx - 30, kGy + 70}}), Shade(s.wood, -0.2f), kOutline, 2);
        }
    }
    // The banners hang at x = 200 and 410, each 44 px wide, clear of the gate's frame (264 to 376)
    // and of both towers. They are measured from the full wall's top, so the ruin goes without.
    if (s.wallBanners && !ruin) {
        for (float x : {Px(-0.9f, 0).x, Px(1.2f, 0).x}) {
            const float top = wall.y + wall.height - 20;
            p.FillOutlined(art::Polygon({{x - 22, top}, {x + 22, top}, {x + 22, top - 96}, {x, top - 80}, {x - 22, top - 96}}), s.cloth, kOutline, kLine);
            p.Fill(art::Star({x, top - 42}, 13, 6, 4, 45), s.goldTrim ? s.trim : Color::Hex("#f2d14b"));
        }
    }

    // Front tower.
    if (!ruin) {
        // Comes after the wall so that it covers the wall's right end.
        StoneBlock(p, front, s, seed + 2);
        Window(p, {front.x + 55, front.y + 200}, 24, 44, s, tier >= 4);
        if (s.frontRoof) {
            // A small spire behind the archer's platform.
            ConeRoof(p, front.x + 26, front.x + front.width - 26, front.y + front.height + 34, 60, s.roof, s.goldTrim);
        }
        Battlements(p, front, s, damage >= 2 ? std::vector<int>{0} : std::vector<int>{});
    } else {
        const float y0 = front.y, top = front.y + front.height;
        p.FillOutlined(art::Polygon({{front.x, y0}, {front.x + front.width, y0}, {front.x + front.width, top - 30}, {front.x + 76, top + 10},
                                     {front.x + 40, top - 24}, {front.x, top + 4}}),
                       Paint::Linear(Shade(s.stone, -0.05f), Shade(s.stone, -0.28f), {0, top}, {0, y0}), kOutline, kLine);
        Courses(p, {front.x, front.y, front.width, front.height - 34}, s, seed + 2);
    }

    // Damage: cracks (1+), missing stones and soot (2+), rubble and smoke (3).
    const Color crack = Color::Hex("#2a2a30");
    // Damage is painted over the finished walls. The ruin is left out here and below because these
    // places are measured on full blocks: the hole 360 px up the keep would hang above a stump 270
    // px high. It gets its own cracks and holes further down.
    if (damage >= 1 && !ruin) {
        Crack(p, {keep.x + 40, keep.y + keep.height - 30}, seed + 11, 130, crack);
        Crack(p, {wall.x + 250, wall.y + wall.height - 20}, seed + 12, 120, crack);
        Crack(p, {front.x + 70, front.y + front.height - 24}, seed + 13, 90, crack);
    }
    // Adds to the cracks of the first state instead of replacing them, so damage only ever grows
    // from state 1 to 2. The soot is a translucent ellipse that lets the stone show through.
    if (damage >= 2 && !ruin) {
        Crack(p, {wall.x + 60, wall.y + wall.height - 24}, seed + 14, 150, crack);
        Crack(p, {keep.x + 100, keep.y + 220}, seed + 15, 110, crack);
        Hole(p, {wall.x + 100, wall.y + 150}, 40, 26);
        Hole(p, {wall.x + 270, wall.y + 92}, 38, 26);
        Hole(p, {keep.x + 20, keep.y + 360}, 36, 26);
        Hole(p, {front.x + 30, front.y + 90}, 36, 26);
        p.Fill(art::Ellipse({wall.x + 120, wall.y + 200}, {60, 34}), Color(0.1f, 0.08f, 0.08f, 0.25f));
        p.Fill(art::Ellipse({keep.x + 70, keep.y + 380}, {50, 40}), Color(0.1f, 0.08f, 0.08f, 0.22f));
    }
    if (ruin) {
        Crack(p, {wall.x + 160, wall.y + wall.height - 40}, seed + 16, 110, crack);
        Hole(p, {wall.x + 40, wall.y + 60}, 44, 30);
        Hole(p, {front.x + 40, front.y + 110}, 36, 28);
        // Rubble along the foot of the walls.
        for (int i = 0; i < 16; ++i) {
            // Sixteen stones, 34 px apart with up to 10 px of scatter and a radius of 10 to 22.
            // The last one reaches at most 30 + 510 + 10 + 22 = 572, inside the 580 px picture.
            const float x = keep.x + 10 + static_cast<float>(i) * 34 + 10 * Noise(i, seed), r = 10 + 12 * Noise(i + 40, seed);
            p.FillOutlined(art::Polygon({{x - r, kGy - 4}, {x + r, kGy - 4}, {x + r * 0.6f, kGy + r}, {x - r * 0.4f, kGy + r * 1.2f}}),
                           Shade(s.stone, -0.1f + 0.15f * Noise(i + 3, seed)), kOutline, 2);
        }
        // Smoke over the ruin.
        for (int i = 0; i < 5; ++i)
            p.Fill(art::Circle({keep.x + 90 + static_cast<float>(i) * 70, keep.y + 250 + 40 * Noise(i, seed + 9)}, 30 + 10 * Noise(i + 2, seed)),
                   Color(0.25f, 0.24f, 0.26f, 0.35f));
    }
    return b;
}

/// Twenty pictures of which a battle shows one or two: each is painted when first drawn.
SpritePtr FortressPicture(int tier, int damage) {
    // The name holds both tier and damage, so no two states share a name or the cache key built
    // from it. The painter captures the two numbers by value because it runs after this function
    // has returned. The pivot comes out at x = 290 / 580 = 0.5 and y = 24 / 620, the ground line.
    const std::string name = "fortress_" + std::to_string(tier) + "_" + std::to_string(damage);
    auto sprite = Sprite::CreatePainted(name, kWidth, kHeight, [tier, damage] { return PaintFortress(tier, damage); },
                                        kPpu, {kAx / kWidth, kGy / kHeight});
    sprite->SetCacheKey(art::PictureKey(name));
    return sprite;
}

constexpr int kShieldWidth = 700, kShieldHeight = 640;

Bitmap PaintShield() {
    Bitmap b(kShieldWidth, kShieldHeight);
    Painter p(b);
    const Color glow = Color::Hex("#6fd8ff");
    // The ellipse reaches down to y = 250 - 380 = -130, so the picture's bottom edge cuts it off
    // and the dome stands on the ground, where the sprite's pivot lies.
    const Shape dome = art::Ellipse({350, 250}, {340, 380});
    p.Fill(dome, Paint::Linear(glow.WithAlpha(0.35f), glow.WithAlpha(0.12f), {0, 630}, {0, 0}));
    p.Stroke(dome, 8, glow.WithAlpha(0.8f));
    p.Stroke(art::Offset(dome, -14), 3, Color::white().WithAlpha(0.45f));
    // A faint honeycomb.
    for (int row = 0; row < 10; ++row)
        for (int col = 0; col < 11; ++col) {
            // Odd rows move by 31, half the 62 px spacing, to interlock. A cell is kept when its
            // centre lies in an ellipse 20 px smaller than the dome: (40, 20) gives 0.94 + 0.41,
            // more than 1, and is skipped, while (350, 20) gives 0.41 and stays.
            const float x = 40.f + static_cast<float>(col) * 62 + (row % 2 ? 31.f : 0.f), y = 20.f + static_cast<float>(row) * 56;
            if (((x - 350) * (x - 350)) / (320.f * 320.f) + ((y - 250) * (y - 250)) / (360.f * 360.f) > 1) continue;
            p.Stroke(art::Star({x, y}, 30, 26, 6, 0), 2, Color::white().WithAlpha(0.16f));
        }
    p.Fill(art::Ellipse({230, 480}, {70, 36}), Color::white().WithAlpha(0.25f));
    return b;
}

/// Painted when first drawn: the shield is down until something raises it.
SpritePtr Shield() {
    auto sprite = Sprite::CreatePainted("shield", kShieldWidth, kShieldHeight, PaintShield, kPpu, {0.5f, 0.f});
    sprite->SetCacheKey(art::PictureKey("shield"));
    return sprite;
}

// The pivot's x is 0.25 * 120 = 30, the middle of the pole, so the banner is placed by its foot.
SpritePtr WarBanner() {
    return art::PaintedSprite("warBanner", 120, 260, [=](Bitmap& b) {
        Painter p(b);
        p.Shadow(art::Ellipse({30, 8}, {22, 6}), 4, art::kShadow);
        p.FillOutlined(art::Capsule({30, 6}, {30, 250}, 5), Color::Hex("#6b4a2e"), kOutline, 2.5f);
        p.FillOutlined(art::Polygon({{34, 240}, {112, 226}, {96, 200}, {112, 172}, {34, 162}}), Color::Hex("#c43c3c"), kOutline, 2.5f);
        p.Fill(art::Star({66, 200}, 16, 7, 5), Color::Hex("#f2d14b"));
        p.Fill(art::Circle({30, 252}, 6), Color::Hex("#f2d14b"));
    }, kPpu, {0.25f, 0.f});
}

// The pivot lies at 0.7 * 60 = 42 px while the pole is at 10, which puts the pole 0.32 world units
// to the left of the object's position.
SpritePtr SlotBanner() {
    return art::PaintedSprite("slotBanner", 60, 110, [=](Bitmap& b) {
        Painter p(b);
        p.FillOutlined(art::Capsule({10, 4}, {10, 104}, 3), Color::Hex("#6b4a2e"), kOutline, 2);
        p.FillOutlined(art::Polygon({{13, 100}, {56, 88}, {13, 74}}), Color::Hex("#3e6fb8"), kOutline, 2);
        // The pole stands a little behind the archer (to its left), the flag flying towards it.
    }, kPpu, {0.7f, 0.f});
}

// The glyph must be given in the badge's own 96 px space, centred near (48, 50) like the disc. It
// is painted over the disc and ring, and the highlight goes over all of them.
SpritePtr Badge(const std::string& name, Color face, const Shape& glyph, Color glyphColor) {
    return art::PaintedSprite(name, 96, 96, [=](Bitmap& b) {
        Painter p(b);
        p.Shadow(art::Circle({48, 44}, 40), 5, art::kShadow);
        p.FillOutlined(art::Circle({48, 50}, 42), Paint::Linear(Shade(face, 0.25f), Shade(face, -0.2f), {0, 92}, {0, 8}), kOutline, 3.5f);
        p.Stroke(art::Circle({48, 50}, 34), 3, Shade(face, 0.35f));
        p.FillOutlined(glyph, glyphColor, kOutline, 3);
        p.Fill(art::Ellipse({34, 72}, {12, 6}), Color::white().WithAlpha(0.45f));
    }, kPpu);
}

// Both bars have their middle at (48, 50), the centre of the badge's disc.
Shape Plus() {
    return art::Union(art::RoundedRect({40, 24, 16, 52}, 5), art::RoundedRect({22, 42, 52, 16}, 5));
}

Shape UpArrow() {
    // The tiny circle on the tip at (48, 80) blunts the polygon's sharp point.
    return art::Union(art::Polygon({{48, 80}, {76, 50}, {58, 50}, {58, 22}, {38, 22}, {38, 50}, {20, 50}}), art::Circle({48, 80}, 1));
}

SpritePtr Head(int tier) {
    return art::PaintedSprite("archer_icon_" + std::to_string(tier + 1), 96, 96, [=](Bitmap& b) {
        Painter p(b);
        const Color skin = Color::Hex("#f2c49b");
        const Color hood[] = {Color::Hex("#3f8f4e"), Color::Hex("#2f6e8f"), Color::Hex("#7a3f8f"), Color::Hex("#8f2f3a"), Color::Hex("#d9b13a")};
        p.FillOutlined(art::Circle({48, 46}, 28), skin, kOutline, 3);
        p.Fill(art::Circle({38, 48}, 3.5f), kOutline);
        p.Fill(art::Circle({58, 48}, 3.5f), kOutline);
        p.Fill(art::Capsule({40, 34}, {56, 34}, 2), Shade(skin, -0.35f));
        // `hood` has five entries, so `tier` must be 0 to 4; the sprite's name counts from 1
        // instead.
        const Color h = hood[tier];
        if (tier < 2) {
            // The hood is a large disc minus a smaller one set 12 px lower. That leaves 22 px of
            // cloth above the face (70 to 92) and nothing below the chin, where the smaller disc
            // reaches further down. Higher tiers wear a helmet with the tier's colour as its band.
            p.FillOutlined(art::Subtract(art::Circle({48, 56}, 36), art::Circle({48, 44}, 26)), h, kOutline, 3);
        } else {
            p.FillOutlined(art::Union(art::RoundedRect({16, 56, 64, 26}, 12), art::Polygon({{40, 80}, {56, 80}, {48, 94}})),
                           Paint::Linear(Shade(Color::Hex("#c9d2dc"), 0.15f), Shade(Color::Hex("#c9d2dc"), -0.2f), {0, 90}, {0, 56}), kOutline, 3);
            p.Fill(art::RoundedRect({20, 60, 56, 6}, 3), h);
            if (tier == 4) p.Fill(art::Star({48, 74}, 8, 4, 5), Color::Hex("#ffe066"));
        }
    }, kPpu);
}

FortressSprites Bake() {
    FortressSprites s;
    for (int tier = 0; tier < kTierCount; ++tier)
        for (int state = 0; state < kDamageStates; ++state)
            s.states[static_cast<size_t>(tier)][static_cast<size_t>(state)] = FortressPicture(tier, state);
    s.shield = Shield();
    s.warBanner = WarBanner();
    s.slotBanner = SlotBanner();
    s.addIcon = Badge("addIcon", art::ui::kPrimary, Plus(), Color::white());
    // One frame colour for each tier, indexed by the loop below. A further tier needs an entry
    // here and in Head's `hood`, and its own row in StyleOf, or it would take the default look.
    const Color frames[] = {Color::Hex("#c98a4a"), Color::Hex("#b9c2cc"), Color::Hex("#f2c23d"), Color::Hex("#4a8fe0"), Color::Hex("#9b5fd6")};
    for (int tier = 0; tier < kTierCount; ++tier) {
        s.upgradeIcons[static_cast<size_t>(tier)] = Badge("upgradeIcon_" + std::to_string(tier), frames[tier], UpArrow(), Color::Hex("#7ee06a"));
        s.headIcons[static_cast<size_t>(tier)] = Head(tier);
    }
    return s;
}

}  // namespace

// The local static is built once, on the first call, even if several threads arrive together.
// Callers share that one set, and the reference stays valid until the program shuts down.
const FortressSprites& Sprites() {
    static const FortressSprites sprites = Bake();
    return sprites;
}

}  // namespace content::fortress
