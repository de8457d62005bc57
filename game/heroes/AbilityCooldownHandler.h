#pragma once
// Announces the hero ability buttons' cooldowns: on an active ChangeAbilityHornStatusEvent the
// main and the off button each go unavailable for their cooldown (seconds of game time), then
// available again. Nothing in the game raises the event with an active status yet.
#include "engine/Component.h"
#include "engine/Routine.h"
#include "game/core/IEventSubscriber.h"
#include "game/core/events/ChangeAbilityHornStatusEvent.h"

namespace game {

class AbilityCooldownHandler : public engine::Component, public IEventSubscriber<ChangeAbilityHornStatusEvent> {
public:
    float coodownMainAbility = 10;
    float coodownOffAbility = 10;

    void Start() override;
    void OnDestroy() override;
    void OnEvent(ChangeAbilityHornStatusEvent e) override;

private:
    engine::Routine MainCooldown();
    engine::Routine OffCooldown();
    bool _subscribed = false;
};

}  // namespace game
