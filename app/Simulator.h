#pragma once
// Plays battles headless in the real main scene, as fast as the machine runs, on a virtual
// clock: the loading scene, the main scene, a bot's spending, the start button, the waves, the
// result. One simulator keeps one save record across its battles, as a player's device would.
#include <cstdint>
#include <map>
#include <string>

namespace app {

enum class BotKind { Idle, Greedy };

struct BattleResult {
    int level = 0;
    bool victory = false;
    int stars = 0;
    int coinsGot = 0;
    float fortressHealth = 0;
    float fortressMaxHealth = 0;
    int enemiesSent = 0;
    int totalEnemy = 0;
    double gameSeconds = 0;
    double wallSeconds = 0;
    /// Boosts the bot used in the battle, by kind.
    std::map<std::string, int> boostsUsed;
    /// Zone spells the bot laid in the battle, by kind.
    std::map<std::string, int> zonesUsed;
    /// Chests of this battle (dropped by enemies, taken into a slot, lost for want of one) and
    /// those the bot opened before it, with the gems they paid.
    struct Chests {
        int dropped = 0, collected = 0, lost = 0, opened = 0, gems = 0;
    } chests;
    /// The highest archer level on the walls when the battle started.
    int topArcherLevel = 0;
    /// Heroes the bot called into the battle.
    int heroesCalled = 0;
    /// Loot draws the bot made at the heroes' altar before the battle.
    int lootDraws = 0;
    /// Set when the battle could not be played (no such level, the level file was refused, the
    /// scene did not load...); the other fields then mean nothing.
    std::string error;

    /// One JSON object; {"level": N, "result": "error", "error": "..."} for a battle not played.
    std::string ToJson() const;
    std::string ToText() const;
};

class Simulator {
public:
    /// The engine and the game's scenes; the app's services must exist already. The game's clock
    /// starts at noon of a fixed day and moves `daysPerLevel` days before each battle.
    Simulator(uint64_t seed, BotKind bot, int daysPerLevel = 0);
    ~Simulator();
    Simulator(const Simulator&) = delete;
    Simulator& operator=(const Simulator&) = delete;

    /// Plays the level once from the current save record.
    BattleResult PlayLevel(int level);
    /// The level the save record would play next (after victories it moves on).
    int NextLevel() const;

    /// Game seconds a battle may last before it counts as lost (a stuck battle must end).
    static constexpr double kMaxBattleSeconds = 900;
    static constexpr float kFrameSeconds = 1.f / 60.f;

private:
    struct State;
    State* _state;
};

}  // namespace app
