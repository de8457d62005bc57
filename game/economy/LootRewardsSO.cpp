/*
 * Reads the loot table from JSON into a copy of the current values and swaps it in only when every
 * member passed its check. The helpers append their complaints to one shared list, and that list,
 * not their return values, decides whether the copy is kept. One pass therefore reports the
 * problems of all members together, and a bad file cannot leave a half-updated table.
 */
#include "game/economy/LootRewardsSO.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "game/core/DataFile.h"
#include "platform/JsonFile.h"

namespace game {

using nlohmann::json;

// The first match wins. The pointer refers into Boosts, so a later successful Parse, which
// replaces the list, leaves it dangling; on failure it is set to null.
bool LootRewardsSO::TryFindBoost(std::string_view name, const Boost*& boost) const {
    for (const Boost& candidate : Boosts)
        if (candidate.Name == name) {
            boost = &candidate;
            return true;
        }
    boost = nullptr;
    return false;
}

namespace {

bool ReadAmounts(const json& root, const char* name, std::string_view file, std::vector<int>& out,
                 std::vector<std::string>& problems) {
    auto it = root.find(name);
    if (it == root.end() || !it->is_array() || it->size() < LootRewardsSO::IndexCount) {
        problems.push_back(fmt::format("{}: {}: must be a list of at least {} amounts", file, name, LootRewardsSO::IndexCount));
        return false;
    }
    // Collected apart from `out`, so a bad entry late in the list leaves the earlier amounts
    // untouched.
    std::vector<int> amounts;
    for (const json& v : *it) {
        // The type is tested before the value is read, and the upper limit keeps each amount
        // within an int.
        if (!v.is_number_integer() || v.get<long long>() < 0 || v.get<long long>() > 1'000'000'000) {
            problems.push_back(fmt::format("{}: {}: every amount must be a whole number from 0 to 1000000000", file, name));
            return false;
        }
        amounts.push_back(v.get<int>());
    }
    out = std::move(amounts);
    return true;
}

bool ReadCount(const json& root, const char* name, std::string_view file, int& out, std::vector<std::string>& problems) {
    auto it = root.find(name);
    if (it == root.end() || !it->is_number_integer() || it->get<long long>() < 1 || it->get<long long>() > 100) {
        problems.push_back(fmt::format("{}: {}: must be a whole number from 1 to 100", file, name));
        return false;
    }
    out = it->get<int>();
    return true;
}

}  // namespace

std::vector<std::string> LootRewardsSO::Parse(std::string_view text, std::string_view file) {
    platform::Result<json> parsed = platform::ParseJson(text);
    if (!parsed) return {fmt::format("{}: {}", file, parsed.error())};
    const json root = std::move(parsed).value();
    if (!root.is_object()) return {fmt::format("{}: root: must be an object", file)};
    std::vector<std::string> problems;
    // Starting from the current values gives each reader something to overwrite, while this object
    // stays unchanged until the end.
    LootRewardsSO read = *this;
    ReadAmounts(root, "GoldRewardAmounts", file, read.GoldRewardAmounts, problems);
    ReadAmounts(root, "GemRewardAmounts", file, read.GemRewardAmounts, problems);
    ReadCount(root, "KeysForMultiDraw", file, read.KeysForMultiDraw, problems);
    ReadCount(root, "RewardsInMultiDraw", file, read.RewardsInMultiDraw, problems);
    auto boosts = root.find("Boosts");
    if (boosts == root.end() || !boosts->is_array() || boosts->size() < IndexCount) {
        problems.push_back(fmt::format("{}: Boosts: must be a list of at least {} hero cards", file, IndexCount));
    } else {
        // Cleared so that the file's cards replace the present ones instead of being added after
        // them.
        read.Boosts.clear();
        for (size_t i = 0; i < boosts->size(); ++i) {
            const json& entry = (*boosts)[i];
            // An entry that is not an object gets end() as a placeholder; the test below rejects
            // it before either iterator is looked at.
            auto id = entry.is_object() ? entry.find("Id") : entry.end();
            auto name = entry.is_object() ? entry.find("Name") : entry.end();
            if (!entry.is_object() || id == entry.end() || !id->is_number_integer() || name == entry.end() ||
                !name->is_string()) {
                problems.push_back(fmt::format("{}: Boosts[{}]: needs a whole Id and a Name", file, i));
                // Going on reports each bad card by its index. The skipped entry cannot leave a
                // short list in use, because the recorded problem blocks the swap.
                continue;
            }
            read.Boosts.push_back({id->get<int>(), name->get<std::string>()});
        }
    }
    if (problems.empty()) *this = std::move(read);
    return problems;
}

std::vector<std::string> LootRewardsSO::LoadFile(const std::filesystem::path& path) { return ParseDataFile(*this, path); }

LootRewardsSO& LootRewardsSO::Shared() {
    // A function-local static loads once, on the first call; later callers share the same
    // changeable table.
    static LootRewardsSO table = LoadSharedDataFile<LootRewardsSO>(std::filesystem::path("tables") / File, "Loot table");
    return table;
}

}  // namespace game
