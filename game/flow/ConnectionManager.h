#pragma once
// The main scene's answer to the network going away: the connection-lost screen blocks the game,
// the music pauses and the wave spawner stops (a battle under way is lost with it). When the
// connection returns the game starts over from the loading scene, which fetches what it missed.
// Listens to InternetCheck's ChangeInternetConnectionStatusEvent while enabled.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "game/core/IEventSubscriber.h"
#include "game/core/events/ChangeInternetConnectionStatusEvent.h"

namespace game {

class ConnectionManager : public engine::Component, public IEventSubscriber<ChangeInternetConnectionStatusEvent> {
public:
    static constexpr const char* kLoadingScene = "Logo";

    /// The connection-lost screen (hidden until the loss).
    engine::Ref<engine::GameObject> LostConnectUI;
    bool currentConnectStatus = true;

    void OnEnable() override;
    void OnDisable() override;
    void OnEvent(ChangeInternetConnectionStatusEvent e) override;

private:
    void ShowLost(bool lost);
};

}  // namespace game
