#pragma once
// The hero counters of the save record (cards owned, times drawn) by hero name, the hero's level
// from its draw count, and the key payment of a loot draw. The loot draws write the counters;
// the hero screens and the heroes in battle read them here.
#include <array>
#include <string_view>

namespace game {

class LootboxHandler {
public:
    /// The heroes a loot draw can give, the names that tie the catalogue, the loot table and the
    /// save record's counters together.
    static constexpr std::array<std::string_view, 3> HeroNames{"Spearman", "Swordsman", "Wizard"};

    /// Cards owned, or -1 for a name that is not a hero.
    static int GetHeroCount(std::string_view name);
    /// Times drawn, or -1 for a name that is not a hero.
    static int GetDrawCountByHero(std::string_view name);
    /// Level 1..3 from the draw count (thresholds in Constants); 1 for a name without counters.
    static int GetHeroUpgradeLvl(std::string_view name);
    static int UpgradeLevelFromDraws(int drawCount);

    /// One more card of the hero; any other name is logged and changes nothing.
    static void AddHeroCount(std::string_view name);
    /// One more draw of the hero, announced with HeroDrawChangedEvent; any other name is logged
    /// and changes nothing.
    static void AddHeroDrawCount(std::string_view name);

    /// Takes `price` keys for a draw (saved, ChangeKeysCountEvent, key counters refreshed), or,
    /// when the player holds fewer, shows the not-enough popup for keys and takes nothing.
    static bool PayKeysForDraw(int price);
};

}  // namespace game
