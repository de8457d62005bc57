#pragma once
// The render system: draws each frame into its render target (the window, or an offscreen image)
// in the Render phase: the cameras' world renderers, then the UI canvases, then the debug labels.
// Without a target (the default: tests, the simulator) it only keeps up to date the visibility
// of the renderers whose objects have a component that overrides OnBecameVisible or
// OnBecameInvisible, so those call-backs behave the same headless; the other renderers are not
// tested (nothing would see the result).
//
// The window's events are read at the start of each frame: the pointer and keys go to the input
// system, F11 or Alt+Enter toggle fullscreen, F12 saves a screenshot into the screenshot folder,
// closing the window quits, focus and minimising reach the components' application hooks.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Layers.h"
#include "engine/render/Bitmap.h"
#include "engine/render/RenderTarget.h"

namespace engine {

class Camera;
class Renderer;

struct WindowOptions {
    std::string title = "fortline";
    int width = 1280, height = 720;
    bool vsync = true;
    bool fullscreen = false;
    /// The smallest size the player can drag the window to (below it the HUD cannot fit).
    int minWidth = 800, minHeight = 600;
    /// The window's icon (the title bar, the task switcher); empty: the system's default.
    Bitmap icon;
};

class RenderSystem final : public EngineSystem {
public:
    RenderSystem();
    ~RenderSystem() override;

    void BeginFrame() override;
    void Render() override;
    int order() const override { return -200; }

    /// Opens the game window (resizable). False with a one-line reason when no display exists.
    bool OpenWindow(const WindowOptions& options, std::string& error);
    /// Renders from now on into an image of this size (the screen takes that size).
    void AttachOffscreen(int width, int height);
    /// Back to headless.
    void Detach();
    RenderTarget* target() { return _target.get(); }
    bool hasWindow() const;
    /// What the player made of the window: its size out of fullscreen, and whether it is
    /// fullscreen (the app keeps them for the next start).
    WindowOptions windowState() const;

    /// The current frame's pixels (offscreen: the last rendered frame).
    Bitmap CaptureFrame();
    /// False: frames are not drawn into the target until it is true again (visibility is still
    /// worked out each frame). For offscreen work that reads only its last frame: each frame is
    /// drawn whole, so skipping the ones before it changes no pixel of it.
    void SetDrawing(bool drawing) { _drawing = drawing; }
    /// Where F12 writes screenshots (the app passes the data folder).
    void SetScreenshotFolder(std::filesystem::path folder) { _screenshotFolder = std::move(folder); }
    const std::filesystem::path& screenshotFolder() const { return _screenshotFolder; }
    /// Saves the next rendered frame as "screenshot-<date>-<n>.png" in the screenshot folder.
    void RequestScreenshot();
    /// The path of the last screenshot written ("" before the first).
    const std::string& lastScreenshot() const { return _lastScreenshot; }
    void ToggleFullscreen();

    // Registries (components add themselves while enabled).
    void Add(Camera* camera);
    void Remove(Camera* camera);
    void Add(Renderer* renderer);
    void Remove(Renderer* renderer);
    const std::vector<Camera*>& cameras() const { return _cameras; }
    size_t rendererCount() const { return _renderers.size(); }

    void AddLabel(Rect rect, std::string_view text, int fontSize, Color color);

private:
    void UpdateVisibility();
    void DrawWorld(RenderTarget& target);
    void DrawLabels(RenderTarget& target);
    void WriteScreenshot(RenderTarget& target);

    std::unique_ptr<RenderTarget> _target;
    std::vector<Camera*> _cameras;
    std::vector<Renderer*> _renderers;
    // Drawing nothing, the visibility pass tests only the renderers whose objects hear about it:
    // those of _renderers, in its order, kept until such a renderer comes or goes (or is moved
    // by a removal) or some object comes to hear a new hook (reading every renderer and its
    // object was most of the pass, and in a battle shots and effects come and go every frame).
    std::vector<Renderer*> _heard;
    bool _heardStale = true;
    uint64_t _heardHooksGrown = 0;
    std::vector<Renderer*> _sorted;  // scratch, reserved
    struct CameraView {
        LayerMask cullingMask;
        Rect rect;
    };
    std::vector<CameraView> _cameraViews;  // scratch of the visibility pass, reserved
    struct VisibilityChange {
        Ref<Renderer> renderer;
        bool visible;
    };
    std::vector<VisibilityChange> _changes;
    struct Label {
        Rect rect;
        std::string text;
        int fontSize;
        Color color;
        TextureId texture;
        int width = 0, height = 0;
    };
    std::vector<Label> _labels;
    size_t _labelCount = 0;
    uint64_t _nextSerial = 1;
    std::filesystem::path _screenshotFolder;
    std::string _lastScreenshot;
    bool _screenshotRequested = false;
    bool _drawing = true;
    int _screenshotCounter = 0;
    int _windowedWidth = 0, _windowedHeight = 0;
};

}  // namespace engine
