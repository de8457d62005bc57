#pragma once
// The village's attention icon: shown while any source (a building with something to take, the
// tavern's free rewards) has asked for attention through NewAttantionVillageEvent.
#include <set>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "game/core/IEventSubscriber.h"
#include "game/core/events/NewAttantionVillageEvent.h"

namespace game {

class AttentionController : public engine::Component, public IEventSubscriber<NewAttantionVillageEvent> {
public:
    engine::Ref<engine::GameObject> attentionIcon;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnEvent(NewAttantionVillageEvent e) override;

    const std::set<std::string>& sources() const { return _sources; }

private:
    void Refresh();

    std::set<std::string> _sources;
};

}  // namespace game
