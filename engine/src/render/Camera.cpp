/*
 * Converts points between world, screen and viewport space for an orthographic camera that shows
 * more height on narrow screens. The conversions start from view(), which gathers pixel size, half
 * height, centre and scale in one go so that they agree with each other. Enabling the camera puts
 * it in the RenderSystem's list, which main() searches.
 */
#include "engine/render/Camera.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/render/RenderSystem.h"

namespace engine {

// Takes the first live camera with the tag, or else the first live one in the list. DrawWorld
// sorts that same list by depth, so the fallback can change once a frame is drawn.
Camera* Camera::main() {
    if (!Engine::HasCurrent()) return nullptr;
    auto* system = Engine::Current().FindSystem<RenderSystem>();
    if (!system) return nullptr;
    Camera* first = nullptr;
    for (Camera* c : system->cameras()) {
        if (c->destroyPending()) continue;
        if (c->CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

void Camera::OnEnable() { Engine::Current().System<RenderSystem>().Add(this); }

void Camera::OnDisable() {
    if (auto* system = Engine::Current().FindSystem<RenderSystem>()) system->Remove(this);
}

int Camera::pixelWidth() const { return Screen::width(); }
int Camera::pixelHeight() const { return Screen::height(); }
float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }
// Below the minimum aspect the height grows so that the visible width stays fixed. With size 5,
// minimum 1.5 and aspect 1, the half height is 7.5 and so is the half width, as at aspect 1.5.
float Camera::HalfHeightAt(float a) const { return a < _minimumAspect ? _orthographicSize * _minimumAspect / a : _orthographicSize; }

Camera::View Camera::view() const {
    View v;
    v.width = static_cast<float>(pixelWidth());
    v.height = static_cast<float>(pixelHeight());
    // With size 5 and a half height of 7.5, the centre rises by 2.5 and the bottom edge stays 5
    // below the camera.
    v.halfHeight = HalfHeightAt(v.width / v.height);
    // The extra height of a narrow screen goes above: the ground stays at the bottom edge.
    v.center = transform().position() + Vector3{0, v.halfHeight - _orthographicSize, 0};
    v.unitsPerPixel = 2.f * v.halfHeight / v.height;
    return v;
}

float Camera::viewHalfHeight() const { return HalfHeightAt(aspect()); }
Vector3 Camera::viewCenter() const { return view().center; }
float Camera::unitsPerPixel() const { return 2.f * viewHalfHeight() / static_cast<float>(pixelHeight()); }

Rect Camera::viewRect() const {
    const View v = view();
    const Vector3 p = v.center;
    const float h = 2.f * v.halfHeight, w = h * (v.width / v.height);
    // The rectangle starts at its lower left corner.
    return {p.x - w / 2, p.y - h / 2, w, h};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const View v = view();
    const Vector3 p = v.center;
    const float ppu = 1.f / v.unitsPerPixel;
    // At 0.01 units per pixel, a point one unit right of the centre lands 100 pixels right of
    // mid-screen. z becomes the distance from the camera, which ScreenToWorldPoint adds back.
    return {(world.x - p.x) * ppu + v.width * 0.5f, (world.y - p.y) * ppu + v.height * 0.5f, world.z - p.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const View v = view();
    const Vector3 p = v.center;
    const float upp = v.unitsPerPixel;
    return {(screen.x - v.width * 0.5f) * upp + p.x, (screen.y - v.height * 0.5f) * upp + p.y, p.z + screen.z};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Vector3 s = WorldToScreenPoint(world);
    return {s.x / static_cast<float>(pixelWidth()), s.y / static_cast<float>(pixelHeight()), s.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    // Viewport coordinates run from 0 to 1 across the screen, so they scale to pixels first.
    return ScreenToWorldPoint({viewport.x * static_cast<float>(pixelWidth()),
                               viewport.y * static_cast<float>(pixelHeight()), viewport.z});
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    return {screen.x / static_cast<float>(pixelWidth()), screen.y / static_cast<float>(pixelHeight()), screen.z};
}

}  // namespace engine
