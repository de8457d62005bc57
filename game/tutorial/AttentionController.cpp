/*
 * Collects the names of the sources asking for attention and shows the icon while the set holds
 * one; registering in Awake lets requests made before Start count.
 */
#include "game/tutorial/AttentionController.h"

#include "game/core/EventBus.h"

namespace game {

void AttentionController::Awake() { EventBus::RegisterTo<NewAttantionVillageEvent>(this); }

void AttentionController::Start() { Refresh(); }

void AttentionController::OnDestroy() { EventBus::UnregisterFrom<NewAttantionVillageEvent>(this); }

void AttentionController::OnEvent(NewAttantionVillageEvent e) {
    if (e.SignalSource.empty()) return;
    // A set counts a repeated request once. If two sources ask and one withdraws, the icon stays.
    if (e.Status) _sources.insert(e.SignalSource);
    else _sources.erase(e.SignalSource);
    Refresh();
}

void AttentionController::Refresh() {
    if (engine::GameObject* icon = attentionIcon.get()) icon->SetActive(!_sources.empty());
}

}  // namespace game
