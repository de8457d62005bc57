#pragma once
// The game's façade over the network reachability. While `lostConnectChecking` is on it asks the
// device every `checkInterval` seconds of game time (so not while the game is paused at speed 0)
// and announces the answer as ChangeInternetConnectionStatusEvent; it reports each change to
// analytics once, and when the connection comes back while the loading scene runs it loads that
// scene again, so the waits for the remote configuration and the level file start afresh.
// Created by the loading scene and kept for the app's life. With no reachability service the
// device counts as connected.
#include "game/core/GameServices.h"
#include "game/core/IEventSubscriber.h"
#include "game/core/events/ChangeInternetConnectionStatusEvent.h"
#include "game/services/ServiceFacade.h"

namespace platform {
class NetworkReachability;
}

namespace game {

class InternetCheck : public ServiceFacade<InternetCheck, platform::NetworkReachability, &GameServices::network>,
                      public IEventSubscriber<ChangeInternetConnectionStatusEvent> {
public:
    /// The scene that loads again when the connection returns there.
    static constexpr const char* kLoadingScene = "Logo";

    float checkInterval = 2.f;
    bool currentConnectStatus = true;
    bool lostConnectChecking = true;

    /// The device's answer now.
    bool IsConnected() const;

    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnEvent(ChangeInternetConnectionStatusEvent e) override;

private:
    engine::Routine Poll();
    void StopListening();

    bool _listening = false;
};

}  // namespace game
