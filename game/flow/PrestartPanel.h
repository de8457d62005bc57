#pragma once
// The pre-battle panel over the battlefield: the start button and the level label. Pressing
// start plays the button's release animation and, when it has run, fires OnStartWave, which the
// battle flow controller listens to (IdleStart).
//
// When the panel is created it settles the two game-speed factors for this run: the remote
// "GameSpeed_Multiplier" and "GameSpeed_x2_Multiplier" when the remote configuration is ready,
// the built-in 1.3 and 2.15 otherwise. It also keeps the level to play within the catalogue
// and, once the last level has been won, says that every level is done.
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Signal.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace game {

class MenuManager;

class PrestartPanel : public engine::Component {
public:
    /// The start of the battle.
    static inline engine::Signal<> OnStartWave;

    engine::Ref<engine::ui::Button> _startWaveButton;
    engine::Ref<engine::ui::Text> _currentLevelText;
    /// Shown while the last level, already won, is being replayed.
    engine::Ref<engine::GameObject> _allLevelsDoneMessage;

    /// "Level " followed by the level being played.
    static std::string LevelLabel(int level);
    static void SettleGameSpeed();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void StartWave();
    /// Connects the controller's StartGame to OnStartWave; after a won level may show the
    /// pre-battle interstitial; asks the game manager to announce its state again.
    void IdleStart(MenuManager* manager);

private:
    void StartPressed();
    engine::Connection _click;
};

}  // namespace game
