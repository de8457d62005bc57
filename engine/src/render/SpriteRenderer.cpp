#include "engine/render/SpriteRenderer.h"

#include <cmath>

#include "engine/Transform.h"
#include "engine/render/RenderTarget.h"

namespace engine {
namespace {
/// The z rotation in degrees of a transform (the game turns things about the depth axis only).
// An unturned rotation's roll is exactly 0 (what the Euler conversion gives it), without the
// conversion's trigonometry: most sprites are never turned.
float RollDegrees(const Transform& t) {
    const Quaternion q = t.rotation();
    if (q.x == 0 && q.y == 0 && q.z == 0) return 0;
    return q.eulerAngles().z;
}
}  // namespace

const SpritePtr& SpriteRenderer::sprite() const { return _sprite; }
void SpriteRenderer::SetSprite(SpritePtr sprite) {
    _sprite = std::move(sprite);
    BoundsChanged();
}
Color SpriteRenderer::color() const { return _color; }
void SpriteRenderer::SetColor(Color c) { _color = c; }
bool SpriteRenderer::flipX() const { return _flipX; }
void SpriteRenderer::SetFlipX(bool f) {
    _flipX = f;
    BoundsChanged();
}
bool SpriteRenderer::flipY() const { return _flipY; }
void SpriteRenderer::SetFlipY(bool f) {
    _flipY = f;
    BoundsChanged();
}

Bounds SpriteRenderer::ComputeBounds() const {
    if (!_sprite || _sprite->width() == 0) return {transform().position(), {}};
    const Vector3 s = transform().lossyScale();
    const Vector2 size = _sprite->size();
    const float w = size.x * std::fabs(s.x), h = size.y * std::fabs(s.y);
    const float a = RollDegrees(transform()) * Mathf::Deg2Rad;
    // cos(+0) and sin(+0) are exactly 1 and +0: an unturned sprite skips the trigonometry.
    const bool unturned = a == 0 && !std::signbit(a);
    const float cosA = unturned ? 1.f : std::cos(a), sinA = unturned ? 0.f : std::sin(a);
    const float c = std::fabs(cosA), sn = std::fabs(sinA);
    // The pivot may sit anywhere, so bound the rotated rectangle around its own centre.
    Vector2 pivot = _sprite->pivot();
    if (_flipX != (s.x < 0)) pivot.x = 1 - pivot.x;
    if (_flipY != (s.y < 0)) pivot.y = 1 - pivot.y;
    const Vector2 offset{(0.5f - pivot.x) * w, (0.5f - pivot.y) * h};
    const Vector2 rotated{offset.x * cosA - offset.y * sinA, offset.x * sinA + offset.y * cosA};
    const Vector3 p = transform().position();
    return {{p.x + rotated.x, p.y + rotated.y}, {(w * c + h * sn) / 2, (w * sn + h * c) / 2}};
}

void SpriteRenderer::Draw(RenderTarget& target, const ViewTransform& view) {
    if (!_sprite || _color.a <= 0.f) return;
    TextureId tex = target.SpriteTexture(*_sprite);
    if (!target.IsValid(tex)) return;
    const Vector3 s = transform().lossyScale();
    const Vector2 size = _sprite->size();
    const float w = size.x * std::fabs(s.x) * view.pixelsPerUnit, h = size.y * std::fabs(s.y) * view.pixelsPerUnit;
    const bool fx = _flipX != (s.x < 0), fy = _flipY != (s.y < 0);
    Vector2 pivot = _sprite->pivot();
    if (fx) pivot.x = 1 - pivot.x;
    if (fy) pivot.y = 1 - pivot.y;
    const Vector2 at = view.ToScreen(transform().position());
    Quad q;
    q.rect = {at.x - pivot.x * w, at.y - pivot.y * h, w, h};
    q.center = at;
    q.angle = RollDegrees(transform());
    q.flipX = fx;
    q.flipY = fy;
    target.DrawTexture(tex, q, _color);
}

}  // namespace engine
