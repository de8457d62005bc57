#pragma once
// Turns its object about the depth axis by |speed| degrees every frame (per frame, not per
// second): counter-clockwise for CClk, clockwise otherwise.
#include <cstdint>

#include "engine/Component.h"

namespace game {

class RotateAround : public engine::Component {
public:
    enum class RotateType : int32_t { Clk = 0, CClk = 1 };

    RotateType rotateType = RotateType::Clk;
    float speed = 0.5f;

    void Update() override;
};

}  // namespace game
