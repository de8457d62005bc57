#include "app/Simulator.h"

#include <algorithm>
#include <cmath>
#include <chrono>
#include <functional>
#include <fmt/format.h>
#include <limits>
#include <optional>
#include <set>
#include <nlohmann/json.hpp>

#include "app/Replay.h"
#include "app/Scenes.h"
#include "content/scenes/GameScenes.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/input/Input.h"
#include "game/balance/BalanceTables.h"
#include "game/boosts/AffectZoneButton.h"
#include "game/boosts/AffectZoneManager.h"
#include "game/boosts/BoostButton.h"
#include "game/combat/archers/AddAndUpgradePlayer.h"
#include "game/combat/enemies/Enemy.h"
#include "game/combat/fortress/TheFortrest.h"
#include "game/combat/knights/KnightSpawnPoint.h"
#include "game/core/GameManager.h"
#include "game/core/GameServices.h"
#include "game/core/GlobalValue.h"
#include "game/economy/ChestFromMobManager.h"
#include "game/economy/ChestsPanel.h"
#include "game/economy/DailyRewardSlot.h"
#include "game/economy/DailyRewardSystem.h"
#include "game/economy/LootboxHandler.h"
#include "game/economy/MobChestRewardPanel.h"
#include "game/economy/ResourcesHandler.h"
#include "game/economy/FreeTaskRewardButton.h"
#include "game/economy/ShopPurchaseItem.h"
#include "game/economy/ProbabilityHandler.h"
#include "game/flow/GameLevelSetup.h"
#include "game/flow/LevelStrip.h"
#include "game/flow/MenuManager.h"
#include "game/flow/NewVictoryScreen.h"
#include "game/flow/OpenShop.h"
#include "game/flow/PrestartPanel.h"
#include "game/flow/Prestart_Sidepanel.h"
#include "game/flow/RewardedAdItem.h"
#include "game/flow/UI_UI.h"
#include "game/heroes/AltarButton.h"
#include "game/heroes/BoostPanel.h"
#include "game/heroes/HeroView.h"
#include "game/levels/ConverterJSONLevels.h"
#include "game/levels/LevelEnemyManager.h"
#include "game/services/RewardedAdButton.h"
#include "game/tutorial/EasyTutorialManager.h"
#include "platform/Clock.h"

namespace app {

struct Simulator::State {
    // Declared before the engine, so the game's objects never outlive the clock they read.
    platform::ManualWallClock clock{std::chrono::local_days(std::chrono::year(2026) / 1 / 5) + std::chrono::hours(12)};
    int daysPerLevel = 0;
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

/// One thing the bot can buy: what it costs in coins, whether it puts a new unit on the field
/// (those come first), and the tap that buys it.
struct Purchase {
    int price = std::numeric_limits<int>::max();
    bool placing = false;
    std::function<void()> tap;
    /// What is tapped: a tap that buys nothing is not tried again in this round.
    const void* target = nullptr;

    bool BetterThan(const Purchase& other) const {
        if (placing != other.placing) return placing;
        return price < other.price;
    }
};

/// The pre-battle panel's fortress upgrade button, while it shows.
engine::ui::Button* FortressUpgradeButton(engine::Engine& engine) {
    auto* panel = engine.FindObjectOfType<game::PrestartPanel>();
    engine::ui::Button* button = panel ? panel->_fortressUpgradeButton.get() : nullptr;
    return button && button->gameObject().activeInHierarchy() ? button : nullptr;
}

/// Everything coins can buy now, at any price: an archer for an empty slot, a knight for an open
/// point (free), the next coin level of an archer, a knight or, once its button shows on the
/// pre-battle panel, the fortress. Levels that cost gems are left out: gems are spent apart.
/// `slots` and `points` are the level scene's, which it keeps until it is left.
std::vector<Purchase> CoinPurchases(engine::Engine& engine, const std::vector<game::AddAndUpgradePlayer*>& slots,
                                    const std::vector<game::KnightSpawnPoint*>& points) {
    std::vector<Purchase> purchases;
    for (auto* slot : slots) {
        if (slot->isCurrentLevelMax || !slot->isUpgradeActive) continue;
        const bool empty = slot->currentArcherLevel == 0;
        if (!empty && slot->priceNextLevelGem > 0) continue;
        purchases.push_back({empty ? slot->priceZeroLevel : slot->priceNextLevelCoin, empty, [slot] { slot->TouchEvent(); }, slot});
    }
    // Only the points the level shows are touchable.
    for (auto* point : points) {
        if (!point->gameObject().activeInHierarchy()) continue;
        if (point->isCurrentLevelMax || !point->isUpgradeActive) continue;
        const bool empty = !point->HasKnight();
        if (!empty && point->priceNextLevelGem > 0) continue;
        purchases.push_back({empty ? 0 : point->priceNextLevelCoin, empty, [point] { point->TouchEvent(); }, point});
    }
    // The fortress is bought as a player buys it: with the pre-battle panel's button, once it shows.
    auto* fortress = engine.FindObjectOfType<game::TheFortrest>();
    engine::ui::Button* button = FortressUpgradeButton(engine);
    if (fortress && button && fortress->NextCurrencyIsGold && fortress->NextUpgradeCost > 0)
        purchases.push_back({fortress->NextUpgradeCost, false, [button] { button->onClick.Invoke(); }, button});
    return purchases;
}

/// Whether something coins buy costs more than the purse holds: else coins bought with gems would
/// lie unspent.
bool CoinsShort(engine::Engine& engine) {
    const int coins = game::GlobalValue::SavedCoins();
    const std::vector<Purchase> purchases = CoinPurchases(engine, engine.FindObjectsOfType<game::AddAndUpgradePlayer>(true),
                                                          engine.FindObjectsOfType<game::KnightSpawnPoint>(true));
    return std::any_of(purchases.begin(), purchases.end(), [coins](const Purchase& p) { return p.price > coins; });
}

/// Spends coins as a thrifty player would: an archer in every empty slot and a knight at every
/// open knight point first (placing a knight is free), then the cheapest of the other coin
/// purchases, until nothing more is affordable. Each purchase is what the player's tap does; a tap
/// that buys nothing (the fortress button refusing) is not tried again, so it no longer stops the
/// archers' and knights' upgrades behind it.
void SpendGreedily(engine::Engine& engine) {
    std::set<const void*> refused;
    // Found once, not at every purchase.
    const std::vector<game::AddAndUpgradePlayer*> slots = engine.FindObjectsOfType<game::AddAndUpgradePlayer>(true);
    const std::vector<game::KnightSpawnPoint*> points = engine.FindObjectsOfType<game::KnightSpawnPoint>(true);
    for (int purchases = 0; purchases < 500; ++purchases) {
        const int coins = game::GlobalValue::SavedCoins();
        Purchase best;
        for (Purchase& candidate : CoinPurchases(engine, slots, points))
            if (!refused.count(candidate.target) && candidate.price <= coins && (!best.tap || candidate.BetterThan(best)))
                best = std::move(candidate);
        if (!best.tap) return;
        const bool free = best.price == 0;
        best.tap();
        engine.Tick(Simulator::kFrameSeconds);
        if (!free && game::GlobalValue::SavedCoins() >= coins) refused.insert(best.target);  // the tap bought nothing
    }
}

/// Taps where the tutorial points, as a new player does, for as long as each tap finishes the
/// step it points at (a step that wants more, such as the third archer, is left to the spending).
void FollowTheTutorial(engine::Engine& engine) {
    constexpr int kMostSteps = 8;
    constexpr engine::Vector2 kOffScreen{-1, -1};
    for (int taps = 0; taps < kMostSteps; ++taps) {
        const game::EasyTutorialManager* tutorial = game::EasyTutorialManager::Instance.get();
        const std::optional<engine::Vector2> point = tutorial ? tutorial->PointedAt() : std::nullopt;
        if (!point) return;
        const game::StepType step = tutorial->currentStep()->StepType;
        auto& input = engine.System<engine::InputSystem>();
        input.InjectPointer(engine::PointerPhase::Down, *point);
        engine.Tick(Simulator::kFrameSeconds);
        input.InjectPointer(engine::PointerPhase::Up, *point);
        engine.Step(3, Simulator::kFrameSeconds);
        // The finger leaves the screen: a pointer left resting on a button counts as a touch on
        // the interface, which holds back the daily reward's panel (and so broke the streak).
        input.InjectPointer(engine::PointerPhase::Move, kOffScreen);
        const game::EasyStep* now = tutorial->currentStep();
        if (now && now->StepType == step) return;
    }
}

/// The cheapest hero's call price, of the heroes with a card owned when `ownedOnly`; 0 when none.
int CheapestHeroCall(engine::Engine& engine, bool ownedOnly) {
    int price = 0;
    for (auto* button : engine.FindObjectsOfType<game::HeroButton>(true))
        if (!ownedOnly || button->heroCount() > 0)
            price = price == 0 ? button->HeroPrice() : std::min(price, button->HeroPrice());
    return price;
}

/// The gems a hero call in the battle takes while a hero card is owned, else 0: a card stays owned
/// after a call, so this price stays in the purse for the next.
int HeroCallPrice(engine::Engine& engine) { return CheapestHeroCall(engine, true); }

bool OwnsAHero() {
    for (std::string_view name : game::LootboxHandler::HeroNames)
        if (game::LootboxHandler::GetHeroCount(name) > 0) return true;
    return false;
}

/// The draws made before the next loot draw that gives a hero whatever the die shows, from
/// `drawsMade` on; none when the chances' cycles hold no such draw.
std::optional<int> NextCertainHeroDraw(int drawsMade) {
    using game::ChestRewardType;
    using game::ProbabilityHandler;
    constexpr int kCycles = static_cast<int>(ProbabilityHandler::GemTable.size() * ProbabilityHandler::HeroTable.size());
    // The die's range is 1..100 and a hero wins one stretch of it: both ends are enough.
    for (int n = drawsMade; n < drawsMade + kCycles; ++n)
        if (ProbabilityHandler::RewardTypeFor(n, 1) == ChestRewardType::Boost &&
            ProbabilityHandler::RewardTypeFor(n, 100) == ChestRewardType::Boost)
            return n;
    return std::nullopt;
}

/// The tavern's key packs to buy for the next certain hero draw, and their price in gems.
struct KeysForAHero {
    int gems = 0;
    std::vector<game::ShopPurchaseItem*> packs;
};

/// The most gems the bot saves up for the keys of a hero: a hero further off than this waits for
/// the daily rewards' keys to bring it nearer.
constexpr int kMostGemsForAHeroKeys = 70;

/// What a player who wants a hero and owns none buys once heroes can be called: the cheapest set
/// of the tavern's key packs that brings the next certain hero draw within the keys held, while it
/// costs at most kMostGemsForAHeroKeys; nothing otherwise.
std::optional<KeysForAHero> KeysForTheNextHero(engine::Engine& engine) {
    if (game::GlobalValue::levelPlaying() < game::Prestart_Sidepanel::HeroesFromLevel || OwnsAHero()) return std::nullopt;
    const std::optional<int> heroDraw = NextCertainHeroDraw(game::GlobalValue::Record().LootRewardCount);
    if (!heroDraw) return std::nullopt;
    const int missing =
        *heroDraw + 1 - game::GlobalValue::Record().LootRewardCount - game::ResourcesHandler::Get(game::ResourcesType::Key);
    if (missing <= 0) return KeysForAHero{};
    std::vector<game::ShopPurchaseItem*> packs;
    for (auto* item : engine.FindObjectsOfType<game::ShopPurchaseItem>(true)) {
        const auto& offer = item->_offer;
        if (offer.PriceCurrency == game::ResourcesType::Gem && !offer.Rewards.empty() &&
            offer.Rewards[0].Currency == game::ResourcesType::Key && offer.Rewards[0].RewardAmount > 0)
            packs.push_back(item);
    }
    // The cheapest set of packs that gives at least k keys, k = 0..missing (gems -1: no set does).
    std::vector<KeysForAHero> cheapest(static_cast<size_t>(missing) + 1);
    for (int k = 1; k <= missing; ++k) {
        std::optional<KeysForAHero> best;
        for (auto* pack : packs) {
            const KeysForAHero& rest = cheapest[static_cast<size_t>(std::max(0, k - pack->_offer.Rewards[0].RewardAmount))];
            if (rest.gems < 0) continue;
            const int gems = rest.gems + pack->_offer.DefaultPrice;
            if (!best || gems < best->gems) {
                best = rest;
                best->gems = gems;
                best->packs.push_back(pack);
            }
        }
        cheapest[static_cast<size_t>(k)] = best ? *best : KeysForAHero{-1, {}};
    }
    const KeysForAHero& plan = cheapest.back();
    if (plan.gems < 0 || plan.gems > kMostGemsForAHeroKeys) return std::nullopt;
    return plan;
}

/// The gems the bot keeps out of boosts and coin cards: a hero call's price while a card is owned,
/// else what the keys of the next hero and its first call will cost while it saves up for them.
int GemsKeptBack(engine::Engine& engine) {
    if (const int call = HeroCallPrice(engine); call > 0) return call;
    const std::optional<KeysForAHero> keys = KeysForTheNextHero(engine);
    return keys ? keys->gems + CheapestHeroCall(engine, false) : 0;
}

/// Buys one of each boost kind not in stock with the gems left over those kept back for a hero, as
/// a player would before a battle: opening the boosts panel, pressing a boost, then its price tag.
void BuyBoosts(engine::Engine& engine) {
    auto* side = engine.FindObjectOfType<game::Prestart_Sidepanel>();
    engine::ui::Button* open = side ? side->_openBoostsButton.get() : nullptr;
    if (!open || !open->gameObject().activeInHierarchy()) return;
    const int keptBack = GemsKeptBack(engine);
    open->onClick.Invoke();
    engine.Tick(Simulator::kFrameSeconds);
    for (const engine::Ref<game::BoostButton>& ref : side->_boostsButtons) {
        game::BoostButton* boost = ref.get();
        game::BoostPlayer* kind = boost ? boost->_boostPlayer.get() : nullptr;
        if (!kind || kind->GetNumber() > 0 || game::GlobalValue::Record().Gems - keptBack < kind->PriceGems()) continue;
        boost->Button()->onClick.Invoke();
        if (engine::ui::Button* tag = boost->_tagButton.get()) tag->onClick.Invoke();
    }
    if (side->_boostsPanel && side->_boostsPanel->activeSelf()) open->onClick.Invoke();
    engine.Tick(Simulator::kFrameSeconds);
}

/// Once enemies walk within this distance of the fortress the bot lays its zones.
constexpr float kZonesWhenEnemiesWithin = 5.f;
/// The bot looks at the field this often (frames).
constexpr int kBotLookFrames = 15;

/// The zone spells by AffectZoneType, as sim reports them.
constexpr const char* kZoneNames[] = {"Lighting", "Frozen", "Poison"};

/// Presses the ready zone button used least; at the next look, with the areas shown, taps the area
/// nearest to `enemy`, as a player would.
void UseZone(engine::Engine& engine, const game::Enemy& enemy, std::map<std::string, int>& used) {
    game::AffectZoneManager* manager = game::AffectZoneManager::Instance.get();
    if (!manager) return;
    if (manager->isChecking) {
        const float x = enemy.transform().position().x;
        game::AffectZone* nearest = nullptr;
        for (const engine::Ref<game::AffectZone>& zone : manager->affectZoneList)
            if (game::AffectZone* z = zone.get())
                if (!nearest || std::abs(z->transform().position().x - x) < std::abs(nearest->transform().position().x - x))
                    nearest = z;
        const engine::Vector3 at = nearest ? nearest->transform().position() : engine::Vector3{};
        if (nearest && manager->TryPlace({at.x, at.y + 1})) ++used[kZoneNames[static_cast<int>(manager->affectType)]];
        return;
    }
    // The ready spell used least so far, so every spell gets its turn.
    game::AffectZoneButton* pick = nullptr;
    const auto uses = [&used](const game::AffectZoneButton* b) { return used[kZoneNames[static_cast<int>(b->affectType)]]; };
    for (auto* button : engine.FindObjectsOfType<game::AffectZoneButton>())
        if (button->ownBtn && button->canUse && button->allowWork && (!pick || uses(button) < uses(pick))) pick = button;
    if (pick) pick->ownBtn->onClick.Invoke();
}

/// What the bot remembers of the battle between two looks.
struct BattleWatch {
    std::optional<float> fortressHealth;  // none before the first look
};

/// Lays a zone while a living enemy is near the wall, and fires a boost from the stock when the
/// wall has been hit since the last look, as a player keeps boosts for the moments they help
/// (a shield raised while nothing strikes the wall is wasted): one boost a look, the first ready
/// one in the row, so that the next waits until the wall is hit again. Counts the uses.
void UseBoosts(engine::Engine& engine, BattleResult& result, BattleWatch& watch) {
    auto* hud = engine.FindObjectOfType<game::UI_UI>();
    auto* fortress = engine.FindObjectOfType<game::TheFortrest>();
    if (!hud || !fortress) return;
    const bool wallHit = watch.fortressHealth && fortress->CurrentHealth() < *watch.fortressHealth;
    watch.fortressHealth = fortress->CurrentHealth();
    const float wall = fortress->transform().position().x;
    const game::Enemy* nearest = nullptr;
    for (auto* enemy : engine.FindObjectsOfType<game::Enemy>())
        if (!enemy->IsDead() && (!nearest || enemy->transform().position().x < nearest->transform().position().x))
            nearest = enemy;
    if (nearest && nearest->transform().position().x - wall < kZonesWhenEnemiesWithin)
        UseZone(engine, *nearest, result.zonesUsed);
    if (!wallHit || !hud->_boostRoot || !hud->_boostRoot->activeInHierarchy()) return;
    // The boost lesson is on its way: its boost is fired where the tutorial points.
    for (const engine::Ref<game::BoostButton>& ref : hud->_boostsButtons)
        if (const game::BoostButton* boost = ref.get(); boost && boost->_isTutorialStep) return;
    for (const engine::Ref<game::BoostButton>& ref : hud->_boostsButtons) {
        game::BoostButton* boost = ref.get();
        game::BoostPlayer* kind = boost ? boost->_boostPlayer.get() : nullptr;
        engine::ui::Button* button = boost ? boost->Button() : nullptr;
        if (!kind || !button || !button->IsInteractable() || kind->GetNumber() <= 0) continue;
        const int before = kind->GetNumber();
        button->onClick.Invoke();
        if (kind->GetNumber() < before) {
            ++result.boostsUsed[kind->nameBoost];
            return;
        }
    }
}

/// Calls the owned hero with the most cards, as a player with gems would: with a heroes button
/// (the battle HUD's), the hero's button, the call button and, for a hero placed by hand, the
/// first spawn point; true when the hero came. Nothing happens while the button is hidden, no
/// card is left or gems are short.
bool CallHeroGreedily(engine::Engine& engine, engine::ui::Button* heroes) {
    if (!heroes || !heroes->gameObject().activeInHierarchy()) return false;
    if (!OwnsAHero()) return false;
    heroes->onClick.Invoke();
    engine.Tick(Simulator::kFrameSeconds);
    auto* panel = engine.FindObjectOfType<game::BoostPanel>();
    if (!panel || !panel->heroesController()) return false;
    // Only the open panel's buttons: the altar screen has hero buttons of its own.
    const int gems = game::ResourcesHandler::Get(game::ResourcesType::Gem);
    game::HeroButton* best = nullptr;
    for (auto* button : engine.FindObjectsOfType<game::HeroButton>(false))
        if (button->heroCount() > 0 && (!best || button->heroCount() > best->heroCount())) best = button;
    if (best && best->HeroPrice() <= gems) {
        best->_heroButton->onClick.Invoke();
        panel->_callButton->onClick.Invoke();
        engine.Tick(Simulator::kFrameSeconds);
        for (auto* point : engine.FindObjectsOfType<game::CharacterSpawnPoint>(false))
            if (!point->heroName().empty()) {
                point->TouchEvent();
                break;
            }
    }
    if (panel->gameObject().activeSelf()) panel->ClosePanel();
    engine.Tick(Simulator::kFrameSeconds);
    return game::ResourcesHandler::Get(game::ResourcesType::Gem) < gems;
}

/// Below this share of its health the battle is going badly.
constexpr float kHeroWhenHealthBelow = 0.6f;

/// Calls the hero, while none of its own stands on the field, when the battle goes badly (the
/// wall below kHeroWhenHealthBelow of its health) or, on a boss level, once the wall is hit: a call
/// costs gems, so a player keeps it for the battles that need it. Counts the calls.
void CallHeroWhenNeeded(engine::Engine& engine, BattleResult& result) {
    auto* hud = engine.FindObjectOfType<game::UI_UI>();
    auto* fortress = engine.FindObjectOfType<game::TheFortrest>();
    if (!hud || !fortress || !OwnsAHero() || !engine.FindObjectsOfType<game::HeroView>().empty()) return;
    const float health = fortress->CurrentHealth();
    const bool badly = health < kHeroWhenHealthBelow * fortress->MaxHealth();
    const bool bossHit = game::levelstrip::IsBossLevel(result.level) && health < fortress->MaxHealth();
    if ((badly || bossHit) && CallHeroGreedily(engine, hud->_heroesButton.get())) ++result.heroesCalled;
}

/// The coins the fortress's next level would cost by the table, also where it is paid in gems.
int FortressNextCoinPrice() {
    game::FortressUpgradeLevel next;
    return game::BalanceTables::Fortress().GetInfoCurrentLevelFortress(game::TheFortrest::FortressLevel() + 1, next)
               ? next.PriceCoin()
               : std::numeric_limits<int>::max();
}

/// Gems left over a hero call's price (while a card is owned) go on the gem levels of the archers,
/// the knights and the fortress, cheapest first, as a player would tap them; true when any was
/// bought. These come before the savings for a hero's keys: a gem level costs a few gems and opens
/// the coin levels after it. A gem level is paid out of the hero's gems too while the purse holds
/// its price in coins (the spending before it bought all that coins could): the coins would lie
/// idle behind it, and a hero helps one battle where the level lasts. One such level at a time, so
/// that the caller spends the coins it opened before the next is weighed.
bool SpendGemsOnUpgrades(engine::Engine& engine) {
    bool bought = false;
    std::set<const void*> refused;
    const std::vector<game::AddAndUpgradePlayer*> slots = engine.FindObjectsOfType<game::AddAndUpgradePlayer>(true);
    const std::vector<game::KnightSpawnPoint*> points = engine.FindObjectsOfType<game::KnightSpawnPoint>(true);
    const int keptBack = HeroCallPrice(engine);
    for (int purchases = 0; purchases < 50; ++purchases) {
        const int gems = game::ResourcesHandler::Get(game::ResourcesType::Gem);
        const int coins = game::GlobalValue::SavedCoins();
        Purchase cheapest;
        const auto consider = [&](int price, int coinPrice, std::function<void()> tap, const void* target) {
            const int spare = coins >= coinPrice ? gems : gems - keptBack;
            if (price > 0 && price <= spare && price < cheapest.price && !refused.count(target))
                cheapest = {price, false, std::move(tap), target};
        };
        for (auto* slot : slots)
            if (!slot->isCurrentLevelMax && slot->isUpgradeActive && slot->HasArcher())
                consider(slot->priceNextLevelGem, slot->priceNextLevelCoin, [slot] { slot->TouchEvent(); }, slot);
        for (auto* point : points)
            if (point->gameObject().activeInHierarchy() && !point->isCurrentLevelMax && point->isUpgradeActive &&
                point->HasKnight())
                consider(point->priceNextLevelGem, point->priceNextLevelCoin, [point] { point->TouchEvent(); }, point);
        auto* fortress = engine.FindObjectOfType<game::TheFortrest>();
        if (engine::ui::Button* button = FortressUpgradeButton(engine); button && fortress && !fortress->NextCurrencyIsGold)
            consider(fortress->NextUpgradeCost, FortressNextCoinPrice(), [button] { button->onClick.Invoke(); }, button);
        if (!cheapest.tap) return bought;
        cheapest.tap();
        engine.Tick(Simulator::kFrameSeconds);
        const int left = game::ResourcesHandler::Get(game::ResourcesType::Gem);
        if (left >= gems) refused.insert(cheapest.target);
        else bought = true;
        if (left < keptBack) return bought;  // paid out of the hero's gems
    }
    return bought;
}

/// Opens every chest waiting in the village's slots and takes the plain reward, tap by tap: the
/// full slot, the open button, a tap on the panel to skip the reveal, the plain card's button.
void OpenChests(engine::Engine& engine, BattleResult::Chests& chests) {
    auto* row = engine.FindObjectOfType<game::ChestsPanel>();
    game::MobChestRewardPanel* panel = row ? row->rewardPanel.get() : nullptr;
    if (!panel) return;
    const auto frames = [](float seconds) { return static_cast<int>(seconds / Simulator::kFrameSeconds) + 1; };
    for (int opened = 0; opened < game::ChestsPanel::totalSlots && game::ChestFromMobManager::ChestsCollected() > 0; ++opened) {
        game::MobChestUI* full = nullptr;
        for (const auto& slot : row->slots)
            if (game::MobChestUI* s = slot.get(); s && s->Status == game::MobChestUI::ChestStatus::Full) full = s;
        if (!full) return;
        const int gems = game::ResourcesHandler::Get(game::ResourcesType::Gem);
        full->CheckStatus();
        engine.Step(frames(1.2f), Simulator::kFrameSeconds);
        panel->_openButton->onClick.Invoke();
        engine.Step(frames(0.2f), Simulator::kFrameSeconds);
        panel->_panelQuickButton->onClick.Invoke();
        panel->_simplePanel->_confirmButton->onClick.Invoke();
        engine.Tick(Simulator::kFrameSeconds);
        ++chests.opened;
        chests.gems += game::ResourcesHandler::Get(game::ResourcesType::Gem) - gems;
    }
}

/// Spends every key at the heroes' altar, tap by tap as a player would: in the village, the altar,
/// then sets of draws (skipped to their summary) while a set's keys are held, then single draws;
/// each panel taken, then the altar closed. Gives the number of draws made.
int DrawAtAltar(engine::Engine& engine) {
    auto* altar = engine.FindObjectOfType<game::AltarButton>();
    game::LootboxCanvas* screen = altar ? altar->_lootboxCanvas.get() : nullptr;
    game::GameManager* manager = game::GameManager::Instance.get();
    if (!screen || !manager || game::ResourcesHandler::Get(game::ResourcesType::Key) <= 0) return 0;
    const game::GameState before = manager->State();
    manager->SetState(game::GameState::Village);
    altar->TouchEvent();
    engine.Tick(Simulator::kFrameSeconds);
    const int drawsBefore = game::GlobalValue::Record().LootRewardCount;
    game::LootPanel* loot = screen->_lootPanel.get();
    if (screen->isOpen() && loot) {
        const auto keys = [] { return game::ResourcesHandler::Get(game::ResourcesType::Key); };
        if (game::MultiRewardPanel* multi = screen->_multiRewardPanel.get(); multi && keys() >= loot->_keysFoMultiDraw) {
            loot->_multiDraw->onClick.Invoke();
            engine.Tick(Simulator::kFrameSeconds);  // the panel starts and binds its buttons
            while (true) {
                multi->_skipAllButton->onClick.Invoke();
                engine.Tick(Simulator::kFrameSeconds);
                if (keys() < multi->_keysForDraw) break;
                multi->_drawAgainButton->onClick.Invoke();
            }
            multi->_confirmButton->onClick.Invoke();
        }
        if (game::RewardPanel* single = screen->_rewardPanel.get(); single && keys() > 0) {
            loot->_simpleDraw->onClick.Invoke();
            engine.Tick(Simulator::kFrameSeconds);
            while (keys() > 0) {
                engine.Tick(Simulator::kFrameSeconds);
                single->_drawAgainButton->onClick.Invoke();
            }
            single->_confirmButton->onClick.Invoke();
        }
        screen->_closeButton->onClick.Invoke();
    }
    manager->SetState(before);
    engine.Tick(Simulator::kFrameSeconds);
    return game::GlobalValue::Record().LootRewardCount - drawsBefore;
}

int TopArcherLevel(engine::Engine& engine) {
    int top = 0;
    for (auto* slot : engine.FindObjectsOfType<game::AddAndUpgradePlayer>(true)) top = std::max(top, slot->currentArcherLevel);
    return top;
}

/// What a player does with the daily rewards panel: the greedy one takes the day that is due
/// (the panel then closes by itself), anyone closes a panel with nothing more to take.
void TakeDailyReward(engine::Engine& engine, bool take) {
    auto* system = game::DailyRewardSystem::Instance.get();
    if (!system || !system->streakStarted()) return;
    system->CheckDailyReward();
    for (game::DailyRewardSlot* slot : system->listSlotDailyReward) {
        slot->UpdateView();
        if (take && slot->IsPrepareForGet()) {
            slot->ApplyReward();
            engine.Step(static_cast<int>((system->delayToClosePanel + 0.5f) / Simulator::kFrameSeconds), Simulator::kFrameSeconds);
        }
    }
    if (system->panelShown()) system->ClosePanelButton();
}

/// Takes the victory screen's extra coins for a rewarded advert, as a player who wants every coin
/// would, and sits through the advert until the next one has loaded.
void WatchTheExtraCoinsAdvert(engine::Engine& engine) {
    auto* screen = engine.FindObjectOfType<game::NewVictoryScreen>();
    const auto advertLoaded = [] { return game::RewardedAdButton::Available(); };
    if (!screen || !advertLoaded()) return;
    screen->GetExtraCoins();
    engine.StepUntil(advertLoaded, static_cast<int>(60.f / Simulator::kFrameSeconds), Simulator::kFrameSeconds);
}

/// The greedy player's visit to the tavern: the free coins when the card is free (sitting through
/// the advert), the keys of a hero it has saved up for, then, while coins are short, the leftover
/// gems (less those kept back for a hero) on the biggest coin card they pay for; true when any
/// coins came.
bool VisitTavern(engine::Engine& engine) {
    auto* shop = engine.FindObjectOfType<game::OpenShop>(true);
    if (!shop) return false;
    const int coins = game::ResourcesHandler::Get(game::ResourcesType::Coin);
    const auto frames = [](float seconds) { return static_cast<int>(seconds / Simulator::kFrameSeconds) + 1; };
    game::OpenShop::OpenFromAnywhere(game::RewardedAdItem::FreeCoinCard);
    engine.Step(frames(game::OpenShop::SlideSeconds + 0.1f), Simulator::kFrameSeconds);
    // The free reward after a victory first (the free coins clear the tavern's mark too): the
    // doubled one when its advert is there, else the plain one; its reward panel is confirmed.
    for (auto* free : engine.FindObjectsOfType<game::FreeTaskRewardButton>()) {
        if (!game::FreeTaskRewardButton::Available()) break;
        const bool doubled = free->_adGetButton && free->_adGetButton->interactable();
        free->GetFreeReward(doubled);
        if (doubled) engine.StepUntil([] { return game::RewardedAdButton::Available(); }, frames(60), Simulator::kFrameSeconds);
        if (!game::FreeTaskRewardButton::Available()) break;
        free->GetFreeReward(false);  // no advert came: the plain reward
    }
    const auto confirmRewardPanels = [&engine] {
        for (auto* panel : engine.FindObjectsOfType<game::BaseRewardPanel>()) panel->ClosePanel();
    };
    confirmRewardPanels();
    if (auto* card = engine.FindObjectOfType<game::RewardedAdItem>(); card && !card->CoolingDown() && card->Button) {
        const bool advert = game::RewardedAdButton::Available();
        card->Button->onClick.Invoke();
        if (advert)
            engine.StepUntil([] { return game::RewardedAdButton::Available(); }, frames(60), Simulator::kFrameSeconds);
    }
    // The keys of a hero once the gems saved up pay for them and its first call; drawn at the
    // altar before the next battle.
    if (const std::optional<KeysForAHero> keys = KeysForTheNextHero(engine);
        keys && game::ResourcesHandler::Get(game::ResourcesType::Gem) >= GemsKeptBack(engine))
        for (game::ShopPurchaseItem* pack : keys->packs) pack->PurchaseItem();
    confirmRewardPanels();
    const int spareGems = game::ResourcesHandler::Get(game::ResourcesType::Gem) - GemsKeptBack(engine);
    game::ShopPurchaseItem* best = nullptr;
    for (auto* item : engine.FindObjectsOfType<game::ShopPurchaseItem>()) {
        const auto& offer = item->_offer;
        const bool coinCard = !offer.Rewards.empty() && offer.Rewards[0].Currency == game::ResourcesType::Coin;
        if (coinCard && offer.PriceCurrency == game::ResourcesType::Gem && offer.DefaultPrice <= spareGems &&
            (!best || offer.DefaultPrice > best->_offer.DefaultPrice))
            best = item;
    }
    if (best && CoinsShort(engine)) best->PurchaseItem();
    confirmRewardPanels();
    shop->CloseShop();
    engine.Tick(Simulator::kFrameSeconds);
    return game::ResourcesHandler::Get(game::ResourcesType::Coin) > coins;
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
                        {"chests",
                         {{"dropped", chests.dropped},
                          {"collected", chests.collected},
                          {"lost", chests.lost},
                          {"opened", chests.opened},
                          {"gems", chests.gems}}},
                        {"topArcherLevel", topArcherLevel},
                        {"lootDraws", lootDraws},
                        {"gameSeconds", std::round(gameSeconds * 100) / 100},
                        {"wallSeconds", std::round(wallSeconds * 1000) / 1000},
                        {"boostsUsed", boostsUsed},
                        {"zonesUsed", zonesUsed},
                        {"heroesCalled", heroesCalled}};
    return j.dump();
}

std::string BattleResult::ToText() const {
    if (!error.empty()) return fmt::format("level {} cannot be played: {}", level, error);
    return fmt::format("level {:>3}: {:<7} stars {}  coins {:>5}  fortress {:>6.0f}/{:<6.0f}  enemies {:>3}/{:<3}  "
                       "chests {}/{}/{} opened {} gems {:>2}  archers {:>2}  heroes {}  {:>6.1f} game s  {:>5.2f} wall s",
                       level, victory ? "victory" : "defeat", stars, coinsGot, fortressHealth, fortressMaxHealth,
                       enemiesSent, totalEnemy, chests.dropped, chests.collected, chests.lost, chests.opened, chests.gems,
                       topArcherLevel, heroesCalled, gameSeconds, wallSeconds);
}

Simulator::Simulator(uint64_t seed, BotKind bot, int daysPerLevel) : _state(new State) {
    _state->bot = bot;
    _state->daysPerLevel = daysPerLevel;
    game::GameServices::SetClock(&_state->clock);
    engine::Random::InitState(seed);
    content::RegisterGameScenes();
    _state->sceneLoaded =
        engine::SceneManager::sceneLoaded().Connect([this](engine::Scene&) { ++_state->scenesLoaded; });
    EnterMainScene(_state->engine);
}

Simulator::~Simulator() {
    delete _state;
    game::GameServices::SetClock(nullptr);
}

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
    _state->clock.Advance(std::chrono::days(_state->daysPerLevel));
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

    TakeDailyReward(engine, _state->bot == BotKind::Greedy);
    const bool greedy = _state->bot == BotKind::Greedy;
    if (greedy) {
        FollowTheTutorial(engine);
        OpenChests(engine, result.chests);
        result.lootDraws = DrawAtAltar(engine);
        SpendGreedily(engine);
        while (SpendGemsOnUpgrades(engine)) SpendGreedily(engine);
        BuyBoosts(engine);
        if (VisitTavern(engine)) SpendGreedily(engine);
    }
    result.topArcherLevel = TopArcherLevel(engine);
    const game::ChestTally chestsBefore = game::ChestFromMobManager::tally;
    BattleRecorder::NoteCall("StartGame");  // the press a replay makes again (nothing without a recorder)
    menu->StartGame();
    const double gameStart = engine::Time::timeAsDouble();
    const auto over = [&] { return BattleOver() || engine::Time::timeAsDouble() - gameStart > kMaxBattleSeconds; };
    BattleWatch watch;
    while (!over()) {
        engine.StepUntil(over, kBotLookFrames, kFrameSeconds);
        if (over()) break;
        // A step that freezes the battle waits for its tap, whichever bot plays.
        FollowTheTutorial(engine);
        if (greedy) {
            UseBoosts(engine, result, watch);
            CallHeroWhenNeeded(engine, result);
        }
    }
    result.gameSeconds = engine::Time::timeAsDouble() - gameStart;
    auto* gm = game::GameManager::Instance.get();
    result.victory = gm->State() == GameState::Success;
    if (!BattleOver()) gm->GameOver();  // a battle that never ends counts as lost

    if (auto* fortress = engine.FindObjectOfType<game::TheFortrest>(true)) {
        result.fortressHealth = fortress->CurrentHealth();
        result.fortressMaxHealth = fortress->MaxHealth();
    }
    const game::ChestTally& chestsAfter = game::ChestFromMobManager::tally;
    result.chests.dropped = chestsAfter.dropped - chestsBefore.dropped;
    result.chests.collected = chestsAfter.collected - chestsBefore.collected;
    result.chests.lost = chestsAfter.lost - chestsBefore.lost;
    result.enemiesSent = spawner->currentSpawn();
    result.totalEnemy = spawner->TotalEnemies();
    // The result screen counts the stars and the coins, and moves the level on after a victory.
    engine.Step(static_cast<int>(6.f / kFrameSeconds), kFrameSeconds);
    if (_state->bot == BotKind::Greedy && result.victory) WatchTheExtraCoinsAdvert(engine);
    result.stars = gm->levelStarGot;
    result.coinsGot = gm->coinsGot;
    result.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    return result;
}

}  // namespace app
