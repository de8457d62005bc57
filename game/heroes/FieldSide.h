#pragma once
// Which way the enemies are on this battlefield: the fortress stands at the left and the enemies
// walk at it from the right, so heroes walk, throw and shove along +x.
namespace game {

struct FieldSide {
    /// The sign of x toward the enemies.
    static constexpr float TowardEnemies = 1;
    /// The z rotation that turns a projectile's up axis toward the enemies.
    static constexpr float ThrowRotationZ = -90 * TowardEnemies;
};

}  // namespace game
