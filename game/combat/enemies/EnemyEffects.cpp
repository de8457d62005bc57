// The single status-effect slot of a unit: each operation first ends the effects it displaces,
// then (guard flag permitting) takes the slot for a while through a routine in game time.
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/tween/Tween.h"
#include "game/combat/DamageRules.h"
#include "game/combat/enemies/Enemy.h"
#include "game/core/CombatFeedback.h"
#include "game/core/EventBus.h"
#include "game/core/events/ArgoAbilityHeroEvent.h"

namespace game {

namespace {
/// Whole one-second ticks in a duration.
int Ticks(float time) { return static_cast<int>(std::trunc(time)); }
}  // namespace

// --- endings ---------------------------------------------------------------------------------

void Enemy::BurnOut() {
    // The operations call this without knowing what holds the slot: unless a burn does, the guard
    // returns before the animator flag or the indicator is touched.
    if (enemyEffect != ENEMYEFFECT::BURNING) return;
    enemyEffect = ENEMYEFFECT::NONE;
    AnimSetBool("IsBurning", false);
    SwithIndicatorBaff("Burn", false);
}

void Enemy::UnFreeze() {
    if (enemyEffect != ENEMYEFFECT::FREEZE) return;
    enemyEffect = ENEMYEFFECT::NONE;
    AnimSetBool("isFreezing", false);
}

void Enemy::UnLighting() {
    if (enemyEffect != ENEMYEFFECT::FREEZE) return;
    enemyEffect = ENEMYEFFECT::NONE;
    AnimSetBool("isLighting", false);
}

void Enemy::GoTime() {
    if (enemyEffect != ENEMYEFFECT::FREEZE) return;
    enemyEffect = ENEMYEFFECT::NONE;
    AnimSetBool("isTimestoping", false);
    SwithIndicatorBaff("StopTime", false);
}

void Enemy::PoisonEnd() {
    if (enemyEffect != ENEMYEFFECT::POISON) return;
    AnimSetBool("isPoisoning", false);
    SwithIndicatorBaff("Poison", false);
    // PoisonRoutine overwrote the speed factor without saving the old one, so the end puts it back
    // to a plain 1.
    multipleSpeed = 1;
    enemyEffect = ENEMYEFFECT::NONE;
}

void Enemy::StunEnemyEnd() {
    if (enemyEffect != ENEMYEFFECT::STUN) return;
    AnimSetBool("isStuning", false);
    SwithIndicatorBaff("Stun", false);
    enemyEffect = ENEMYEFFECT::NONE;
}

namespace {
// The three slows share the one SLOW value, so the slot cannot tell them apart; the caller
// supplies the animator flag and the indicator that belong to its own kind.
void EndSlow(Enemy& unit, std::string_view animBool, std::string_view indicator) {
    if (unit.enemyEffect != ENEMYEFFECT::SLOW) return;
    unit.AnimSetBool(animBool, false);
    unit.SwithIndicatorBaff(indicator, false);
    unit.multipleSpeed = 1;
    unit.enemyEffect = ENEMYEFFECT::NONE;
}
}  // namespace

void Enemy::IceSlowEnd() { EndSlow(*this, "isIceSlowing", "IceSlow"); }
void Enemy::WaveSlowEnd() { EndSlow(*this, "isWaveSlowing", "WaveSlow"); }
void Enemy::StopTimeSlowEnd() { EndSlow(*this, "isStopTimeSlowing", "StopTimeSlow"); }

void Enemy::UnShock() {
    if (enemyEffect == ENEMYEFFECT::SHOKING) enemyEffect = ENEMYEFFECT::NONE;
}

// Clears without looking at the slot, so a caller that must spare another effect checks first, as
// EndStun does.
void Enemy::StunManuallyOff() {
    AnimSetBool("isStuning", false);
    SwithIndicatorBaff("Stun", false);
    enemyEffect = ENEMYEFFECT::NONE;
}

void Enemy::EndStun(bool thenStunEnemyEnd) {
    if (enemyEffect != ENEMYEFFECT::STUN) return;
    StunManuallyOff();
    // Walking units clear only their own stun flag above; the slot ends here.
    if (thenStunEnemyEnd) StunEnemyEnd();
}

// --- operations ------------------------------------------------------------------------------

bool Enemy::TakeFreezeSlot() {
    // Freeze, StopTimes and Lighting all occupy the slot as FREEZE, so whichever came first turns
    // the others away until it ends. A repeated freeze therefore neither extends nor restarts the
    // running one.
    if (enemyEffect == ENEMYEFFECT::FREEZE) return false;
    BurnOut();
    EndStun(false);
    UnShock();
    // Asked only after the endings above: a unit that cannot be frozen still loses its burn, stun
    // or shock, and the false result tells the caller to start no routine.
    if (!canBeFreeze) return false;
    enemyEffect = ENEMYEFFECT::FREEZE;
    return true;
}

void Enemy::Freeze(float time) {
    if (TakeFreezeSlot()) StartCoroutine(FreezeRoutine(time));
}

void Enemy::StopTimes(float time) {
    if (TakeFreezeSlot()) StartCoroutine(TimeStopRoutine(time));
}

void Enemy::Lighting(float time, engine::GameObject* instigator) {
    if (enemyEffect == ENEMYEFFECT::FREEZE) return;
    BurnOut();
    enemyEffect = ENEMYEFFECT::FREEZE;
    StartCoroutine(LightingRoutine(time));
}

void Enemy::Burning(float damage, float timeBurn, engine::GameObject* instigator) {
    // A second burn is refused outright, so the damage and duration of the first stay in force.
    if (enemyEffect == ENEMYEFFECT::BURNING) return;
    UnFreeze();
    EndStun(false);
    UnShock();
    // The refusal comes after the endings, so fire on a unit that cannot burn still ends a stun or
    // a shock.
    if (!canBeBurn) return;
    enemyEffect = ENEMYEFFECT::BURNING;
    StartCoroutine(BurningRoutine(damage, timeBurn));
}

void Enemy::Poison(float damage, float time, float valueSlowMove) {
    // Fire outranks poison: a burning unit turns it away. A second dose neither stacks with the
    // first nor prolongs it.
    if (enemyEffect == ENEMYEFFECT::BURNING || enemyEffect == ENEMYEFFECT::POISON) return;
    UnFreeze();
    EndStun(true);
    UnShock();
    if (!canBePoison) return;
    enemyEffect = ENEMYEFFECT::POISON;
    StartCoroutine(PoisonRoutine(damage, time, valueSlowMove));
}

// Common entry of the three slows. The ending travels with the animator flag and the indicator it
// undoes, so the three arguments must name the same kind of slow.
void Enemy::StartSlow(std::string_view animBool, std::string_view indicator, void (Enemy::*ending)(), float time,
                      float valueSlowMove) {
    if (enemyEffect == ENEMYEFFECT::BURNING || enemyEffect == ENEMYEFFECT::SLOW) return;
    // Poison also drives multipleSpeed, so it is ended, and the factor reset to 1, before the slow
    // writes its own.
    PoisonEnd();
    UnFreeze();
    EndStun(true);
    UnShock();
    // The slows have no guard flag of their own here: a unit with canBePoison false cannot be
    // slowed through this path either.
    if (!canBePoison) return;
    enemyEffect = ENEMYEFFECT::SLOW;
    StartCoroutine(TickedRoutine(ENEMYEFFECT::SLOW, animBool, indicator, ending, time, valueSlowMove));
}

void Enemy::IceSlow(float time, float valueSlowMove) {
    StartSlow("isIceSlowing", "IceSlow", &Enemy::IceSlowEnd, time, valueSlowMove);
}
void Enemy::WaveSlow(float time, float valueSlowMove) {
    StartSlow("isWaveSlowing", "WaveSlow", &Enemy::WaveSlowEnd, time, valueSlowMove);
}
void Enemy::StopTimeSlow(float time, float valueSlowMove) {
    StartSlow("isStopTimeSlowing", "StopTimeSlow", &Enemy::StopTimeSlowEnd, time, valueSlowMove);
}

void Enemy::StunEnemy(float time) {
    UnFreeze();
    EndStun(false);
    UnShock();
    if (!canBeFreeze) return;
    enemyEffect = ENEMYEFFECT::STUN;
    // The empty optional leaves multipleSpeed as it is; a stun works through the slot, the
    // animator flag and the indicator.
    StartCoroutine(TickedRoutine(ENEMYEFFECT::STUN, "isStuning", "Stun", &Enemy::StunEnemyEnd, time, std::nullopt));
}

void Enemy::Shoking(float damage, engine::GameObject* instigator) {
    if (enemyEffect == ENEMYEFFECT::SHOKING) return;
    UnFreeze();
    BurnOut();
    if (!canBeShock) return;
    enemyEffect = ENEMYEFFECT::SHOKING;
    StartCoroutine(ShockRoutine(damage));
}

void Enemy::Stun(float time) {
    // The flag and the indicator are set here and not in the routine, which only waits and then
    // clears them.
    AnimSetBool("isStuning", true);
    SwithIndicatorBaff("Stun", true);
    enemyEffect = ENEMYEFFECT::STUN;
    StartCoroutine(PlainStunRoutine(time));
}

void Enemy::AgroEnemy(float time, engine::GameObject* hero) {
    // Agro never touches enemyEffect, so it can run beside whatever effect holds the slot.
    if (!canBeAgro) return;
    StartCoroutine(AgroRoutine(time, hero));
}

void Enemy::PushToZone(engine::Vector3 target, float duration) {
    if (IsDead() || isStopping) return;
    engine::Tweens::Move(&transform(), target, duration).SetEase(engine::Ease::Linear);
}

// --- routines --------------------------------------------------------------------------------

engine::Routine Enemy::FreezeRoutine(float time) {
    // The slot is looked at again when the routine begins: if it has changed hands since the
    // operation took it, the animator flag is never raised.
    if (enemyEffect != ENEMYEFFECT::FREEZE) co_return;
    AnimSetBool("isFreezing", true);
    co_await engine::WaitForSeconds(time);
    UnFreeze();
}

engine::Routine Enemy::TimeStopRoutine(float time) {
    if (enemyEffect != ENEMYEFFECT::FREEZE) co_return;
    AnimSetBool("isTimestoping", true);
    SwithIndicatorBaff("StopTime", true);
    co_await engine::WaitForSeconds(time);
    GoTime();
}

engine::Routine Enemy::LightingRoutine(float time) {
    if (enemyEffect != ENEMYEFFECT::FREEZE) co_return;
    AnimSetBool("isLighting", true);
    co_await engine::WaitForSeconds(time);
    UnLighting();
}

engine::Routine Enemy::BurningRoutine(float damage, float timeBurn) {
    if (enemyEffect != ENEMYEFFECT::BURNING) co_return;
    // The routine takes no health itself; it stores the damage in this field and then only times
    // the burn.
    _burningDamagePerFrame = damage;
    AnimSetBool("IsBurning", true);
    SwithIndicatorBaff("Burn", true);
    co_await engine::WaitForSeconds(timeBurn);
    if (IsDead()) {
        // The body of a unit that burnt to death is hidden here, not by its death.
        BurnOut();
        HideBody();
        co_return;
    }
    BurnOut();
}

engine::Routine Enemy::PoisonRoutine(float damage, float time, float valueSlowMove) {
    if (enemyEffect != ENEMYEFFECT::POISON) co_return;
    damagePoisonPerSecond = damage;
    AnimSetBool("isPoisoning", true);
    SwithIndicatorBaff("Poison", true);
    multipleSpeed = valueSlowMove;
    // Whole seconds only: 3.7 gives three ticks, and anything under 1 gives none, so the poison
    // then ends without a damage tick.
    for (int n = Ticks(time); n > 0; --n) {
        co_await engine::WaitForSeconds(1);
        // Resistance shifts the whole roll down. With resistPoisonPercent 30 the bounds are 60 and
        // 70; a roll of 65 on 25 damage gives 16.25, and the truncation below takes 16 health.
        const float u = engine::Random::Range(90 - resistPoisonPercent, 100 - resistPoisonPercent);
        const int taken = static_cast<int>(std::trunc(damagePoisonPerSecond * u * 0.01f));
        currentHealth -= taken;
        UpdateHealthBar();
        CombatFeedback::ShowNumber(taken, healthBarOffset, DamageRules::DamageTextColor, transform().position(), -1);
        if (currentHealth <= 0) {
            // Poison is ended before Die so that its flag, indicator and speed factor do not
            // outlast the unit. The return matters too: another tick would lower the health again
            // and call Die a second time.
            PoisonEnd();
            Die();
            co_return;
        }
    }
    if (IsDead()) {
        BurnOut();
        PoisonEnd();
        HideBody();
        co_return;
    }
    PoisonEnd();
}

// Shared by the slows and StunEnemy; the ending is a member pointer so one loop can close any of
// them. The string views are held across the waits, so they must refer to text that outlives the
// call; the callers here pass literals.
engine::Routine Enemy::TickedRoutine(ENEMYEFFECT slot, std::string_view animBool, std::string_view indicator,
                                     void (Enemy::*ending)(), float time, std::optional<float> slowMove) {
    if (enemyEffect != slot) co_return;
    AnimSetBool(animBool, true);
    SwithIndicatorBaff(indicator, true);
    if (slowMove) multipleSpeed = *slowMove;
    for (int n = Ticks(time); n > 0; --n) {
        co_await engine::WaitForSeconds(1);
        // Nothing in this loop lowers health: the check notices, once a second, a unit brought to
        // zero by something else, and closes the effect before Die.
        if (currentHealth <= 0) {
            (this->*ending)();
            Die();
            co_return;
        }
    }
    if (IsDead()) {
        BurnOut();
        (this->*ending)();
        HideBody();
        co_return;
    }
    (this->*ending)();
}

engine::Routine Enemy::ShockRoutine(float damage) {
    if (enemyEffect != ENEMYEFFECT::SHOKING) co_return;
    _shockingDamagePerFrame = damage;
    // The length comes from the unit's own timeShocking; the caller chooses only the damage.
    co_await engine::WaitForSeconds(timeShocking);
    UnShock();
}

engine::Routine Enemy::PlainStunRoutine(float time) {
    co_await engine::WaitForSeconds(time);
    StunManuallyOff();
}

engine::Routine Enemy::AgroRoutine(float time, engine::Ref<engine::GameObject> hero) {
    SwithIndicatorBaff("Agro", true);
    _agroTarget = hero;
    // Passing this unit's own object lets each listener tell whose agro it is; EnemyMeleeAttack
    // ignores the event unless that object is its own.
    EventBus::RaiseEvent(ArgoAbilityHeroEvent(hero, &gameObject()));
    for (int n = Ticks(time); n > 0; --n) {
        co_await engine::WaitForSeconds(1);
        if (currentHealth < 1) {
            EndAgro();
            Die();
            co_return;
        }
    }
    if (IsDead()) {
        EndAgro();
        HideBody();
        co_return;
    }
    EndAgro();
}

void Enemy::EndAgro() {
    SwithIndicatorBaff("Agro", false);
    _agroTarget = nullptr;
    // The null hero is the signal to let go: the unit's melee attack copies it over its priority
    // target.
    EventBus::RaiseEvent(ArgoAbilityHeroEvent(nullptr, &gameObject()));
}

}  // namespace game
