/*
 * Plays the defeat sound, if there is a sound manager, and hides the pause section on each
 * enabling.
 */
#include "game/flow/FailScreen.h"

#include "game/economy/ResourcesView.h"
#include "game/services/SoundManager.h"

namespace game {

void FailScreen::OnEnable() {
    if (SoundManager* sound = SoundManager::Instance.get()) SoundManager::PlaySfx(sound->soundFailPanel);
    ResourcesView::ShowPauseSection(false);
}

}  // namespace game
