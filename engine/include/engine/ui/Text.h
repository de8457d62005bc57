#pragma once
// Text: a label drawn with the UI font (DejaVu Sans, bold for numbers and titles), with rich-text
// spans "<b>", "<u>" and "<color=#rrggbb>", alignment in its rectangle, wrapping, and an optional
// outline. Upper-casing is the caller's business. Without a font the layout still runs (sizes
// and lines are approximated) and nothing is drawn.
#include <string>
#include <vector>

#include "engine/render/RenderTarget.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace engine::ui {

class Text final : public Graphic {
public:
    enum class FontStyle : uint8_t { Normal, Bold };

    Text() = default;
    explicit Text(std::string text) : _text(std::move(text)) {}
    ~Text() override;

    const std::string& text() const { return _text; }
    void SetText(std::string_view text);
    int fontSize() const { return _fontSize; }
    void SetFontSize(int size);
    FontStyle fontStyle() const { return _fontStyle; }
    void SetFontStyle(FontStyle s);
    TextAnchor alignment() const { return _alignment; }
    void SetAlignment(TextAnchor a);
    bool supportRichText() const { return _richText; }
    void SetSupportRichText(bool b);
    /// Wrap inside the rectangle (true) or let lines overflow it.
    bool wrap() const { return _wrap; }
    void SetWrap(bool w);
    float lineSpacing() const { return _lineSpacing; }
    void SetLineSpacing(float s);
    /// Outline around the glyphs, in canvas units (0: none).
    Color outlineColor() const { return _outlineColor; }
    float outlineWidth() const { return _outlineWidth; }
    void SetOutline(Color color, float width);

    /// The layout used for the last draw, or made now for `rect` with the approximate metrics.
    const TextLayoutResult& layout() const { return _layout; }
    /// Width and height the text needs at its size, in canvas units (no wrapping).
    Vector2 PreferredSize(const FontMetrics& metrics) const;

    void DrawGraphic(const GraphicDrawContext& context) override;
    void OnDestroy() override;

private:
    void Invalidate() { _dirty = true; }
    void Rebuild(RenderTarget& target, int pixelSize, float boxWidth, float boxHeight);
    void ReleaseTextures();

    std::string _text;
    int _fontSize = 14;
    FontStyle _fontStyle = FontStyle::Normal;
    TextAnchor _alignment = TextAnchor::UpperLeft;
    bool _richText = true, _wrap = true;
    float _lineSpacing = 1;
    Color _outlineColor = Color::black();
    float _outlineWidth = 0;

    // Cache of the last build.
    bool _dirty = true;
    int _builtPixelSize = 0, _builtOutline = 0;
    float _builtWidth = -1, _builtHeight = -1;
    TextLayoutResult _layout;
    struct RunTexture {
        TextureId fill, outline;
        int width = 0, height = 0, outlineWidth = 0, outlineHeight = 0;
        bool uploaded = false;  // the fill texture was made (a failed one is not retried each frame)
    };
    std::vector<RunTexture> _textures;
};

}  // namespace engine::ui
