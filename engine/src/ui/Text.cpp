/*
 * Lays out text and draws each run from a texture of its own, with optional outlines and
 * underlines. DrawGraphic compares the wanted pixel size and box with those of the last build and
 * calls Rebuild when they differ or the text is dirty. Rebuild works in screen pixels, and drawing
 * divides by the canvas scale to return to canvas units. _textures runs parallel to _layout.runs,
 * and the textures are released before a rebuild and on destruction.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/render/RenderSystem.h"

namespace engine::ui {

Text::~Text() { ReleaseTextures(); }

// The destructor releases again, which does nothing by then because the list is already empty.
void Text::OnDestroy() { ReleaseTextures(); }

void Text::SetText(std::string_view text) {
    if (_text == text) return;
    _text.assign(text);
    Invalidate();
}
void Text::SetFontSize(int size) {
    // At least 1, because Rebuild divides by the font size.
    size = std::max(size, 1);
    if (size != _fontSize) Invalidate();
    _fontSize = size;
}
void Text::SetFontStyle(FontStyle s) {
    if (s != _fontStyle) Invalidate();
    _fontStyle = s;
}
void Text::SetAlignment(TextAnchor a) {
    if (a != _alignment) Invalidate();
    _alignment = a;
}
void Text::SetSupportRichText(bool b) {
    if (b != _richText) Invalidate();
    _richText = b;
}
void Text::SetWrap(bool w) {
    if (w != _wrap) Invalidate();
    _wrap = w;
}
void Text::SetLineSpacing(float s) {
    if (s != _lineSpacing) Invalidate();
    _lineSpacing = s;
}
void Text::SetOutline(Color color, float width) {
    // The colour is applied while drawing, so changing it alone needs no new textures; the width
    // is baked into them.
    _outlineColor = color;
    if (width != _outlineWidth) Invalidate();
    _outlineWidth = std::max(0.f, width);
}

// Measured without wrapping and at the unscaled font size, so the result is in canvas units. The
// outline is not counted.
Vector2 Text::PreferredSize(const FontMetrics& metrics) const {
    TextSettings s;
    s.pixelSize = _fontSize;
    s.bold = _fontStyle == FontStyle::Bold;
    s.richText = _richText;
    s.wrap = false;
    s.lineSpacing = _lineSpacing;
    TextLayoutResult r = LayoutText(_text, s, metrics);
    return {r.width, r.height};
}

void Text::ReleaseTextures() {
    if (_textures.empty()) return;
    // A Text can be destroyed when there is no engine or render target left; the handles are then
    // just forgotten.
    if (Engine::HasCurrent())
        if (auto* rs = Engine::Current().FindSystem<RenderSystem>(); rs && rs->target())
            for (auto& t : _textures) {
                rs->target()->ReleaseTexture(t.fill);
                rs->target()->ReleaseTexture(t.outline);
            }
    _textures.clear();
}

void Text::Rebuild(RenderTarget& target, int pixelSize, float boxWidth, float boxHeight) {
    // The old handles have to go first, since the list is overwritten below and they could no
    // longer be released.
    ReleaseTextures();
    TextSettings s;
    s.pixelSize = pixelSize;
    s.alignment = _alignment;
    s.bold = _fontStyle == FontStyle::Bold;
    s.richText = _richText;
    s.wrap = _wrap;
    s.lineSpacing = _lineSpacing;
    s.boxWidth = boxWidth;
    s.boxHeight = boxHeight;
    _layout = LayoutText(_text, s, target.fonts());
    // The outline scales with the glyphs: width 2 at font size 20, built at 40 pixels, becomes 4.
    // A thin outline still gets one pixel.
    const int outline = _outlineWidth > 0 ? std::max(1, static_cast<int>(std::lround(_outlineWidth * static_cast<float>(pixelSize) / static_cast<float>(_fontSize)))) : 0;
    _textures.resize(_layout.runs.size());
    for (size_t i = 0; i < _layout.runs.size(); ++i) {
        const TextRun& run = _layout.runs[i];
        RunTexture& t = _textures[i];
        t.fill = target.CreateTextTexture(run.text, pixelSize, run.style.bold, 0, t.width, t.height);
        // Remembers whether the upload worked. DrawGraphic rebuilds for a texture that has become
        // invalid, but not for one that never was valid, which would otherwise mean a rebuild each
        // frame.
        t.uploaded = target.IsValid(t.fill);
        if (outline > 0)
            t.outline = target.CreateTextTexture(run.text, pixelSize, run.style.bold, outline, t.outlineWidth, t.outlineHeight);
    }
    _builtPixelSize = pixelSize;
    _builtOutline = outline;
    _builtWidth = boxWidth;
    _builtHeight = boxHeight;
    _dirty = false;
}

void Text::DrawGraphic(const GraphicDrawContext& c) {
    const Color base = color() * c.tint;
    if (base.a <= 0.f || _text.empty()) return;
    const float cs = c.canvasScale > 0 ? c.canvasScale : 1.f;
    // Font size 20 on a canvas scaled by 1.5 is built at 30 pixels, so glyphs are rasterised at
    // their scaled size instead of being stretched.
    const int pixelSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(_fontSize) * cs)));
    const float boxW = c.rect.width * cs, boxH = c.rect.height * cs;
    // Half a pixel of tolerance keeps rounding noise in the box size from forcing a rebuild.
    bool stale = _dirty || pixelSize != _builtPixelSize || std::fabs(boxW - _builtWidth) > 0.5f ||
                 std::fabs(boxH - _builtHeight) > 0.5f;
    if (!stale && c.target.hasFont())
        for (const auto& t : _textures)
            if (t.uploaded && !c.target.IsValid(t.fill)) {
                stale = true;  // a new render target: upload again
                break;
            }
    if (stale) Rebuild(c.target, pixelSize, boxW, boxH);
    if (!c.target.hasFont()) return;

    const float left = c.rect.x, top = c.rect.yMax();
    const Color outline = _outlineColor.WithAlpha(_outlineColor.a * base.a);
    const float o = static_cast<float>(_builtOutline) / cs;
    TextureId white = c.target.SpriteTexture(*WhiteSprite());
    // Every outline first, then every fill, so outlines never cover a neighbour's glyphs.
    for (int pass = _builtOutline > 0 ? 0 : 1; pass < 2; ++pass) {
        for (size_t i = 0; i < _layout.runs.size() && i < _textures.size(); ++i) {
            const TextRun& run = _layout.runs[i];
            const RunTexture& t = _textures[i];
            // Layout positions are pixels counted down from the top of the box, while local y
            // grows upwards, hence the subtraction.
            const float x = left + run.x / cs, y = top - run.y / cs;
            if (pass == 0) {
                // The outline texture is shifted by o to the left and up, so its extra margin
                // surrounds the fill drawn at x, y.
                DrawRect(c, t.outline, {x - o, y - static_cast<float>(t.outlineHeight) / cs + o,
                                        static_cast<float>(t.outlineWidth) / cs, static_cast<float>(t.outlineHeight) / cs},
                         {}, outline);
                continue;
            }
            // A run with its own colour ignores the text's colour and tint but still takes their
            // alpha, so it fades along with the rest.
            const Color fill = run.style.hasColor ? run.style.color.WithAlpha(run.style.color.a * base.a) : base;
            DrawRect(c, t.fill, {x, y - static_cast<float>(t.height) / cs, static_cast<float>(t.width) / cs,
                                 static_cast<float>(t.height) / cs}, {}, fill);
        }
        for (size_t u = 0; u < _layout.underlines.size(); ++u) {
            const Rect& line = _layout.underlines[u];
            // An underline takes its colour from the run it belongs to, found through
            // underlineRun.
            const TextRun& run = _layout.runs[_layout.underlineRun[u]];
            const Rect local{left + line.x / cs, top - (line.y + line.height) / cs, line.width / cs, line.height / cs};
            if (pass == 0) {
                // The line has no outline texture; a rectangle larger by o on each side is drawn
                // behind it.
                DrawRect(c, white, {local.x - o, local.y - o, local.width + 2 * o, local.height + 2 * o}, {}, outline);
                continue;
            }
            const Color fill = run.style.hasColor ? run.style.color.WithAlpha(run.style.color.a * base.a) : base;
            DrawRect(c, white, local, {}, fill);
        }
    }
}

}  // namespace engine::ui
