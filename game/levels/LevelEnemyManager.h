#pragma once
// The wave spawner of a battle scene. When the scene starts it fetches the record of the level
// being played, fills the mob pool with one copy per enemy the level sends, and counts them.
// When the battle starts it plays the waves: each enemy comes from the pool to a random spawn
// point with its category's stats for its level (multiplied from the first boss wave on), and
// the progress event follows every enemy. Half a second after the last enemy is sent and gone,
// it declares victory.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Prefab.h"
#include "engine/Signal.h"
#include "game/balance/EnemyUpgradeLevel.h"
#include "game/combat/enemies/EnemySkeletonSO.h"
#include "game/core/GameLevel.h"
#include "game/core/pools/PoolMobsForLevel.h"
#include "game/levels/GameLevelSO.h"

namespace game {

/// The stats the spawner gives one enemy, already multiplied for boss waves.
struct EnemySpawnStats {
    int coinGiveMin = 0;
    int coinGiveMax = 0;
    float meleeDamage = 0;
    int meleeCrit = 0;
    float rangeDamage = 0;
    int rangeCrit = 0;
    /// Seconds between attacks, for either attack.
    float attackRate = 0;
    float moveSpeed = 0;
    int health = 0;

    /// The row of a level at a multiplier (1 for ordinary waves). The melee crit is the crit
    /// chance times the multiplier, truncated; the ranged crit the truncated chance times it.
    static EnemySpawnStats From(const EnemyUpgradeLevel& row, int multiplier);
    bool operator==(const EnemySpawnStats&) const = default;
};

class LevelEnemyManager : public engine::Component {
public:
    static inline engine::Ref<LevelEnemyManager> Instance;
    /// Reports for the second analytics service (the analytics manager forwards them).
    static inline engine::Signal<const std::string&> onReportMetricsEvent;

    static constexpr int FetchAttempts = 5;
    static constexpr int FetchRetryMilliseconds = 400;
    static constexpr int MiddleBattleLevel = 11;

    /// The enemy kinds by EnemyID: their templates and category tables.
    std::shared_ptr<EnemySkeletonSO> _skeletonSO;
    std::shared_ptr<game::GameLevelSO> GameLevelSO;
    engine::Ref<PoolMobsForLevel> poolMobsForLevel;
    std::vector<engine::Ref<engine::Transform>> spawnPositions;

    /// Fired once, on level 11 only, at the first 2-second check at which half of the level's
    /// enemies (rounded down) have been sent.
    engine::Signal<> OnMiddleBattle;

    const std::optional<game::GameLevel>& GameLevel() const { return _gameLevel; }
    int TotalEnemies() const { return totalEnemy; }
    int currentSpawn() const { return _currentSpawn; }
    /// Every enemy object sent in this battle, in order.
    const std::vector<engine::Ref<engine::GameObject>>& listEnemySpawned() const { return _listEnemySpawned; }
    /// Whether the pool preparation has finished (with or without a level).
    bool preparationDone() const { return _preparationDone; }

    /// Listener of GameManager::onStartGame: plays the level's waves.
    void Play(int level);
    /// Listener of GameManager::onVictory: stops every routine of the spawner.
    void Success(int level, int time);
    /// Sums NumberSpawn into the total, zeroes the sent count and logs the total; 0 (nothing
    /// logged) without a level.
    int GetTotalEnemies(const game::GameLevel* level);
    /// True while an enemy sent in this battle still exists and is active, a dead body that has
    /// not left the field included.
    bool isEnemyAlive() const;

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Routine PreparePool();
    /// The level being played from the catalogue: five tries, 400 ms of real time apart.
    engine::Routine GetNextLevelAsync(std::optional<game::GameLevel>& result);
    engine::Routine Spawning(game::GameLevel level);
    engine::Routine MiddleBattleWatch();
    void SpawnOne(const GameLevelWave& wave, int multiplier);
    /// The first template of the wave's kind, or null.
    engine::PrefabRef FirstTemplate(int enemyID) const;
    PoolMobsForLevel* Pool() const;

    std::optional<game::GameLevel> _gameLevel;
    int totalEnemy = 0;
    int _currentSpawn = 0;
    std::vector<engine::Ref<engine::GameObject>> _listEnemySpawned;
    bool _preparationDone = false;
    engine::Connection _victoryListener, _startListener;
};

}  // namespace game
