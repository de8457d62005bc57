#pragma once
// The hero counters of the save record (cards owned, times drawn) by hero name, and the hero's
// level from its draw count. The loot draws write the counters; the heroes read them here.
#include <string_view>

namespace game {

class HeroCounters {
public:
    /// Cards owned, or -1 for a name that is not a hero.
    static int GetHeroCount(std::string_view name);
    /// Times drawn, or -1 for a name that is not a hero.
    static int GetDrawCountByHero(std::string_view name);
    /// Level 1..3 from the draw count (thresholds in Constants); 1 for a name without counters.
    static int GetHeroUpgradeLvl(std::string_view name);
    static int UpgradeLevelFromDraws(int drawCount);
    /// Adds cards and as many draws (so the level follows) and saves; the new draw count, or -1
    /// for a name that is not a hero or a negative count (nothing changes then).
    static int AddCards(std::string_view name, int cards);
};

}  // namespace game
