#pragma once
// Small helpers the screens share: show or hide an object that may be gone, and play one
// of the sound manager's clips when there is a sound manager.
#include <vector>

#include "engine/GameObject.h"
#include "game/services/SoundManager.h"

namespace game::screens {

inline void SetShown(const engine::Ref<engine::GameObject>& object, bool show) {
    if (engine::GameObject* o = object.get()) o->SetActive(show);
}

inline void SetShown(const std::vector<engine::Ref<engine::GameObject>>& objects, bool show) {
    for (const auto& o : objects) SetShown(o, show);
}

/// A component's object.
template <class T>
void SetShown(const engine::Ref<T>& component, bool show) {
    if (T* c = component.get()) c->gameObject().SetActive(show);
}

inline void PlaySound(engine::AudioClipPtr SoundManager::*clip) {
    if (SoundManager* sound = SoundManager::Instance.get()) SoundManager::PlaySfx(sound->*clip);
}

}  // namespace game::screens
