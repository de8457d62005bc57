#include "game/economy/NewTaskSystem.h"

#include "engine/GameObject.h"

namespace game {

void NewTaskSystem::Awake() { engine::ClaimInstance(Instance, this, true); }

void NewTaskSystem::OnDestroy() {
    if (Instance.get() == this) Instance = nullptr;
}

}  // namespace game
