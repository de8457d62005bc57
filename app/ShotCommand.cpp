/*
 * Renders one scene without a window and saves a single picture of it as a PNG. The callback does
 * the whole job in order: it checks the size, starts isolated services, builds the engine with an
 * offscreen target, brings up the scene, plays the taps, and runs the frames. Drawing stays off
 * until the last frame, the one that is captured. Each failure prints its reason, sets the exit
 * status and returns early, so no picture is written after it.
 */
#include <CLI/CLI.hpp>

#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/AppServices.h"
#include "app/Cli.h"
#include "app/Scenes.h"
#include "content/scenes/GameScenes.h"
#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "game/flow/MenuManager.h"


namespace app {

namespace {

// Reads "12,34" as the point 12, 34. The last read looks for a leftover character, so "12,34;" is
// refused while trailing blanks pass. The point is left untouched on failure.
bool ParsePoint(const std::string& text, engine::Vector2& point) {
    float x = 0, y = 0;
    char comma = 0, rest = 0;
    std::istringstream in(text);
    if (!(in >> x >> comma >> y) || comma != ',' || (in >> rest)) return false;
    point = {x, y};
    return true;
}

/// A press and a release a frame later, as a finger taps; then the game has a quarter second.
void Tap(engine::Engine& engine, engine::Vector2 screen) {
    auto& input = engine.System<engine::InputSystem>();
    input.InjectPointer(engine::PointerPhase::Down, screen);
    // Running a frame here lets the game see the press before the release arrives; injected
    // together, both would fall into the same frame.
    engine.Step(1);
    input.InjectPointer(engine::PointerPhase::Up, screen);
    engine.Step(15);
}

}  // namespace

void AddShotCommand(CLI::App& root, const GlobalOptions& global, int& exitStatus) {
    struct Options {
        std::string scene;
        int frames = 30;
        std::string size = "1280x720";
        std::string out;
        bool battle = false;
        std::vector<std::string> taps;
    };
    auto o = std::make_shared<Options>();
    CLI::App* cmd = root.add_subcommand("shot", "Render a scene headless to a PNG");
    cmd->add_option("--scene", o->scene, "The scene to build")->required();
    cmd->add_option("--frames", o->frames, "Frames to run before the picture is taken (at 60 a second)")
        ->check(CLI::Range(1, 100000));
    cmd->add_option("--size", o->size, "Picture size, WxH")->capture_default_str();
    cmd->add_option("--out", o->out, "The PNG file to write")->required();
    cmd->add_flag("--battle", o->battle, "In the main scene, press start first (a frame in the middle of a wave)");
    cmd->add_option("--tap", o->taps, "Tap the picture's point X,Y (pixels from the top left) before the frames run; "
                                      "repeat it for more taps, each a quarter second after the last");
    cmd->callback([o, &global, &exitStatus] {
        int width = 0, height = 0;
        if (!ParseSize(o->size, width, height)) {
            exitStatus = UsageError("fortline shot", "--size must be WxH between 16 and 8192, got '" + o->size + "'",
                                    "fortline shot --help");
            return;
        }
        // The game's scenes read and write progress: a shot never plays on the user's.
        std::string error;
        // Declared before the engine, so the services are destroyed after it.
        auto services = AppServices::StartIsolated(global, "shot", error);
        if (!services) {
            std::cerr << "fortline shot: " << error << "\n";
            exitStatus = 1;
            return;
        }
        engine::Engine engine;
        RegisterScenes();
        // The scenes must be registered by now, both for this check and for the list of names in
        // the message.
        if (!engine.HasScene(o->scene)) {
            exitStatus = UsageError("fortline shot", "unknown scene '" + o->scene + "' (scenes: " + SceneNames() + ")",
                                    "fortline shot --help");
            return;
        }
        auto& render = engine.System<engine::RenderSystem>();
        render.AttachOffscreen(width, height);
        render.SetDrawing(false);  // only the frame the picture is taken of is drawn
        if (!render.target()) {
            std::cerr << "fortline shot: cannot create an offscreen image of " << o->size << "\n";
            exitStatus = 1;
            return;
        }
        if (o->scene == content::kMenuScene) {
            // The main scene needs the long-lived managers of the loading scene.
            if (!EnterMainScene(engine)) {
                std::cerr << "fortline shot: the loading scene did not lead to the main scene\n";
                exitStatus = 1;
                return;
            }
            engine.Step(2);
            // The battle starts here only in the main scene; for other scenes --battle changes
            // nothing. Without a menu manager the start is skipped and the scene is pictured as it
            // stands.
            if (o->battle && game::MenuManager::Instance) game::MenuManager::Instance->StartGame();
        } else {
            engine.LoadScene(o->scene);
            engine.Step(1);  // the switch happens at the end of this frame
        }
        // Taps play in the order given. In a picture 720 pixels high, the tap 100,20 reaches the
        // input system as 100,700.
        for (const std::string& tap : o->taps) {
            engine::Vector2 at;
            if (!ParsePoint(tap, at)) {
                std::cerr << "fortline shot: --tap must be X,Y, got '" << tap << "'\n";
                exitStatus = 1;
                return;
            }
            // Screen points count from the bottom left, the picture's from the top left.
            Tap(engine, {at.x, static_cast<float>(height) - at.y});
        }
        // With --frames 30 this runs 29 undrawn frames, and the drawn one below makes 30. The
        // frames spent on loading and on taps come on top of that count.
        engine.Step(o->frames - 1);
        // Has to come before the last step, or the capture would find no drawn frame.
        render.SetDrawing(true);
        engine.Step(1);
        if (!render.CaptureFrame().WritePng(o->out)) {
            std::cerr << "fortline shot: cannot write " << o->out << "\n";
            exitStatus = 1;
            return;
        }
        std::cout << "fortline shot: wrote " << o->out << " (" << width << "x" << height << ", scene " << o->scene
                  << ", " << o->frames << " frames)\n";
        exitStatus = 0;
    });
}

}  // namespace app
