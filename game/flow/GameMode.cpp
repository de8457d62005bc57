/*
 * Smooths the frame time in Update and, in LateUpdate, sends it out as label text with the screen
 * size, so the labels include the current frame.
 */
#include "game/flow/GameMode.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "game/core/SaveManager.h"

namespace game {

namespace {
constexpr engine::Color kOverlayColour{0, 0, 0.5f, 1};

// Two percent of the screen height in whole pixels: 1080 gives 2160 / 100 = 21.
int OverlayFontSize() { return engine::Screen::height() * 2 / 100; }

/// A number rounded to `decimals` places, halves away from zero, as the overlay shows them.
std::string Rounded(double value, int decimals) {
    // Infinity comes up when the smoothed time is still 0, as TimingText divides 1 by it.
    if (std::isinf(value)) return value > 0 ? "∞" : "-∞";
    if (std::isnan(value)) return "NaN";
    const double scale = std::pow(10.0, decimals);
    return fmt::format("{:.{}f}", std::round(value * scale) / scale, decimals);
}
}  // namespace

void GameMode::Awake() { engine::ClaimInstance(Instance, this, true); }

void GameMode::Start() { engine::Application::SetTargetFrameRate(setFPS); }

// Moves a tenth of the way to the newest frame time, so one slow frame barely shows: from 0.016, a
// frame of 0.116 gives 0.026.
void GameMode::Update() { deltaTime += (engine::Time::unscaledDeltaTime() - deltaTime) * 0.1f; }

void GameMode::LateUpdate() {
    // With no listener the label texts aren't built at all.
    if (!showInfor || onDrawLabel.empty()) return;
    onDrawLabel.Invoke(TimingLabel());
    onDrawLabel.Invoke(ResolutionLabel());
}

std::string GameMode::TimingText() const {
    const double dt = static_cast<double>(deltaTime);
    return fmt::format("{} ms ({} fps)", Rounded(dt * 1000.0, 1), Rounded(1.0 / dt, 0));
}

std::string GameMode::ResolutionText() {
    return fmt::format("{}x{}", engine::Screen::width(), engine::Screen::height());
}

GameMode::DebugLabel GameMode::TimingLabel() const {
    return {0, 0, OverlayFontSize(), kOverlayColour, TimingText()};
}

GameMode::DebugLabel GameMode::ResolutionLabel() {
    return {250, 0, OverlayFontSize(), kOverlayColour, ResolutionText()};
}

void GameMode::ResetDATA() {
    if (SaveManager* manager = SaveManager::Instance.get()) manager->SetDefaultSaveData();
    if (engine::SceneManager::HasScene("Logo")) engine::SceneManager::LoadScene("Logo");
}

}  // namespace game
