#pragma once
// The one-off actions tied to particular levels, run once when the battle scene starts, and the
// single shop instance (the tavern, its quick popups) that the village's tavern, the pre-battle
// panel, the chest panel and the not-enough popup open. The shop is built from ShopTemplate
// ("res_Shop", set by the scene) under ShopParent on first use and kept while its scene lives.
#include "engine/GameObject.h"
#include "engine/Prefab.h"

namespace game {

class LevelSpecificsHandler {
public:
    /// The level whose battle scene builds the shop before anyone asks for it.
    static constexpr int ShopLevel = 5;

    /// The tavern card the next opening scrolls to (-1: none).
    static inline int OfferIndex = -1;
    static inline engine::PrefabRef ShopTemplate;
    static inline engine::Ref<engine::Transform> ShopParent;

    /// Level 5 builds the shop. (The level-7 feedback prompt offers itself when that battle
    /// starts, see FeedbackPopUp.)
    static void RunLevelChecks(int level);
    /// The shop, built on first use; none without a template.
    static engine::GameObject* InstantiateShop();
    /// Remembers the card to open at (when 0 or more) and hands back the shop.
    static engine::GameObject* OpenShop(int openToOfferIndex = -1);
    static void ResetOfferIndex() { OfferIndex = -1; }

private:
    static inline engine::Ref<engine::GameObject> _shop;
};

}  // namespace game
