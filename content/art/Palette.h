#pragma once
// The game's colours: five biome palettes and the UI's. One style everywhere: flat colours with
// a dark outline, soft shadows under units, rounded panels.
#include "engine/Math.h"

namespace content::art {

using engine::Color;

/// The biomes in the order of the game's biome numbers (summer 0 ... lava mountains 4).
enum class BiomeStyle : int { Summer = 0, Ocean = 1, Desert = 2, Winter = 3, LavaMountains = 4 };
inline constexpr int kBiomeCount = 5;

struct BiomePalette {
    const char* name;
    Color sky, farGround, nearGround, accent;
};

const BiomePalette& PaletteOf(BiomeStyle biome);

/// The dark outline around everything (2 px at 720p).
inline const Color kOutline = Color::Hex("#1d1f26");
inline const Color kShadow = Color(0.08f, 0.09f, 0.12f, 0.35f);

namespace ui {
inline const Color kPanel = Color::Hex("#2b2f3a");
inline const Color kPanelRim = Color::Hex("#4a5164");
inline const Color kPrimary = Color::Hex("#f2b33d");
inline const Color kSecondary = Color::Hex("#5aa0e6");
inline const Color kCoin = Color::Hex("#ffd24a");
inline const Color kGem = Color::Hex("#4ad7ff");
inline const Color kKey = Color::Hex("#e0a040");
inline const Color kDanger = Color::Hex("#e5484d");
inline const Color kText = Color::white();
inline const Color kTextOutline = Color::Hex("#1b1d24");
inline const Color kDamageText = Color::Hex("#e5484d");
}  // namespace ui

/// Lighter (amount > 0, towards white) or darker (amount < 0, towards black).
Color Shade(Color c, float amount);

}  // namespace content::art
