#pragma once
// The SDL implementation of RenderTarget: SDL_Renderer on a window, or SDL's software renderer
// on an RGBA surface for offscreen frames. Private to the engine (SDL stays out of the headers
// the game sees).
#include <SDL.h>
#include <SDL_ttf.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTarget.h"

namespace engine {

/// DejaVu Sans through SDL_ttf, one TTF_Font per (size, bold, outline).
class TtfFonts final : public FontMetrics {
public:
    TtfFonts();
    ~TtfFonts() override;
    TtfFonts(const TtfFonts&) = delete;
    TtfFonts& operator=(const TtfFonts&) = delete;

    bool available() const { return !_regularPath.empty(); }
    /// Null when no font file was found.
    TTF_Font* Get(int pixelSize, bool bold, int outline);

    float Measure(std::string_view utf8, int pixelSize, bool bold) const override;
    float LineHeight(int pixelSize) const override;
    float Ascent(int pixelSize) const override;

private:
    std::string _regularPath, _boldPath;
    bool _ttfInitialised = false;
    std::unordered_map<uint32_t, TTF_Font*> _fonts;
    mutable std::string _scratch;
};

class SdlRenderTarget final : public RenderTarget {
public:
    static std::unique_ptr<SdlRenderTarget> OpenWindow(const WindowOptions& options, std::string& error);
    static std::unique_ptr<SdlRenderTarget> CreateOffscreen(int width, int height);
    ~SdlRenderTarget() override;

    int width() const override { return _width; }
    int height() const override { return _height; }
    bool isWindow() const override { return _window != nullptr; }
    void Clear(Color c) override;
    TextureId SpriteTexture(const Sprite& sprite) override;
    TextureId CreateTextTexture(std::string_view utf8, int pixelSize, bool bold, int outline, int& width,
                                int& height) override;
    void ReleaseTexture(TextureId id) override;
    bool IsValid(TextureId id) const override;
    void DrawTexture(TextureId id, const Quad& quad, Color tint) override;
    void DrawTriangles(TextureId texture, const Vertex* vertices, int vertexCount, const int* indices,
                       int indexCount) override;
    void FillRect(Rect rect, Color c) override;
    void SetClip(const Rect* rect) override;
    const FontMetrics& fonts() const override;
    bool hasFont() const override { return _fonts.available(); }
    Bitmap ReadPixels() override;

    SDL_Window* window() const { return _window; }
    void Present();
    /// Re-reads the output size after the window changed.
    void RefreshSize();
    void SetFullscreen(bool fullscreen);

private:
    SdlRenderTarget() = default;
    TextureId Store(SDL_Texture* texture, std::weak_ptr<const Bitmap> source);
    SDL_Texture* Lookup(TextureId id) const;
    void SweepSpriteTextures();

    SDL_Window* _window = nullptr;
    SDL_Surface* _surface = nullptr;
    SDL_Renderer* _renderer = nullptr;
    bool _videoInitialised = false;
    int _width = 0, _height = 0;
    uint32_t _epoch = 0;
    struct Slot {
        SDL_Texture* texture = nullptr;
        uint32_t generation = 1;
        std::weak_ptr<const Bitmap> source;  // set for sprite textures: swept once the pixels die
        bool fromSprite = false;
    };
    std::vector<Slot> _slots;
    std::vector<uint32_t> _freeSlots;
    int _uploadsSinceSweep = 0;
    std::vector<SDL_Vertex> _vertexScratch;
    TtfFonts _fonts;
};

}  // namespace engine
