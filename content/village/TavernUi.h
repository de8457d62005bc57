#pragma once
// The shop ("res_Shop"): the tavern screen with its tabs and its row of offer cards (packs,
// coins, gems), the free-coins card, and the chat-server popup. LevelSpecificsHandler builds it
// under the main canvas on first use; BuildQuickOffers adds the main menu's free-coins button.
#include "engine/GameObject.h"
#include "engine/Prefab.h"

namespace content {

/// The cards of the row, in order; the free-coins card is game::RewardedAdItem::FreeCoinCard.
inline constexpr int kTavernCards = 9;

/// The shop's template; it is built under `canvas`.
engine::PrefabRef ShopTemplate(engine::Transform* canvas);
/// Hands the shop's template to LevelSpecificsHandler.
void RegisterShop(engine::Transform* canvas);
/// Whether the scene's tavern is open, and closing it (the back key).
bool TavernShowing();
void CloseTavern();
/// The quick free-coins button under the pre-battle panel.
void BuildQuickOffers(engine::Transform* prestartPanel);

}  // namespace content
