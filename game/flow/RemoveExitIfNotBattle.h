#pragma once
// The settings panel: the sound and music switches (each picture is its own button, showing its
// "on" sprite or `toggleOff`), the app's version, an exit button that gives up the battle and
// restarts the level, and a progress reset behind three buttons pressed in turn.
//
// The exit button is there only while a battle runs (playing or paused): opened from the village
// the panel has nothing to exit. The reset's third button shows for two seconds of real time
// after the second is pressed; closing the panel forgets the steps taken.
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Signal.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace game {

class RemoveExitIfNotBattle : public engine::Component {
public:
    static constexpr float kThirdButtonSeconds = 2.f;

    engine::Ref<engine::Transform> _body;
    engine::Ref<engine::GameObject> exitButton;
    engine::Ref<engine::ui::Text> _versionText;
    engine::Ref<engine::ui::Image> soundImage;
    engine::Ref<engine::ui::Image> musicImage;
    engine::SpritePtr toggleOff;
    engine::Ref<engine::ui::Button> _firstButton;
    engine::Ref<engine::ui::Button> _secondButton;
    engine::Ref<engine::ui::Button> _thirdButton;

    int hiddenCount() const { return _hiddenCount; }

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    void UpdateSounds();
    void UpdateMusic();
    void TempExit();
    void PressButtonOne();
    void PressButtonTwo();
    void PressButtonThree();
    void ResetProgress();

private:
    engine::Routine HideThirdButtonLater();
    void ShowSwitches();
    void HideThirdButton();

    engine::SpritePtr soundImageOn;
    engine::SpritePtr musicImageOn;
    int _hiddenCount = 0;
    engine::Coroutine _thirdButtonTimer;
    std::vector<engine::Connection> _clicks;
};

}  // namespace game
