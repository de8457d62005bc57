/*
 * Moves the camera's x either in one write (JumpTo) or frame by frame in a coroutine (GlideTo and
 * Glide). The flag _gliding joins the two ends of a glide: StopGlide reads it to know whether a
 * coroutine is left to stop, and Glide clears it on arrival. GlideTo stops the running glide
 * before it starts the next, so two glides never pull the camera at once.
 */
#include "game/flow/CameraController.h"

#include "engine/Time.h"
#include "engine/Transform.h"
#include "game/core/GameManager.h"

namespace game {

void CameraController::Awake() {
    _startGame = GameManager::onStartGame.Connect([this](int level) { StartGame(level); });
    ToBattle();
}

void CameraController::OnDisable() { _startGame.Disconnect(); }

void CameraController::ToBattle() { JumpTo(cameraSpawnPosX); }
void CameraController::ToVillage() { JumpTo(villageSpawnPosX); }

void CameraController::GoToStartPositionGently() { GlideTo(cameraSpawnPosX); }
void CameraController::GoToVillageGently() { GlideTo(villageSpawnPosX); }

// The glide is stopped first, or its next frame would write its own position over the jump.
void CameraController::GoToVillage_Instant() {
    StopGlide();
    JumpTo(villageSpawnPosX);
    engine::Time::SetTimeScale(1);
}

void CameraController::StartGame(int) { GlideTo(cameraSpawnPosX); }

void CameraController::JumpTo(float x) {
    engine::Vector3 at = transform().position();
    at.x = x;
    transform().SetPosition(at);
}

void CameraController::GlideTo(float x) {
    StopGlide();
    _gliding = true;
    _glide = StartCoroutine(Glide(x));
}

void CameraController::StopGlide() {
    if (!_gliding) return;
    StopCoroutine(_glide);
    _gliding = false;
    // A stopped glide never reaches its end, where the buttons come back; they come back here.
    BlockButtons(false);
}

void CameraController::BlockButtons(bool block) {
    for (const auto& ref : _buttonsToBlock)
        if (engine::ui::Button* button = ref.get()) button->SetInteractable(!block);
}

engine::Routine CameraController::Glide(float x) {
    BlockButtons(true);
    const engine::Vector3 start = transform().position();
    const engine::Vector3 target{x, start.y, start.z};
    // Counted in whole steps, so the glide takes the same frames however the sums round.
    const int steps = static_cast<int>(1 / GlideStep + 0.5f);
    // Each position is worked out from the start, so rounding errors don't add up. Here steps is
    // int(20.5) = 20, giving 21 positions: from x 0 to 10, i = 5 gives s = 0.25 and x = 2.5.
    for (int i = 0; i <= steps; ++i) {
        const float s = static_cast<float>(i) * GlideStep;
        transform().SetPosition(start + (target - start) * s);
        co_await engine::NextFrame();
    }
    transform().SetPosition(target);
    BlockButtons(false);
    _gliding = false;
}

}  // namespace game
