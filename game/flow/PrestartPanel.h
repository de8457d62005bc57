#pragma once
// The pre-battle panel over the battlefield: the start button, the castle build button of the
// very first play, the fortress upgrade button with its price and the fortress level (from
// _startUpgradeFortress on), the tavern button, the low panel and the side panel
// (Prestart_Sidepanel). Pressing start plays the button's release animation and, when it has
// run, fires OnStartWave, which the battle flow controller listens to (IdleStart).
//
// When the panel is created it settles the two game-speed factors for this run (GameSpeed). It
// also keeps the level to play within the catalogue and, once the last level has been won, says
// that every level is done.
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Signal.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/core/IEventSubscriber.h"
#include "game/core/events/EasyStepFinishEvent.h"

namespace game {

class MenuManager;
class TheFortrest;
class Prestart_Sidepanel;

/// Which of the panel's elements show on a level (LayoutFor).
struct PrestartLayout {
    bool buildButton = false;
    bool fortressRightSide = false;
    bool lowPanel = false;
    bool archers = false;
    bool tavernButton = false;
    bool upgradeButton = false;
    bool startInteractive = false;
    bool operator==(const PrestartLayout&) const = default;
};

class PrestartPanel : public engine::Component, public IEventSubscriber<EasyStepFinishEvent> {
public:
    /// The start of the battle.
    static inline engine::Signal<> OnStartWave;

    static constexpr int TavernAfterLevel = 4;
    static constexpr int FreeCoinsLevel = 5;

    engine::Ref<engine::ui::Button> _startWaveButton, _buildCastleButton, _fortressUpgradeButton, _tavernButton;
    engine::Ref<TheFortrest> _fortress;
    int _startUpgradeFortress = 6;
    engine::Ref<engine::ui::Text> _fortressUpgradeText, _currentLevelText;
    engine::Ref<engine::ui::Image> _currencyImage;
    engine::SpritePtr _spriteCoins, _spriteGems;
    engine::Color _coinColor = engine::Color::white();
    engine::Ref<engine::GameObject> _archerObject;
    engine::Ref<Prestart_Sidepanel> _sidePanel;
    engine::Ref<engine::GameObject> _lowPanel;
    /// Shown while the last level, already won, is being replayed.
    engine::Ref<engine::GameObject> _allLevelsDoneMessage;
    bool _castleIsBuilt = false;

    /// The rules of the layout for level L.
    static PrestartLayout LayoutFor(int level, bool castleBuilt, bool putFirstArcherDone, bool getFreeCoinsDone,
                                    int startUpgradeFortress);
    /// "LV. " followed by the fortress level.
    static std::string FortressLevelText(int level);
    /// The free coins of the tutorial are taken, or there is no free-coins card to take them from.
    static bool FreeCoinsTaken();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void StartWave();
    /// Connects the controller's StartGame to OnStartWave; builds the castle on the first play or
    /// lays the elements out; after a won level may show the pre-battle interstitial; asks the
    /// game manager to announce its state again.
    void IdleStart(MenuManager* manager);
    void LayOutElements();
    /// The fortress's next-upgrade notification: (paid in coins, price, current level).
    void SetUpInfo(bool isCoins, int cost, int currentLevel);
    void BuildCastle();

    void OnEvent(EasyStepFinishEvent e) override;

private:
    void StartPressed();
    void UpgradePressed();
    void PrepareCastleBuilding();
    engine::Connection _startClick, _upgradeClick, _buildClick, _nextUpgrade;
};

}  // namespace game
