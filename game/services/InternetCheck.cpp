/*
 * Polls the device for reachability and turns the answers into lost and back transitions. Start
 * registers this object for the status event and launches Poll, whose events come back through the
 * bus to OnEvent, where repeats are dropped and changes are logged and acted on.
 */
#include "game/services/InternetCheck.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "game/core/EventBus.h"
#include "game/services/AnalyticsManager.h"
#include "platform/Device.h"

namespace game {

bool InternetCheck::IsConnected() const {
    platform::NetworkReachability* network = service();
    return !network || network->IsReachable();
}

void InternetCheck::Start() {
    // A second copy (the loading scene loaded again) has already destroyed itself.
    if (Instance.get() != this || !lostConnectChecking) return;
    EventBus::RegisterTo<ChangeInternetConnectionStatusEvent>(this);
    // Remembers that registration took place, so OnDisable followed by OnDestroy unregisters once,
    // and a copy that returned early above does not unregister at all.
    _listening = true;
    StartCoroutine(Poll());
}

void InternetCheck::OnDisable() { StopListening(); }

void InternetCheck::OnDestroy() {
    StopListening();
    ServiceFacade::OnDestroy();
}

void InternetCheck::StopListening() {
    if (!_listening) return;
    EventBus::UnregisterFrom<ChangeInternetConnectionStatusEvent>(this);
    _listening = false;
}

engine::Routine InternetCheck::Poll() {
    for (;;) {
        co_await engine::WaitForSeconds(checkInterval);
        EventBus::RaiseEvent(ChangeInternetConnectionStatusEvent(IsConnected()));
    }
}

void InternetCheck::OnEvent(ChangeInternetConnectionStatusEvent e) {
    // Poll raises an event whether or not anything changed. The answers true, false, false, true
    // give one lost and one back.
    if (e.CurrentConnectionStatus == currentConnectStatus) return;
    currentConnectStatus = e.CurrentConnectionStatus;
    engine::Debug::Log("Internet connection {}", currentConnectStatus ? "back" : "lost");
    AnalyticsManager* analytics = AnalyticsManager::Instance.get();
    if (!currentConnectStatus) {
        if (analytics) analytics->SendConnectionFalseEvent();
        return;
    }
    if (analytics) analytics->SendConnectionTrueEvent();
    if (engine::SceneManager::GetActiveScene().name() == kLoadingScene) engine::SceneManager::LoadSceneAsync(kLoadingScene);
}

}  // namespace game
