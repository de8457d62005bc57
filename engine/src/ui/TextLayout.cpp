/*
 * Turns a string into positioned text runs and underline bars. ParseRichText splits markup into
 * styled spans; LayoutText cuts the spans into words, spaces and line breaks, fills lines
 * greedily, then joins neighbouring pieces of one span into runs and aligns them in the box. Plain
 * text becomes a single span, so both kinds go through the same line filling. Widths and heights
 * come from the metrics passed in, and no state outlives a call.
 */
#include "engine/ui/TextLayout.h"

#include <cmath>

namespace engine::ui {

std::vector<TextSpan> ParseRichText(std::string_view text, bool bold) {
    std::vector<TextSpan> spans;
    // The base bold is a level that closing tags cannot remove: with bold true, an opening b tag
    // gives 2, its close 1, and a stray close stays at 1.
    int boldDepth = bold ? 1 : 0, underlineDepth = 0;
    std::vector<Color> colors;
    std::string current;
    auto style = [&] {
        TextStyle s;
        s.bold = boldDepth > 0;
        s.underline = underlineDepth > 0;
        if (!colors.empty()) {
            s.hasColor = true;
            s.color = colors.back();
        }
        return s;
    };
    // Must run before a tag changes a depth or the colour stack, because style() reads them as
    // they are now and the collected text belongs to the old style. Equal neighbours are joined,
    // so an empty pair of tags does not split a span.
    auto flush = [&] {
        if (current.empty()) return;
        TextStyle s = style();
        if (!spans.empty() && spans.back().style == s) spans.back().text += current;
        else spans.push_back({current, s});
        current.clear();
    };
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            const size_t close = text.find('>', i);
            if (close != std::string_view::npos) {
                const std::string_view tag = text.substr(i + 1, close - i - 1);
                bool known = true;
                if (tag == "b") { flush(); ++boldDepth; }
                else if (tag == "/b") { flush(); boldDepth = std::max(bold ? 1 : 0, boldDepth - 1); }
                else if (tag == "u") { flush(); ++underlineDepth; }
                else if (tag == "/u") { flush(); underlineDepth = std::max(0, underlineDepth - 1); }
                else if (tag == "i" || tag == "/i") { /* no italic face: shown upright */ }
                else if (tag.starts_with("color=#") && (tag.size() == 13 || tag.size() == 15)) {
                    flush();
                    // The prefix with its # is 7 characters, so sizes 13 and 15 mean 6 or 8
                    // digits. Cutting at 6 keeps the # for Hex.
                    colors.push_back(Color::Hex(std::string(tag.substr(6)).c_str()));
                } else if (tag == "/color") {
                    flush();
                    if (!colors.empty()) colors.pop_back();
                } else {
                    known = false;
                }
                if (known) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // An unknown tag, or a < that is never closed, lands here too: only the < is taken as text
        // and scanning goes on right behind it, so a known tag further inside is still found.
        current += text[i++];
    }
    flush();
    return spans;
}

namespace {

// Part of one line: all spaces or all other characters, never across spans. A style change inside
// a word therefore gives two pieces, and a line may break between them.
struct Piece {
    size_t span;
    std::string text;
    float width;
    bool space;
};

}  // namespace

TextLayoutResult LayoutText(std::string_view text, const TextSettings& s, const FontMetrics& metrics) {
    TextLayoutResult out;
    std::vector<TextSpan> spans;
    if (s.richText) spans = ParseRichText(text, s.bold);
    else if (!text.empty()) spans.push_back({std::string(text), TextStyle{s.bold, false, false, {}}});

    // Words, spaces and line breaks, greedily filled into lines.
    std::vector<std::vector<Piece>> lines(1);
    float lineWidth = 0;
    auto lineHasWords = [&] {
        for (const Piece& p : lines.back())
            if (!p.space) return true;
        return false;
    };
    for (size_t si = 0; si < spans.size(); ++si) {
        const std::string& t = spans[si].text;
        const bool bold = spans[si].style.bold;
        size_t i = 0;
        while (i < t.size()) {
            if (t[i] == '\n') {
                lines.emplace_back();
                lineWidth = 0;
                ++i;
                continue;
            }
            const bool space = t[i] == ' ';
            size_t j = i;
            while (j < t.size() && t[j] != '\n' && (t[j] == ' ') == space) ++j;
            std::string token = t.substr(i, j - i);
            const float w = metrics.Measure(token, s.pixelSize, bold);
            if (space) {
                // Spaces before the first word of a line are dropped and add no width, also after
                // an explicit line break.
                if (lineHasWords()) {
                    lines.back().push_back({si, token, w, true});
                    lineWidth += w;
                }
            } else {
                // The half pixel absorbs rounding: in a box of 100 with 60 used, a word of 40.4
                // stays and one of 40.6 moves down. A word wider than the box stays alone on its
                // line, since breaking before it would only leave an empty line.
                if (s.wrap && s.boxWidth > 0 && lineWidth + w > s.boxWidth + 0.5f && lineHasWords()) {
                    while (!lines.back().empty() && lines.back().back().space) lines.back().pop_back();
                    lines.emplace_back();
                    lineWidth = 0;
                }
                lines.back().push_back({si, token, w, false});
                lineWidth += w;
            }
            i = j;
        }
    }
    for (auto& line : lines)
        while (!line.empty() && line.back().space) line.pop_back();

    const float lineHeight = std::round(metrics.LineHeight(s.pixelSize) * s.lineSpacing);
    const float ascent = metrics.Ascent(s.pixelSize);
    // Lines start with one entry, so empty text still reports one line and its height, but no
    // runs.
    out.lineCount = static_cast<int>(lines.size());
    out.height = lineHeight * static_cast<float>(lines.size());
    // Alignment counts row by row through a 3 by 3 grid: 5 gives column 2 and row 1, which is
    // right and middle.
    const int hAlign = static_cast<int>(s.alignment) % 3, vAlign = static_cast<int>(s.alignment) / 3;
    const float top = vAlign == 0 ? 0.f : (vAlign == 1 ? (s.boxHeight - out.height) / 2 : s.boxHeight - out.height);

    for (size_t li = 0; li < lines.size(); ++li) {
        // Runs: consecutive pieces of one span, measured as a whole.
        const size_t firstRun = out.runs.size();
        float x = 0;
        for (size_t pi = 0; pi < lines[li].size();) {
            const size_t span = lines[li][pi].span;
            std::string merged;
            while (pi < lines[li].size() && lines[li][pi].span == span) merged += lines[li][pi++].text;
            TextRun run;
            run.style = spans[span].style;
            // The joined text is measured afresh rather than adding up piece widths, so placement
            // follows the string that is drawn.
            run.width = metrics.Measure(merged, s.pixelSize, run.style.bold);
            run.text = std::move(merged);
            run.x = x;
            run.y = top + lineHeight * static_cast<float>(li);
            run.height = lineHeight;
            run.line = static_cast<int>(li);
            x += run.width;
            out.runs.push_back(std::move(run));
        }
        // By now x is the width of the whole line. Centring rounds to whole pixels: a box of 100
        // and a line of 41 shift by 30, not 29.5.
        const float shift = hAlign == 0 ? 0.f : (hAlign == 1 ? std::round((s.boxWidth - x) / 2) : s.boxWidth - x);
        for (size_t r = firstRun; r < out.runs.size(); ++r) out.runs[r].x += shift;
        out.width = std::max(out.width, x);
    }
    const float thickness = std::max(1.f, std::round(static_cast<float>(s.pixelSize) / 14.f));
    for (size_t r = 0; r < out.runs.size(); ++r) {
        const TextRun& run = out.runs[r];
        if (!run.style.underline) continue;
        out.underlines.push_back({run.x, run.y + ascent + std::max(1.f, std::round(static_cast<float>(s.pixelSize) * 0.08f)),
                                  run.width, thickness});
        // Runs parallel to out.underlines: entry k is the index of the run that bar k belongs to.
        out.underlineRun.push_back(r);
    }
    return out;
}

}  // namespace engine::ui
