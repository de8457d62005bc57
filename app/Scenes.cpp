#include "app/Scenes.h"

#include <charconv>
#include <chrono>
#include <thread>

#include "content/scenes/BattlefieldScene.h"
#include "content/scenes/BestiaryScene.h"
#include "content/scenes/FortressShowcase.h"
#include "content/scenes/GameScenes.h"
#include "content/scenes/ShowcaseScene.h"
#include "content/scenes/UiShowcaseScene.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "game/flow/GameSession.h"

namespace app {

void RegisterScenes() {
    content::RegisterGameScenes();
    content::RegisterShowcaseScene();
    content::RegisterBattlefieldScene();
    content::RegisterBestiaryScene();
    content::RegisterUiShowcaseScene();
    content::RegisterFortressShowcaseScene();
}

std::string SceneNames() {
    std::string text;
    for (const std::string& name : engine::SceneManager::SceneNames()) text += (text.empty() ? "" : ", ") + name;
    return text;
}

const char* FirstScene() { return content::kLogoScene; }

bool EnterMainScene(engine::Engine& engine) {
    using Clock = std::chrono::steady_clock;
    // The remote configuration's wait, the services' wait, and time for the scene load itself.
    // The deadline only guards against a loading scene that never ends: a sanitizer build on a
    // busy two-core machine takes many seconds to paint the art, and must not fail for it.
    const auto deadline = Clock::now() + std::chrono::milliseconds(2 * content::kLoadingMaxWaitMilliseconds) +
                          std::chrono::seconds(120);
    // An engine's entry is where its game session starts: whatever an earlier one left in the
    // game's statics is cleared first.
    game::GameSession::StartFresh();
    engine.LoadScene(content::kLogoScene);
    auto inMainScene = [] { return engine::SceneManager::GetActiveScene().name() == content::kMenuScene; };
    while (!inMainScene()) {
        if (Clock::now() > deadline) return false;
        engine.Step(1);
        if (!inMainScene()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

bool ParseSize(const std::string& text, int& width, int& height) {
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    auto parse = [](const char* b, const char* e, int& v) {
        auto [p, ec] = std::from_chars(b, e, v);
        return ec == std::errc() && p == e && v >= 16 && v <= 8192;
    };
    return parse(text.data(), text.data() + x, width) && parse(text.data() + x + 1, text.data() + text.size(), height);
}

}  // namespace app
