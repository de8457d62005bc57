/*
 * Runs the window and the frame. BeginFrame turns SDL events into input and engine messages;
 * Render then updates visibility, draws world, UI and labels in that order, takes a requested
 * screenshot and presents. Cameras and renderers are held as plain pointers, so they must be
 * removed before they die. Labels queue up through AddLabel until the next Render.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <ctime>

#include "SdlRenderTarget.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/DebugGui.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UISystem.h"

namespace engine {
namespace {

// The unchecked cast holds because _target is only ever filled from SdlRenderTarget.
SdlRenderTarget* AsSdl(RenderTarget* t) { return static_cast<SdlRenderTarget*>(t); }

// Compares x and y only, and touching edges count as overlap.
bool Overlaps(const Bounds& b, const Rect& r) {
    const Vector2 lo = b.min(), hi = b.max();
    return lo.x <= r.xMax() && hi.x >= r.xMin() && lo.y <= r.yMax() && hi.y >= r.yMin();
}

KeyCode ToKeyCode(SDL_Keycode k) {
    // SDL numbers letters, digits and F1 to F12 consecutively, so an offset is enough as long as
    // KeyCode keeps the same order: SDLK_c is A plus 2.
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_ESCAPE: return KeyCode::Escape;
        case SDLK_RETURN: return KeyCode::Return;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_LSHIFT: return KeyCode::LeftShift;
        case SDLK_RSHIFT: return KeyCode::RightShift;
        case SDLK_LCTRL: return KeyCode::LeftControl;
        case SDLK_RCTRL: return KeyCode::RightControl;
        case SDLK_LALT: return KeyCode::LeftAlt;
        case SDLK_RALT: return KeyCode::RightAlt;
        default: return KeyCode::None;
    }
}

// SDL counts middle before right, while here right is 1 and middle 2. Other buttons give -1, which
// BeginFrame drops.
int ToButton(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}

}  // namespace

RenderSystem::RenderSystem() {
    _cameras.reserve(8);
    _cameraViews.reserve(8);
    _renderers.reserve(2048);
    _heard.reserve(256);
    _sorted.reserve(2048);
    _changes.reserve(256);
    _labels.reserve(16);
}

RenderSystem::~RenderSystem() {
    // Renderers outlive nothing here (objects die first); forget them so none calls back.
    for (Renderer* r : _renderers) r->_registered = false;
}

bool RenderSystem::OpenWindow(const WindowOptions& options, std::string& error) {
    auto window = SdlRenderTarget::OpenWindow(options, error);
    // On failure the previous target stays in use.
    if (!window) return false;
    _labels.clear();
    _target = std::move(window);
    Screen::SetSize(_target->width(), _target->height());
    Screen::SetFullScreen(options.fullscreen);
    _windowedWidth = options.width;
    _windowedHeight = options.height;
    Engine::Current().System<InputSystem>();
    return true;
}

void RenderSystem::AttachOffscreen(int width, int height) {
    _labels.clear();
    _target = SdlRenderTarget::CreateOffscreen(width, height);
    // If no target could be made, Screen keeps its former size.
    if (_target) Screen::SetSize(_target->width(), _target->height());
}

void RenderSystem::Detach() {
    _labels.clear();
    _target.reset();
}

// The size is that of the last windowed state, even in full screen, because BeginFrame leaves it
// alone while full screen is on.
WindowOptions RenderSystem::windowState() const {
    WindowOptions state;
    state.width = _windowedWidth;
    state.height = _windowedHeight;
    state.fullscreen = Screen::fullScreen();
    return state;
}

bool RenderSystem::hasWindow() const { return _target && _target->isWindow(); }

void RenderSystem::ToggleFullscreen() {
    // Without a window only the flag changes.
    Screen::SetFullScreen(!Screen::fullScreen());
    if (hasWindow()) {
        AsSdl(_target.get())->SetFullscreen(Screen::fullScreen());
        Screen::SetSize(_target->width(), _target->height());
    }
}

// ---- registries ----

void RenderSystem::Add(Camera* camera) {
    // Adding a camera twice has no effect.
    if (std::find(_cameras.begin(), _cameras.end(), camera) == _cameras.end()) _cameras.push_back(camera);
}

void RenderSystem::Remove(Camera* camera) { std::erase(_cameras, camera); }

void RenderSystem::Add(Renderer* renderer) {
    if (renderer->_registered) return;
    renderer->_registered = true;
    // Zero means not numbered yet. The serial survives removal and re-adding, so a renderer keeps
    // its place among equals when DrawWorld sorts.
    if (renderer->_serial == 0) renderer->_serial = _nextSerial++;
    // Each registered renderer knows its own position in _renderers, which lets Remove work
    // without a search.
    renderer->_listIndex = static_cast<uint32_t>(_renderers.size());
    _renderers.push_back(renderer);
    // A renderer whose object hears nothing joins the end and leaves the heard list as it is.
    renderer->_heard = false;
    if (renderer->gameObject().Hears(kBecameVisible | kBecameInvisible)) _heardStale = true;
}

void RenderSystem::Remove(Renderer* renderer) {
    if (!renderer->_registered) return;
    renderer->_registered = false;
    // The last renderer fills the hole: the heard list, in this list's order, changes only when
    // one of the two is in it.
    Renderer* last = _renderers.back();
    if (renderer->_heard || last->_heard) _heardStale = true;
    // Removing B from A, B, C, D leaves A, D, C. If the renderer is itself the last, it is written
    // over itself and then popped. The changed order does not affect drawing, which sorts.
    _renderers[renderer->_listIndex] = last;
    last->_listIndex = renderer->_listIndex;
    _renderers.pop_back();
}

void RenderSystem::AddLabel(Rect rect, std::string_view text, int fontSize, Color color) {
    if (_labelCount == _labels.size()) _labels.push_back({});
    Label& l = _labels[_labelCount++];
    // Slots are matched by call order from frame to frame. The same text and size keep their
    // texture, so moving or recolouring a label costs nothing; otherwise the texture is released
    // here and DrawLabels makes a new one.
    if (l.text != text || l.fontSize != fontSize) {
        if (_target) _target->ReleaseTexture(l.texture);
        l.texture = {};
        l.text.assign(text);
        l.fontSize = fontSize;
    }
    l.rect = rect;
    l.color = color;
}

// Shows for one frame only, so it has to be called again for every frame. The rectangle's y counts
// down from the top.
void DebugGui::Label(Rect rect, std::string_view text, int fontSize, Color color) {
    Engine::Current().System<RenderSystem>().AddLabel(rect, text, fontSize, color);
}

// ---- the frame ----

void RenderSystem::BeginFrame() {
    if (!hasWindow()) return;
    auto* window = AsSdl(_target.get());
    InputSystem& input = Engine::Current().System<InputSystem>();
    Engine& engine = Engine::Current();
    // SDL counts y down from the top and the engine counts it up from the bottom: at height 600, a
    // mouse y of 100 becomes 500.
    const float h = static_cast<float>(Screen::height());
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                engine.SendApplicationQuit();
                Application::Quit();
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        window->RefreshSize();
                        Screen::SetSize(window->width(), window->height());
                        // Full-screen sizes are left out so that windowState can still report the
                        // windowed one.
                        if (!Screen::fullScreen()) SDL_GetWindowSize(window->window(), &_windowedWidth, &_windowedHeight);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED: engine.SendApplicationFocus(true); break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        // Keys released while another window has the focus send no event here, so
                        // the input state is reset before anyone is told.
                        input.Reset();
                        engine.SendApplicationFocus(false);
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED: engine.SendApplicationPause(true); break;
                    case SDL_WINDOWEVENT_RESTORED: engine.SendApplicationPause(false); break;
                    default: break;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (int b = ToButton(e.button.button); b >= 0)
                    input.InjectPointer(e.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up,
                                        {static_cast<float>(e.button.x), h - static_cast<float>(e.button.y)}, b);
                break;
            case SDL_MOUSEMOTION:
                input.InjectPointer(PointerPhase::Move, {static_cast<float>(e.motion.x), h - static_cast<float>(e.motion.y)});
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                const bool down = e.type == SDL_KEYDOWN;
                const SDL_Keycode k = e.key.keysym.sym;
                // Auto-repeat is filtered for the shortcuts only, or holding F11 would keep
                // toggling. Repeats, and the shortcut keys themselves, still go on to the input
                // system.
                if (down && !e.key.repeat) {
                    if (k == SDLK_F11 || (k == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT))) ToggleFullscreen();
                    if (k == SDLK_F12) RequestScreenshot();
                }
                if (KeyCode code = ToKeyCode(k); code != KeyCode::None) input.InjectKey(code, down);
                break;
            }
            default: break;
        }
    }
}

// Works in two passes: the first tests the renderers against the cameras and records the changes,
// the second sends the call-backs.
void RenderSystem::UpdateVisibility() {
    _changes.clear();
    // No call-back runs during the pass, so each camera's view is the same for every renderer.
    _cameraViews.clear();
    for (Camera* c : _cameras) _cameraViews.push_back({c->cullingMask(), c->viewRect()});
    // Drawing nothing, only a renderer whose object hears about its visibility needs testing.
    const bool drawing = _target != nullptr;
    if (!drawing) {
        const uint64_t grown = Engine::Current().hooksGrown();
        // The list is rebuilt only if an add or remove touched a renderer that hears, or if the
        // engine's counter has moved since the last rebuild.
        if (_heardStale || grown != _heardHooksGrown) {
            _heard.clear();
            for (Renderer* r : _renderers) {
                r->_heard = r->gameObject().Hears(kBecameVisible | kBecameInvisible);
                if (r->_heard) _heard.push_back(r);
            }
            _heardStale = false;
            _heardHooksGrown = grown;
        }
    }
    // Renderers skipped here keep an old _visible. That does no harm, since drawing needs a target
    // and with one the whole list is tested first.
    for (Renderer* r : drawing ? _renderers : _heard) {
        if (r->destroyPending()) continue;
        const Bounds b = r->bounds();
        const int layer = r->gameObject().layer();
        bool seen = false;
        for (const CameraView& view : _cameraViews)
            if (view.cullingMask.Contains(layer) && Overlaps(b, view.rect)) {
                // One camera is enough.
                seen = true;
                break;
            }
        if (seen != r->_visible) {
            r->_visible = seen;
            // Held through a Ref because an earlier call-back may destroy the renderer; the loop
            // below then gets null and skips it.
            _changes.push_back({Ref<Renderer>(r), seen});
        }
    }
    // Call-backs run after the pass: they may disable, move or destroy renderers.
    for (auto& change : _changes) {
        Renderer* r = change.renderer.get();
        if (!r || r->destroyPending()) continue;
        GameObject& o = r->gameObject();
        const auto& components = o.components();
        // Goes by index and reads the size again each time, as a call-back may add components and
        // move the array.
        for (size_t i = 0; i < components.size(); ++i) {
            Component* c = components[i].get();
            // Checked for each component, since the one before may have disabled it or deactivated
            // the whole object.
            if (!c->enabled() || c->destroyPending() || !o.activeInHierarchy()) continue;
            if (change.visible) c->OnBecameVisible();
            else c->OnBecameInvisible();
        }
    }
}

void RenderSystem::Render() {
    // Runs even with no target, so visibility call-backs arrive without anything being drawn.
    UpdateVisibility();
    // A screenshot request forces a frame even while _drawing is off.
    if (_target && (_drawing || _screenshotRequested)) {
        RenderTarget& target = *_target;
        DrawWorld(target);
        if (auto* ui = Engine::Current().FindSystem<ui::UISystem>()) ui->Draw(target);
        DrawLabels(target);
        // Comes after UI and labels so that they are in the picture, and before Present, after
        // which SDL no longer guarantees the back buffer's contents.
        if (_screenshotRequested) WriteScreenshot(target);
        AsSdl(&target)->Present();
    } else if (!_target && _screenshotRequested) {
        Debug::LogWarning("screenshot: nothing is rendered (no window or offscreen target)");
        // The request is dropped, so the warning appears once per request and not every frame.
        _screenshotRequested = false;
    }
    // Only the count goes back to zero: slots and their textures stay for the next frame.
    _labelCount = 0;
}

// The cameras are sorted in the registry itself, so the next frame starts from an almost sorted
// list.
void RenderSystem::DrawWorld(RenderTarget& target) {
    // Cameras by depth; the first clears with its background.
    std::vector<Camera*>& cams = _cameras;
    // Insertion sort: a handful of cameras, stable, and no allocation (stable_sort allocates).
    for (size_t i = 1; i < cams.size(); ++i)
        for (size_t j = i; j > 0 && cams[j]->depth() < cams[j - 1]->depth(); --j) std::swap(cams[j], cams[j - 1]);
    // Later cameras draw over the earlier ones without clearing.
    target.Clear(cams.empty() ? Color::black() : cams.front()->backgroundColor());
    // A copy is sorted, because reordering _renderers would break each renderer's _listIndex.
    _sorted.assign(_renderers.begin(), _renderers.end());
    // Lower sorting order first, then larger z, then lower serial. Order 0 at z 5 is drawn before
    // order 0 at z 2, and both before order 1 at z 9. Serials differ, so equal renderers do not
    // swap places between frames although std::sort is not stable.
    std::sort(_sorted.begin(), _sorted.end(), [](const Renderer* a, const Renderer* b) {
        if (a->_sortingOrder != b->_sortingOrder) return a->_sortingOrder < b->_sortingOrder;
        const float za = a->transform().position().z, zb = b->transform().position().z;
        if (za != zb) return za > zb;  // far first
        return a->_serial < b->_serial;
    });
    for (Camera* cam : cams) {
        const Vector3 p = cam->viewCenter();
        ViewTransform view{{p.x, p.y}, 1.f / cam->unitsPerPixel(), target.width(), target.height()};
        for (Renderer* r : _sorted) {
            // _visible means seen by at least one camera, so the layer has to be tested again for
            // this one.
            if (!r->_visible || r->destroyPending() || !cam->cullingMask().Contains(r->gameObject().layer())) continue;
            r->Draw(target, view);
        }
    }
}

void RenderSystem::DrawLabels(RenderTarget& target) {
    const float h = static_cast<float>(target.height());
    for (size_t i = 0; i < _labelCount; ++i) {
        Label& l = _labels[i];
        if (l.text.empty()) continue;
        // Made on first use, which also sets the label's width and height. If that fails the label
        // is skipped and tried again when next drawn.
        if (!target.IsValid(l.texture)) l.texture = target.CreateTextTexture(l.text, l.fontSize, false, 0, l.width, l.height);
        if (!target.IsValid(l.texture)) continue;
        Quad q;
        // Turns a top edge counted downwards into a bottom edge counted upwards: at height 600, y
        // 10 with text 20 high gives 570. The label's own width and height are not used, so long
        // text is not cut or wrapped.
        q.rect = {l.rect.x, h - l.rect.y - static_cast<float>(l.height), static_cast<float>(l.width), static_cast<float>(l.height)};
        target.DrawTexture(l.texture, q, l.color);
    }
}

void RenderSystem::RequestScreenshot() { _screenshotRequested = true; }

void RenderSystem::WriteScreenshot(RenderTarget& target) {
    // Cleared first, so a failed write is not repeated every frame.
    _screenshotRequested = false;
    std::error_code ec;
    std::filesystem::create_directories(_screenshotFolder.empty() ? "." : _screenshotFolder, ec);
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const auto folder = _screenshotFolder.empty() ? std::filesystem::path(".") : _screenshotFolder;
    // The counter separates screenshots taken within the same second.
    const auto path = folder / fmt::format("screenshot-{}-{}.png", stamp, ++_screenshotCounter);
    if (target.ReadPixels().WritePng(path.string())) {
        // Changes only on success; WritePng logs its own failures.
        _lastScreenshot = path.string();
        Debug::Log("screenshot: saved {}", _lastScreenshot);
    }
}

// Reads what the target holds now without drawing a frame. With no target the bitmap is empty.
Bitmap RenderSystem::CaptureFrame() {
    if (!_target) return {};
    return _target->ReadPixels();
}

}  // namespace engine
