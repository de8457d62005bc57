/*
 * Measures frames and shows the developer's choices on the overlay. Update reads the key, then
 * gathers real time and a frame count while the overlay is shown, and turns them into one averaged
 * line per period. The level and tutorial methods change a value through DeveloperCheats or
 * chosenLevel and then call RefreshChoices, which rewrites both labels.
 */
#include "game/devtools/DeveloperOverlay.h"

#include <algorithm>
#include <fmt/format.h>

#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/input/Input.h"
#include "game/core/GlobalValue.h"
#include "game/core/pools/PoolMobsForLevel.h"
#include "game/devtools/DeveloperCheats.h"

namespace game {

namespace {

/// The line is rewritten this often, so it can be read and costs nothing per frame.
constexpr float kStatsEverySeconds = 0.5f;

void CountPooledUnits(int& pooled, int& active) {
    pooled = active = 0;
    PoolMobsForLevel* pool = PoolMobsForLevel::instance.get();
    if (!pool) return;
    for (const auto& [prefab, copies] : pool->instantiatedObjects)
        for (const engine::Ref<engine::GameObject>& copy : copies)
            if (engine::GameObject* o = copy.get()) {
                // Copies that no longer exist give null and are left out of both counts.
                ++pooled;
                if (o->activeSelf()) ++active;
            }
}

}  // namespace

std::string DeveloperOverlay::StatsLine(float framesPerSecond, float frameMilliseconds, size_t objects, int pooled,
                                        int pooledActive) {
    return fmt::format("{:.0f} fps  {:.1f} ms  {} objects  {} pooled ({} active)", framesPerSecond,
                       frameMilliseconds, objects, pooled, pooledActive);
}

void DeveloperOverlay::Start() {
    chosenLevel = std::max(1, GlobalValue::levelPlaying());
    RefreshChoices();
}

void DeveloperOverlay::Update() {
    // The key is read here, so this component has to keep updating while root is inactive.
    engine::GameObject* overlay = root.get();
    if (overlay && engine::Input::GetKeyDown(engine::KeyCode::F3)) {
        shown = !shown;
        overlay->SetActive(shown);
    }
    if (!overlay || !shown) return;
    // Unscaled time keeps the figures right when the game is slowed or paused.
    _seconds += engine::Time::unscaledDeltaTime();
    ++_frames;
    if (_seconds < kStatsEverySeconds) return;
    int pooled = 0, active = 0;
    CountPooledUnits(pooled, active);
    // An average over the period: 30 frames in 0.5 s give 60 fps and 16.7 ms. Neither divisor can
    // be 0, as the frame was counted above and the time has reached the period.
    if (engine::ui::Text* text = statsText.get())
        text->SetText(StatsLine(static_cast<float>(_frames) / _seconds, 1000.f * _seconds / static_cast<float>(_frames),
                                engine::Engine::Current().objects().size(), pooled, active));
    _seconds = 0;
    _frames = 0;
}

void DeveloperOverlay::ChooseLevel(int by) {
    // With no level file loaded the count is 0; the inner max keeps the upper bound at 1, since
    // clamp needs its bounds in order.
    chosenLevel = std::clamp(chosenLevel + by, 1, std::max(1, DeveloperCheats::LevelCount()));
    RefreshChoices();
}

void DeveloperOverlay::StepTutorial(int by) {
    // The sum may leave the range; SetTutorialProgress clamps it, and the label is then read back
    // from the record.
    DeveloperCheats::SetTutorialProgress(DeveloperCheats::TutorialProgress() + by);
    RefreshChoices();
}

void DeveloperOverlay::RefreshChoices() {
    if (engine::ui::Text* text = levelText.get()) text->SetText(fmt::format("LEVEL {}", chosenLevel));
    if (engine::ui::Text* text = tutorialText.get())
        text->SetText(fmt::format("TUTORIAL {}/{}", DeveloperCheats::TutorialProgress(), DeveloperCheats::TutorialSteps()));
}

}  // namespace game
