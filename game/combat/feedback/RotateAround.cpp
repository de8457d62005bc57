/*
 * Spins its object by a fixed step each Update; the sign of speed is dropped, so rotateType alone
 * sets the direction.
 */
#include "game/combat/feedback/RotateAround.h"

#include <cmath>

#include "engine/Transform.h"

namespace game {

void RotateAround::Update() {
    const float degrees = std::fabs(speed);
    transform().Rotate({0, 0, rotateType == RotateType::CClk ? degrees : -degrees});
}

}  // namespace game
