#pragma once
// Built-in values, used wherever no remote value is at hand.
#include <string_view>

namespace game {

struct Constants {
    // Game speed.
    static constexpr float DefaultSpeedMultiplier = 1.3f;
    static constexpr float AccelerationMultiplier = 2.15f;
    // The victory screen's extra-coins reward.
    static constexpr float WinRewardMultiplier = 2.3f;
    // Free coins, daily rewards, chest rewards.
    static constexpr int DefaultValue = 100;
    static constexpr float FreeCoinMultiplier = 0.2f;
    // Hero upgrade levels from draw counts.
    static constexpr int Hero2ndUpgradeThreshold = 3;
    static constexpr int Hero3rdUpgradeThreshold = 5;
    // The tavern.
    static constexpr std::string_view TAVERN_ATTENTION = "Tavern_FreeRewards";
    static constexpr int FreeRewardDelayInMilliSec = 500;
    static constexpr float TavernAutoScrollTime = 0.5f;
    // The first level with chests from mobs.
    static constexpr int ChestsBegin = 4;
    // Boosts.
    static constexpr int Boosts_shield_price = 30;
    static constexpr float Boosts_shield_time = 10;
    static constexpr int Boosts_explosion_price = 90;
    static constexpr float Boosts_explosion_damage = 50;
    static constexpr float Boosts_explosion_multi = 0.2f;
    static constexpr int Boosts_knight_price = 60;
    static constexpr int Boosts_knight_amount = 3;
    static constexpr int Boosts_boost_price = 120;
    static constexpr float Boosts_boost_time = 10;
};

}  // namespace game
