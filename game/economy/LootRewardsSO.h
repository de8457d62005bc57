#pragma once
// The loot table: what each reward index of a draw pays (coins, gems, or which hero's card), and
// the price and size of a multiple draw. Read from the table asset
// assets/tables/LootRewardsSO.json; every list holds at least the three indices a draw gives.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class LootRewardsSO {
public:
    static constexpr std::string_view File = "LootRewardsSO.json";
    /// Indices a draw gives for each type.
    static constexpr int IndexCount = 3;

    struct Boost {
        int Id = 0;
        /// The hero's name (the key of the catalogue and the counters).
        std::string Name;
    };

    std::vector<int> GoldRewardAmounts{50, 150, 500};
    std::vector<int> GemRewardAmounts{5, 15, 50};
    std::vector<Boost> Boosts{{0, "Spearman"}, {1, "Swordsman"}, {2, "Wizard"}};
    /// Keys a multiple draw costs, and the rewards it shows one by one.
    int KeysForMultiDraw = 5;
    int RewardsInMultiDraw = 5;

    /// The hero card named `name`.
    bool TryFindBoost(std::string_view name, const Boost*& boost) const;

    /// Replaces the values with the text's; returns the problems ("file: member: what is
    /// wrong"), and keeps the old values when there is any.
    std::vector<std::string> Parse(std::string_view text, std::string_view file);
    std::vector<std::string> LoadFile(const std::filesystem::path& path);

    /// The process's table, loaded from the assets on first use (the built-in values when the
    /// file is missing or wrong, with the problems logged).
    static LootRewardsSO& Shared();
};

}  // namespace game
