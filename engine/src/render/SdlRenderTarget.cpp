/*
 * Draws frames with SDL, in a window or into a surface in memory, and opens the fonts for text
 * through SDL_ttf. Textures live in slots, and callers hold ids made of slot index, generation and
 * target epoch; Lookup resolves an id to null once its texture is released or when it belongs to
 * another target. Sprites are uploaded on first use and remember their id, while text textures
 * last until they are released. Callers measure y upwards from the bottom edge and SDL downwards
 * from the top, so drawing and clipping flip y with _height. A frame runs from Clear through the
 * draws to Present.
 */
#include "SdlRenderTarget.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <utility>

#include "engine/Log.h"
#include "engine/render/FontFiles.h"
#include "engine/render/Sprite.h"

namespace engine {
namespace {

// Shared by all targets, so that each gets its own epoch and an id from one is refused by another.
// It starts at 1 because 0 is what a target holds before its set-up is complete.
std::atomic<uint32_t> g_nextEpoch{1};

// Clamps first, so colours beyond 0..1 saturate instead of wrapping round in the byte. Rounds to
// nearest: 0.5 gives 127.5, which becomes 128.
Uint8 ToByte(float v) { return static_cast<Uint8>(std::lround(Mathf::Clamp01(v) * 255.f)); }
SDL_Color ToSdl(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

}  // namespace

// ---- fonts ----

TtfFonts::TtfFonts() {
    // Each render target looks the font up again; the outcome is reported once a run.
    static bool reported = false;
    const std::optional<FontFile> regular = FindFontFile(kUiFontFamily, false);
    if (!regular) {
        // The exchange returns the old flag and sets it in one step, so the first failure logs and
        // later ones stay silent. The substitute-font warning below shares the flag.
        if (!std::exchange(reported, true))
            Debug::LogError("fonts: fontconfig finds no font file for \"{}\" nor any other family; install fonts-dejavu-core. "
                            "Texts are not drawn.",
                            kUiFontFamily);
        // The path stays empty here, which is what available() tests; Get then returns null and
        // the metrics fall back to approximations.
        return;
    }
    // The family is compared first, so finding the wanted font leaves the flag unset and a later
    // problem can still be reported.
    if (regular->family != kUiFontFamily && !std::exchange(reported, true))
        Debug::LogWarning("fonts: \"{}\" is not installed; drawing texts with \"{}\" ({}); install fonts-dejavu-core",
                          kUiFontFamily, regular->family, regular->path);
    _regularPath = regular->path;
    const std::optional<FontFile> bold = FindFontFile(kUiFontFamily, true);
    // Without a bold file, bold text uses the regular face rather than going missing.
    _boldPath = bold ? bold->path : _regularPath;
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        Debug::LogError("fonts: SDL_ttf failed to start: {}. Texts are not drawn.", TTF_GetError());
        // Clearing the path makes available() false, so Get returns before it calls into a library
        // that did not start.
        _regularPath.clear();
        return;
    }
    _ttfInitialised = true;
}

TtfFonts::~TtfFonts() {
    // Fonts must be closed while SDL_ttf is still running, hence before TTF_Quit.
    for (auto& [key, font] : _fonts) TTF_CloseFont(font);
    _fonts.clear();
    if (_ttfInitialised) TTF_Quit();
}

// Opens each font on first request and keeps it until destruction, so callers borrow the pointer
// and must not close it. Sizes outside 1..512 and outlines outside 0..32 are clamped, so such
// requests share the font at the limit. A failed open is not kept, and the next call tries again.
TTF_Font* TtfFonts::Get(int pixelSize, bool bold, int outline) {
    if (!available()) return nullptr;
    pixelSize = std::clamp(pixelSize, 1, 512);
    outline = std::clamp(outline, 0, 32);
    // Packs the three values into separate bits: size below bit 16, bold at bit 16, outline from
    // bit 17. Size 24, bold, outline 2 gives 24 + 65536 + 262144 = 327704. The clamps above keep
    // the fields from overlapping.
    const uint32_t key = static_cast<uint32_t>(pixelSize) | (bold ? 1u << 16 : 0u) | static_cast<uint32_t>(outline) << 17;
    if (auto it = _fonts.find(key); it != _fonts.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(bold ? _boldPath.c_str() : _regularPath.c_str(), pixelSize);
    if (!font) {
        Debug::LogError("fonts: cannot open {}: {}", bold ? _boldPath : _regularPath, TTF_GetError());
        return nullptr;
    }
    // The outline is a setting of the TTF_Font itself, so it is part of the key; changing it on a
    // shared font would alter other texts.
    if (outline > 0) TTF_SetFontOutline(font, outline);
    _fonts.emplace(key, font);
    return font;
}

// Gives the width without any outline, since it asks for the font with outline 0. Text that
// SDL_ttf cannot size counts as 0 wide.
float TtfFonts::Measure(std::string_view utf8, int pixelSize, bool bold) const {
    auto* self = const_cast<TtfFonts*>(this);  // the font cache fills lazily
    TTF_Font* font = self->Get(pixelSize, bold, 0);
    if (!font) return ApproximateFontMetrics::Instance().Measure(utf8, pixelSize, bold);
    // SDL_ttf needs a terminated string, which a string_view does not promise. Reusing the scratch
    // string saves an allocation on most calls, but makes this const method unfit for concurrent
    // use.
    _scratch.assign(utf8);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, _scratch.c_str(), &w, &h) != 0) return 0;
    return static_cast<float>(w);
}

// Takes no bold flag and measures the regular face, so bold lines get the same spacing.
float TtfFonts::LineHeight(int pixelSize) const {
    TTF_Font* font = const_cast<TtfFonts*>(this)->Get(pixelSize, false, 0);
    return font ? static_cast<float>(TTF_FontLineSkip(font)) : ApproximateFontMetrics::Instance().LineHeight(pixelSize);
}

float TtfFonts::Ascent(int pixelSize) const {
    TTF_Font* font = const_cast<TtfFonts*>(this)->Get(pixelSize, false, 0);
    return font ? static_cast<float>(TTF_FontAscent(font)) : ApproximateFontMetrics::Instance().Ascent(pixelSize);
}

// ---- the target ----

std::unique_ptr<SdlRenderTarget> SdlRenderTarget::OpenWindow(const WindowOptions& options, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no display available (") + SDL_GetError() + "); set DISPLAY or use `fortline shot`";
        return nullptr;
    }
    std::unique_ptr<SdlRenderTarget> t(new SdlRenderTarget());
    // Set at once, so that each early return below lets the destructor undo exactly what was
    // started so far.
    t->_videoInitialised = true;
    // Without a display SDL may still start a driver that shows nothing (offscreen, dummy,
    // console framebuffers); a game window there is no window at all, unless asked for by name.
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string name = driver ? driver : "";
    // A driver that shows nothing is accepted only if SDL_VIDEODRIVER names that same driver;
    // "dummy" chosen by SDL itself is refused.
    const char* requested = std::getenv("SDL_VIDEODRIVER");
    const bool headlessDriver = name == "offscreen" || name == "dummy" || name == "evdev" || name == "KMSDRM";
    if (SDL_GetNumVideoDisplays() < 1 || (headlessDriver && !(requested && name == requested))) {
        error = "no display available (video driver '" + name + "'); set DISPLAY or use `fortline shot`";
        return nullptr;
    }
    Debug::Log("render: video driver {}", name);
    // Must precede texture creation, because SDL reads this hint when it creates a texture.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    Uint32 flags = SDL_WINDOW_RESIZABLE | (options.fullscreen ? static_cast<Uint32>(SDL_WINDOW_FULLSCREEN_DESKTOP) : 0u);
    t->_window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  options.width, options.height, flags);
    if (!t->_window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_SetWindowMinimumSize(t->_window, options.minWidth, options.minHeight);
    if (!options.icon.empty()) {
        Bitmap icon = options.icon;  // SDL reads the pixels through a non-const pointer
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(icon.bytes().data(), icon.width(), icon.height(), 32,
                                                                  icon.width() * 4, SDL_PIXELFORMAT_RGBA32);
        if (surface) {
            SDL_SetWindowIcon(t->_window, surface);
            // The surface only borrows the pixels of the local icon copy, so it is freed before
            // that copy goes out of scope.
            SDL_FreeSurface(surface);
        }
    }
    Uint32 rflags = SDL_RENDERER_ACCELERATED | (options.vsync ? static_cast<Uint32>(SDL_RENDERER_PRESENTVSYNC) : 0u);
    t->_renderer = SDL_CreateRenderer(t->_window, -1, rflags);
    // Falls back to software rendering when no accelerated renderer can be made; the vsync request
    // is dropped with it.
    if (!t->_renderer) t->_renderer = SDL_CreateRenderer(t->_window, -1, SDL_RENDERER_SOFTWARE);
    if (!t->_renderer) {
        error = std::string("cannot create a renderer: ") + SDL_GetError();
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(t->_renderer, SDL_BLENDMODE_BLEND);
    t->_epoch = g_nextEpoch++;
    // The window may not have got the size it asked for, so the size is read back from the
    // renderer.
    t->RefreshSize();
    return t;
}

std::unique_ptr<SdlRenderTarget> SdlRenderTarget::CreateOffscreen(int width, int height) {
    std::unique_ptr<SdlRenderTarget> t(new SdlRenderTarget());
    // SDL cannot render to an empty surface, so zero or negative sizes become 1.
    width = std::max(width, 1);
    height = std::max(height, 1);
    t->_surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    // Unbatched: the software renderer loses draws when a texture is destroyed mid-queue.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "0");
    if (t->_surface) t->_renderer = SDL_CreateSoftwareRenderer(t->_surface);
    if (!t->_renderer) {
        Debug::LogError("render: cannot create an offscreen target of {}x{}: {}", width, height, SDL_GetError());
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(t->_renderer, SDL_BLENDMODE_BLEND);
    t->_width = width;
    t->_height = height;
    t->_epoch = g_nextEpoch++;
    return t;
}

// Tears down in order of dependence: textures belong to the renderer, and the renderer draws on
// the surface or window, so each goes before what it needs. Null checks let it clean up a target
// whose creation stopped halfway.
SdlRenderTarget::~SdlRenderTarget() {
    for (auto& s : _slots)
        if (s.texture) SDL_DestroyTexture(s.texture);
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_surface) SDL_FreeSurface(_surface);
    if (_window) SDL_DestroyWindow(_window);
    if (_videoInitialised) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Call after a resize: a stale _height would shift everything vertically through the y flip.
// Offscreen targets keep the size they were created with.
void SdlRenderTarget::RefreshSize() {
    if (_renderer && _window) SDL_GetRendererOutputSize(_renderer, &_width, &_height);
}

void SdlRenderTarget::SetFullscreen(bool fullscreen) {
    if (!_window) return;
    SDL_SetWindowFullscreen(_window, fullscreen ? static_cast<Uint32>(SDL_WINDOW_FULLSCREEN_DESKTOP) : 0u);
    RefreshSize();
}

void SdlRenderTarget::Present() {
    // Offscreen frames end with a flush: queued commands must not pile up across frames.
    if (_window) SDL_RenderPresent(_renderer);
    else SDL_RenderFlush(_renderer);
}

// Also lifts any clip left from the previous frame, which would otherwise cut the new frame's
// draws. The colour's alpha is ignored and the background is opaque.
void SdlRenderTarget::Clear(Color c) {
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_Color s = ToSdl(c);
    SDL_SetRenderDrawColor(_renderer, s.r, s.g, s.b, 255);
    SDL_RenderClear(_renderer);
}

// Takes ownership of the texture and reuses a released slot before growing the list. The slot's
// generation was raised at release, so old ids to it stay dead.
TextureId SdlRenderTarget::Store(SDL_Texture* texture, std::weak_ptr<const Bitmap> source) {
    uint32_t index;
    if (!_freeSlots.empty()) {
        index = _freeSlots.back();
        _freeSlots.pop_back();
    } else {
        index = static_cast<uint32_t>(_slots.size());
        _slots.emplace_back();
    }
    Slot& s = _slots[index];
    s.texture = texture;
    // Must be read before source is moved away. An empty source, as text passes, marks the texture
    // as not from a sprite, so the sweep leaves it alone.
    s.fromSprite = !source.expired();
    s.source = std::move(source);
    return {index, s.generation, _epoch};
}

SDL_Texture* SdlRenderTarget::Lookup(TextureId id) const {
    // The epoch is compared first, since another target's index could fall on a live but unrelated
    // slot here.
    if (id.targetEpoch != _epoch || id.index >= _slots.size()) return nullptr;
    const Slot& s = _slots[id.index];
    return s.generation == id.generation ? s.texture : nullptr;
}

bool SdlRenderTarget::IsValid(TextureId id) const { return Lookup(id) != nullptr; }

void SdlRenderTarget::ReleaseTexture(TextureId id) {
    // A second release of the same id stops here; otherwise the slot would enter the free list
    // twice and be given to two textures.
    if (!Lookup(id)) return;
    Slot& s = _slots[id.index];
    SDL_DestroyTexture(s.texture);
    s.texture = nullptr;
    s.source.reset();
    s.fromSprite = false;
    // Invalidates the ids still held: after slot 3 at generation 1 is released, its next texture
    // gets generation 2 and the old id no longer matches.
    ++s.generation;
    _freeSlots.push_back(id.index);
}

// Frees sprite textures whose pixels nobody owns any more. The slots hold only weak references, so
// a texture never keeps its bitmap alive.
void SdlRenderTarget::SweepSpriteTextures() {
    for (uint32_t i = 0; i < _slots.size(); ++i) {
        Slot& s = _slots[i];
        if (s.texture && s.fromSprite && s.source.expired()) ReleaseTexture({i, s.generation, _epoch});
    }
}

TextureId SdlRenderTarget::SpriteTexture(const Sprite& sprite) {
    // A reference into the sprite, written back after the upload. It holds a single id, so the
    // sprite remembers just the last target that uploaded it.
    Sprite::TextureSlot& cached = sprite.textureSlot();
    TextureId id{cached.index, cached.generation, cached.targetEpoch};
    if (Lookup(id)) return id;
    const auto& pixels = sprite.pixels();
    if (!pixels || pixels->empty()) return {};
    // Counts uploads, not draws: the 64th since the last sweep first clears out dead textures, so
    // scenes that replace their sprites do not pile them up.
    if (++_uploadsSinceSweep >= 64) {
        _uploadsSinceSweep = 0;
        SweepSpriteTextures();
    }
    SDL_Texture* tex = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                         pixels->width(), pixels->height());
    if (!tex) {
        Debug::LogError("render: cannot upload sprite '{}': {}", sprite.name(), SDL_GetError());
        return {};
    }
    SDL_UpdateTexture(tex, nullptr, pixels->bytes().data(), pixels->width() * 4);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    id = Store(tex, pixels);
    cached = {id.index, id.generation, id.targetEpoch};
    return id;
}

// Returns an invalid id for empty text or on failure. The caller owns the result and must release
// it.
TextureId SdlRenderTarget::CreateTextTexture(std::string_view utf8, int pixelSize, bool bold, int outline,
                                             int& width, int& height) {
    width = height = 0;
    if (utf8.empty()) return {};
    TTF_Font* font = _fonts.Get(pixelSize, bold, outline);
    if (!font) return {};
    std::string text(utf8);
    // Rendered in white because DrawTexture multiplies by the tint: one texture then serves any
    // colour.
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) return {};
    SDL_Texture* tex = SDL_CreateTextureFromSurface(_renderer, surface);
    width = surface->w;
    height = surface->h;
    SDL_FreeSurface(surface);
    if (!tex) return {};
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    return Store(tex, {});
}

void SdlRenderTarget::DrawTexture(TextureId id, const Quad& quad, Color tint) {
    SDL_Texture* tex = Lookup(id);
    if (!tex || tint.a <= 0.f || quad.rect.width == 0 || quad.rect.height == 0) return;
    SDL_Color c = ToSdl(tint);
    SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(tex, c.a);
    const float h = static_cast<float>(_height);
    // SDL wants the top edge: on a target 720 high, a quad at y 100 with height 50 starts at 720 -
    // 150 = 570.
    SDL_FRect dst{quad.rect.x, h - (quad.rect.y + quad.rect.height), quad.rect.width, quad.rect.height};
    // Whole texels covering the source; a share of a small texture (a filled bar over a 4 x 4
    // white picture) must keep at least one, or the quad draws nothing.
    const int x0 = static_cast<int>(std::floor(quad.source.x)), y0 = static_cast<int>(std::floor(quad.source.y));
    // Rounds outwards: a source from 1.2 with width 2.1 ends at 3.3 and so covers texels 1 to 3.
    const int x1 = std::max(x0 + 1, static_cast<int>(std::ceil(quad.source.x + quad.source.width)));
    const int y1 = std::max(y0 + 1, static_cast<int>(std::ceil(quad.source.y + quad.source.height)));
    SDL_Rect src{x0, y0, x1 - x0, y1 - y0};
    // A source without a positive width and height means the whole texture.
    const SDL_Rect* srcp = (quad.source.width > 0 && quad.source.height > 0) ? &src : nullptr;
    auto flip = static_cast<SDL_RendererFlip>((quad.flipX ? SDL_FLIP_HORIZONTAL : 0) | (quad.flipY ? SDL_FLIP_VERTICAL : 0));
    if (quad.angle == 0.f && flip == SDL_FLIP_NONE) {
        SDL_RenderCopyF(_renderer, tex, srcp, &dst);
        return;
    }
    // SDL takes the turning point relative to the top left of dst. With height 720, a rect at
    // (100, 100) of 40 x 50 and centre (120, 125), it is (20, 595 - 570) = (20, 25). The angle is
    // negated because SDL turns clockwise.
    SDL_FPoint center{quad.center.x - quad.rect.x, (h - quad.center.y) - dst.y};
    SDL_RenderCopyExF(_renderer, tex, srcp, &dst, -static_cast<double>(quad.angle), &center, flip);
}

void SdlRenderTarget::DrawTriangles(TextureId texture, const Vertex* vertices, int vertexCount, const int* indices,
                                    int indexCount) {
    if (vertexCount <= 0) return;
    // An id that does not resolve is no error here: the triangles are drawn in their vertex
    // colours alone.
    SDL_Texture* tex = Lookup(texture);
    _vertexScratch.resize(static_cast<size_t>(vertexCount));
    const float h = static_cast<float>(_height);
    for (int i = 0; i < vertexCount; ++i) {
        const Vertex& v = vertices[i];
        _vertexScratch[static_cast<size_t>(i)] = {{v.position.x, h - v.position.y}, ToSdl(v.color), {v.uv.x, v.uv.y}};
    }
    if (tex) {
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
    }
    SDL_RenderGeometry(_renderer, tex, _vertexScratch.data(), vertexCount, indices, indexCount);
}

void SdlRenderTarget::FillRect(Rect rect, Color c) {
    if (c.a <= 0.f) return;
    SDL_Color s = ToSdl(c);
    SDL_SetRenderDrawColor(_renderer, s.r, s.g, s.b, s.a);
    SDL_FRect r{rect.x, static_cast<float>(_height) - (rect.y + rect.height), rect.width, rect.height};
    SDL_RenderFillRectF(_renderer, &r);
}

void SdlRenderTarget::SetClip(const Rect* rect) {
    if (!rect) {
        SDL_RenderSetClipRect(_renderer, nullptr);
        return;
    }
    // Edges round outwards so that partly covered pixels stay visible. On a height of 720, y from
    // 10.5 to 20.2 gives rows 699.8 to 709.5, widened to 699 and 710, so 11 rows.
    const int x0 = static_cast<int>(std::floor(rect->x));
    const int x1 = static_cast<int>(std::ceil(rect->xMax()));
    const int top = static_cast<int>(std::floor(static_cast<float>(_height) - rect->yMax()));
    const int bottom = static_cast<int>(std::ceil(static_cast<float>(_height) - rect->y));
    SDL_Rect r{x0, top, std::max(0, x1 - x0), std::max(0, bottom - top)};
    if (r.w == 0 || r.h == 0) r = {-2, -2, 1, 1};  // an empty clip hides everything
    SDL_RenderSetClipRect(_renderer, &r);
}

// Layout gets usable metrics even with no font, though no text is drawn then.
const FontMetrics& SdlRenderTarget::fonts() const {
    if (_fonts.available()) return _fonts;
    return ApproximateFontMetrics::Instance();
}

// For a window, read before Present, since SDL does not keep the back buffer's contents
// afterwards. It leaves the clip removed, and a failed read is logged but still returns a bitmap
// of full size.
Bitmap SdlRenderTarget::ReadPixels() {
    Bitmap out(_width, _height);
    SDL_RenderSetClipRect(_renderer, nullptr);
    if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, out.bytes().data(), _width * 4) != 0)
        Debug::LogError("render: cannot read the frame: {}", SDL_GetError());
    // A frame on screen is opaque, whatever alpha the target kept.
    auto& bytes = out.bytes();
    // Alpha is the fourth byte of each pixel in RGBA32, hence the start at 3.
    for (size_t i = 3; i < bytes.size(); i += 4) bytes[i] = 255;
    return out;
}

}  // namespace engine
