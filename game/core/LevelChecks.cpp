/*
 * The level check and OpenShop both reach the shop through InstantiateShop, which builds one only
 * when _shop holds none.
 */
#include "game/core/LevelChecks.h"

namespace game {

void LevelSpecificsHandler::RunLevelChecks(int level) {
    if (level == ShopLevel) InstantiateShop();
}

engine::GameObject* LevelSpecificsHandler::InstantiateShop() {
    if (engine::GameObject* shop = _shop.get()) return shop;
    if (!ShopTemplate) return nullptr;
    engine::GameObject* shop = engine::Instantiate(ShopTemplate, ShopParent.get());
    shop->SetActive(true);
    _shop = shop;
    return shop;
}

engine::GameObject* LevelSpecificsHandler::OpenShop(int openToOfferIndex) {
    // A negative index leaves an earlier choice in place; ResetOfferIndex clears it.
    if (openToOfferIndex >= 0) OfferIndex = openToOfferIndex;
    return InstantiateShop();
}

}  // namespace game
