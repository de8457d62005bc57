/*
 * Holds the fixed colours of each biome and mixes a colour with white or black to shade it.
 */
#include "content/art/Palette.h"

#include <array>

namespace content::art {

// Entries stand in the order of BiomeStyle, whose value is the index; a value outside the range
// falls back to the first entry.
const BiomePalette& PaletteOf(BiomeStyle biome) {
    static const std::array<BiomePalette, kBiomeCount> palettes = {{
        {"summer", Color::Hex("#8fd3ff"), Color::Hex("#6cbf4b"), Color::Hex("#4a8f32"), Color::Hex("#f2d14b")},
        {"ocean", Color::Hex("#7fc8e8"), Color::Hex("#3f9fc2"), Color::Hex("#e3cf8f"), Color::Hex("#ffffff")},
        {"desert", Color::Hex("#f5d7a1"), Color::Hex("#e0b36a"), Color::Hex("#c48a45"), Color::Hex("#8a5a2b")},
        {"winter", Color::Hex("#cfe6f5"), Color::Hex("#e9f3fa"), Color::Hex("#b8cfe0"), Color::Hex("#5b8fb8")},
        {"lava mountains", Color::Hex("#3a2430"), Color::Hex("#5a3a3a"), Color::Hex("#2e1e1e"), Color::Hex("#ff6a1a")},
    }};
    const int i = static_cast<int>(biome);
    return palettes[static_cast<size_t>(i >= 0 && i < kBiomeCount ? i : 0)];
}

Color Shade(Color c, float amount) {
    // The target takes c's alpha, so shading a translucent colour leaves its transparency as it
    // was.
    const Color towards = amount >= 0 ? Color::white() : Color::black();
    return Color::Lerp(c, towards.WithAlpha(c.a), amount >= 0 ? amount : -amount);
}

}  // namespace content::art
