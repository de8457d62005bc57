/*
 * Translates step types to names and back through one table, searched from the top in both
 * directions, so reading the step list and naming analytics events agree on the spelling.
 */
#include "game/tutorial/StepTypeNames.h"

#include <array>
#include <utility>

namespace game {
namespace {

// The size is written out: an extra row without raising it fails to compile, while too few rows
// would leave slots with empty names.
constexpr std::array<std::pair<StepType, std::string_view>, 18> kNames{{
    {StepType::None, "None"},
    {StepType::RebuildCastle, "RebuildCastle"},
    {StepType::PutFirstArcher, "PutFirstArcher"},
    {StepType::SetUpArchers, "SetUpArchers"},
    {StepType::FirstUpgradeArcher, "FirstUpgradeArcher"},
    {StepType::ChestFromMob, "ChestFromMob"},
    {StepType::OpenChestFromMob, "OpenChestFromMob"},
    {StepType::FirstOpenTavern, "FirstOpenTavern"},
    {StepType::GetFreeCoins, "GetFreeCoins"},
    {StepType::ShowBossLevel, "ShowBossLevel"},
    {StepType::FirstPlaceKnight, "FirstPlaceKnight"},
    {StepType::UpgradeKnight, "UpgradeKnight"},
    {StepType::UpgradeFortress, "UpgradeFortress"},
    {StepType::TryBoost, "TryBoost"},
    {StepType::OnCall_FirstMobChest, "OnCall_FirstMobChest"},
    {StepType::OnCall_ShowLivesPanel, "OnCall_ShowLivesPanel"},
    {StepType::OnCall_BuyFreeLife, "OnCall_BuyFreeLife"},
    {StepType::OnCall_StartOverWarning, "OnCall_StartOverWarning"},
}};

}  // namespace

std::string_view StepTypeName(StepType type) {
    for (const auto& [t, name] : kNames)
        if (t == type) return name;
    // A type without a row reads the same as StepType::None.
    return "None";
}

std::optional<StepType> StepTypeNamed(std::string_view name) {
    for (const auto& [t, n] : kNames)
        if (n == name) return t;
    // Matching is exact, including case. "None" yields StepType::None rather than nullopt, so
    // callers must reject it themselves.
    return std::nullopt;
}

}  // namespace game
