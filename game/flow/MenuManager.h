#pragma once
// The battle scene's screen conductor. It owns the scene's top panels (pre-battle panel, start
// banner, battle HUD, pause menu, victory and defeat screens, loading overlay) and runs the
// timed steps between them:
//  - start: the time scale rises by the battle speed, the start banner shows for 1 s of game
//    time, then the HUD shows and GameManager::StartGame runs;
//  - victory: the HUD hides and the victory screen shows 1.5 s of game time later;
//  - defeat: the HUD hides; 1.5 s later an interstitial (when one is loaded) and the defeat
//    screen;
//  - pause: a toggle that stops game time and restores the time scale in force before;
//  - scene loads with a loading bar.
// It also settles, once per run, the advert frequency variant from the remote "ads_test".
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Signal.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace game {

class NewVictoryScreen;
class FailScreen;
class PrestartPanel;
class UI_UI;

class MenuManager : public engine::Component {
public:
    static inline engine::Ref<MenuManager> Instance;
    static inline engine::Signal<> onPause;
    static inline engine::Signal<> onUnPause;

    /// The placement of the interstitial shown on defeat.
    static constexpr const char* kDefeatPlacement = "interstitial_on_defeat";
    /// Seconds of game time between the end of a battle and its result screen.
    static constexpr float kResultDelay = 1.5f;
    /// Seconds of game time the start banner stays.
    static constexpr float kStartBannerTime = 1;

    // Scene references.
    engine::Ref<engine::GameObject> StartUI;
    engine::Ref<engine::GameObject> UI;
    engine::Ref<NewVictoryScreen> VictotyUI;
    engine::Ref<engine::GameObject> PauseUI;
    engine::Ref<engine::GameObject> LoadingUI;
    engine::Ref<PrestartPanel> PrestartUI;
    engine::Ref<engine::ui::Image> _loadingSlider;
    engine::Ref<engine::ui::Text> _loadingText;
    /// The battle HUD's component, found under UI when the controller is created.
    engine::Ref<UI_UI> uiControl;

    FailScreen* FailUI() const;
    void SetFailUI(FailScreen* screen);

    float currentTimeScale = 1;
    bool paused = false;

    void Awake() override;
    void Start() override;
    void OnDisable() override;

    void StartGame();
    /// Toggles pause.
    void Pause();
    void LoadHomeMenuScene();
    void RestartLevel();
    void LoadNextLevel();
    /// Sets the Menu state, then reloads the active scene.
    void LoadCurrentLevel();

    // Listeners of the game manager's onGameOver and onVictory.
    void GameOver(int level);
    void Success(int level, int time);

    /// "<fill x 100> %" with the fill as the loading bar shows it.
    static std::string LoadingText(float fill);
    /// A load is running (a second request is ignored until it is done).
    bool loading() const { return static_cast<bool>(_load); }

private:
    engine::Routine StartRoutine();
    engine::Routine VictoryRoutine();
    engine::Routine DefeatRoutine();
    engine::Routine AdsVariantRoutine();
    engine::Routine FrameCounter(int frames);
    engine::Routine LoadingRoutine();
    void ShowLoading(float fill);
    void LoadScene(const std::string& name);

    engine::Ref<FailScreen> _failUI;
    engine::Connection _gameOver, _victory;
    std::shared_ptr<engine::AsyncOperation> _load;
};

}  // namespace game
