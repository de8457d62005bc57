/*
 * Declares the record through which progress, settings and balance numbers pass between the game
 * and the save file. Its member initialisers and constructor make a new record; loading starts
 * from such a record and overwrites the fields the file supplies, so the initial value of a saved
 * field is also the fallback for a missing or refused member. VisitSavedFields is the one list of
 * what is saved, used for writing and reading alike. The enemy category maps are outside it and
 * come from ResetEnemyCategoryValues.
 */
#pragma once
// The player's whole progress: one record, held by the save manager and written to the save file
// after every change. The values below are those of a new record.
#include <map>
#include <string>
#include <vector>

#include "game/core/Biomes.h"
#include "game/core/CategoryEnemy.h"

namespace game {

struct SaveData {
    // Needed beside the initialisers: it stamps LastCoinCollect and fills the category maps.
    SaveData();

    // Main parameters.
    int Coins = 75;
    int Gems = 0;
    std::string LastCoinCollect;  // now (UTC) when the record is made; not read
    int LevelReached = 0;
    int MaxLevelReached = 0;
    // Levels count from 1, so a new record has level 1 to play while LevelReached is still 0.
    int LevelPlaying = 1;
    // Saved as its number; a number outside 0 to 4 in the file leaves Summer.
    Biomes CurrentBiom = Biomes::Summer;
    bool HasSound = true;
    bool HasMusic = true;
    bool FirstOpenApp = false;
    bool FirstOpenResGet = false;
    bool TutorialChestCollected = false;
    std::vector<int> DoneEasySteps;
    bool IsTutorialCompleted = false;

    // Upgrades.
    std::vector<int> ArchersCurrentLevel = std::vector<int>(5, 0);
    // Three entries is the size in a new record. Loading replaces the whole vector and does not
    // compare lengths, so a loaded record has as many entries as its file.
    std::vector<int> KnightsCurrentLevel = std::vector<int>(3, 0);
    int FortressCurrentLevel = 1;

    // Boost stock.
    int BoostUniversal = 0;
    int BoostSpawnHelp = 0;
    int BoostBlastWave = 0;
    int BoostEnergyShield = 0;

    // Loot boxes.
    int LootRewardCount = 0;
    int GemsReceiveCount = 0;
    int BoostReceiveCount = 0;
    bool KeyReceived = false;
    int KeysCurrentProbability = 100;
    int Keys = 0;
    int Spearman_Hero_Count = 0;
    int Swordsman_Hero_Count = 0;
    int Wizard_Hero_Count = 0;
    // The spelling differs from Spearman_Hero_Count, and both are member names in the file:
    // respelling either would leave the count in existing saves unread.
    int Spearsman_DrawnCount = 0;
    int Swordsman_DrawnCount = 0;
    int Wizard_DrawnCount = 0;

    // Free coins: end of the waiting time.
    std::string FreeCoinsEndTime;  // UTC, DateTimeText's form; empty: no cooldown yet
    bool OfferTimeUp = false;      // the quick button's countdown has run out

    // Daily reward.
    int LastDayGetReward = 0;
    std::string DataGetLastReward;  // local ISO 8601 ("2026-03-07T18:04:05"); set when the streak starts
    bool PlayerCancelGetReward = false;
    bool CurrentRewardPrepare = false;
    int RelevantLevel = 0;

    // Other.
    bool FirstLeve2KnightSet = false;
    int MobChestSlots = 0;
    int ChestsCollected = 0;
    bool IsFeedbackShown = false;
    int LevelStars = 0;

    // Whether each balance table has been compared with the remote values in this run.
    bool archerBalanceChecked = false;
    bool knightBalanceChecked = false;
    bool fortressBalanceChecked = false;
    bool enemysBalanceChecked = false;

    // Archer balance values.
    int archer_base_price = 25;
    float archer_step_upgrade = 5;
    float archer_multpl_upgrade = 1.1f;
    // Balance values are saved too, so a changed initialiser reaches only new records and files
    // without the member: a save holding 10 still loads 10.
    int archer_base_damage = 10;
    float archer_base_attack_speed = 1;
    float archer_base_crit_chance = 0;
    int archer_step_damage = 1;
    float archer_step_attack_speed = 0.01f;
    float archer_step_crit_chance = 0.1f;
    float archer_multpl_damage = 1.1f;
    float archer_multpl_attack_speed = 1;
    float archer_multpl_crit_chance = 1;

    // Knight balance values.
    int knight_base_price = 10;
    int knight_base_damage = 20;
    int knight_base_hp = 100;
    float knight_base_speed = 1;
    float knight_base_attack_speed = 1;
    float knight_base_crit_chance = 0;
    // Whole here but a float for archers: 5.0 in the file is read by both, while 5.5 is refused
    // here and leaves 5.
    int knight_step_upgrade = 5;
    int knight_step_damage = 1;
    int knight_step_hp = 1;
    float knight_step_speed = 0.1f;
    float knight_step_attack_speed = 0.1f;
    float knight_step_crit_chance = 0.1f;
    float knight_multpl_upgrade = 1.1f;
    float knight_multpl_damage = 1.1f;
    float knight_multpl_hp = 1;
    float knight_multpl_speed = 0.1f;
    float knight_multpl_attack_speed = 1;
    float knight_multpl_crit_chance = 1;

    // Fortress balance values.
    int _fortress_base_price = 25;
    float _fortress_step_upgrade = 5;
    float _fortress_multpl_upgrade = 1.1f;
    int _fortress_base_hp = 300;
    int _fortress_step_hp = 10;
    float _fortress_multpl_hp = 1.1f;

    // Levels.
    /// Version of the level file in the level catalogue (0: the default copy).
    int currentVersionBalanceGameLevels = 0;
    /// Stat multiplier of boss waves.
    int BossMultiplier = 3;

    // Enemy category values. Never written to the save file; a loaded record has these values.
    std::map<CategoryEnemy, int> enemy_base_damage;
    // After construction each category map has an entry for the five categories PerCategory lists;
    // operator[] with any other key would add a zero entry.
    std::map<CategoryEnemy, int> enemy_base_hp;
    std::map<CategoryEnemy, float> enemy_base_speed;
    std::map<CategoryEnemy, float> enemy_base_attack_speed;
    std::map<CategoryEnemy, float> enemy_base_crit_chance;
    std::map<CategoryEnemy, int> enemy_coin_drop;
    std::map<CategoryEnemy, int> enemy_step_damage;
    // Float although the base is whole: the initial step of 0.5 would become 0 in an int map.
    std::map<CategoryEnemy, float> enemy_step_hp;
    std::map<CategoryEnemy, float> enemy_step_speed;
    std::map<CategoryEnemy, float> enemy_step_attack_speed;
    std::map<CategoryEnemy, float> enemy_step_crit_chance;
    std::map<CategoryEnemy, int> enemy_step_coin_drop;
    std::map<CategoryEnemy, float> enemy_multpl_damage;
    std::map<CategoryEnemy, float> enemy_multpl_hp;
    std::map<CategoryEnemy, float> enemy_multpl_speed;
    std::map<CategoryEnemy, float> enemy_multpl_attack_speed;
    std::map<CategoryEnemy, float> enemy_multpl_crit_chance;
    std::map<CategoryEnemy, float> enemy_multpl_coin_drop;

    /// Sets the eighteen enemy category maps to their initial values.
    void ResetEnemyCategoryValues();

    /// Calls visit(name, field) for every field written to the save file, in file order.
    template <class Self, class Visitor>
    static void VisitSavedFields(Self& d, Visitor&& visit);

    // Compares the unsaved category maps and LastCoinCollect as well, so two new records made at
    // different times can differ. Floats compare exactly, which finite values survive through a
    // save and load because FloatJson writes decimals that read back as the same float.
    bool operator==(const SaveData&) const = default;
};

// Self is deduced, so one list serves a const record for Writer and a changeable one for Reader.
// The body stays in the header because a template must be visible where it is instantiated.
template <class Self, class Visitor>
void SaveData::VisitSavedFields(Self& d, Visitor&& visit) {
// FORTLINE_SAVED(Coins) becomes visit("Coins", d.Coins): the field's name is the file's member
// name. Renaming a field therefore leaves its value in existing saves unread, and a new field not
// listed below compiles but is back at its initial value after a load.
#define FORTLINE_SAVED(field) visit(#field, d.field)
    // The calls come in this order, but the JSON object keeps its members sorted by name and
    // Reader looks them up by name, so moving a line changes neither the saved text nor the values
    // read.
    FORTLINE_SAVED(Coins);
    FORTLINE_SAVED(Gems);
    FORTLINE_SAVED(LastCoinCollect);
    FORTLINE_SAVED(LevelReached);
    FORTLINE_SAVED(MaxLevelReached);
    FORTLINE_SAVED(LevelPlaying);
    FORTLINE_SAVED(CurrentBiom);
    FORTLINE_SAVED(HasSound);
    FORTLINE_SAVED(HasMusic);
    FORTLINE_SAVED(FirstOpenApp);
    FORTLINE_SAVED(FirstOpenResGet);
    FORTLINE_SAVED(TutorialChestCollected);
    FORTLINE_SAVED(DoneEasySteps);
    FORTLINE_SAVED(IsTutorialCompleted);
    FORTLINE_SAVED(ArchersCurrentLevel);
    FORTLINE_SAVED(KnightsCurrentLevel);
    FORTLINE_SAVED(FortressCurrentLevel);
    FORTLINE_SAVED(BoostUniversal);
    FORTLINE_SAVED(BoostSpawnHelp);
    FORTLINE_SAVED(BoostBlastWave);
    FORTLINE_SAVED(BoostEnergyShield);
    FORTLINE_SAVED(LootRewardCount);
    FORTLINE_SAVED(GemsReceiveCount);
    FORTLINE_SAVED(BoostReceiveCount);
    FORTLINE_SAVED(KeyReceived);
    FORTLINE_SAVED(KeysCurrentProbability);
    FORTLINE_SAVED(Keys);
    FORTLINE_SAVED(Spearman_Hero_Count);
    FORTLINE_SAVED(Swordsman_Hero_Count);
    FORTLINE_SAVED(Wizard_Hero_Count);
    FORTLINE_SAVED(Spearsman_DrawnCount);
    FORTLINE_SAVED(Swordsman_DrawnCount);
    FORTLINE_SAVED(Wizard_DrawnCount);
    FORTLINE_SAVED(FreeCoinsEndTime);
    FORTLINE_SAVED(OfferTimeUp);
    FORTLINE_SAVED(LastDayGetReward);
    FORTLINE_SAVED(DataGetLastReward);
    FORTLINE_SAVED(PlayerCancelGetReward);
    FORTLINE_SAVED(CurrentRewardPrepare);
    FORTLINE_SAVED(RelevantLevel);
    FORTLINE_SAVED(FirstLeve2KnightSet);
    FORTLINE_SAVED(MobChestSlots);
    FORTLINE_SAVED(ChestsCollected);
    FORTLINE_SAVED(IsFeedbackShown);
    FORTLINE_SAVED(LevelStars);
    FORTLINE_SAVED(archerBalanceChecked);
    FORTLINE_SAVED(knightBalanceChecked);
    FORTLINE_SAVED(fortressBalanceChecked);
    FORTLINE_SAVED(enemysBalanceChecked);
    FORTLINE_SAVED(archer_base_price);
    FORTLINE_SAVED(archer_step_upgrade);
    FORTLINE_SAVED(archer_multpl_upgrade);
    FORTLINE_SAVED(archer_base_damage);
    FORTLINE_SAVED(archer_base_attack_speed);
    FORTLINE_SAVED(archer_base_crit_chance);
    FORTLINE_SAVED(archer_step_damage);
    FORTLINE_SAVED(archer_step_attack_speed);
    FORTLINE_SAVED(archer_step_crit_chance);
    FORTLINE_SAVED(archer_multpl_damage);
    FORTLINE_SAVED(archer_multpl_attack_speed);
    FORTLINE_SAVED(archer_multpl_crit_chance);
    FORTLINE_SAVED(knight_base_price);
    FORTLINE_SAVED(knight_base_damage);
    FORTLINE_SAVED(knight_base_hp);
    FORTLINE_SAVED(knight_base_speed);
    FORTLINE_SAVED(knight_base_attack_speed);
    FORTLINE_SAVED(knight_base_crit_chance);
    FORTLINE_SAVED(knight_step_upgrade);
    FORTLINE_SAVED(knight_step_damage);
    FORTLINE_SAVED(knight_step_hp);
    FORTLINE_SAVED(knight_step_speed);
    FORTLINE_SAVED(knight_step_attack_speed);
    FORTLINE_SAVED(knight_step_crit_chance);
    FORTLINE_SAVED(knight_multpl_upgrade);
    FORTLINE_SAVED(knight_multpl_damage);
    FORTLINE_SAVED(knight_multpl_hp);
    FORTLINE_SAVED(knight_multpl_speed);
    FORTLINE_SAVED(knight_multpl_attack_speed);
    FORTLINE_SAVED(knight_multpl_crit_chance);
    FORTLINE_SAVED(_fortress_base_price);
    FORTLINE_SAVED(_fortress_step_upgrade);
    FORTLINE_SAVED(_fortress_multpl_upgrade);
    FORTLINE_SAVED(_fortress_base_hp);
    FORTLINE_SAVED(_fortress_step_hp);
    FORTLINE_SAVED(_fortress_multpl_hp);
    FORTLINE_SAVED(currentVersionBalanceGameLevels);
    // The list ends here: neither Writer nor Reader has an overload for a map, so a line for an
    // enemy category map would not compile.
    FORTLINE_SAVED(BossMultiplier);
#undef FORTLINE_SAVED
}

}  // namespace game
