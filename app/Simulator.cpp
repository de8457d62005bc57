#include "app/Simulator.h"

#include <algorithm>
#include <cmath>
#include <chrono>
#include <fmt/format.h>
#include <limits>
#include <optional>
#include <nlohmann/json.hpp>

#include "app/Scenes.h"
#include "content/scenes/GameScenes.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "game/combat/archers/AddAndUpgradePlayer.h"
#include "game/combat/fortress/TheFortrest.h"
#include "game/core/GameManager.h"
#include "game/core/GlobalValue.h"
#include "game/flow/GameLevelSetup.h"
#include "game/flow/MenuManager.h"
#include "game/levels/ConverterJSONLevels.h"
#include "game/levels/LevelEnemyManager.h"

namespace app {

struct Simulator::State {
    engine::Engine engine;
    BotKind bot = BotKind::Idle;
    int scenesLoaded = 0;
    engine::Connection sceneLoaded;
};

namespace {

using game::GameState;

bool BattleOver() {
    auto* gm = game::GameManager::Instance.get();
    return gm && (gm->State() == GameState::Success || gm->State() == GameState::GameOver);
}

/// Why the level file the loading scene read cannot give this level, if it cannot.
std::optional<std::string> LevelMissing(int level) {
    auto* setup = game::GameLevelSetup::Instance.get();
    if (!setup || !setup->gameLevelSO) return "the loading scene made no level catalogue";
    auto* converter = setup->gameObject().GetComponent<game::ConverterJSONLevels>();
    if (converter && !converter->lastReport().ok())
        return "the level file was not loaded: " + converter->lastReport().Summary();
    const size_t levels = setup->gameLevelSO->GameLevels().size();
    if (level < 1 || static_cast<size_t>(level) > levels)
        return fmt::format("no level {} in the level file, which has {} levels", level, levels);
    return std::nullopt;
}

/// The first level whose pre-battle panel offers the fortress upgrade.
constexpr int kFortressUpgradesFromLevel = 6;

/// Spends coins as a thrifty player would: an archer in every empty slot first, then the
/// cheapest coin upgrade (an archer's or, once offered, the fortress's), until nothing more is
/// affordable. Each purchase is what the player's tap does.
void SpendGreedily(engine::Engine& engine) {
    for (int purchases = 0; purchases < 500; ++purchases) {
        const int coins = game::GlobalValue::SavedCoins();
        game::AddAndUpgradePlayer* bestSlot = nullptr;
        int bestPrice = std::numeric_limits<int>::max();
        bool bestIsEmpty = false;
        for (auto* slot : engine.FindObjectsOfType<game::AddAndUpgradePlayer>(true)) {
            if (slot->isCurrentLevelMax || !slot->isUpgradeActive) continue;
            const bool empty = slot->currentArcherLevel == 0;
            const int price = empty ? slot->priceZeroLevel : slot->priceNextLevelCoin;
            if (!empty && slot->priceNextLevelGem > 0) continue;  // gems are kept for heroes
            if (price > coins) continue;
            if ((empty && !bestIsEmpty) || (empty == bestIsEmpty && price < bestPrice)) {
                bestSlot = slot;
                bestPrice = price;
                bestIsEmpty = empty;
            }
        }
        game::TheFortrest* fortress = nullptr;
        if (!bestIsEmpty && game::GlobalValue::levelPlaying() >= kFortressUpgradesFromLevel) {
            auto* f = engine.FindObjectOfType<game::TheFortrest>();
            if (f && f->NextCurrencyIsGold && f->NextUpgradeCost > 0 && f->NextUpgradeCost <= coins &&
                f->NextUpgradeCost < bestPrice)
                fortress = f;
        }
        if (fortress) fortress->Upgrade();
        else if (bestSlot) bestSlot->TouchEvent();
        else return;
        engine.Tick(Simulator::kFrameSeconds);
        if (game::GlobalValue::SavedCoins() >= coins) return;  // the tap bought nothing
    }
}

}  // namespace

std::string BattleResult::ToJson() const {
    if (!error.empty()) return nlohmann::json({{"level", level}, {"result", "error"}, {"error", error}}).dump();
    nlohmann::json j = {{"level", level},
                        {"result", victory ? "victory" : "defeat"},
                        {"stars", stars},
                        {"coinsGot", coinsGot},
                        {"fortressHealth", fortressHealth},
                        {"fortressMaxHealth", fortressMaxHealth},
                        {"enemiesSent", enemiesSent},
                        {"totalEnemy", totalEnemy},
                        {"gameSeconds", std::round(gameSeconds * 100) / 100},
                        {"wallSeconds", std::round(wallSeconds * 1000) / 1000}};
    return j.dump();
}

std::string BattleResult::ToText() const {
    if (!error.empty()) return fmt::format("level {} cannot be played: {}", level, error);
    return fmt::format("level {:>3}: {:<7} stars {}  coins {:>5}  fortress {:>6.0f}/{:<6.0f}  enemies {:>3}/{:<3}  "
                       "{:>6.1f} game s  {:>5.2f} wall s",
                       level, victory ? "victory" : "defeat", stars, coinsGot, fortressHealth, fortressMaxHealth,
                       enemiesSent, totalEnemy, gameSeconds, wallSeconds);
}

Simulator::Simulator(uint64_t seed, BotKind bot) : _state(new State) {
    _state->bot = bot;
    engine::Random::InitState(seed);
    content::RegisterGameScenes();
    _state->sceneLoaded =
        engine::SceneManager::sceneLoaded().Connect([this](engine::Scene&) { ++_state->scenesLoaded; });
    EnterMainScene(_state->engine);
}

Simulator::~Simulator() { delete _state; }

int Simulator::NextLevel() const { return game::GlobalValue::levelPlaying(); }

BattleResult Simulator::PlayLevel(int level) {
    engine::Engine& engine = _state->engine;
    BattleResult result;
    result.level = level;
    if (std::optional<std::string> missing = LevelMissing(level)) {
        result.error = *missing;
        return result;
    }
    const auto wallStart = std::chrono::steady_clock::now();

    game::GlobalValue::SetlevelPlaying(level);
    const int loadsBefore = _state->scenesLoaded;
    engine::SceneManager::LoadScene(content::kMenuScene);
    engine.StepUntil([&] { return _state->scenesLoaded > loadsBefore; }, 60, kFrameSeconds);
    engine.StepUntil(
        [] { return game::LevelEnemyManager::Instance && game::LevelEnemyManager::Instance->preparationDone(); },
        60 * 10, kFrameSeconds);
    auto* spawner = game::LevelEnemyManager::Instance.get();
    auto* menu = game::MenuManager::Instance.get();
    if (!spawner || !menu || !game::GameManager::Instance) {
        result.error = "the main scene did not load";
        return result;
    }
    if (!spawner->GameLevel()) {
        result.error = fmt::format("no level {} in the level file", level);
        return result;
    }

    if (_state->bot == BotKind::Greedy) SpendGreedily(engine);
    menu->StartGame();
    const double gameStart = engine::Time::timeAsDouble();
    engine.StepUntil([&] { return BattleOver() || engine::Time::timeAsDouble() - gameStart > kMaxBattleSeconds; },
                     std::numeric_limits<int>::max(), kFrameSeconds);
    result.gameSeconds = engine::Time::timeAsDouble() - gameStart;
    auto* gm = game::GameManager::Instance.get();
    result.victory = gm->State() == GameState::Success;
    if (!BattleOver()) gm->GameOver();  // a battle that never ends counts as lost

    if (auto* fortress = engine.FindObjectOfType<game::TheFortrest>(true)) {
        result.fortressHealth = fortress->CurrentHealth();
        result.fortressMaxHealth = fortress->MaxHealth();
    }
    result.enemiesSent = spawner->currentSpawn();
    result.totalEnemy = spawner->TotalEnemies();
    // The result screen counts the stars and the coins, and moves the level on after a victory.
    engine.Step(static_cast<int>(6.f / kFrameSeconds), kFrameSeconds);
    result.stars = gm->levelStarGot;
    result.coinsGot = gm->coinsGot;
    result.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    return result;
}

}  // namespace app
