/*
 * Runs the game in a window and, on request, records its first battle or quits after a set number
 * of frames for smoke tests. The callback checks the size, starts the services, merges the
 * remembered window with the command line and opens the window before any scene is loaded. A
 * component that outlives scene changes counts frames during the realtime loop and asks for the
 * screenshot and the quit. When the loop ends, the recording is closed and the window's state is
 * saved for the next game.
 */
#include <CLI/CLI.hpp>

#include <iostream>
#include <memory>
#include <tuple>
#include <utility>

#include "app/AppServices.h"
#include "app/Cli.h"
#include "app/Replay.h"
#include "app/Scenes.h"
#include "app/WindowMemory.h"
#include "content/art/AppIcon.h"
#include "content/ui/DeveloperOverlayUi.h"
#include "platform/Device.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"

namespace app {
namespace {

/// Counts frames for the smoke-test options: a screenshot at one frame, quitting at another.
struct SessionHooks : engine::Component {
    // The first frame is number 1, because LateUpdate counts before it compares. A 0 in
    // screenshotAt therefore never matches, and quitAfter is tested for above 0, so 0 turns either
    // off.
    int frame = 0, screenshotAt = 0, quitAfter = 0;
    /// F9 pulls the network plug and puts it back, to play through a lost connection.
    platform::InterfaceReachability* network = nullptr;
    void Update() override {
        if (!network || !engine::Input::GetKeyDown(engine::KeyCode::F9)) return;
        // Overrides with the opposite of what the network reports now, so each press flips it.
        const bool reachable = !network->IsReachable();
        network->SetOverride(reachable);
        engine::Debug::LogWarning("F9: the network counts as {}", reachable ? "reachable" : "unreachable");
    }
    void LateUpdate() override {
        ++frame;
        // Asked for before the quit test, so equal numbers for both options still request the
        // picture on the last frame.
        if (frame == screenshotAt) engine::Engine::Current().System<engine::RenderSystem>().RequestScreenshot();
        if (quitAfter > 0 && frame >= quitAfter) engine::Application::Quit();
    }
};

}  // namespace

void AddPlayCommand(CLI::App& root, const GlobalOptions& global, int& exitStatus) {
    struct Options {
        // Used only when neither --size nor a remembered window gives another size.
        std::string size = "1280x720";
        bool fullscreen = false, noVsync = false;
        int quitAfter = 0, screenshotAt = 0;
        std::string record;
    };
    auto o = std::make_shared<Options>();
    CLI::App* cmd = root.add_subcommand("play", "Play the game (the default)");
    // Kept to tell a typed size from the default: typing --size 1280x720 still wins over the
    // remembered size, though the text is the same.
    CLI::Option* size = cmd->add_option("--size", o->size, "Window size, WxH (default: as the last game left it)")
                            ->capture_default_str();
    CLI::Option* fullscreen =
        cmd->add_flag("--fullscreen", o->fullscreen,
                      "Start in fullscreen (F11 or Alt+Enter toggle it; default: as the last game left it)");
    cmd->add_flag("--no-vsync", o->noVsync, "Do not wait for the display's refresh");
    cmd->add_option("--quit-after", o->quitAfter, "Quit after this many frames (smoke tests)")->check(CLI::NonNegativeNumber);
    cmd->add_option("--screenshot-at", o->screenshotAt,
                    "Save a screenshot into the data folder's screenshots/ at this frame, as F12 does")
        ->check(CLI::NonNegativeNumber);
    cmd->add_option("--record", o->record,
                    "Record the first battle (from the main scene until it ends, or the game quits) into FILE, "
                    "for `fortline replay`")
        ->type_name("FILE");
    cmd->callback([o, size, fullscreen, &global, &exitStatus] {
        engine::WindowOptions window;
        if (!ParseSize(o->size, window.width, window.height)) {
            exitStatus = UsageError("fortline play", "--size must be WxH between 16 and 8192, got '" + o->size + "'",
                                    "fortline play --help");
            return;
        }
        std::string error;
        // Created before the engine, so it is destroyed after it; the hooks component holds a
        // pointer into these services.
        auto services = AppServices::Start(global, error);
        if (!services) {
            std::cerr << "fortline: " << error << "\n";
            exitStatus = 1;
            return;
        }
        // What the command line says wins over what the last game left.
        engine::WindowOptions recalled = window;
        // Starts as a copy of the parsed options, so whatever RecallWindow leaves unchanged keeps
        // those values.
        RecallWindow(services->paths().windowFile(), recalled);
        if (size->count() == 0) std::tie(window.width, window.height) = std::pair{recalled.width, recalled.height};
        // Size and fullscreen are decided separately, so a typed size can go with a remembered
        // fullscreen.
        window.fullscreen = fullscreen->count() > 0 ? o->fullscreen : recalled.fullscreen;
        window.vsync = !o->noVsync;
        window.icon = content::art::PaintAppIcon(128);

        engine::Engine engine;
        auto& render = engine.System<engine::RenderSystem>();
        // Without a window the command ends with status 1. The detailed reason is printed only in
        // verbose mode.
        if (!render.OpenWindow(window, error)) {
            std::cerr << "fortline: no display available (set DISPLAY or use `fortline shot`)\n";
            if (global.verbose) std::cerr << "fortline: " << error << "\n";
            exitStatus = 1;
            return;
        }
        render.SetScreenshotFolder(services->paths().screenshots());
        // Sound is optional: without a device the game logs a warning and goes on.
        if (std::string audioError; !engine.System<engine::AudioSystem>().OpenDevice(audioError))
            engine::Debug::LogWarning("{}; playing without sound", audioError);
        engine::Application::SetTargetFrameRate(60);

        content::SetDeveloperMode(global.developer);
        RegisterScenes();
        engine::GameObject* hooks = engine::GameObject::Create("SessionHooks");
        // Keeps the counter across scene loads, so frames are counted over the whole session and
        // F9 goes on working in later scenes.
        engine::DontDestroyOnLoad(hooks);
        auto* h = hooks->AddComponent<SessionHooks>();
        h->screenshotAt = o->screenshotAt;
        h->quitAfter = o->quitAfter;
        h->network = services->services().network.get();
        // Has to follow RegisterScenes and come before the load, because the recorder registers
        // its own builder for the main scene and must be in place when that scene is built.
        if (!o->record.empty())
            BattleRecorder::Start(engine, o->record, ContentDigest(services->paths().assets()), global.settings,
                                  global.developer);
        engine.LoadScene(FirstScene());
        engine.RunRealtime();
        // Writes a battle that was cut short by quitting. It does nothing if the recording is
        // already written or never began.
        BattleRecorder::Stop();
        // Read while the engine still holds the window, after the loop, so it saves the state the
        // player left.
        RememberWindow(services->paths().windowFile(), render.windowState());
        exitStatus = 0;
    });
}

}  // namespace app
