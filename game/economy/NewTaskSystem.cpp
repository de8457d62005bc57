/*
 * Keeps the mark's on/off state apart from the scene object that displays it. Both are static, and
 * ShowSign updates them together, so a victory without a sign in the scene is still remembered for
 * the next one assigned.
 */
#include "game/economy/NewTaskSystem.h"

#include "game/core/Constants.h"
#include "game/core/EventBus.h"
#include "game/core/GameManager.h"

namespace game {

void NewTaskSystem::Awake() {
    if (!engine::ClaimInstance(Instance, this, true)) return;
    EventBus::RegisterTo<NewAttantionVillageEvent>(this);
}

void NewTaskSystem::Start() {
    // An instance that lost the claim in Awake must not connect, or one victory would be handled
    // twice.
    if (Instance.get() != this) return;
    _victory = GameManager::onVictory.Connect([this](int level, int time) { CompleteLevel(level, time); });
}

void NewTaskSystem::OnDestroy() {
    _victory.Disconnect();
    EventBus::UnregisterFrom<NewAttantionVillageEvent>(this);
    if (Instance.get() == this) Instance = nullptr;
}

void NewTaskSystem::AssignAttentionSign(engine::GameObject* sign) {
    _attentionSign = sign;
    // A newly assigned sign takes over the remembered state at once.
    ShowSign(_attentionOn);
}

void NewTaskSystem::ShowSign(bool show) {
    _attentionOn = show;
    if (engine::GameObject* sign = _attentionSign.get()) sign->SetActive(show);
}

void NewTaskSystem::CompleteLevel(int, int) {
    EventBus::RaiseEvent(NewAttantionVillageEvent(std::string(Constants::TAVERN_ATTENTION), true));
    ShowSign(true);
}

void NewTaskSystem::OnEvent(NewAttantionVillageEvent e) {
    if (e.SignalSource == Constants::TAVERN_ATTENTION && !e.Status) ShowSign(false);
}

}  // namespace game
