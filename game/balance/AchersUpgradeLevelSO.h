#pragma once
// The archer table: twelve balance parameters turned into one record per archer level (coin and
// gem price, arrow damage, shot interval, crit chance, and the tier's template, skin and icon).
// The archer slots call CheckArchersLevel when they start, read the records of a slot's level
// and of the next one, and call ResetSO on ResetEvent.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/Prefab.h"
#include "game/balance/AchersUpgradeLevel.h"
#include "game/balance/BaseClassUpgradeLevelSO.h"
#include "game/balance/UnitGearSet.h"

namespace game {

class AchersUpgradeLevelSO : public BaseClassUpgradeLevelSO {
public:
    static constexpr size_t ParameterCount = 12;

    /// The built level list; element i holds level i+1.
    std::vector<AchersUpgradeLevel> achersUpgradeLevel;
    /// Per tier (5 expected): the template objects, bound by content/ to the prefabs named in
    /// achersUpgradeLevelPrebafNames; an unbound tier gives an empty template.
    std::vector<engine::PrefabRef> achersUpgradeLevelPrebaf;
    std::vector<std::string> achersUpgradeLevelPrebafNames;
    /// Per tier (5 expected): the skin gear sets.
    std::vector<UnitGearSet> achersSkinLevel;
    /// Per tier (5 expected): the ids of the head icons.
    std::vector<std::string> achersIconLevel;
    const std::vector<std::string>& AchersIconLevel() const { return achersIconLevel; }
    /// The parameter triples, in the order of the parameter list below.
    std::array<BalanceProperty, ParameterCount> archerProperties;

    // The class-wide parameters: each name is also the remote key and the save-record field.
    static inline int archer_base_price = 0;
    static inline float archer_step_upgrade = 0;
    static inline float archer_multpl_upgrade = 0;
    static inline int archer_base_damage = 0;
    static inline float archer_base_attack_speed = 0;
    static inline float archer_base_crit_chance = 0;
    static inline int archer_step_damage = 0;
    static inline float archer_step_attack_speed = 0;
    static inline float archer_step_crit_chance = 0;
    static inline float archer_multpl_damage = 0;
    static inline float archer_multpl_attack_speed = 0;
    static inline float archer_multpl_crit_chance = 0;
    /// The twelve parameters with their class-wide copies and save-record fields, in order.
    static BalanceParameterList Parameters();

    /// Builds the list and compares it with the remote configuration, once per app run.
    void CheckArchersLevel();
    /// The record of `level`; none for 0 and for levels the list does not hold.
    std::optional<AchersUpgradeLevel> GetInfoCurrentLevelArcher(int level) const;
    engine::PrefabRef GetUnitTemplate(int level) const;
    UnitGearSet GetSkinSetting(int level) const;
    std::string GetSpriteIconSetting(int level) const;
    /// The name of the template object of the level's tier (as the table asset gives it).
    std::string GetUnitTemplateName(int level) const;

    void LoadParamSaveData() override;
    /// Takes all twelve parameters from the remote configuration, then saves.
    void SetNewBalanceParam();
    /// Logs "OnPropertyChange", then SetNewBalanceParam and CalculateLevels.
    void OnPropertyChange() override;
    void CalculateLevels() override;
    void ResetSO() override;

protected:
    std::span<const BalanceProperty> Properties() const override { return archerProperties; }
};

}  // namespace game
