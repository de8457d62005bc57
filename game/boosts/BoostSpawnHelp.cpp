#include "game/boosts/BoostSpawnHelp.h"

#include "game/core/Constants.h"

namespace game {

namespace {
// Each use is a one-off call of knights, not a timed effect.
constexpr float kWorkingTime = 1;
}  // namespace

void BoostSpawnHelp::Awake() {
    SetParameters(RemoteInt("boosts_knight_price", Constants::Boosts_knight_price), kWorkingTime);
    countSpawn = RemoteInt("boosts_knight_amount", Constants::Boosts_knight_amount);
}

void BoostSpawnHelp::ApplyingBoostEffect() {
    if (_spawnPoints.empty()) return;
    // Round the points the field has, however many there are.
    for (int i = 0; i < countSpawn; ++i) {
        const std::function<void()>& spawn = _spawnPoints[static_cast<size_t>(i) % _spawnPoints.size()];
        if (spawn) spawn();
    }
}

}  // namespace game
