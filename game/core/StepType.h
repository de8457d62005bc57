#pragma once
// The tutorial's steps. The values from 450 up are started on call only.
#include <cstdint>

namespace game {

enum class StepType : int32_t {
    None = 0,
    RebuildCastle = 1,
    PutFirstArcher = 2,
    SetUpArchers = 3,
    FirstUpgradeArcher = 4,
    ChestFromMob = 5,
    OpenChestFromMob = 6,
    FirstOpenTavern = 7,
    GetFreeCoins = 8,
    ShowBossLevel = 9,
    FirstPlaceKnight = 10,
    UpgradeKnight = 11,
    UpgradeFortress = 12,
    TryBoost = 13,
    OnCall_FirstMobChest = 450,
    OnCall_ShowLivesPanel = 500,
    OnCall_BuyFreeLife = 501,
    OnCall_StartOverWarning = 510,
};

}  // namespace game
