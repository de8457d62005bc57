/*
 * Runs a battle's enemies from preparation to victory. Start launches PreparePool, which fetches
 * the level record, queues a template per wave in the mob pool and stores the record in
 * _gameLevel; Play returns without spawning until that record is there, then hands a copy to
 * Spawning. Spawning walks the waves and calls SpawnOne for each unit, and the list of sent units
 * that SpawnOne builds is what isEnemyAlive polls to decide when the field is clear. The sent
 * count and the total are shared with MiddleBattleWatch, which polls them on its own timer.
 */
#include "game/levels/LevelEnemyManager.h"

#include <algorithm>
#include <fmt/format.h>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "game/balance/BalanceArithmetic.h"
#include "game/combat/enemies/Enemy.h"
#include "game/combat/enemies/GiveCoinWhenDie.h"
#include "game/core/EventBus.h"
#include "game/core/GameManager.h"
#include "game/core/GlobalValue.h"
#include "game/core/SaveData.h"
#include "game/core/events/ChangeEnemyWavePercentEvent.h"
#include "game/core/events/onStartCalcChestForLevelEvent.h"

namespace game {

namespace {
// The product is formed in double, so two large ints cannot overflow before the conversion back to
// int.
int Times(int value, int multiplier) {
    return BalanceArithmetic::ToInt(static_cast<double>(value) * static_cast<double>(multiplier));
}
}  // namespace

EnemySpawnStats EnemySpawnStats::From(const EnemyUpgradeLevel& row, int multiplier) {
    const auto m = static_cast<float>(multiplier);
    EnemySpawnStats stats;
    stats.coinGiveMin = Times(row.dropCoinMin(), multiplier);
    stats.coinGiveMax = Times(row.dropCoinMax(), multiplier);
    stats.meleeDamage = m * static_cast<float>(row.damage());
    stats.meleeCrit = BalanceArithmetic::ToInt(static_cast<double>(row.critChance() * m));
    stats.rangeDamage = stats.meleeDamage;
    // The chance is cut to a whole number before multiplying here, but after multiplying for
    // melee. With a chance of 2.5 and a multiplier of 3, melee gets 7.5 cut to 7 while ranged gets
    // 2 * 3 = 6.
    stats.rangeCrit = Times(BalanceArithmetic::ToInt(static_cast<double>(row.critChance())), multiplier);
    stats.attackRate = row.attackSpeed();
    stats.moveSpeed = row.moveSpeed();
    stats.health = Times(row.health(), multiplier);
    return stats;
}

void LevelEnemyManager::Awake() { Instance = this; }

void LevelEnemyManager::OnDestroy() {
    // Clears the pointer only if it still names this object, so a spawner whose Awake ran later
    // stays registered.
    if (Instance.get() == this) Instance = nullptr;
}

void LevelEnemyManager::Start() {
    _victoryListener = GameManager::onVictory.Connect([this](int level, int time) { Success(level, time); });
    _startListener = GameManager::onStartGame.Connect([this](int level) { Play(level); });
    if (_skeletonSO) _skeletonSO->CheckEnemyBalance();
    StartCoroutine(PreparePool());
    if (GlobalValue::levelPlaying() == MiddleBattleLevel) StartCoroutine(MiddleBattleWatch());
}

void LevelEnemyManager::OnDisable() {
    _victoryListener.Disconnect();
    _startListener.Disconnect();
}

// Gives null for a missing table, an unknown kind or a kind without templates; callers treat the
// three alike.
engine::PrefabRef LevelEnemyManager::FirstTemplate(int enemyID) const {
    const EnemySkeletonData* kind = _skeletonSO ? _skeletonSO->TryGetEnemyFromList(enemyID) : nullptr;
    return kind && !kind->SkeletonTemplates.empty() ? kind->SkeletonTemplates.front() : nullptr;
}

// A pool assigned to this component takes precedence over the shared instance; the result is null
// when there is neither.
PoolMobsForLevel* LevelEnemyManager::Pool() const {
    return poolMobsForLevel ? poolMobsForLevel.get() : PoolMobsForLevel::instance.get();
}

engine::Routine LevelEnemyManager::PreparePool() {
    // (The runtime's collection before the copies are made has no counterpart here: memory is
    // not garbage-collected.)
    std::optional<game::GameLevel> level;
    co_await GetNextLevelAsync(level);
    if (!level) {
        engine::Debug::LogError("Next Game Level is null");
        // Marked done on failure too, so whoever waits on preparationDone is released; _gameLevel
        // stays empty and Play will not spawn.
        _preparationDone = true;
        co_return;
    }
    PoolMobsForLevel* pool = Pool();
    if (!pool) engine::Debug::LogError("Levels: no mob pool in the scene; the level's enemies cannot be made");
    for (const GameLevelWave& wave : level->Waves) {
        engine::PrefabRef source = FirstTemplate(wave.EnemyID);
        if (!source) {
            engine::Debug::LogError("Levels: no enemy kind {} in the enemy table; its {} enemies are not made",
                                    wave.EnemyID, wave.NumberSpawn);
            // The skipped wave still counts in GetTotalEnemies, and Spawning still steps through
            // it, so the sent count can reach the total.
            continue;
        }
        if (pool) {
            pool->AddObject(std::move(source));
            pool->AddTimes(wave.NumberSpawn);
        }
    }
    if (pool) pool->StartPreload();
    totalEnemy = GetTotalEnemies(&*level);
    // Clamped at zero because a negative sum cast to size_t would ask for an enormous reservation.
    _listEnemySpawned.reserve(static_cast<size_t>(std::max(totalEnemy, 0)));
    Enemy::ReserveForUnits(static_cast<size_t>(std::max(totalEnemy, 0)));
    _gameLevel = std::move(level);
    _preparationDone = true;
}

// The result comes back through the reference, which must outlive the suspensions; PreparePool
// passes a local of its own coroutine frame. The level number is read once, so the retries ask for
// the same level. A null catalogue uses up a try just as an empty answer does. The delay also
// follows the fifth miss, so giving up takes at least 5 * 400 = 2000 ms.
engine::Routine LevelEnemyManager::GetNextLevelAsync(std::optional<game::GameLevel>& result) {
    const int level = GlobalValue::levelPlaying();
    for (int attempts = 0;; ++attempts) {
        if (attempts >= FetchAttempts) {
            engine::Debug::LogError("GetNextLevelAsync use All attempts gameLevel no get  ");
            co_return;
        }
        if (GameLevelSO) {
            const std::shared_ptr<const GameLevelRequest> request = GameLevelSO->GetInfoGameLevel(level);
            // A named awaiter: the compiler mishandles a capturing lambda made inside co_await.
            engine::WaitUntil answered([request] { return request->isDone(); });
            co_await answered;
            if (request->result()) {
                const std::string report = fmt::format("gameLevel get complete on attempts={}", attempts);
                onReportMetricsEvent.Invoke(report);
                engine::Debug::Log(report);
                result = request->result();
                co_return;
            }
        }
        co_await engine::Delay(FetchRetryMilliseconds);
    }
}

// Besides returning the sum it restarts the progress count, so calling it in mid-battle would set
// the progress back to zero sent.
int LevelEnemyManager::GetTotalEnemies(const game::GameLevel* level) {
    if (!level) return 0;
    int sum = 0;
    for (const GameLevelWave& wave : level->Waves) sum += wave.NumberSpawn;
    totalEnemy = sum;
    _currentSpawn = 0;
    engine::Debug::Log("Levels: total enemies {}", sum);
    return sum;
}

// The level number passed in is ignored: what is played is the record PreparePool stored for
// GlobalValue::levelPlaying().
void LevelEnemyManager::Play(int) {
    if (!_gameLevel) {
        engine::Debug::Log("Levels: game level is null, trying to get info");
        return;
    }
    EventBus::RaiseEvent(onStartCalcChestForLevelEvent(*_gameLevel));
    StartCoroutine(Spawning(*_gameLevel));
}

void LevelEnemyManager::Success(int, int) { StopAllCoroutines(); }

// The level is taken by value so that the waves live in the coroutine frame and do not depend on
// _gameLevel across the waits. A wave with Wait 2, NumberSpawn 3 and Rate 1 lasts about 2 + 3 *
// (0.1 + 1) = 5.3 seconds, since Rate is waited out after its last unit too.
engine::Routine LevelEnemyManager::Spawning(game::GameLevel level) {
    co_await engine::WaitForSeconds(level.StartWait);
    int multiplier = 1;
    for (const GameLevelWave& wave : level.Waves) {
        // Never set back: the multiplier holds for every later wave of the level too.
        if (wave.IsBoss == 1) multiplier = GlobalValue::Record().BossMultiplier;
        co_await engine::WaitForSeconds(wave.Wait);
        for (int i = 0; i < wave.NumberSpawn; ++i) {
            SpawnOne(wave, multiplier);
            co_await engine::WaitForSeconds(0.1f);
            // Counted even when SpawnOne found no copy to send, which keeps the count in step with
            // a total that includes such units.
            ++_currentSpawn;
            EventBus::RaiseEvent(ChangeEnemyWavePercentEvent(_currentSpawn, totalEnemy));
            co_await engine::WaitForSeconds(wave.Rate);
        }
    }
    while (isEnemyAlive()) co_await engine::WaitForSeconds(0.1f);
    co_await engine::WaitForSeconds(0.5f);
    if (GameManager* manager = GameManager::Instance.get()) manager->Victory();
    _gameLevel.reset();
}

void LevelEnemyManager::SpawnOne(const GameLevelWave& wave, int multiplier) {
    PoolMobsForLevel* pool = Pool();
    const engine::PrefabRef source = FirstTemplate(wave.EnemyID);
    // A kind missing from the table was already reported when the pool was filled.
    engine::GameObject* unit = pool && source ? pool->NextCopy(source, false) : nullptr;
    if (!unit) return;

    // Neither pointer can be null here: a unit exists only if FirstTemplate found this kind in
    // _skeletonSO.
    const EnemyCategorySO* table = _skeletonSO->CategoryTable(*_skeletonSO->TryGetEnemyFromList(wave.EnemyID));
    std::optional<EnemyUpgradeLevel> row = table ? table->GetInfoCurrentLevelEnemy(wave.LevelEnemy) : std::nullopt;
    if (!row)
        engine::Debug::LogError("Levels: no stats for enemy kind {} at level {}; it keeps its own", wave.EnemyID,
                                wave.LevelEnemy);
    const std::optional<EnemySpawnStats> stats =
        row ? std::optional<EnemySpawnStats>(EnemySpawnStats::From(*row, multiplier)) : std::nullopt;

    if (stats)
        if (auto* coins = unit->GetComponent<GiveCoinWhenDie>()) {
            coins->coinGiveMin = stats->coinGiveMin;
            coins->coinGiveMax = stats->coinGiveMax;
        }
    if (!spawnPositions.empty()) {
        const int index = engine::Random::Range(0, static_cast<int>(spawnPositions.size()));
        if (engine::Transform* point = spawnPositions[static_cast<size_t>(index)].get()) {
            engine::Vector3 at = point->position();
            // Only x and y come from the spawn point; the unit is put on the z = 0 plane. With no
            // spawn points, or an empty reference, it stays where it was.
            at.z = 0;
            unit->transform().SetPosition(at);
        }
    }
    Enemy* enemy = unit->GetComponent<Enemy>();
    // Must be worked out before the unit is appended below, or each unit would look reused.
    const bool reused = std::any_of(_listEnemySpawned.begin(), _listEnemySpawned.end(),
                                    [unit](const engine::Ref<engine::GameObject>& sent) { return sent == unit; });
    // A copy sent before may have died: it comes back whole, with its entrance on activation.
    if (reused && enemy) enemy->ResetForReuse();
    unit->SetActive(true);
    _listEnemySpawned.emplace_back(unit);
    // Applied after ResetForReuse and SetActive, so that neither call can overwrite the wave's
    // stats.
    if (stats && enemy) {
        enemy->SetMeleeAttackParams(stats->meleeDamage, stats->meleeCrit, stats->attackRate);
        enemy->SetRangeAttackParams(stats->rangeDamage, stats->rangeCrit, stats->attackRate);
        enemy->SetMoveSpeedAndHealthParams(stats->moveSpeed, stats->health);
    }
}

// Looks only at units already sent, so idle copies in the pool do not hold up victory. A reused
// unit is listed more than once, which does not change the answer.
bool LevelEnemyManager::isEnemyAlive() const {
    // A body still lying on the field counts: its death and its leaving play out before victory.
    return std::any_of(_listEnemySpawned.begin(), _listEnemySpawned.end(), [](const engine::Ref<engine::GameObject>& sent) {
        const engine::GameObject* unit = sent.get();
        return unit && !unit->destroyPending() && unit->activeInHierarchy();
    });
}

engine::Routine LevelEnemyManager::MiddleBattleWatch() {
    while (true) {
        // With 7 enemies the threshold is 7 / 2 = 3, so the signal comes at the first check after
        // the third is counted. Until PreparePool has set the total it is 0 and the loop just
        // keeps waiting.
        co_await engine::WaitForSeconds(2.f);
        // A level that never came (no enemies at all) has no middle.
        if (totalEnemy > 0 && _currentSpawn >= totalEnemy / 2) {
            OnMiddleBattle.Invoke();
            co_return;
        }
    }
}

}  // namespace game
