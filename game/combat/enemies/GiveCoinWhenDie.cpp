/*
 * Pays out a dead unit's reward through one shared hook, CombatFeedback::giveDeathRewards. The
 * hook finds the reward components on the unit it is handed, so a single installation serves all
 * units. GiveCoin then draws the amount and passes the same number to the saved coins, the
 * battle's tally and the floating text.
 */
#include "game/combat/enemies/GiveCoinWhenDie.h"

#include <fmt/format.h>

#include <string_view>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "game/combat/enemies/DropChestWhenDie.h"
#include "game/combat/feedback/FloatingTextManager.h"
#include "game/core/CombatFeedback.h"
#include "game/core/GameManager.h"
#include "game/core/GlobalValue.h"
#include "game/services/SoundManager.h"

namespace game {

namespace {
/// The coin gold of the game's look (#ffd24a).
constexpr engine::Color CoinGold{1.f, 210.f / 255.f, 74.f / 255.f, 1.f};
}  // namespace

void GiveCoinWhenDie::InstallDeathRewards() {
    // A hook that is already set stays, so later units waking up change nothing.
    if (CombatFeedback::giveDeathRewards) return;
    CombatFeedback::giveDeathRewards = [](engine::GameObject& unit) {
        if (auto* coins = unit.GetComponent<GiveCoinWhenDie>()) coins->GiveCoin();
        if (auto* chest = unit.GetComponent<DropChestWhenDie>()) chest->DropChest();
    };
}

int GiveCoinWhenDie::GiveCoin() {
    if (SoundManager* sound = SoundManager::Instance.get()) SoundManager::PlaySfx(sound->coinCollect);
    // With bounds 5 and 10 the draw is 5 to 9; a 7 turns 100 saved coins into 107.
    const int coins = engine::Random::Range(coinGiveMin, coinGiveMax);
    GlobalValue::SetSavedCoins(GlobalValue::SavedCoins() + coins);
    if (GameManager* manager = GameManager::Instance.get()) manager->coinsGot += coins;
    if (FloatingTextManager* texts = FloatingTextManager::Instance.get()) {
        const fmt::format_int digits(coins);  // on the stack: no allocation per kill
        // The view points into digits, which lives until this block ends. The -1 selects the
        // text's own default font size.
        texts->ShowText(std::string_view(digits.data(), digits.size()), {0, 1}, CoinGold,
                        engine::Vector2(transform().position()), -1, FloatingTextManager::FloatingTextType::Gold);
    }
    return coins;
}

}  // namespace game
