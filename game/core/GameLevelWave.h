#pragma once
// One wave of a level: an enemy kind at a strength level, how many to send and how far apart.

namespace game {

struct GameLevelWave {
    GameLevelWave() = default;
    GameLevelWave(float wait, int enemyID, int numberSpawn, int levelEnemy, float rate, int isBoss)
        : Wait(wait), EnemyID(enemyID), NumberSpawn(numberSpawn), LevelEnemy(levelEnemy), Rate(rate), IsBoss(isBoss) {}

    /// Seconds of game time before the wave's first enemy.
    float Wait = 0;
    /// The enemy kind: an index into the enemy skeleton table.
    int EnemyID = 0;
    int NumberSpawn = 0;
    /// Strength level in the kind's category table.
    int LevelEnemy = 0;
    /// Seconds of game time between two enemies (the spawner adds 0.1 s).
    float Rate = 0;
    /// 1 marks a boss wave; any other value is an ordinary wave.
    int IsBoss = 0;

    bool operator==(const GameLevelWave&) const = default;
};

}  // namespace game
