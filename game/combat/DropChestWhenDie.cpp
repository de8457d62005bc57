#include "game/combat/DropChestWhenDie.h"

#include "engine/Transform.h"
#include "game/combat/GiveCoinWhenDie.h"

namespace game {

void DropChestWhenDie::Awake() { GiveCoinWhenDie::InstallDeathRewards(); }

void DropChestWhenDie::DropChest() {
    if (requestChestSpawn) requestChestSpawn(transform().position());
}

}  // namespace game
