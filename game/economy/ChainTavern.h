#pragma once
// The tavern screen: tabs over one scrolling row of offer cards. Tab 0 jumps to the first card,
// tab 1 to the coins group (_indexCoins: its first and last card), tab 2 to the gems group
// (_indexGems: its first card); scrolling by hand moves the highlight to the group in view.
#include <vector>

#include "engine/Component.h"
#include "engine/Signal.h"
#include "engine/ui/Selectable.h"
#include "game/economy/ChainOfferScroll.h"
#include "game/economy/TavernPanelButton.h"

namespace game {

class ChainTavern : public engine::Component {
public:
    /// How long a tab press keeps the tracking from moving the highlight (real time).
    static constexpr float ButtonControlSeconds = 0.5f;

    std::vector<engine::Ref<TavernPanelButton>> _buttons;
    engine::Ref<ChainOfferScroll> _chainOfferPanel;
    std::vector<int> _indexCoins;
    std::vector<int> _indexGems;
    engine::Ref<engine::ui::Button> _closeButton;

    void GoToPacks();
    void GoToCoins();
    void GoToGems();
    /// Scrolls to the requested card (LevelSpecificsHandler::OfferIndex).
    void MoveContent();
    /// The tab of the group a card belongs to.
    int TabFor(int offerIndex) const;
    void ChangeScrollType(int offerIndex) { ChangeButtonsView(TabFor(offerIndex)); }
    void ButtonControl_ChangeView(int index);
    void ChangeButtonsView(int index);
    int ChosenTab() const { return _chosenTab; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void GoTo(int card);

    int _chosenTab = 0;
    std::vector<engine::Connection> _connections;
};

}  // namespace game
