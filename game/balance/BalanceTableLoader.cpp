/*
 * Reads the balance table files from JSON text and sets the tables from them, or returns a list of
 * problems and leaves the tables as they were. Each parser makes a checker for its file, reads
 * every member through it into local values, and looks at the collected problems once at the end.
 * Reading goes on after a bad member, so one pass can report several mistakes. Only when the list
 * is empty are the local values moved into the table, so a table is never left half filled by a
 * refused file.
 */
#include "game/balance/BalanceTableLoader.h"

#include <fmt/format.h>

#include <cmath>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/Files.h"
#include "platform/JsonFile.h"

namespace game {

namespace {
using nlohmann::json;

// Keeps messages short: a text of 41 or more bytes is cut to 37 plus three dots, 40 in total.
std::string Shown(const json& value) {
    std::string text = value.dump();
    return text.size() > 40 ? text.substr(0, 37) + "..." : text;
}

/// Collects the problems of one file while its members are read.
class TableFileChecker {
public:
    explicit TableFileChecker(std::string_view file) : _file(file) {}

    std::vector<std::string> problems;

    // An empty `where` means the problem concerns the whole document, so the message names only
    // the file.
    void Problem(std::string_view where, std::string_view message) {
        problems.push_back(where.empty() ? fmt::format("{}: {}", _file, message)
                                         : fmt::format("{}: {}: {}", _file, where, message));
    }

    /// The document, when it is one JSON object.
    std::optional<json> Root(std::string_view text) {
        platform::Result<json> parsed = platform::ParseJson(text);
        if (!parsed) {
            Problem("", "not valid JSON");
            return std::nullopt;
        }
        // The document is handed to the caller by value. Member and List return pointers into it,
        // so the caller has to keep it alive while it uses them.
        json root = std::move(parsed).value();
        if (!root.is_object()) {
            Problem("", fmt::format("expected an object, found {}", Shown(root)));
            return std::nullopt;
        }
        return root;
    }

    /// Reports members other than `known`.
    void OnlyMembers(const json& object, std::initializer_list<std::string_view> known, std::string_view where) {
        // A misspelt required member is reported twice, here as unknown and by Member as missing,
        // which shows both the wrong name and the expected one.
        for (const auto& [name, value] : object.items()) {
            bool isKnown = false;
            for (std::string_view k : known) isKnown = isKnown || name == k;
            if (!isKnown) Problem(Where(where, name), "unknown member");
        }
    }

    const json* Member(const json& object, std::string_view name, std::string_view where) {
        auto it = object.find(name);
        if (it == object.end()) {
            Problem(Where(where, name), "missing");
            return nullptr;
        }
        return &*it;
    }

    std::optional<int> WholeNumber(const json& object, std::string_view name, int lowest, int highest,
                                   std::string_view where = {}) {
        const json* value = Member(object, name, where);
        if (!value) return std::nullopt;
        // 5 passes but 5.0 does not, since JSON numbers with a fraction part are parsed as
        // floating point. An unsigned value too large for int64_t turns negative in the
        // conversion, and as the lowest bound is 0 or 1 in the calls here, it still fails the
        // range check.
        if (value->is_number_integer()) {
            auto number = value->get<int64_t>();
            if (number >= lowest && number <= highest) return static_cast<int>(number);
        }
        Problem(Where(where, name),
                fmt::format("expected a whole number from {} to {}, found {}", lowest, highest, Shown(*value)));
        return std::nullopt;
    }

    std::optional<float> Number(const json& object, std::string_view name, double lowest, double highest,
                                std::string_view where = {}) {
        const json* value = Member(object, name, where);
        if (!value) return std::nullopt;
        if (value->is_number()) {
            auto number = value->get<double>();
            // The range is checked on the double, both ends included, before narrowing to float.
            // Whole numbers such as 1 are accepted too.
            if (std::isfinite(number) && number >= lowest && number <= highest) return static_cast<float>(number);
        }
        Problem(Where(where, name), fmt::format("expected a number from {} to {}, found {}", lowest, highest, Shown(*value)));
        return std::nullopt;
    }

    /// An array of at least `minimum` elements.
    const json* List(const json& object, std::string_view name, size_t minimum) {
        const json* value = Member(object, name, {});
        if (!value) return nullptr;
        // Only the lower limit is enforced; a longer list passes, and its extra entries are
        // checked and kept by the readers like the others.
        if (!value->is_array() || value->size() < minimum) {
            std::string found = value->is_array() ? fmt::format("{} {}", value->size(), value->size() == 1 ? "entry" : "entries") : Shown(*value);
            Problem(Where({}, name), fmt::format("expected a list of at least {} entries, found {}", minimum, found));
            return nullptr;
        }
        return value;
    }

    std::optional<std::vector<std::string>> Texts(const json& object, std::string_view name, size_t minimum) {
        const json* list = List(object, name, minimum);
        if (!list) return std::nullopt;
        std::vector<std::string> texts;
        // The loop carries on after a bad entry so that each one is reported with its index. A
        // single bad entry makes the whole result empty, because dropping it would shift the later
        // names to the wrong tier.
        bool ok = true;
        for (size_t i = 0; i < list->size(); ++i) {
            const json& entry = (*list)[i];
            if (entry.is_string() && !entry.get<std::string>().empty()) {
                texts.push_back(entry.get<std::string>());
            } else {
                Problem(fmt::format("\"{}\"[{}]", name, i), fmt::format("expected a name, found {}", Shown(entry)));
                ok = false;
            }
        }
        return ok ? std::optional(std::move(texts)) : std::nullopt;
    }

    // Parts not mentioned keep what a default UnitGearSet holds, so an empty object is accepted.
    // An unknown part or a variant outside 0 to 999 refuses the whole set, after the remaining
    // parts have been checked.
    std::optional<UnitGearSet> GearSet(const json& entry, std::string_view where) {
        if (!entry.is_object()) {
            Problem(where, fmt::format("expected a gear set object, found {}", Shown(entry)));
            return std::nullopt;
        }
        UnitGearSet gear;
        bool ok = true;
        for (const auto& [name, value] : entry.items()) {
            std::optional<engine::GearPart> part = GearPartOfName(name);
            if (!part) {
                Problem(Where(where, name), "not a gear part (arm, armour, weapon, shoulder, face, feet, hair, "
                                            "helmet, shield, quiver)");
                ok = false;
                continue;
            }
            // Looks the member up again by name, so that the range check and its message are the
            // same as for other whole numbers.
            std::optional<int> variant = WholeNumber(entry, name, 0, 999, where);
            if (variant) gear.Set(*part, *variant);
            ok = ok && variant.has_value();
        }
        return ok ? std::optional(gear) : std::nullopt;
    }

private:
    // Builds the path shown in messages: "maxLevel" at the top level, or "EnemyCategorySO"[2],
    // "maxLevel" inside a list entry.
    static std::string Where(std::string_view where, std::string_view name) {
        return where.empty() ? fmt::format("\"{}\"", name) : fmt::format("{}, \"{}\"", where, name);
    }
    static std::optional<engine::GearPart> GearPartOfName(std::string_view name) {
        // Compares with the engine's own part names, so the match is exact, including upper and
        // lower case.
        for (int i = 0; i < engine::kGearPartCount; ++i) {
            auto part = static_cast<engine::GearPart>(i);
            if (engine::GearPartName(part) == name) return part;
        }
        return std::nullopt;
    }

    std::string _file;
};

constexpr auto TierCount = static_cast<size_t>(BaseClassUpgradeLevelSO::TierCount);
}  // namespace

namespace {
/// Where a unit table with per-tier looks keeps what its file sets: the member names of its three
/// tier lists and the fields they go to.
struct TieredTableFields {
    // The vectors are references into the table being loaded, so assigning to them changes the
    // table itself.
    std::string_view templatesMember, skinsMember, iconsMember;
    std::vector<std::string>& templateNames;
    std::vector<UnitGearSet>& skins;
    std::vector<std::string>& icons;
};

std::vector<std::string> ParseTieredTable(std::string_view text, std::string_view file, BaseClassUpgradeLevelSO& table,
                                          const TieredTableFields& fields) {
    TableFileChecker check(file);
    std::optional<json> root = check.Root(text);
    // Without a root object there are no members to check, so this is the one early return before
    // the rest is read.
    if (!root) return check.problems;
    check.OnlyMembers(*root, {"maxLevel", fields.templatesMember, fields.skinsMember, fields.iconsMember}, {});
    std::optional<int> maxLevel = check.WholeNumber(*root, "maxLevel", 1, BalanceTableLoader::MaxLevelLimit);
    auto templates = check.Texts(*root, fields.templatesMember, TierCount);
    auto icons = check.Texts(*root, fields.iconsMember, TierCount);
    std::vector<UnitGearSet> skins;
    // A refused gear set is skipped, which would leave the list short and its tiers shifted. It
    // also adds a problem, so such a list never gets past the check below.
    if (const json* list = check.List(*root, fields.skinsMember, TierCount)) {
        for (size_t i = 0; i < list->size(); ++i)
            if (auto gear = check.GearSet((*list)[i], fmt::format("\"{}\"[{}]", fields.skinsMember, i)))
                skins.push_back(*gear);
    }
    // An empty result from the checker comes with a recorded problem. Past this line maxLevel,
    // templates and icons therefore hold values and can be dereferenced; a new reader must report
    // its failures the same way.
    if (!check.problems.empty()) return check.problems;

    table.SetMaxLevel(*maxLevel);
    fields.templateNames = std::move(*templates);
    fields.icons = std::move(*icons);
    fields.skins = std::move(skins);
    return {};
}
}  // namespace

std::vector<std::string> BalanceTableLoader::ParseArcherTable(std::string_view text, std::string_view file,
                                                              AchersUpgradeLevelSO& table) {
    // The file's "achersUpgradeLevelPrebaf" member holds names, so it goes to
    // achersUpgradeLevelPrebafNames and not to the list of template objects.
    return ParseTieredTable(text, file, table,
                            {"achersUpgradeLevelPrebaf", "achersSkinLevel", "achersIconLevel",
                             table.achersUpgradeLevelPrebafNames, table.achersSkinLevel, table.achersIconLevel});
}

std::vector<std::string> BalanceTableLoader::ParseKnightTable(std::string_view text, std::string_view file,
                                                              KnightUpgradeLevelSO& table) {
    return ParseTieredTable(text, file, table,
                            {"knightUpgradeLevelPrebaf", "knightSkinLevel", "knightIconLevel",
                             table.knightUpgradeLevelPrebafNames, table.knightSkinLevel, table.knightIconLevel});
}

std::vector<std::string> BalanceTableLoader::ParseFortressTable(std::string_view text, std::string_view file,
                                                                FortressUpgradesSO& table) {
    TableFileChecker check(file);
    std::optional<json> root = check.Root(text);
    if (!root) return check.problems;
    check.OnlyMembers(*root, {"maxLevel"}, {});
    std::optional<int> maxLevel = check.WholeNumber(*root, "maxLevel", 1, MaxLevelLimit);
    if (!check.problems.empty()) return check.problems;
    // Reached only when the level was read and lies between 1 and MaxLevelLimit.
    table.SetMaxLevel(*maxLevel);
    return {};
}

std::vector<std::string> BalanceTableLoader::ParseEnemyCategories(std::string_view text, std::string_view file,
                                                                  EnemyCategoryTables& tables) {
    TableFileChecker check(file);
    std::optional<json> root = check.Root(text);
    if (!root) return check.problems;
    check.OnlyMembers(*root, {"EnemyCategorySO"}, {});
    std::vector<EnemyCategorySO> read;
    // The minimum length works together with the check for repeated categories below: a list that
    // is long enough and repeats none cannot leave a category out.
    if (const json* list = check.List(*root, "EnemyCategorySO", AllCategoryEnemy.size())) {
        for (size_t i = 0; i < list->size(); ++i) {
            const json& entry = (*list)[i];
            std::string where = fmt::format("\"EnemyCategorySO\"[{}]", i);
            if (!entry.is_object()) {
                check.Problem(where, fmt::format("expected an object, found {}", Shown(entry)));
                continue;
            }
            check.OnlyMembers(entry, {"categoryEnemy", "maxLevel", "CoinDropMinDifference", "CoinDropMaxDifference"},
                              where);
            std::optional<CategoryEnemy> category;
            if (const json* name = check.Member(entry, "categoryEnemy", where)) {
                if (name->is_string()) category = CategoryEnemyFromName(name->get<std::string>());
                if (!category)
                    check.Problem(where + ", \"categoryEnemy\"",
                                  fmt::format("expected Flying, Humanoid, Golem, Animal or Other, found {}", Shown(*name)));
            }
            // Compares with the entries accepted so far. An earlier entry with a fault of its own
            // is not among them, but its problem already refuses the file.
            for (const EnemyCategorySO& earlier : read)
                if (category && earlier.categoryEnemy == *category)
                    check.Problem(where + ", \"categoryEnemy\"",
                                  fmt::format("{} is listed twice", CategoryEnemyName(*category)));
            std::optional<int> maxLevel = check.WholeNumber(entry, "maxLevel", 1, MaxLevelLimit, where);
            std::optional<float> lower = check.Number(entry, "CoinDropMinDifference", 0, 1, where);
            std::optional<float> upper = check.Number(entry, "CoinDropMaxDifference", 0, 100, where);
            // The problems are already recorded, so the entry is simply skipped. The values below
            // are dereferenced and must all be present.
            if (!category || !maxLevel || !lower || !upper) continue;
            // The reference lasts only until the next emplace_back, which may move the elements,
            // so it is used within this pass alone.
            EnemyCategorySO& table = read.emplace_back(*category);
            table.SetMaxLevel(*maxLevel);
            table.CoinDropMinDifference = *lower;
            table.CoinDropMaxDifference = *upper;
        }
    }
    if (!check.problems.empty()) return check.problems;
    // Replaces the whole list, so tables from an earlier load do not remain beside the new ones.
    tables.EnemyCategorySO = std::move(read);
    return {};
}

// Returns the error message, or an empty string on success. `text` is assigned only when the read
// succeeds, so it keeps its old content on failure.
std::string BalanceTableLoader::ReadText(const std::filesystem::path& path, std::string& text) {
    platform::Result<std::string> read = platform::ReadFile(path);
    if (!read) return read.error();
    text = std::move(read).value();
    return {};
}

}  // namespace game
