#pragma once
// The heroes' altar screen: the draw panel with the hero list, the hero upgrade panel, the
// single and multiple reward panels, the odds panel, the key counter and the close button. The
// altar building opens it (OpenHeroesAltar); a paid draw opens the reward panel that shows it.
//
// A hero drawn here raises the hero's level at once: the catalogue record takes the level of its
// new draw count whenever the draw panel is shown again, so the buttons, the upgrade panel and
// the next battle all see it.
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Signal.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/economy/LootRewardsSO.h"
#include "game/economy/MultiRewardPanel.h"
#include "game/economy/ProbabilityPanel.h"
#include "game/economy/RewardPanel.h"
#include "game/economy/RewardSpritesSO.h"
#include "game/heroes/HeroInfoSO.h"
#include "game/heroes/HeroUpgradePanel.h"
#include "game/heroes/HeroesController.h"
#include "game/heroes/LootPanel.h"

namespace game {

class LootboxCanvas : public engine::Component {
public:
    HeroInfoSO* _heroInfo = nullptr;
    const LootRewardsSO* _rewardSO = nullptr;
    const RewardSpritesSO* _spriteSO = nullptr;
    /// The heroes' controller, shared with the hero-call panel.
    std::shared_ptr<HeroesController> _heroesController;
    engine::Ref<HeroUpgradePanel> _heroUpgradePanel;
    engine::Ref<LootPanel> _lootPanel;
    engine::Ref<RewardPanel> _rewardPanel;
    engine::Ref<MultiRewardPanel> _multiRewardPanel;
    engine::Ref<ProbabilityPanel> _probabilityPanel;
    engine::Ref<engine::ui::Button> _oddsButton, _closeButton;
    engine::Ref<engine::ui::Text> _keysText;
    /// Shown with the draw panel: the close button, the key counter.
    std::vector<engine::Ref<engine::GameObject>> _generalElements;

    void OpenHeroesAltar();
    void OpenHeroUpgrades(HeroButton* button);
    void ClosePanels();
    void DrawRewards(bool multi);
    /// The catalogue's levels from the draw counts, and the hero buttons refilled.
    void RefreshHeroes();
    bool isOpen() const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void ShowGeneralElements(bool show);
    std::vector<engine::Connection> _connections;
};

}  // namespace game
