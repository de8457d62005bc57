#pragma once
// Moves the main scene's camera between its two places along x: the battlefield
// (cameraSpawnPosX, where it stands when the scene starts) and the village (villageSpawnPosX).
// Height and depth never change. Buttons jump at once; the gentle operations glide in steps of
// 0.05 per rendered frame (about 21 frames, whatever the frame rate or time scale), and while a
// glide runs the buttons of _buttonsToBlock are not interactive. Every battle start glides to
// the battlefield. Sits on the camera's object and moves its own transform.
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/Signal.h"
#include "engine/ui/Selectable.h"

namespace game {

class CameraController : public engine::Component {
public:
    /// How far a glide moves along its way each rendered frame, as a part of the whole way.
    static constexpr float GlideStep = 0.05f;

    float cameraSpawnPosX = 0;
    float villageSpawnPosX = 0;
    std::vector<engine::Ref<engine::ui::Button>> _buttonsToBlock;

    void Awake() override;
    void OnDisable() override;

    // Bound to scene buttons.
    void ToBattle();
    void ToVillage();
    void GoToStartPositionGently();
    void GoToVillageGently();
    /// Jumps to the village and sets the time scale back to 1.
    void GoToVillage_Instant();
    /// Listener of GameManager::onStartGame.
    void StartGame(int level);

    bool gliding() const { return _gliding; }

private:
    void JumpTo(float x);
    void GlideTo(float x);
    void StopGlide();
    void BlockButtons(bool block);
    engine::Routine Glide(float x);

    engine::Connection _startGame;
    engine::Coroutine _glide;
    bool _gliding = false;
};

}  // namespace game
