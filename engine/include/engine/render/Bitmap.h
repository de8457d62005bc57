#pragma once
// Bitmap: an RGBA image in memory (8 bits a channel, not premultiplied, rows top to bottom).
// The procedural art paints into bitmaps, sprites show them, and a rendered frame reads back
// into one.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

class Bitmap {
public:
    Bitmap() = default;
    Bitmap(int width, int height, Color fill = Color::clear());

    int width() const { return _width; }
    int height() const { return _height; }
    bool empty() const { return _width == 0 || _height == 0; }
    /// Bytes R, G, B, A per pixel, row after row from the top.
    const std::vector<uint8_t>& bytes() const { return _bytes; }
    std::vector<uint8_t>& bytes() { return _bytes; }

    /// (0, 0) is the top-left pixel. Reads outside the image give a clear colour.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color c);
    /// Blends `c` over the pixel with its alpha times `coverage` (the painter's anti-aliasing).
    void BlendPixel(int x, int y, Color c, float coverage = 1.f);

    /// Writes a PNG file; false (with a logged reason) when the file cannot be written.
    bool WritePng(const std::string& path) const;

private:
    int _width = 0, _height = 0;
    std::vector<uint8_t> _bytes;
};

}  // namespace engine
