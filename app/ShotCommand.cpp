#include <CLI/CLI.hpp>

#include <iostream>
#include <memory>

#include "app/AppServices.h"
#include "app/Cli.h"
#include "app/Scenes.h"
#include "content/scenes/GameScenes.h"
#include "engine/Engine.h"
#include "engine/render/RenderSystem.h"
#include "game/flow/MenuManager.h"


namespace app {

void AddShotCommand(CLI::App& root, const GlobalOptions& global, int& exitStatus) {
    struct Options {
        std::string scene;
        int frames = 30;
        std::string size = "1280x720";
        std::string out;
        bool battle = false;
    };
    auto o = std::make_shared<Options>();
    CLI::App* cmd = root.add_subcommand("shot", "Render a scene headless to a PNG");
    cmd->add_option("--scene", o->scene, "The scene to build")->required();
    cmd->add_option("--frames", o->frames, "Frames to run before the picture is taken (at 60 a second)")
        ->check(CLI::Range(1, 100000));
    cmd->add_option("--size", o->size, "Picture size, WxH")->capture_default_str();
    cmd->add_option("--out", o->out, "The PNG file to write")->required();
    cmd->add_flag("--battle", o->battle, "In the main scene, press start first (a frame in the middle of a wave)");
    cmd->callback([o, &global, &exitStatus] {
        int width = 0, height = 0;
        if (!ParseSize(o->size, width, height)) {
            exitStatus = UsageError("fortline shot", "--size must be WxH between 16 and 8192, got '" + o->size + "'",
                                    "fortline shot --help");
            return;
        }
        // The game's scenes read and write progress: a shot never plays on the user's.
        std::string error;
        auto services = AppServices::StartIsolated(global, "shot", error);
        if (!services) {
            std::cerr << "fortline shot: " << error << "\n";
            exitStatus = 1;
            return;
        }
        engine::Engine engine;
        RegisterScenes();
        if (!engine.HasScene(o->scene)) {
            exitStatus = UsageError("fortline shot", "unknown scene '" + o->scene + "' (scenes: " + SceneNames() + ")",
                                    "fortline shot --help");
            return;
        }
        auto& render = engine.System<engine::RenderSystem>();
        render.AttachOffscreen(width, height);
        if (!render.target()) {
            std::cerr << "fortline shot: cannot create an offscreen image of " << o->size << "\n";
            exitStatus = 1;
            return;
        }
        if (o->scene == content::kMenuScene) {
            // The main scene needs the long-lived managers of the loading scene.
            engine.LoadScene(content::kLogoScene);
            engine.StepUntil([] { return engine::SceneManager::GetActiveScene().name() == content::kMenuScene; },
                             60 * 10);
            engine.Step(2);
            if (o->battle && game::MenuManager::Instance) game::MenuManager::Instance->StartGame();
        } else {
            engine.LoadScene(o->scene);
            engine.Step(1);  // the switch happens at the end of this frame
        }
        engine.Step(o->frames);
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
