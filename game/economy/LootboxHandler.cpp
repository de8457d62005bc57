/*
 * Keeps the card and draw counters of each hero in the save data, and takes the key price of a
 * draw. Every lookup by name goes through CountersOf, so an unknown hero and an absent SaveManager
 * look the same to callers: the getters return -1, and the adders log an error and change nothing.
 * The upgrade level is not stored but worked out from the draw counter.
 */
#include "game/economy/LootboxHandler.h"

#include <string>

#include "engine/Log.h"
#include "game/core/Constants.h"
#include "game/core/EventBus.h"
#include "game/core/SaveManager.h"
#include "game/core/events/HeroDrawChangedEvent.h"
#include "game/economy/NotEnoughCoins.h"
#include "game/economy/ResourcesHandler.h"

namespace game {

namespace {

struct Counters {
    int* cards;
    int* draws;
};

// The pointers lead straight into the live save data, so a change through them needs
// MarkInstanceDirty. A new hero needs a branch here, or its counters are not found.
Counters CountersOf(std::string_view name) {
    if (!SaveManager::Instance) return {nullptr, nullptr};
    SaveData& data = SaveManager::Instance->MyData;
    if (name == "Spearman") return {&data.Spearman_Hero_Count, &data.Spearsman_DrawnCount};
    if (name == "Swordsman") return {&data.Swordsman_Hero_Count, &data.Swordsman_DrawnCount};
    if (name == "Wizard") return {&data.Wizard_Hero_Count, &data.Wizard_DrawnCount};
    return {nullptr, nullptr};
}

}  // namespace

int LootboxHandler::GetHeroCount(std::string_view name) {
    Counters c = CountersOf(name);
    return c.cards ? *c.cards : -1;
}

int LootboxHandler::GetDrawCountByHero(std::string_view name) {
    Counters c = CountersOf(name);
    return c.draws ? *c.draws : -1;
}

// Both thresholds are inclusive: a count equal to the second-upgrade threshold gives level 2, and
// one equal to the third gives level 3.
int LootboxHandler::UpgradeLevelFromDraws(int drawCount) {
    if (drawCount >= Constants::Hero3rdUpgradeThreshold) return 3;
    if (drawCount < Constants::Hero2ndUpgradeThreshold) return 1;
    return 2;
}

int LootboxHandler::GetHeroUpgradeLvl(std::string_view name) { return UpgradeLevelFromDraws(GetDrawCountByHero(name)); }

void LootboxHandler::AddHeroCount(std::string_view name) {
    Counters c = CountersOf(name);
    if (!c.cards) {
        engine::Debug::LogError("LootboxHandler: Hero name " + std::string(name) + " was not found");
        return;
    }
    ++*c.cards;
    SaveManager::MarkInstanceDirty();
}

void LootboxHandler::AddHeroDrawCount(std::string_view name) {
    Counters c = CountersOf(name);
    if (!c.draws) {
        engine::Debug::LogError("LootboxHandler: the Hero " + std::string(name) + " was not found");
        return;
    }
    ++*c.draws;
    SaveManager::MarkInstanceDirty();
    // Raised after the increment, so listeners receive the new count. Adding a card in
    // AddHeroCount raises no event.
    EventBus::RaiseEvent(HeroDrawChangedEvent(std::string(name), *c.draws));
}

// A false result means the keys were not spent and the draw must not go ahead; it is the same
// whether or not a popup exists to tell the player.
bool LootboxHandler::PayKeysForDraw(int price) {
    if (!ResourcesHandler::TrySpend(ResourcesType::Key, price)) {
        if (NotEnoughCoins* popup = NotEnoughCoins::Instance.get()) popup->ShowUp(ResourcesType::Key);
        ResourcesHandler::UpdateKeyCollections();
        return false;
    }
    return true;
}

}  // namespace game
