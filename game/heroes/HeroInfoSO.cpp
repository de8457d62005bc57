/*
 * Reads the hero catalogue from JSON and answers look-ups by hero name, description level and
 * ability name. Parse goes on past a faulty record and gathers the problems through Reader, so one
 * run can report several. The new list replaces the current one only when no problem was found;
 * otherwise the earlier heroes stay. Shared loads the catalogue at its first call and hands out
 * that same object afterwards.
 */
#include "game/heroes/HeroInfoSO.h"

#include <nlohmann/json.hpp>

#include "game/core/DataFile.h"
#include "platform/JsonFile.h"

namespace game {

using nlohmann::json;

std::string_view HeroInfo::Description(int level) const {
    // The level must match exactly; there is no falling back to a lower one. The returned view
    // points into this record's text and lasts no longer than it.
    for (const UpgradeFeature& feature : UpgradeFeatures)
        if (feature.Type == UpgradeTypes::Description && feature.UpgradeLvl == level) return feature.Value;
    return {};
}

const std::vector<int>& HeroInfo::Ability(std::string_view name) const {
    // Static, so that a reference to an empty list can be returned for an unknown ability.
    static const std::vector<int> none;
    auto found = AbilityLevels.find(name);
    return found == AbilityLevels.end() ? none : found->second;
}

// The first record wins if a name occurs twice. The pointer leads into the catalogue's own list,
// so changes made through it are seen by everyone, and it goes stale when Parse replaces the list.
bool HeroInfoSO::TryFindByName(std::string_view name, HeroInfo*& info) {
    for (HeroInfo& record : _heroList)
        if (record.Name == name) {
            info = &record;
            return true;
        }
    info = nullptr;
    return false;
}

namespace {

// Collects problems while reading one record; a missing or mistyped member is one problem.
struct Reader {
    std::string_view file;
    std::vector<std::string>& problems;

    void Problem(std::string_view where, std::string_view what) {
        problems.push_back(fmt::format("{}: {}: {}", file, where, what));
    }
    // Records a missing member itself, so callers only have to skip a null. The pointer leads into
    // the given object, which must stay alive while it is used.
    const json* Member(const json& object, const char* name, std::string_view where) {
        auto it = object.find(name);
        if (it == object.end()) {
            Problem(fmt::format("{}.{}", where, name), "missing");
            return nullptr;
        }
        return &*it;
    }
    template <class T>
    void Take(const json& object, const char* name, std::string_view where, T& out) {
        const json* value = Member(object, name, where);
        if (!value) return;
        // An int takes whole numbers only, so 3.0 is refused, while a floating-point member
        // accepts 3 as well as 3.5.
        bool fits = false;
        if constexpr (std::is_same_v<T, bool>) fits = value->is_boolean();
        else if constexpr (std::is_same_v<T, int>) fits = value->is_number_integer();
        else if constexpr (std::is_floating_point_v<T>) fits = value->is_number();
        else fits = value->is_string();
        // On a wrong type the target keeps the value it had.
        if (!fits) return Problem(fmt::format("{}.{}", where, name), "has the wrong type");
        out = value->get<T>();
    }
};

UpgradeTypes TypeNamed(std::string_view name) {
    if (name == "HP") return UpgradeTypes::HP;
    if (name == "Speed") return UpgradeTypes::Speed;
    if (name == "DamageToEnemy") return UpgradeTypes::DamageToEnemy;
    if (name == "Description") return UpgradeTypes::Description;
    // An unknown name is not reported as a problem; its feature is kept as None, which Description
    // passes over.
    return UpgradeTypes::None;
}

}  // namespace

std::vector<std::string> HeroInfoSO::Parse(std::string_view text, std::string_view file) {
    std::vector<std::string> problems;
    platform::Result<json> parsed = platform::ParseJson(text);
    // Text that is not valid JSON ends the reading with this single message.
    if (!parsed) return {fmt::format("{}: {}", file, parsed.error())};
    const json root = std::move(parsed).value();
    Reader read{file, problems};
    const json* list = root.is_object() ? read.Member(root, "heroes", "root") : nullptr;
    if (!list || !list->is_array() || list->empty()) {
        // Member has already reported a missing list, so this is added only for the other cases: a
        // root that is not an object, a value that is not a list, or an empty list.
        if (problems.empty()) read.Problem("heroes", "must be a list of hero records");
        return problems;
    }
    std::vector<HeroInfo> heroes;
    for (size_t i = 0; i < list->size(); ++i) {
        const json& entry = (*list)[i];
        const std::string where = fmt::format("heroes[{}]", i);
        if (!entry.is_object()) {
            read.Problem(where, "must be an object");
            continue;
        }
        // The reference holds only until the next emplace_back may move the records, so it is not
        // used beyond this pass. A record with problems may stay in the list, since the whole list
        // is then dropped.
        HeroInfo& hero = heroes.emplace_back();
        read.Take(entry, "Name", where, hero.Name);
        read.Take(entry, "HP", where, hero.HP);
        read.Take(entry, "Speed", where, hero.Speed);
        read.Take(entry, "WalkSpan", where, hero.WalkSpan);
        read.Take(entry, "WaitUntilFirstEnemy", where, hero.WaitUntilFirstEnemy);
        read.Take(entry, "AttackSpan", where, hero.AttackSpan);
        read.Take(entry, "DamageToEnemy", where, hero.DamageToEnemy);
        read.Take(entry, "AutoSpan", where, hero.AutoSpan);
        read.Take(entry, "Icon", where, hero.Icon);
        read.Take(entry, "HeroSprite", where, hero.HeroSprite);
        read.Take(entry, "PriceInGems", where, hero.PriceInGems);
        if (hero.PriceInGems < 0) read.Problem(where + ".PriceInGems", "may not be negative");
        if (const json* features = read.Member(entry, "UpgradeFeatures", where); features && features->is_array()) {
            for (const json& f : *features) {
                if (!f.is_object()) continue;
                UpgradeFeature& feature = hero.UpgradeFeatures.emplace_back();
                std::string type;
                read.Take(f, "Type", where + ".UpgradeFeatures", type);
                feature.Type = TypeNamed(type);
                read.Take(f, "UpgradeLvl", where + ".UpgradeFeatures", feature.UpgradeLvl);
                read.Take(f, "Value", where + ".UpgradeFeatures", feature.Value);
            }
        }
        if (const json* ability = read.Member(entry, "AbilityLevels", where); ability && ability->is_object()) {
            for (const auto& [name, values] : ability->items()) {
                // Every per-level list is indexed by the hero's level 1..3.
                if (!values.is_array() || values.size() < LevelCount) {
                    read.Problem(where + ".AbilityLevels." + name, "needs a number for each of the 3 levels");
                    continue;
                }
                std::vector<int>& numbers = hero.AbilityLevels[name];
                // A value that is not a number becomes 0 so that the later levels keep their
                // places: [10, "x", 30] gives 10, 0, 30. Lists longer than needed are kept whole.
                for (const json& v : values) numbers.push_back(v.is_number() ? v.get<int>() : 0);
            }
        }
    }
    // All or nothing: one problem in one hero keeps the whole new list out. A successful swap
    // destroys the old records, so HeroInfo pointers taken earlier must not be used after it.
    if (problems.empty()) _heroList = std::move(heroes);
    return problems;
}

std::vector<std::string> HeroInfoSO::LoadFile(const std::filesystem::path& path) { return ParseDataFile(*this, path); }

HeroInfoSO& HeroInfoSO::Shared() {
    // A local static is initialised once, even when several threads make the first call together.
    static HeroInfoSO catalogue = LoadSharedDataFile<HeroInfoSO>(std::filesystem::path("tables") / File, "Hero catalogue");
    return catalogue;
}

}  // namespace game
