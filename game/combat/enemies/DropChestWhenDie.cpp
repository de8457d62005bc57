/*
 * Hands the unit's position to the chest hook and has the shared death rewards installed on Awake.
 */
#include "game/combat/enemies/DropChestWhenDie.h"

#include "engine/Transform.h"
#include "game/combat/enemies/GiveCoinWhenDie.h"

namespace game {

void DropChestWhenDie::Awake() { GiveCoinWhenDie::InstallDeathRewards(); }

void DropChestWhenDie::DropChest() {
    if (requestChestSpawn) requestChestSpawn(transform().position());
}

}  // namespace game
