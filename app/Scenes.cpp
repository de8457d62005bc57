#include "app/Scenes.h"

#include <charconv>

#include "content/scenes/FortressShowcase.h"
#include "content/scenes/ShowcaseScene.h"
#include "content/scenes/UiShowcaseScene.h"

namespace app {

void RegisterScenes() {
    content::RegisterShowcaseScene();
    content::RegisterUiShowcaseScene();
    content::RegisterFortressShowcaseScene();
}

std::string SceneNames() {
    return std::string(content::kShowcaseScene) + ", " + content::kUiShowcaseScene + ", " + content::kFortressShowcaseScene +
           ", " + content::kFortressBattleScene;
}

const char* FirstScene() { return content::kShowcaseScene; }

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
