#pragma once
// Font metrics for text layout. The render target measures with the real font (DejaVu Sans
// through SDL_ttf); without a font, or without a target (headless tests), an approximation keeps
// layout working so nothing depends on a font being installed.
#include <string_view>

namespace engine {

class FontMetrics {
public:
    virtual ~FontMetrics() = default;
    /// Width in pixels of one line of UTF-8 text at this pixel size.
    virtual float Measure(std::string_view utf8, int pixelSize, bool bold) const = 0;
    /// Distance between two baselines.
    virtual float LineHeight(int pixelSize) const = 0;
    /// Height from the top of a line to its baseline.
    virtual float Ascent(int pixelSize) const = 0;
};

/// Fixed proportions of DejaVu Sans: an average advance per code point, bold a little wider.
class ApproximateFontMetrics final : public FontMetrics {
public:
    float Measure(std::string_view utf8, int pixelSize, bool bold) const override;
    float LineHeight(int pixelSize) const override;
    float Ascent(int pixelSize) const override;
    static const ApproximateFontMetrics& Instance();
};

/// Number of code points in UTF-8 text (continuation bytes are not counted).
int CodePointCount(std::string_view utf8);

}  // namespace engine
