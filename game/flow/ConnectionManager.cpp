/*
 * Turns connection events into a change of state: a loss puts the lost screen up and halts music
 * and spawner, a return undoes the first two and reloads from the loading scene. It hears events
 * only between OnEnable and OnDisable.
 */
#include "game/flow/ConnectionManager.h"

#include "engine/Engine.h"
#include "game/core/EventBus.h"
#include "game/levels/LevelEnemyManager.h"
#include "game/services/SoundManager.h"

namespace game {

void ConnectionManager::OnEnable() { EventBus::RegisterTo<ChangeInternetConnectionStatusEvent>(this); }

void ConnectionManager::OnDisable() { EventBus::UnregisterFrom<ChangeInternetConnectionStatusEvent>(this); }

void ConnectionManager::OnEvent(ChangeInternetConnectionStatusEvent e) {
    // A repeated status is dropped. As the status starts out true, a first event saying
    // "connected" doesn't reload the scene; only a return after a loss does.
    if (e.CurrentConnectionStatus == currentConnectStatus) return;
    currentConnectStatus = e.CurrentConnectionStatus;
    ShowLost(!currentConnectStatus);
    if (currentConnectStatus) engine::SceneManager::LoadSceneAsync(kLoadingScene);
}

void ConnectionManager::ShowLost(bool lost) {
    if (LostConnectUI) LostConnectUI->SetActive(lost);
    if (SoundManager* sound = SoundManager::Instance.get()) sound->PauseMusic(lost);
    // Only a loss stops the spawner: the battle it was sending is over, and the reload builds anew.
    if (lost)
        if (LevelEnemyManager* spawner = LevelEnemyManager::Instance.get()) spawner->gameObject().SetActive(false);
}

}  // namespace game
