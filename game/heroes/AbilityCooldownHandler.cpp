/*
 * Turns a horn event whose status is true into two independent cooldowns, main and off, each of
 * which raises a "not usable" event at once and a "usable" one after its own wait.
 */
#include "game/heroes/AbilityCooldownHandler.h"

#include "game/core/EventBus.h"
#include "game/core/events/ChangeButtonMainAbilityInteractStatusEvent.h"
#include "game/core/events/ChangeButtonOffAbilityInteractStatusEvent.h"

namespace game {

void AbilityCooldownHandler::Start() {
    EventBus::RegisterTo<ChangeAbilityHornStatusEvent>(this);
    _subscribed = true;
}

void AbilityCooldownHandler::OnDestroy() {
    // The flag covers an object destroyed before Start, which has nothing to unregister.
    if (_subscribed) EventBus::UnregisterFrom<ChangeAbilityHornStatusEvent>(this);
    _subscribed = false;
}

void AbilityCooldownHandler::OnEvent(ChangeAbilityHornStatusEvent e) {
    // A false status is ignored: it neither starts nor ends a cooldown.
    if (!e.CurrentStatus) return;
    StartCoroutine(MainCooldown());
    StartCoroutine(OffCooldown());
}

engine::Routine AbilityCooldownHandler::MainCooldown() {
    // The duration goes out with both events, so a listener can time its display without knowing
    // this component.
    EventBus::RaiseEvent(ChangeButtonMainAbilityInteractStatusEvent(false, coodownMainAbility));
    co_await engine::WaitForSeconds(coodownMainAbility);
    EventBus::RaiseEvent(ChangeButtonMainAbilityInteractStatusEvent(true, coodownMainAbility));
}

engine::Routine AbilityCooldownHandler::OffCooldown() {
    EventBus::RaiseEvent(ChangeButtonOffAbilityInteractStatusEvent(false, coodownOffAbility));
    co_await engine::WaitForSeconds(coodownOffAbility);
    EventBus::RaiseEvent(ChangeButtonOffAbilityInteractStatusEvent(true, coodownOffAbility));
}

}  // namespace game
