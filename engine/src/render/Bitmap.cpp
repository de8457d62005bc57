/*
 * Stores an image as one array of 8-bit RGBA pixels, row after row, and converts to and from float
 * colours in the pixel methods. Writes go through ToByte, which clamps and rounds; GetPixel
 * divides by 255. Coordinates outside the image are allowed: a read gives the clear colour and a
 * write does nothing.
 */
#include "engine/render/Bitmap.h"

#include <cmath>

#include "engine/Log.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO_FILE_NAMES_ARE_UTF8
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wconversion"
#pragma GCC diagnostic ignored "-Wsign-conversion"
#pragma GCC diagnostic ignored "-Wold-style-cast"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wcast-align"
#pragma GCC diagnostic ignored "-Wuseless-cast"
#pragma GCC diagnostic ignored "-Wdouble-promotion"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wnull-dereference"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace engine {
namespace {
uint8_t ToByte(float v) {
    // Rounds half up, as lround does for these non-negative values, without its call: in double,
    // x + 0.5 is exact for every float x of 0..255, so truncating it is the rounding.
    const float x = Mathf::Clamp01(v) * 255.f;
    if (!(x >= 0.f)) return 0;  // NaN
    // 0.5 scales to 127.5 and becomes 128. 1.0 becomes 255.5 and truncates to 255, so the byte
    // cannot overflow.
    return static_cast<uint8_t>(static_cast<int>(static_cast<double>(x) + 0.5));
}
}  // namespace

// A negative side counts as 0 and gives an empty bitmap. The byte count uses the clamped members,
// so both must be declared before _bytes.
Bitmap::Bitmap(int width, int height, Color fill)
    : _width(std::max(width, 0)), _height(std::max(height, 0)),
      _bytes(static_cast<size_t>(_width) * static_cast<size_t>(_height) * 4) {
    const uint8_t px[4] = {ToByte(fill.r), ToByte(fill.g), ToByte(fill.b), ToByte(fill.a)};
    for (size_t i = 0; i < _bytes.size(); ++i) _bytes[i] = px[i & 3];
}

Color Bitmap::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return Color::clear();
    const uint8_t* p = &_bytes[(static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)) * 4];
    return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
}

void Bitmap::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    // Widened to size_t before multiplying, so a large image cannot overflow int.
    uint8_t* p = &_bytes[(static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)) * 4];
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
}

void Bitmap::BlendPixel(int x, int y, Color c, float coverage) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    // Coverage only scales the source alpha: alpha 0.8 at coverage 0.5 blends as 0.4.
    const float a = Mathf::Clamp01(c.a * coverage);
    if (a <= 0.f) return;
    if (a >= 1.f) {  // opaque over anything is the colour itself, as the blend below would give
        SetPixel(x, y, {c.r, c.g, c.b, 1.f});
        return;
    }
    Color d = GetPixel(x, y);
    // "Over" with straight (not premultiplied) alpha.
    const float outA = a + d.a * (1.f - a);
    if (outA <= 0.f) return;
    // White at a = 0.5 over opaque black gives outA 1 and 0.5 per channel, stored as 128. Over a
    // fully transparent pixel d.a is 0, so the source colour comes out unchanged and the hidden
    // colour does not bleed in.
    auto mix = [&](float src, float dst) { return (src * a + dst * d.a * (1.f - a)) / outA; };
    SetPixel(x, y, {mix(c.r, d.r), mix(c.g, d.g), mix(c.b, d.b), outA});
}

bool Bitmap::WritePng(const std::string& path) const {
    if (empty()) {
        Debug::LogError("png: nothing to write to {} (empty image)", path);
        return false;
    }
    // The last argument is the row stride: rows are packed with no padding, 4 bytes a pixel.
    if (stbi_write_png(path.c_str(), _width, _height, 4, _bytes.data(), _width * 4) == 0) {
        Debug::LogError("png: cannot write {}", path);
        return false;
    }
    return true;
}

}  // namespace engine
