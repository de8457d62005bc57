#pragma once
// The developer overlay's component: F3 shows and hides it; while shown it keeps the frame-rate
// line (frames a second, frame time, live objects, pooled units) and the level and tutorial
// choices up to date. Its buttons call DeveloperCheats. Built only in a developer run.
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"

namespace game {

class DeveloperOverlay final : public engine::Component {
public:
    /// What F3 shows and hides.
    engine::Ref<engine::GameObject> root;
    engine::Ref<engine::ui::Text> statsText;
    engine::Ref<engine::ui::Text> levelText;
    engine::Ref<engine::ui::Text> tutorialText;
    /// Whether F3 left the overlay shown: a new main scene (after a battle, a jump) keeps it so.
    static inline bool shown = false;
    /// The level the jump button goes to.
    int chosenLevel = 1;

    void Start() override;
    void Update() override;

    /// Moves the chosen level, kept within the level file's levels.
    void ChooseLevel(int by);
    /// Moves the tutorial's progress by steps and shows it.
    void StepTutorial(int by);
    void RefreshChoices();

    /// The frame-rate line, e.g. "60 fps  16.7 ms  812 objects  24 pooled (6 active)" (pooled: the level's units).
    static std::string StatsLine(float framesPerSecond, float frameMilliseconds, size_t objects, int pooled,
                                 int pooledActive);

private:
    float _seconds = 0;
    int _frames = 0;
};

}  // namespace game
