#pragma once
// The universal boost: raises the damage, attack speed and move speed of the player's archers
// and knights by the given percentages for the working time (they hear
// ChangeBoostUniversalStatusEvent and end the effect themselves).
#include "game/boosts/BoostPlayer.h"

namespace game {

class BoostUniversal : public BoostPlayer {
public:
    /// Percentages (CONTENT.md: +50 % damage, +30 % attack speed, +30 % move speed).
    int valueBoostDamage = 50;
    int valueBoostAttackSpeed = 30;
    int valueBoostmoveSpeed = 30;

    void Awake() override;
    BoostType Type() const override { return BoostType::Universal; }
    void ApplyingBoostEffect() override;
};

}  // namespace game
