#pragma once
// The four battle boosts (and none).
#include <cstdint>

namespace game {

enum class BoostType : int32_t { None = 0, EnergyShield = 1, SpawnHelp = 2, BlastWave = 3, Universal = 4 };

}  // namespace game
