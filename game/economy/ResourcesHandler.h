#pragma once
// The currencies and the counters that show them.
//
// Coins, gems and keys live in the save record. Add and TrySpend are the way to change them:
// each stores the new total, saves the record at once and announces the change on the event bus
// (CoinsPlayerChangedEvent through GlobalValue::SetSavedCoins, GemsNumberChangedEvent, or
// ChangeKeysCountEvent followed by a refresh of the key counters), always with the new total.
// A price the totals cannot pay is refused: nothing changes and nothing is raised.
//
// Gem and key text fields register here and are refreshed together; coin texts follow the coins
// every frame on their own (ResourcesView, CoinCounter).
#include <vector>

#include "engine/Object.h"
#include "engine/ui/Text.h"
#include "game/economy/ResourcesType.h"

namespace game {

class ResourcesHandler {
public:
    /// The player's total of a currency (0 for None).
    static int Get(ResourcesType type);
    /// Adds a non-negative amount (a total that would pass the largest int stays there).
    /// A negative amount or None changes nothing and returns false.
    static bool Add(ResourcesType type, int amount);
    /// Takes a non-negative price when the total covers it; otherwise changes nothing.
    static bool TrySpend(ResourcesType type, int price);

    /// Registers the field (when given and new) and refreshes every gem field.
    static void UpdateGems(engine::ui::Text* textField);
    /// Registers the field (when given and new) and refreshes every key field.
    static void UpdateKeys(engine::ui::Text* textField);
    static void UpdateGemsCollections();
    static void UpdateKeyCollections();
    /// Refreshes gem and key fields, then raises GemsNumberChangedEvent(0) and CoinsPlayerChangedEvent(0).
    static void UpdateResources();
    /// Forgets every registered field.
    static void Dispose();

    static const std::vector<engine::Ref<engine::ui::Text>>& gemTextFields() { return _gemTextFields; }
    static const std::vector<engine::Ref<engine::ui::Text>>& keysTextFields() { return _keysTextFields; }

private:
    static void Store(ResourcesType type, int total);
    static inline std::vector<engine::Ref<engine::ui::Text>> _gemTextFields;
    static inline std::vector<engine::Ref<engine::ui::Text>> _keysTextFields;
};

}  // namespace game
