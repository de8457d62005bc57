/*
 * Estimates text size from a character count and fixed ratios of the pixel size, without opening a
 * font.
 */
#include "engine/render/Font.h"

#include <cmath>

namespace engine {

int CodePointCount(std::string_view utf8) {
    int n = 0;
    // Continuation bytes have the form 10xxxxxx, so the two bytes of é count once.
    for (char ch : utf8)
        if ((static_cast<unsigned char>(ch) & 0xC0u) != 0x80u) ++n;
    return n;
}

float ApproximateFontMetrics::Measure(std::string_view utf8, int pixelSize, bool bold) const {
    // Three characters at size 100 give 168, or 186 in bold.
    return static_cast<float>(CodePointCount(utf8)) * static_cast<float>(pixelSize) * (bold ? 0.62f : 0.56f);
}

float ApproximateFontMetrics::LineHeight(int pixelSize) const { return std::ceil(static_cast<float>(pixelSize) * 1.17f); }

float ApproximateFontMetrics::Ascent(int pixelSize) const { return std::ceil(static_cast<float>(pixelSize) * 0.93f); }

const ApproximateFontMetrics& ApproximateFontMetrics::Instance() {
    static const ApproximateFontMetrics metrics;
    return metrics;
}

}  // namespace engine
