// fortline tables archer|knight|enemy|fortress [--category C] [--levels A-B] [--remote FILE] [--json]
//
// Prints the records the game's own balance tables build, one row per level, under the records'
// field names (enemies add `c`, the coin value the drop range is spread from). The tables take
// the designers' settings from assets/tables and their parameters from a save record kept in a
// fresh temporary folder (or under --data-dir, which then shows that folder's saved values).
// With --remote FILE the real balance check runs against a ready remote configuration holding
// the file's values, exactly as in the first app run after the values changed.
#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "app/AppServices.h"
#include "app/Cli.h"
#include "engine/Engine.h"
#include "game/balance/BalanceTables.h"
#include "game/core/GameServices.h"
#include "game/core/SaveManager.h"
#include "game/services/RemoteConfigManager.h"
#include "platform/Address.h"
#include "platform/Environment.h"
#include "platform/Paths.h"
#include "platform/RemoteConfig.h"
#include "platform/Services.h"

namespace app {

namespace {
namespace fs = std::filesystem;
using Row = nlohmann::ordered_json;

// The option values as the parser fills them in. An empty category, levels or remoteFile means
// that the option was not given: every enemy category, the whole table, or no remote
// configuration.
struct TablesOptions {
    std::string table;
    std::string category;
    std::string levels;
    std::string remoteFile;
    bool json = false;
};

/// Thrown for a problem the user can fix; the message is printed after "fortline tables: ".
struct ToolError {
    // For a status equal to kUsageError, RunTables passes the message to UsageError and returns
    // that call's result. With another status the message goes to standard error and the status
    // itself is returned.
    std::string message;
    int status;
};

// The defaults stand for a whole table: the range starts at level 1, and its end stays open until
// LevelsOf knows the table's size.
struct LevelRange {
    int first = 1;
    int last = 0;  // 0: up to the table's maxLevel
};

// Without text the result is the default range, 1 to 0. Otherwise the shared parser decides, and
// its reason for refusing the text is quoted in the error. The table's size is not known here, so
// LevelsOf checks the upper end later.
LevelRange ParseLevels(const std::string& text) {
    if (text.empty()) return {};
    auto range = ParseLevelRange(text);
    if (!range) throw ToolError{fmt::format("--levels \"{}\": {}", text, range.error()), 2};
    return {range.value().first, range.value().second};
}

/// The levels of a table the range asks for; a range beyond the table is an error.
std::pair<int, int> LevelsOf(const LevelRange& range, int maxLevel, std::string_view table) {
    // A last level of 0 becomes maxLevel. For a table of 50 levels, the default range gives 1-50
    // and 10-20 stays as it is, while 45-60 throws instead of being cut to 45-50.
    int last = range.last == 0 ? maxLevel : range.last;
    if (last > maxLevel)
        throw ToolError{fmt::format("--levels {}-{}: the {} table has levels 1-{}", range.first, last, table, maxLevel), 2};
    return {range.first, last};
}

/// A float as the shortest text that reads back, kept as a JSON number ("0.99", not 0.9900000095).
nlohmann::json Number(float value) {
    // JSON has no infinity or NaN, so such a value becomes null, which the text output shows as
    // "-".
    if (!std::isfinite(value)) return nullptr;
    // Converting the float straight to double would expose its rounding error. Formatting it first
    // gives the shortest text, such as "0.99", and reading that back as a double makes the JSON
    // writer print 0.99 too.
    return std::stod(fmt::format("{}", value));
}

std::vector<Row> ArcherRows(const LevelRange& range) {
    game::AchersUpgradeLevelSO& table = game::BalanceTables::Archers();
    // The balance check comes before the table's size and records are read, so the rows show what
    // the check leaves behind. The other row builders keep the same order.
    table.CheckArchersLevel();
    auto [first, last] = LevelsOf(range, table.MaxLevel(), "archer");
    std::vector<Row> rows;
    for (int level = first; level <= last; ++level) {
        std::optional<game::AchersUpgradeLevel> r = table.GetInfoCurrentLevelArcher(level);
        // A level for which the table returns no record is left out, so there can be fewer rows
        // than levels in the range.
        if (!r) continue;
        // An ordered object keeps its keys in the order written here, which is also the order of
        // the text columns. Without a template on the record, the table supplies the name for that
        // level, so the cell is still filled.
        rows.push_back(Row{{"level", r->level()},
                           {"priceCoin", r->priceCoin()},
                           {"priceGem", r->priceGem()},
                           {"damage", r->damage()},
                           {"attackSpeed", Number(r->attackSpeed())},
                           {"critChance", Number(r->critChance())},
                           {"unitTemplate", r->unitTemplate() ? r->unitTemplate()->name() : table.GetUnitTemplateName(level)},
                           {"spriteIcon", r->spriteIcon()},
                           {"skinSetting", r->skinSetting().Describe()}});
    }
    return rows;
}

std::vector<Row> KnightRows(const LevelRange& range) {
    game::KnightUpgradeLevelSO& table = game::BalanceTables::Knights();
    table.CheckKnightLevel();
    // The end of the range is settled against this table's own size, so the same --levels text can
    // fit one table and be refused for another.
    auto [first, last] = LevelsOf(range, table.MaxLevel(), "knight");
    std::vector<Row> rows;
    for (int level = first; level <= last; ++level) {
        std::optional<game::KnightUpgradeLevel> r = table.GetInfoCurrentLevelKnight(level);
        if (!r) continue;
        // The keys match the archer rows, with health and moveSpeed added. As there, the template
        // name falls back to the table's name for the level.
        rows.push_back(Row{{"level", r->level()},
                           {"priceCoin", r->priceCoin()},
                           {"priceGem", r->priceGem()},
                           {"damage", r->damage()},
                           {"health", r->health()},
                           {"attackSpeed", Number(r->attackSpeed())},
                           {"moveSpeed", Number(r->moveSpeed())},
                           {"critChance", Number(r->critChance())},
                           {"unitTemplate", r->unitTemplate() ? r->unitTemplate()->name() : table.GetUnitTemplateName(level)},
                           {"spriteIcon", r->spriteIcon()},
                           {"skinSetting", r->skinSetting().Describe()}});
    }
    return rows;
}

std::vector<Row> FortressRows(const LevelRange& range) {
    game::FortressUpgradesSO& table = game::BalanceTables::Fortress();
    table.CheckFortressLevel();
    auto [first, last] = LevelsOf(range, table.MaxLevel(), "fortress");
    std::vector<Row> rows;
    for (int level = first; level <= last; ++level) {
        game::FortressUpgradeLevel r;
        // This lookup counts from 0 while the range counts from 1, so --levels 3-5 asks for 2, 3
        // and 4. It fills r and returns false when there is nothing to show for that level.
        if (!table.GetInfoCurrentLevelFortress(level - 1, r)) continue;
        rows.push_back(Row{{"Level", r.Level()}, {"PriceCoin", r.PriceCoin()}, {"PriceGem", r.PriceGem()}, {"HP", r.HP()}});
    }
    return rows;
}

// Goes through the category tables in their stored order and puts their rows into one list, which
// is why each row starts with its category. An empty category selects all of them.
std::vector<Row> EnemyRows(const LevelRange& range, const std::string& category) {
    game::EnemyCategoryTables& tables = game::BalanceTables::Enemies();
    // One call checks the balance for the whole set of categories, so it stands before the loop
    // and runs even when a single category is printed.
    tables.CheckEnemyBalance();
    std::vector<Row> rows;
    for (const game::EnemyCategorySO& table : tables.EnemyCategorySO) {
        std::string_view name = game::CategoryEnemyName(table.categoryEnemy);
        // Skipped before the range is checked, so a category that was not asked for cannot cause a
        // range error. Without --category, the range has to fit every table: if one has 30 levels
        // and another 20, --levels 25 fails for the second and nothing is printed.
        if (!category.empty() && name != category) continue;
        auto [first, last] = LevelsOf(range, table.MaxLevel(), fmt::format("{} enemy", name));
        for (int level = first; level <= last; ++level) {
            std::optional<game::EnemyUpgradeLevel> r = table.GetInfoCurrentLevelEnemy(level);
            if (!r) continue;
            // Here c comes from the table, not from the record. A record without a template gives
            // null, with no fallback name as in the archer and knight rows.
            rows.push_back(Row{{"category", name},
                               {"level", r->level()},
                               {"c", table.CoinDropValue(level)},
                               {"dropCoinMin", r->dropCoinMin()},
                               {"dropCoinMax", r->dropCoinMax()},
                               {"damage", r->damage()},
                               {"health", r->health()},
                               {"attackSpeed", Number(r->attackSpeed())},
                               {"moveSpeed", Number(r->moveSpeed())},
                               {"critChance", Number(r->critChance())},
                               {"enemyTemplate", r->enemyTemplate() ? nlohmann::json(r->enemyTemplate()->name()) : nullptr}});
        }
    }
    return rows;
}

std::string CellText(const nlohmann::ordered_json& value) {
    // Strings are returned as they are, because dump() would put quotes around them. Numbers go
    // through dump(), so they look the same in the text and JSON outputs.
    if (value.is_string()) return value.get<std::string>();
    if (value.is_null()) return "-";
    return value.dump();
}

/// Aligned columns under the field names; the last column is left unpadded.
void PrintText(const std::vector<Row>& rows, std::ostream& out) {
    // The column names come from the first row, so without rows there is nothing to print, not
    // even a header.
    if (rows.empty()) return;
    std::vector<std::string> names;
    for (const auto& [name, value] : rows.front().items()) names.push_back(name);
    std::vector<size_t> widths;
    for (const std::string& name : names) widths.push_back(name.size());
    // Every row must have the keys of the first one: the rows are const, and reading a missing key
    // from a const JSON object is not allowed. Each width ends up as the longest of the name and
    // its cells.
    for (const Row& row : rows)
        for (size_t i = 0; i < names.size(); ++i) widths[i] = std::max(widths[i], CellText(row[names[i]]).size());
    // Builds one line from a function that gives the text for a column, so the header and the rows
    // share the same padding. In a column of width 5, "12" is followed by three spaces of padding
    // and two of separation.
    auto line = [&](auto cell) {
        std::string text;
        for (size_t i = 0; i < names.size(); ++i) {
            std::string content = cell(i);
            bool lastColumn = i + 1 == names.size();
            text += lastColumn ? content : fmt::format("{:<{}}  ", content, widths[i]);
        }
        out << text << '\n';
    };
    line([&](size_t i) { return names[i]; });
    for (const Row& row : rows) line([&](size_t i) { return CellText(row[names[i]]); });
}

/// Starts the remote-configuration manager over the file and waits until it is ready.
void StartRemote(engine::Engine& engine, platform::LocalRemoteConfig& service, const std::string& file) {
    // Registered before the manager is created, so the service is already in place when the
    // manager starts. Only the address is handed over; the caller keeps ownership.
    game::GameServices::SetRemoteConfig(&service);
    engine::GameObject* object = engine::GameObject::Create("RemoteConfigManager");
    game::RemoteConfigManager* manager = object->AddComponent<game::RemoteConfigManager>();
    // The engine is stepped here so that the manager can make progress. A failed fetch ends the
    // wait as well, since the manager may then never become ready.
    engine.StepUntil([&] { return manager->IsReady() || service.lastFetchStatus() == platform::FetchStatus::Failure; },
                     600);
    // The wait can end without success, so readiness is tested again. The service's own error is
    // preferred, and the general text is used when it has none.
    if (!manager->IsReady()) {
        std::string reason = service.lastFetchError();
        throw ToolError{fmt::format("--remote {}: the values could not be used: {}", file,
                                    reason.empty() ? "the remote configuration did not become ready" : reason),
                        1};
    }
}

// Runs the command from settings to output and returns the exit status. The helpers report user
// errors by throwing ToolError, which is turned into a message and a status at the end.
int RunTables(const TablesOptions& options, const GlobalOptions& global) {
    try {
        // Parsed first, so a malformed range is refused before any folder or engine is set up.
        LevelRange range = ParseLevels(options.levels);

        // The tool keeps its save record away from the player's: in a folder of its own, or in the
        // folder the user named.
        std::string error;
        std::unique_ptr<AppServices> services = AppServices::StartIsolated(global, "tables", error);
        // A null result means that the start failed, with the reason in error.
        if (!services) throw ToolError{error, 2};
        const fs::path assetsDir = services->paths().assets();
        engine::Engine engine;
        // Load returns its problems as a list, and none of them stops the command. They go to
        // standard error, so that standard output holds nothing but the table or the JSON.
        for (const std::string& problem : game::BalanceTables::Load(assetsDir))
            std::cerr << "fortline tables: " << problem << "; the built-in table settings are used\n";

        game::SaveManager* save = engine::GameObject::Create("SaveManager")->AddComponent<game::SaveManager>();
        // Each run of the tool is an app run of its own: a record saved by a game that did not
        // get to clear its balance flags must not skip the check.
        save->MyData.archerBalanceChecked = save->MyData.knightBalanceChecked = false;
        save->MyData.fortressBalanceChecked = save->MyData.enemysBalanceChecked = false;
        // Declared outside the if because StartRemote registers the object's address: it must
        // still exist while the rows are built below.
        std::unique_ptr<platform::LocalRemoteConfig> service;
        if (!options.remoteFile.empty()) {
            // The path is made absolute before it becomes a file URL, while error messages keep
            // the path as the user typed it.
            fs::path file = fs::absolute(options.remoteFile);
            service = std::make_unique<platform::LocalRemoteConfig>(platform::FileUrlFromPath(file), nullptr);
            StartRemote(engine, *service, options.remoteFile);
        }

        // The row builders run the balance checks, so this has to follow the loading of settings,
        // the clearing of the flags and the wait for remote values. The last branch takes every
        // other name, relying on the option's check to let only "enemy" get there.
        std::vector<Row> rows = options.table == "archer"     ? ArcherRows(range)
                                : options.table == "knight"   ? KnightRows(range)
                                : options.table == "fortress" ? FortressRows(range)
                                                              : EnemyRows(range, options.category);
        if (options.json) {
            // Created as an array explicitly, because a default JSON value is null: with no rows
            // this prints [] and not null.
            nlohmann::ordered_json array = nlohmann::ordered_json::array();
            for (Row& row : rows) array.push_back(std::move(row));
            std::cout << array.dump(2) << '\n';
        } else {
            PrintText(rows, std::cout);
        }
        return 0;
    } catch (const ToolError& e) {
        if (e.status == kUsageError) return UsageError("fortline tables", e.message, "fortline tables --help");
        std::cerr << "fortline tables: " << e.message << '\n';
        return e.status;
    }
}
}  // namespace

void AddTablesCommand(CLI::App& root, const GlobalOptions& global, int& exitStatus) {
    CLI::App* cmd = root.add_subcommand("tables", "Print the balance tables");
    // Shared ownership keeps the options alive after this function returns. The parser writes into
    // these fields later, and the callback holds its own copy of the pointer.
    auto options = std::make_shared<TablesOptions>();
    cmd->add_option("table", options->table, "The table: archer, knight, enemy or fortress")
        ->required()
        ->check(CLI::IsMember({"archer", "knight", "enemy", "fortress"}));
    cmd->add_option("--category", options->category, "Only this enemy category")
        ->check(CLI::IsMember({"Flying", "Humanoid", "Golem", "Animal", "Other"}));
    cmd->add_option("--levels", options->levels, "Only these levels, A-B or A (default: every level)")
        ->type_name("A-B");
    cmd->add_option("--remote", options->remoteFile,
                    "Run the balance check against remote values: a JSON object of keys and values")
        ->type_name("FILE")
        ->check(CLI::ExistingFile);
    cmd->add_flag("--json", options->json, "Print one JSON array of objects");
    cmd->footer(
        "Columns and JSON keys are the records' own field names. archer: level, priceCoin and priceGem (the upgrade's "
        "price), damage, attackSpeed (shots a second), critChance (0 to 1), unitTemplate (the archer's look), "
        "spriteIcon, skinSetting. fortress: Level, PriceCoin, PriceGem, HP (the fortress's hit points). enemy: "
        "category, level, c (the coin value the drop range dropCoinMin to dropCoinMax is spread from), damage, health, "
        "attackSpeed, moveSpeed, critChance, enemyTemplate (the unit it spawns, or null).\n");
    // Runs during parsing, after this function has returned, so global and exitStatus are held by
    // reference and must outlive the parse. The result is handed back through exitStatus because
    // the callback returns nothing.
    cmd->callback([options, &global, &exitStatus] {
        // This rule joins two arguments, while the checks above each look at a single value, so it
        // is tested once both are known.
        if (!options->category.empty() && options->table != "enemy") {
            exitStatus = UsageError("fortline tables", "--category goes with the enemy table", "fortline tables --help");
            return;
        }
        exitStatus = RunTables(*options, global);
    });
}

}  // namespace app
