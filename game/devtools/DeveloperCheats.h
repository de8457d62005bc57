#pragma once
// What the developer overlay does to the game: currencies, boosts and hero cards for nothing, a
// battle ended at once, a jump to any level, the tutorial's progress and the full reset. Each
// goes through the game's own path (the resource handler, the boost stock, the game manager, the
// save record), so the same events are raised and every view refreshes as it would in play.
#include <string_view>

#include "game/economy/ResourcesType.h"

namespace game {

class DeveloperCheats {
public:
    /// Adds coins, gems or keys through ResourcesHandler (which raises the currency's event).
    static bool AddCurrency(ResourcesType type, int amount);
    /// Adds `each` to the stock of every boost kind and raises BoostNumberEvent for each.
    static void AddBoosts(int each);
    /// Adds cards to a hero (and as many draws, so its level follows) and raises
    /// HeroDrawChangedEvent; false for a name that is not a hero or a negative count.
    static bool AddHeroCards(std::string_view hero, int cards);
    /// Ends the battle now, won or lost, as the game manager does; false outside a battle.
    static bool ForceVictory();
    static bool ForceDefeat();
    /// Makes `level` the level to play (the levels before it count as passed) and reloads the
    /// main scene; false for a level the level file does not have.
    static bool JumpToLevel(int level);
    /// The number of levels the loaded level file holds (0 before it is loaded).
    static int LevelCount();
    /// Marks the first `stepsDone` tutorial steps done in the save record (the rest not done);
    /// all of them done completes the tutorial. Clamped to 0..TutorialSteps().
    static void SetTutorialProgress(int stepsDone);
    /// How many of the tutorial's steps the save record holds as done, in step order.
    static int TutorialProgress();
    static int TutorialSteps();
    /// The full reset: the preference store emptied, the default record, ResetEvent; then the
    /// main scene is reloaded so that nothing shows the old progress.
    static void FullReset();
};

}  // namespace game
