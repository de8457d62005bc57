#pragma once
// Text layout: rich-text spans ("<b>", "<u>", "<color=#rrggbb>") broken into lines that fit a
// box, aligned, as runs of one style each. Pure: tests drive it with fixed metrics.
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/render/Font.h"

namespace engine::ui {

enum class TextAnchor : uint8_t {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

struct TextStyle {
    bool bold = false;
    bool underline = false;
    bool hasColor = false;
    Color color;
    bool operator==(const TextStyle&) const = default;
};

struct TextSpan {
    std::string text;
    TextStyle style;
};

/// Splits marked-up text into spans. Unknown tags are kept as plain text.
std::vector<TextSpan> ParseRichText(std::string_view text, bool bold = false);

struct TextSettings {
    int pixelSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool bold = false;
    bool richText = true;
    bool wrap = true;
    float lineSpacing = 1;
    float boxWidth = 0, boxHeight = 0;  // pixels
};

/// One run of text in one style on one line. Coordinates are pixels from the box's top-left,
/// y downwards; (x, y) is the run's top-left.
struct TextRun {
    std::string text;
    TextStyle style;
    float x = 0, y = 0, width = 0, height = 0;
    int line = 0;
};

struct TextLayoutResult {
    std::vector<TextRun> runs;
    std::vector<Rect> underlines;  // x, y (top, downwards), width, height; with the run's style index
    std::vector<size_t> underlineRun;
    int lineCount = 0;
    float width = 0, height = 0;  // of the text block
};

TextLayoutResult LayoutText(std::string_view text, const TextSettings& settings, const FontMetrics& metrics);

}  // namespace engine::ui
