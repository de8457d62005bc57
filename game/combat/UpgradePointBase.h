#pragma once
// The base of the upgrade points on the field (archer slots, knight spawn points): a touchable
// component listening, from its Awake to its OnDestroy, to the five events every point reacts to:
// coins, gems, a progress reset, the game state and upgrades of archers and knights.
#include <string_view>

#include "engine/Component.h"
#include "game/core/EventBus.h"
#include "game/core/IEventSubscriber.h"
#include "game/core/IGetTouchEvent.h"
#include "game/core/events/CoinsPlayerChangedEvent.h"
#include "game/core/events/GemsNumberChangedEvent.h"
#include "game/core/events/KnightArcherUpgradesEvent.h"
#include "game/core/events/NewGameStateEvent.h"
#include "game/core/events/ResetEvent.h"

namespace game {

class UpgradePointBase : public engine::Component,
                         public IGetTouchEvent,
                         public IEventSubscriber<CoinsPlayerChangedEvent>,
                         public IEventSubscriber<GemsNumberChangedEvent>,
                         public IEventSubscriber<ResetEvent>,
                         public IEventSubscriber<NewGameStateEvent>,
                         public IEventSubscriber<KnightArcherUpgradesEvent> {
public:
    static constexpr std::string_view LevelTextPrefix = "LV. ";
    static constexpr float DimmedAlpha = 0.5f;

protected:
    void ListenToPointEvents() {
        EventBus::RegisterTo<CoinsPlayerChangedEvent>(this);
        EventBus::RegisterTo<GemsNumberChangedEvent>(this);
        EventBus::RegisterTo<ResetEvent>(this);
        EventBus::RegisterTo<NewGameStateEvent>(this);
        EventBus::RegisterTo<KnightArcherUpgradesEvent>(this);
        _listening = true;
    }
    /// Safe to call when the point never woke (a point destroyed before its Awake).
    void StopListeningToPointEvents() {
        if (!_listening) return;
        _listening = false;
        EventBus::UnregisterFrom<CoinsPlayerChangedEvent>(this);
        EventBus::UnregisterFrom<GemsNumberChangedEvent>(this);
        EventBus::UnregisterFrom<ResetEvent>(this);
        EventBus::UnregisterFrom<NewGameStateEvent>(this);
        EventBus::UnregisterFrom<KnightArcherUpgradesEvent>(this);
    }

private:
    bool _listening = false;
};

}  // namespace game
