#pragma once
// The energy shield: covers the fortress for the working time (TheFortrest hears
// ChangeFortressShieldStatusEvent and runs its own timer).
#include "game/boosts/BoostPlayer.h"

namespace game {

class BoostEnergyShield : public BoostPlayer {
public:
    void Awake() override;
    BoostType Type() const override { return BoostType::EnergyShield; }
    void ApplyingBoostEffect() override;
};

}  // namespace game
