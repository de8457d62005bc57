#pragma once
// The shop object: it holds the tavern screen and the quick popups. The tavern slides in from
// the left, stops game time while it is open (its tweens run on unscaled time) and scrolls to
// the requested card; closing gives back the game state and the speed from before.
//
// It opens from the village's tavern building (OpenUpgradePanelEvent "Tavern"), from the
// not-enough popup and through LevelSpecificsHandler::OpenShop.
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Signal.h"
#include "engine/ui/Selectable.h"
#include "game/core/GameState.h"
#include "game/core/IEventSubscriber.h"
#include "game/core/events/OpenUpgradePanelEvent.h"
#include "game/economy/ChainTavern.h"
#include "game/economy/QuickPopupPanel.h"

namespace game {

class OpenShop : public engine::Component, public IEventSubscriber<OpenUpgradePanelEvent> {
public:
    static constexpr std::string_view TavernBuilding = "Tavern";
    static constexpr float SlideSeconds = 0.5f;

    engine::Ref<ChainTavern> _taven;
    engine::Ref<QuickPopupPanel> _quickPopupPanel;
    /// The canvas width in its own units: the tavern starts half of it to the left.
    float _canvasWidth = 1280;
    float _lastTimeScale = 1;

    /// Builds the shop if need be and slides the tavern in, at a card when one is given.
    static void OpenFromAnywhere(int offerIndex = -1);

    game::QuickPopupPanel* quickPopupPanel() const { return _quickPopupPanel.get(); }
    bool TavernShown() const;
    /// The slide-in has ended and the tavern is in its place.
    bool TavernSettled() const { return _settled; }

    void OpenTheShopPanel();
    void OpenTavernFromSide();
    void CloseShop();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnEvent(OpenUpgradePanelEvent e) override;

private:
    void SlideEnded();

    bool _settled = false;
    float _homeX = 0;
    std::vector<engine::Connection> _connections;
};

}  // namespace game
