#pragma once
// The "not enough" popup, shown when a price cannot be paid: a picture of the missing currency
// and a button to the tavern card that sells it.
#include "engine/Component.h"
#include "engine/Signal.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/economy/ResourcesType.h"

namespace game {

class NotEnoughCoins : public engine::Component {
public:
    static inline engine::Ref<NotEnoughCoins> Instance;
    /// The tavern opens at this card (LevelSpecificsHandler::OfferIndex) when asked to.
    static inline engine::Signal<int> OnGoToShop;

    bool redirectedFromNotEnoughCoins = false;
    engine::Ref<engine::GameObject> Panel;
    engine::Ref<engine::ui::Image> _image;
    engine::Ref<engine::ui::Button> _toShopButton;
    int CoinTavernIndex = 0;
    int GemTavernIndex = 0;
    engine::SpritePtr _notEnoughGems, _notEnoughCoins;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void ShowUp(ResourcesType type);
    void GoToShop();
    void Close();
    void ResetResourceType();
    void Redirected() { redirectedFromNotEnoughCoins = true; }
    void NotRedirected() { redirectedFromNotEnoughCoins = false; }

private:
    engine::Connection _toShopClick;
};

}  // namespace game
