#pragma once
// The tavern's free reward after a victory: a plain button that pays `_simpleValue` of the
// panel's currency at once, and a doubled one that pays `_adValue` for a rewarded advert (on the
// player's first passed level without one). Either is there while the tavern's attention mark is
// on, that is from a victory until a free reward is taken; taking one clears the mark.
//
// What a reward pays is shown on the tavern's reward panel. The doubled reward is paid, and
// shown, only when the advert reports it earned; without a loaded advert its button waits.
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Signal.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/economy/BaseRewardPanel.h"
#include "game/economy/ResourcesType.h"
#include "game/economy/TavernPanelButton.h"

namespace game {

class FreeTaskRewardButton : public engine::Component {
public:
    static constexpr std::string_view AdPlacement = "FreeTaskRewardButton";
    static constexpr std::string_view NoAdText = "NO AD";

    TavernPanelType _panelType = TavernPanelType::Coins;
    engine::Ref<engine::ui::Button> _simpleGetButton, _adGetButton;
    int _simpleValue = 100;
    int _adValue = 200;
    engine::Ref<engine::ui::Text> _simpleValueText, _adValueText;
    /// The row's own attention mark.
    engine::Ref<engine::GameObject> _attention;
    /// The images of the two buttons, tinted `_inactiveColor` while a button is unavailable.
    std::vector<engine::Ref<engine::ui::Image>> _buttonImages;
    engine::Color _inactiveColor{0.55f, 0.55f, 0.55f, 1};
    /// Where a paid reward is shown.
    engine::Ref<BaseRewardPanel> _rewardPanel;

    /// A reward was taken; true for the doubled one.
    engine::Signal<bool> OnFreeRewardClicked;

    /// The currency of the panel: coins, gems, or keys for the chests' panel.
    ResourcesType Currency() const;
    /// A free reward is waiting (the tavern's mark is on).
    static bool Available();
    /// Takes the reward: the plain one at once, the doubled one through an advert.
    void GetFreeReward(bool isDouble);
    /// Shows the buttons as they are now: amounts, availability, the mark.
    void UpdateInfo();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Pay(int amount, bool isDouble);
    void WatchAd();
    bool AdvertReady() const;

    std::vector<engine::Connection> _clicks;
    engine::Connection _advertPaid;
};

}  // namespace game
