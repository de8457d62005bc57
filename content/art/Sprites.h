#pragma once
// The game's sprites, painted by code (no image files). Each group is made the first time it is
// asked for, and each picture is painted when it is first drawn (a headless run paints none).
//
// World sprites have 100 pixels per unit; UI sprites are meant to be shown about their pixel
// size on the 1280 x 720 reference canvas (panels and buttons are nine-sliced).
#include <functional>
#include <string>

#include "content/art/Palette.h"
#include "engine/render/Sprite.h"

namespace content::art {

using engine::SpritePtr;

struct UiSprites {
    SpritePtr panel;            // rounded, dark, with a lighter rim (sliced)
    SpritePtr panelLight;       // rounded, light inset (sliced)
    SpritePtr buttonPrimary;    // gold (sliced)
    SpritePtr buttonSecondary;  // blue (sliced)
    SpritePtr buttonDanger;     // red (sliced)
    SpritePtr barBack;          // slider track (sliced)
    SpritePtr barFill;          // slider fill, white: tint it (sliced)
    SpritePtr healthFill3, healthFill2, healthFill1;  // the fortress bar's fill by stars kept (sliced)
    SpritePtr shieldNormal, shieldBoss;               // the level shield of an ordinary and a boss level
    SpritePtr coin, gem, key, star, starEmpty, heart, pause, speed, close, lockIcon;
    SpritePtr circle;           // a plain white disc
    SpritePtr toggleOn, toggleOff;  // a switch: green with the knob right, grey with it left
    SpritePtr gear;             // the settings glyph
};

struct BiomeSprites {
    SpritePtr sky;     // vertical gradient, stretch it over the view
    SpritePtr hills;   // far ground silhouette, tiles along x
    SpritePtr ground;  // near ground strip, tiles along x
    SpritePtr cloud;
    SpritePtr prop;       // tree, palm, cactus, pine or crag
    SpritePtr propSmall;  // bush, shell, stone, snowman or ember rock
};

struct UnitSprites {
    SpritePtr shadow;   // soft ellipse under units
    SpritePtr archer;   // faces right
    SpritePtr knight;   // faces right
    SpritePtr goblin;   // faces left
    SpritePtr brute;    // faces left, big
    SpritePtr bat;      // flying, faces left
    SpritePtr arrow;    // points right
    SpritePtr wall;     // fortress wall block
    SpritePtr tower;    // fortress tower with crenellations
    SpritePtr coinDrop; // small world coin
    SpritePtr healthBar;  // plain white bar, pivot at its left end: tint it, stretch it along x
};

/// The picture cache's key of a painted picture: what it is (its name, with whatever tells it
/// from others of that name) and the digest of the painting code.
std::string PictureKey(const std::string& what);
/// A sprite of width x height pixels that `paint` paints when it is first drawn (or reads back
/// from the picture cache, under PictureKey(name + variant)).
SpritePtr PaintedSprite(std::string name, int width, int height, std::function<void(engine::Bitmap&)> paint,
                        float ppu = 100.f, engine::Vector2 pivot = {0.5f, 0.5f}, engine::SpriteBorder border = {},
                        const std::string& variant = {});

const UiSprites& Ui();
const BiomeSprites& Biome(BiomeStyle biome);
/// The loading screen's background picture of a biome (16:9).
const SpritePtr& LoadingBackground(BiomeStyle biome);
const UnitSprites& Units();
void BakeAll();

}  // namespace content::art
