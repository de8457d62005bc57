/*
 * Compares the saved coins with the last number shown on every update and rewrites the text only
 * on a change; starting from -1 makes a balance of zero appear too.
 */
#include "game/economy/CoinCounter.h"

#include "game/core/GlobalValue.h"
#include "game/economy/ResourcesView.h"

namespace game {

void CoinCounter::Awake() {
    if (!_coinText) _coinText = GetComponent<engine::ui::Text>();
}

void CoinCounter::Update() {
    const int coins = GlobalValue::SavedCoins();
    if (coins == _shownCoins) return;
    _shownCoins = coins;
    if (engine::ui::Text* text = _coinText.get()) text->SetText(ResourcesView::FormatCoins(coins));
}

}  // namespace game
