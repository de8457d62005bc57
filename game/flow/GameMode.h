#pragma once
// Kept across scenes, one instance: sets the target frame rate and, when showInfor is on, shows
// a small timing overlay (frame time, frames per second and the screen resolution).
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Signal.h"

namespace game {

class GameMode : public engine::Component {
public:
    static inline engine::Ref<GameMode> Instance;

    /// One immediate-mode label of the overlay, in screen pixels from the upper left.
    struct DebugLabel {
        float x = 0, y = 0;
        int fontSize = 0;  // also the label's height
        engine::Color color;
        std::string text;
    };
    /// Fired once per label each frame while the overlay is on. The renderer's debug-label
    /// drawing connects here; nothing else in the game draws these.
    static inline engine::Signal<const DebugLabel&> onDrawLabel;

    int setFPS = 60;
    bool showInfor = true;
    /// Smoothed unscaled frame time in seconds.
    float deltaTime = 0;

    // Settings that nothing reads.
    int upgradeFortressPrice = 1000;
    int doubleArrowPrice = 1000;
    int poisonArrowPrice = 1000;
    int freezeArrowPrice = 1000;
    int resolutionWidth = 1280;
    int resolutionHeight = 720;

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

    /// "16.7 ms (60 fps)" for the smoothed frame time.
    std::string TimingText() const;
    /// "1280x720", the current screen size.
    static std::string ResolutionText();
    /// The two labels of this frame.
    DebugLabel TimingLabel() const;
    static DebugLabel ResolutionLabel();

    /// Resets the save record to its defaults and loads the first scene (for a scene button).
    void ResetDATA();
};

}  // namespace game
