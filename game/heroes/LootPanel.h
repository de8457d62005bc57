#pragma once
// The altar's draw panel: the hero buttons (for upgrades), a single and a multiple draw button
// with their key prices, the odds button and the attention mark shown while keys are held. A
// paid draw raises OnDrawReward(multi); the altar screen opens the reward panel that shows it.
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Signal.h"
#include "engine/Transform.h"
#include "engine/ui/Selectable.h"
#include "game/heroes/HeroButton.h"
#include "game/heroes/HeroesController.h"

namespace game {

class LootPanel : public engine::Component {
public:
    engine::Ref<engine::Transform> _lootSpawnT;
    engine::Ref<engine::ui::Button> _simpleDraw, _multiDraw, _oddsButton;
    int _keysFoMultiDraw = 5;
    engine::Ref<engine::GameObject> _attentionDraw;

    engine::Signal<bool> OnDrawReward;

    /// Spawns the hero buttons for upgrades under _lootSpawnT.
    void AssignHeroController(std::shared_ptr<HeroesController> controller);
    void DrawReward(bool multi);
    void CheckAttention();
    const std::vector<engine::Ref<HeroButton>>& heroButtons() const { return _heroButtons; }

    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

private:
    std::shared_ptr<HeroesController> _heroesController;
    std::vector<engine::Ref<HeroButton>> _heroButtons;
    engine::Connection _simple, _multi;
};

}  // namespace game
