/*
 * Shows a popup for a missing resource and passes the matching shop offer on. ShowUp stores the
 * choice in LevelSpecificsHandler::OfferIndex, GoToShop sends it to the listeners, and
 * ResetResourceType sets it back to -1.
 */
#include "game/economy/NotEnoughCoins.h"

#include "engine/GameObject.h"
#include "game/core/LevelChecks.h"
#include "game/services/SoundManager.h"

namespace game {

void NotEnoughCoins::Awake() {
    if (Instance && Instance.get() != this) {
        engine::Destroy(&gameObject());
        return;
    }
    Instance = this;
}

void NotEnoughCoins::Start() {
    redirectedFromNotEnoughCoins = false;
    if (engine::GameObject* panel = Panel.get()) panel->SetActive(false);
    // The coin picture is whatever sprite the image starts with, so it has to be read before
    // ShowUp first replaces it.
    if (engine::ui::Image* image = _image.get()) _notEnoughCoins = image->sprite();
    if (engine::ui::Button* button = _toShopButton.get()) _toShopClick = button->onClick.Connect([this] { GoToShop(); });
}

void NotEnoughCoins::OnDestroy() {
    _toShopClick.Disconnect();
    if (Instance.get() == this) Instance = nullptr;
}

void NotEnoughCoins::ShowUp(ResourcesType type) {
    if (SoundManager* sound = SoundManager::Instance.get()) SoundManager::PlaySfx(sound->soundNotEnoughCoin);
    // Any type other than Coin gets the gem picture and the gem index.
    const bool coins = type == ResourcesType::Coin;
    if (engine::ui::Image* image = _image.get()) image->SetSprite(coins ? _notEnoughCoins : _notEnoughGems);
    LevelSpecificsHandler::OfferIndex = coins ? CoinTavernIndex : GemTavernIndex;
    if (engine::GameObject* panel = Panel.get()) panel->SetActive(true);
}

void NotEnoughCoins::GoToShop() {
    OnGoToShop.Invoke(LevelSpecificsHandler::OfferIndex);
    redirectedFromNotEnoughCoins = true;
    Close();
}

// Only hides the panel; OfferIndex keeps its value until ResetResourceType or the next ShowUp.
void NotEnoughCoins::Close() {
    if (engine::GameObject* panel = Panel.get()) panel->SetActive(false);
}

void NotEnoughCoins::ResetResourceType() { LevelSpecificsHandler::OfferIndex = -1; }

}  // namespace game
