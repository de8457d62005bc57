/*
 * Checks the art and sound that the program makes in code. The painter tests draw shapes into
 * small bitmaps and read single pixels or whole byte buffers back, while the sprite and palette
 * tests go through the finished sets. The sound tests compare a clip's length found in advance
 * with its rendered length, then check the library's clips for duration and peak level.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "content/art/Painter.h"
#include "content/art/Sprites.h"
#include "content/audio/Sounds.h"
#include "content/audio/Synth.h"

using namespace content::art;

namespace {

/// Share of pixels with some coverage.
float Coverage(const engine::Bitmap& b) {
    // A pixel counts once its alpha is above 0.1, so the faintest edge pixels are left out.
    int n = 0;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x) n += b.GetPixel(x, y).a > 0.1f ? 1 : 0;
    return static_cast<float>(n) / static_cast<float>(b.width() * b.height());
}

TEST(PainterTest, ShapesFillInsideWithSoftEdgesAndOutlines) {
    engine::Bitmap b(40, 40);
    Painter p(b);
    p.FillOutlined(Circle({20, 20}, 15), Color::red(), Color::black(), 3);
    // Rows run from the top: (20, 20) in painter space is pixel (20, 19).
    EXPECT_EQ(b.GetPixel(20, 19), Color::red());
    // Row 6 is at height 33.5 in painter space, 13.5 from the centre and so 1.5 inside the radius
    // of 15, within the outline of width 3.
    EXPECT_EQ(b.GetPixel(20, 40 - 1 - 33), Color::black());  // in the outline band
    EXPECT_EQ(b.GetPixel(2, 2).a, 0.f);                     // outside
    // The rim is anti-aliased: a ring of partly covered pixels.
    int partial = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) partial += b.GetPixel(x, y).a > 0.f && b.GetPixel(x, y).a < 1.f ? 1 : 0;
    // The circumference is about 94 pixels, so 40 leaves plenty of room while still failing for a
    // hard edge.
    EXPECT_GT(partial, 40);

    engine::Bitmap g(10, 100);
    // Painter space has y pointing up, so the white end at y = 100 is the top row. Row 5 is at
    // 94.5, close to white, and row 94 is at 5.5, close to black.
    Painter(g).Fill(RoundedRect({0, 0, 10, 100}, 0), Paint::Linear(Color::white(), Color::black(), {0, 100}, {0, 0}));
    EXPECT_GT(g.GetPixel(5, 5).r, 0.9f);   // top white
    EXPECT_LT(g.GetPixel(5, 94).r, 0.1f);  // bottom black

    // Either winding of a polygon fills the same pixels.
    engine::Bitmap cw(20, 20), ccw(20, 20);
    // Up first and then right, which is clockwise with y pointing up; the next line visits the
    // same corners the other way round.
    Painter(cw).Fill(Polygon({{2, 2}, {2, 18}, {18, 10}}), Color::white());
    Painter(ccw).Fill(Polygon({{2, 2}, {18, 10}, {2, 18}}), Color::white());
    EXPECT_EQ(cw.bytes(), ccw.bytes());
    // Two empty bitmaps would also be equal, so this shows that something was painted. The
    // triangle covers 16 * 16 / 2 = 128 of 400 pixels, or 0.32.
    EXPECT_GT(Coverage(cw), 0.3f);
}

/// The same shape, painted pixel by pixel (as if its distance were only an estimate).
Shape PerPixel(Shape s) {
    // The shape was passed by value, so the caller's own copy keeps its flag and can still be
    // painted the fast way.
    s.exactDistance = false;
    return s;
}

TEST(PainterTest, BlocksJudgedFromTheirCentrePaintTheSameBytesAsEveryPixel) {
    const Shape wall = Union(RoundedRect({10, 10, 150, 90}, 12), Polygon({{20, 90}, {90, 180}, {160, 90}}));
    const Shape shapes[] = {
        Circle({90, 100}, 70), wall, Subtract(wall, Circle({85, 60}, 25)), Offset(Capsule({20, 20}, {170, 170}, 9), 3),
        Star({100, 100}, 80, 35, 5)};
    for (const Shape& shape : shapes) {
        // Both start from the same half-transparent colour, so blending with what is already there
        // is compared as well.
        engine::Bitmap fast(200, 200, Color(0.2f, 0.3f, 0.4f, 0.5f)), slow = fast;
        const Paint gradient = Paint::Linear(Color::white(), Color(0.1f, 0.5f, 0.2f, 0.8f), {0, 200}, {0, 0});
        Painter f(fast), s(slow);
        // Both painters must make the same calls in the same order, since each one blends over the
        // result of the last.
        f.Shadow(shape, 12, Color(0, 0, 0, 0.4f));
        s.Shadow(PerPixel(shape), 12, Color(0, 0, 0, 0.4f));
        f.FillOutlined(shape, gradient, Color::black(), 4);
        s.FillOutlined(PerPixel(shape), gradient, Color::black(), 4);
        f.Stroke(shape, 10, Color::red());
        s.Stroke(PerPixel(shape), 10, Color::red());
        // No tolerance is allowed: a block painted as a whole must give exactly the bytes of its
        // single pixels.
        EXPECT_EQ(fast.bytes(), slow.bytes());
    }
}

TEST(SpritesTest, EverySpriteIsPaintedAndSlicedOnesHaveBorders) {
    const UiSprites& ui = Ui();
    for (const auto& s : {ui.panel, ui.panelLight, ui.buttonPrimary, ui.buttonSecondary, ui.buttonDanger, ui.barBack, ui.barFill})
        EXPECT_FALSE(s->border().empty()) << s->name();
    std::vector<engine::SpritePtr> all = {ui.panel, ui.buttonPrimary, ui.coin, ui.gem, ui.key, ui.star, ui.starEmpty,
                                          ui.heart, ui.pause, ui.speed, ui.close, ui.lockIcon, ui.circle};
    const UnitSprites& units = Units();
    for (const auto& s : {units.archer, units.knight, units.goblin, units.brute, units.bat, units.arrow, units.wall,
                          units.tower, units.coinDrop, units.shadow})
        all.push_back(s);
    for (int b = 0; b < kBiomeCount; ++b) {
        const BiomeSprites& biome = Biome(static_cast<BiomeStyle>(b));
        for (const auto& s : {biome.sky, biome.hills, biome.ground, biome.cloud, biome.prop, biome.propSmall}) all.push_back(s);
    }
    // An optional aid for looking at the sprites: when the variable names a folder, each checked
    // sprite is also written there as a PNG.
    const char* dump = std::getenv("FORTLINE_DUMP_SPRITES");
    // This has to stay a reference, because the address of `s` is used below to work out its index
    // in `all`.
    for (const auto& s : all) {
        ASSERT_TRUE(s && s->pixels()) << "missing sprite";
        EXPECT_GT(Coverage(*s->pixels()), 0.05f) << s->name();
        // The index in the file name keeps sprites that share a name from overwriting each other.
        if (dump) s->pixels()->WritePng(std::string(dump) + "/" + s->name() + std::to_string(&s - all.data()) + ".png");
    }
    // Each biome keeps its own ground colour (from the palette table).
    EXPECT_NE(Biome(BiomeStyle::Summer).ground->pixels()->GetPixel(200, 200),
              Biome(BiomeStyle::Winter).ground->pixels()->GetPixel(200, 200));
}

TEST(PaletteTest, BiomesFollowTheTable) {
    EXPECT_EQ(PaletteOf(BiomeStyle::Summer).sky, Color::Hex("#8fd3ff"));
    EXPECT_EQ(PaletteOf(BiomeStyle::LavaMountains).accent, Color::Hex("#ff6a1a"));
    EXPECT_EQ(PaletteOf(static_cast<BiomeStyle>(9)).sky, PaletteOf(BiomeStyle::Summer).sky);
}

// A clip tells its length before it is synthesised (a run without a device never synthesises
// it), so the length found without rendering must be the one rendering gives.
TEST(SoundsTest, TheLengthFoundWithoutRenderingIsTheRenderedOne) {
    using namespace content::audio;
    // Static so that the lambdas below can use it without a capture; a lambda with a capture would
    // not convert to the plain function pointers in `makers`.
    static const auto voice = [](Wave wave, float duration) {
        Voice v;
        v.wave = wave;
        v.duration = duration;
        return v;
    };
    Buffer (*const makers[])() = {
        [] {
            Buffer b;
            Render(b, voice(Wave::Sine, 0.2f));
            Render(b, voice(Wave::Noise, 0.05f), 0.31f);
            return b;
        },
        [] { return Sequence({{{60, -1, 64, 67}, voice(Wave::Square, 0.1f), 3}, {{48}, voice(Wave::Saw, 1), 7}}, 120, 16); },
    };
    for (auto make : makers) {
        // LengthOf gets the function itself, not a finished buffer, and is asked before the clip
        // is rendered.
        const size_t told = LengthOf(make);
        const Buffer rendered = make();
        EXPECT_EQ(told, rendered.size());
        // Rules out a buffer that has the right length but holds nothing but silence.
        EXPECT_TRUE(std::any_of(rendered.begin(), rendered.end(), [](float v) { return v != 0; }));
    }
}

TEST(SoundsTest, EffectsAreShortTunesLoopAndNothingClips) {
    const auto& s = content::audio::Library();
    for (const auto& clip : {s.soundClick, s.coinCollect, s.arrowShot, s.hit, s.death, s.soundUpgrade, s.soundStar1,
                             s.soundStar2, s.soundStar3, s.soundVictoryPanel, s.soundFailPanel, s.soundPause,
                             s.soundNotEnoughCoin, s.soundTimeUp, s.soundTimeDown, s.soundAddArcher, s.soundUpgradeArcher,
                             s.soundPurchased, s.explosion}) {
        ASSERT_TRUE(clip);
        EXPECT_GT(clip->length(), 0.01f) << clip->name();
        EXPECT_LT(clip->length(), 2.5f) << clip->name();
        // The largest absolute sample. Above 1 the clip would distort, and at 0.3 or less it would
        // count as too quiet.
        float peak = 0;
        for (float v : clip->samples()) peak = std::max(peak, std::fabs(v));
        EXPECT_LE(peak, 1.f) << clip->name();
        EXPECT_GT(peak, 0.3f) << clip->name();
    }
    for (const auto& tune : {s.soundMenuAndFortress, s.soundBattle}) {
        EXPECT_GT(tune->length(), 5.f);
        // The ends meet quietly, so the loop does not click.
        EXPECT_LT(std::fabs(tune->samples().front()), 0.05f);
        // With both ends below 0.05, the jump from the last sample to the first stays under 0.1.
        EXPECT_LT(std::fabs(tune->samples().back()), 0.05f);
    }
}

}  // namespace
