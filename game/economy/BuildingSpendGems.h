#pragma once
// A village building's gem mark: from level 10 on it shows while the player's gems cover the
// building's price, and tells the village about it (NewAttantionVillageEvent).
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "game/core/IEventSubscriber.h"
#include "game/core/events/GemsNumberChangedEvent.h"

namespace game {

class BuildingSpendGems : public engine::Component, public IEventSubscriber<GemsNumberChangedEvent> {
public:
    static constexpr int kFirstLevel = 10;

    std::string nameBuilding;
    engine::Ref<engine::GameObject> attentionIcon;
    int priceForSwithOnAttention = 0;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnEvent(GemsNumberChangedEvent) override;

private:
    void Check();
};

}  // namespace game
