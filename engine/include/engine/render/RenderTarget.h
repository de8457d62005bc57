#pragma once
// RenderTarget: what the renderers draw with. One implementation draws through SDL's renderer,
// either into the window or into an offscreen image (a software renderer on a surface), so a
// frame rendered for a test or `fortline shot` takes exactly the path a played frame takes.
//
// Coordinates are screen pixels with the origin at the bottom-left and y up, like the camera's
// screen points and the pointer position.
#include <cstdint>
#include <string_view>

#include "engine/Math.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Font.h"

namespace engine {

class Sprite;

/// A texture owned by the target. Reads as invalid once released or once the target is gone.
struct TextureId {
    uint32_t index = 0, generation = 0, targetEpoch = 0;
    constexpr bool operator==(const TextureId&) const = default;
};

/// A textured quad: `rect` is the unrotated destination, turned by `angle` degrees
/// (counter-clockwise) around `center`; `source` is the texture's pixel rectangle (top-left
/// origin), empty for the whole texture.
struct Quad {
    Rect rect;
    Rect source;
    Vector2 center;
    float angle = 0;
    bool flipX = false, flipY = false;
};

struct Vertex {
    Vector2 position;
    Color color;
    Vector2 uv;  // 0..1 across the texture, top-left origin
};

class RenderTarget {
public:
    virtual ~RenderTarget() = default;

    virtual int width() const = 0;
    virtual int height() const = 0;
    /// Whether this target shows a window (F11, F12 and events belong to windows only).
    virtual bool isWindow() const = 0;

    virtual void Clear(Color c) = 0;
    /// The sprite's texture, uploaded on first use.
    virtual TextureId SpriteTexture(const Sprite& sprite) = 0;
    /// A texture of one line of white text (tint it when drawing); `outline` pixels thicken the
    /// glyphs for an outline pass. Invalid when no font is available. Size in pixels out.
    virtual TextureId CreateTextTexture(std::string_view utf8, int pixelSize, bool bold, int outline,
                                        int& width, int& height) = 0;
    virtual void ReleaseTexture(TextureId id) = 0;
    virtual bool IsValid(TextureId id) const = 0;

    virtual void DrawTexture(TextureId id, const Quad& quad, Color tint) = 0;
    /// Triangles (three indices each); a null texture draws plain colours.
    virtual void DrawTriangles(TextureId texture, const Vertex* vertices, int vertexCount, const int* indices,
                               int indexCount) = 0;
    virtual void FillRect(Rect rect, Color c) = 0;
    /// Clips later drawing to the rectangle; null removes the clip.
    virtual void SetClip(const Rect* rect) = 0;

    /// The fonts of this target (the real one, or the approximation when none was found).
    virtual const FontMetrics& fonts() const = 0;
    virtual bool hasFont() const = 0;

    /// The frame drawn so far.
    virtual Bitmap ReadPixels() = 0;
};

}  // namespace engine
