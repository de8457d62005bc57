#pragma once
// The hero catalogue: one record per hero ("Spearman", "Swordsman", "Wizard"), read from the
// table asset assets/tables/HeroInfoSO.json. The name ties the record to the hero's template and
// to its counters in the save record. Besides the catalogue values, each record carries its
// ability's per-level numbers (`AbilityLevels`, e.g. "damage": [40, 60, 90]), which the hero
// templates take, so a designer tunes every hero number in one file.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Prefab.h"

namespace game {

enum class UpgradeTypes : int { None = 0, HP = 1, Speed = 2, DamageToEnemy = 3, Description = 4 };

struct UpgradeFeature {
    UpgradeTypes Type = UpgradeTypes::None;
    int UpgradeLvl = 1;
    std::string Value;
};

struct HeroInfo {
    std::string Name;
    int HP = 0;
    float Speed = 0;
    float WalkSpan = 0;
    bool WaitUntilFirstEnemy = false;
    float AttackSpan = 0;
    float DamageToEnemy = 0;
    engine::PrefabRef Weapon;
    bool AutoSpan = false;
    /// Sprite ids; the content draws them.
    std::string Icon;
    std::string HeroSprite;
    int PriceInGems = 0;
    std::vector<UpgradeFeature> UpgradeFeatures;
    std::map<std::string, std::vector<int>, std::less<>> AbilityLevels;

    int CurrentUpgradeLevel() const { return _currentUpgradeLevel; }
    void SetCurrentUpgradeLevel(int level) { _currentUpgradeLevel = level; }

    /// The `Description` feature of `level`, empty when there is none.
    std::string_view Description(int level) const;
    /// AbilityLevels[name], empty when missing.
    const std::vector<int>& Ability(std::string_view name) const;

private:
    int _currentUpgradeLevel = 1;
};

class HeroInfoSO {
public:
    static constexpr std::string_view File = "HeroInfoSO.json";
    static constexpr int LevelCount = 3;

    std::vector<HeroInfo>& HeroList() { return _heroList; }
    const std::vector<HeroInfo>& HeroList() const { return _heroList; }

    /// The first record named exactly `name`.
    bool TryFindByName(std::string_view name, HeroInfo*& info);

    /// Replaces the records with the text's; returns the problems ("file: member: what is
    /// wrong"), and keeps the old records when there is any.
    std::vector<std::string> Parse(std::string_view text, std::string_view file);
    std::vector<std::string> LoadFile(const std::filesystem::path& path);

    /// The process's catalogue, loaded from the assets on first use.
    static HeroInfoSO& Shared();

    std::vector<HeroInfo> _heroList;
};

}  // namespace game
