/*
 * Carries the window's size and fullscreen state between runs through a small JSON file, with the
 * size stored as text such as "1280x720". Reading and writing both tolerate failure.
 */
#include "app/WindowMemory.h"

#include "app/Scenes.h"
#include "engine/Log.h"
#include "platform/JsonFile.h"

namespace app {

void RecallWindow(const std::filesystem::path& file, engine::WindowOptions& window) {
    const nlohmann::json kept = platform::LoadJsonDocument(file, "window state").value;
    if (!kept.is_object()) return;
    int width = 0, height = 0;
    const auto size = kept.find("size");
    // Parsed into locals, so a refused size leaves the window's current one. Fullscreen is read
    // independently.
    if (size != kept.end() && size->is_string() && ParseSize(size->get<std::string>(), width, height)) {
        window.width = width;
        window.height = height;
    }
    const auto fullscreen = kept.find("fullscreen");
    if (fullscreen != kept.end() && fullscreen->is_boolean()) window.fullscreen = fullscreen->get<bool>();
}

void RememberWindow(const std::filesystem::path& file, const engine::WindowOptions& state) {
    // A state without a real size must not replace the one kept earlier.
    if (state.width <= 0 || state.height <= 0) return;
    const nlohmann::json kept = {{"size", std::to_string(state.width) + "x" + std::to_string(state.height)},
                                 {"fullscreen", state.fullscreen}};
    if (platform::Status saved = platform::SaveJsonDocument(file, kept); !saved.ok())
        engine::Debug::LogWarning("window: cannot keep the window's state: {}", saved.error());
}

}  // namespace app
