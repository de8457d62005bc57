#pragma once
// The knight table: eighteen balance parameters turned into one record per knight level (coin
// and gem price, damage, health, attack interval, move speed, crit chance, and the tier's
// template, skin and icon). The knight spawn points call CheckKnightLevel when they start, read
// the records of a point's level and of the next one, and call ResetSO on ResetEvent.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/Prefab.h"
#include "game/balance/BaseClassUpgradeLevelSO.h"
#include "game/balance/KnightUpgradeLevel.h"
#include "game/balance/UnitGearSet.h"

namespace game {

class KnightUpgradeLevelSO : public BaseClassUpgradeLevelSO {
public:
    static constexpr size_t ParameterCount = 18;
    /// The shortest attack interval a level gets, in seconds. The interval formula subtracts and
    /// does not stop at zero: with the default step it reaches 0 at level 10 and goes below, and a
    /// knight whose interval is 0 or less strikes on every frame, as often as the machine draws.
    /// 0.5 s is also the archers' fastest default shot interval.
    static constexpr float MinAttackInterval = 0.5f;

    /// The built level list; element i holds level i+1.
    std::vector<KnightUpgradeLevel> knightUpgradeLevel;
    /// Per tier (5 expected): the template objects, bound by content/ to the prefabs named in
    /// knightUpgradeLevelPrebafNames; an unbound tier gives an empty template.
    std::vector<engine::PrefabRef> knightUpgradeLevelPrebaf;
    std::vector<std::string> knightUpgradeLevelPrebafNames;
    /// Per tier (5 expected): the skin gear sets.
    std::vector<UnitGearSet> knightSkinLevel;
    /// Per tier (5 expected): the ids of the icons.
    std::vector<std::string> knightIconLevel;
    const std::vector<std::string>& KnightIconLevel() const { return knightIconLevel; }
    /// The parameter triples, in the order of the parameter list below.
    std::array<BalanceProperty, ParameterCount> knightProperties;

    // The class-wide parameters: each name is also the remote key and the save-record field.
    static inline int knight_base_price = 0;
    static inline int knight_base_damage = 0;
    static inline int knight_base_hp = 0;
    static inline float knight_base_speed = 0;
    static inline float knight_base_attack_speed = 0;
    static inline float knight_base_crit_chance = 0;
    static inline int knight_step_upgrade = 0;
    static inline int knight_step_damage = 0;
    static inline int knight_step_hp = 0;
    static inline float knight_step_speed = 0;
    static inline float knight_step_attack_speed = 0;
    static inline float knight_step_crit_chance = 0;
    static inline float knight_multpl_upgrade = 0;
    static inline float knight_multpl_damage = 0;
    static inline float knight_multpl_hp = 0;
    static inline float knight_multpl_speed = 0;
    static inline float knight_multpl_attack_speed = 0;
    static inline float knight_multpl_crit_chance = 0;
    /// The eighteen parameters with their class-wide copies and save-record fields, in order.
    static BalanceParameterList Parameters();

    /// Builds the list and compares it with the remote configuration, once per app run.
    void CheckKnightLevel();
    /// The record of `level`; none for 0 and for levels the list does not hold.
    std::optional<KnightUpgradeLevel> GetInfoCurrentLevelKnight(int level) const;
    engine::PrefabRef GetUnitTemplate(int level) const;
    UnitGearSet GetSkinSetting(int level) const;
    std::string GetSpriteIconSetting(int level) const;
    /// The name of the template object of the level's tier (as the table asset gives it).
    std::string GetUnitTemplateName(int level) const;

    void LoadParamSaveData() override;
    /// Takes all eighteen parameters from the remote configuration, then saves.
    void SetNewBalanceParam();
    /// Logs "OnPropertyChange", then SetNewBalanceParam and CalculateLevels.
    void OnPropertyChange() override;
    void CalculateLevels() override;
    void ResetSO() override;

protected:
    std::span<const BalanceProperty> Properties() const override { return knightProperties; }
};

}  // namespace game
