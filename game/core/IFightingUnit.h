#pragma once
// What the player's heroes ask of a unit they fight: heroes stand beside combat in the folder
// order, so they reach the enemies' taunt, shove and death through this interface, which the
// combat's Enemy implements.
#include "engine/GameObject.h"
#include "engine/Math.h"

namespace game {

class IFightingUnit {
public:
    virtual ~IFightingUnit() = default;
    /// Turns the unit on `hero` for `time` seconds, if it can be taunted.
    virtual void AgroEnemy(float time, engine::GameObject* hero) = 0;
    /// Moves the unit to `target` over `duration` seconds.
    virtual void PushToZone(engine::Vector3 target, float duration) = 0;
    virtual bool IsDead() const = 0;
};

}  // namespace game
