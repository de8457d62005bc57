/*
 * Maps a hero name to its two counters in the save record, through which the other functions read
 * and write. A missing save manager gives the same answer as an unknown name.
 */
#include "game/heroes/HeroCounters.h"

#include "game/core/Constants.h"
#include "game/core/SaveManager.h"

namespace game {

namespace {

struct Counters {
    int* cards;
    int* draws;
};

// Both pointers are set or both are null, so callers test just one. They point into the live
// record, so writing through them changes it.
Counters CountersOf(std::string_view name) {
    if (!SaveManager::Instance) return {nullptr, nullptr};
    SaveData& data = SaveManager::Instance->MyData;
    if (name == "Spearman") return {&data.Spearman_Hero_Count, &data.Spearsman_DrawnCount};
    if (name == "Swordsman") return {&data.Swordsman_Hero_Count, &data.Swordsman_DrawnCount};
    if (name == "Wizard") return {&data.Wizard_Hero_Count, &data.Wizard_DrawnCount};
    return {nullptr, nullptr};
}

}  // namespace

int HeroCounters::GetHeroCount(std::string_view name) {
    Counters c = CountersOf(name);
    return c.cards ? *c.cards : -1;
}

int HeroCounters::GetDrawCountByHero(std::string_view name) {
    Counters c = CountersOf(name);
    return c.draws ? *c.draws : -1;
}

int HeroCounters::UpgradeLevelFromDraws(int drawCount) {
    if (drawCount >= Constants::Hero3rdUpgradeThreshold) return 3;
    if (drawCount < Constants::Hero2ndUpgradeThreshold) return 1;
    return 2;
}

int HeroCounters::AddCards(std::string_view name, int cards) {
    Counters c = CountersOf(name);
    if (!c.cards || cards < 0) return -1;
    *c.cards += cards;
    *c.draws += cards;
    // Requested after both counters have moved: 5 cards and 7 draws plus 3 become 8 and 10, and 10
    // is returned.
    SaveManager::RequestInstanceSave();
    return *c.draws;
}

int HeroCounters::GetHeroUpgradeLvl(std::string_view name) { return UpgradeLevelFromDraws(GetDrawCountByHero(name)); }

}  // namespace game
