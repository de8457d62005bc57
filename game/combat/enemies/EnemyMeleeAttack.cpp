/*
 * Deals the damage of a swing and adjusts its rate and strength to boosts that arrive over the
 * event bus. After the cooldown and reach tests, Check4Hit sweeps a circle and passes struck
 * colliders to Strike, which rolls the damage and may send some back to the attacker. Boosts are
 * percentages of the default rate and damage, while swings use the current values. An agro event
 * sets a priority target that later sweeps treat apart from the ordinary count.
 */
#include "game/combat/enemies/EnemyMeleeAttack.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/physics/Physics2D.h"
#include "game/combat/DamageRules.h"
#include "game/combat/enemies/Enemy.h"
#include "game/core/CombatFeedback.h"
#include "game/core/EventBus.h"
#include "game/services/SoundManager.h"

namespace game {

EnemyMeleeAttack::EnemyMeleeAttack() {
    // Made with the pool's copies: the first unit of a wave to listen finds its lists made.
    EventBus::Prepare<ChangeAbilityHornStatusEvent>();
    EventBus::Prepare<ArgoAbilityHeroEvent>();
    EventBus::Prepare<ChangeBoostUniversalStatusEvent>();
}

void EnemyMeleeAttack::Start() {
    // The bases are recorded before Subscribe, because a boost event computes from them as soon as
    // it arrives.
    defaultMeleeRate = meleeRate;
    defaultDealDamage = dealDamage;
    _started = true;
    Subscribe();
}

// A pooled unit starts only once: it listens again each time it comes back.
void EnemyMeleeAttack::OnEnable() {
    if (_started) Subscribe();
}

void EnemyMeleeAttack::OnDisable() { Unsubscribe(); }

void EnemyMeleeAttack::Subscribe() {
    // Start and OnEnable can both lead here; the flag keeps the component from being registered
    // twice and receiving a boost twice.
    if (_subscribed) return;
    EventBus::RegisterTo<ChangeAbilityHornStatusEvent>(this);
    EventBus::RegisterTo<ArgoAbilityHeroEvent>(this);
    EventBus::RegisterTo<ChangeBoostUniversalStatusEvent>(this);
    _subscribed = true;
}

void EnemyMeleeAttack::Unsubscribe() {
    if (!_subscribed) return;
    EventBus::UnregisterFrom<ChangeAbilityHornStatusEvent>(this);
    EventBus::UnregisterFrom<ArgoAbilityHeroEvent>(this);
    EventBus::UnregisterFrom<ChangeBoostUniversalStatusEvent>(this);
    _subscribed = false;
}

engine::Vector2 EnemyMeleeAttack::CheckPosition() const {
    const engine::Transform* point = checkPoint.get();
    return point ? point->position() : transform().position();
}

// The comparison is strict: with a rate of 1 and a swing at time 10, time 11 is still refused.
bool EnemyMeleeAttack::AllowAction() const { return engine::Time::time() - lastAttackTime > meleeRate; }

bool EnemyMeleeAttack::CheckPlayer(bool facingRight) {
    isFacingRight = facingRight;
    return engine::Physics2D::OverlapCircle(CheckPosition(), radiusCheck, targetLayer) != nullptr;
}

void EnemyMeleeAttack::Action() { lastAttackTime = engine::Time::time(); }

void EnemyMeleeAttack::Check4Hit() {
    // The sweep reaches a fifth further than CheckPlayer: with radiusCheck 1 it uses 1.2, so a
    // target that backs off slightly after the check is still struck. Only the first count entries
    // of _sweep belong to this swing.
    const int count = engine::Physics2D::OverlapCircleNonAlloc(CheckPosition(), radiusCheck * 1.2f, _sweep, targetLayer);
    Enemy* attacker = GetComponent<Enemy>();
    const engine::GameObject* priority = _priorityTarget.get();
    int struck = 0;
    for (int i = 0; i < count; ++i) {
        engine::Collider2D& collider = *_sweep[static_cast<size_t>(i)];
        // The priority target does not use up maxTargetPerHit and sends no damage back. With a
        // limit of 1, a swing can strike it and one other.
        if (priority && &collider.gameObject() == priority) {
            Strike(collider, attacker, false);
            SoundManager::PlaySfx(soundAttacks, soundAttacksVol);
            continue;
        }
        // Skips instead of leaving the loop, since the priority target may still come later in the
        // sweep.
        if (struck >= maxTargetPerHit) continue;
        if (DamageRules::FindReceiver(collider.gameObject())) {
            Strike(collider, attacker, true);
            ++struck;
        }
        SoundManager::PlaySfx(soundAttacks, soundAttacksVol);
    }
}

void EnemyMeleeAttack::Strike(engine::Collider2D& collider, Enemy* attacker, bool withReturnDamage) {
    engine::GameObject& target = collider.gameObject();
    // Looked up again here because the priority path calls in without having checked for a
    // receiver.
    ICanTakeDamage* receiver = DamageRules::FindReceiver(target);
    if (!receiver) return;
    // The point of the struck collider nearest to the swing's centre.
    const engine::Bounds bounds = collider.bounds();
    const engine::Vector2 centre = CheckPosition();
    // With the centre at (0, 0) and bounds from (2, -1) to (4, 1), the contact is (2, 0). A centre
    // inside the bounds is itself the contact.
    const engine::Vector2 contact{engine::Mathf::Clamp(centre.x, bounds.min().x, bounds.max().x),
                                  engine::Mathf::Clamp(centre.y, bounds.min().y, bounds.max().y)};
    bool critical = false;
    const float damage = DamageRules::RollMeleeDamage(dealDamage, criticalPercent, critical);
    // Read before the damage is dealt, so the critical text appears where the target stood even if
    // the hit moves it.
    const engine::Vector2 targetPosition = target.transform().position();
    receiver->TakeDamage(damage, engine::Vector2::zero(), contact, &gameObject(), BODYPART::NONE,
                         DamageRules::DefaultTimeEffect, nullptr, WEAPON_EFFECT::NONE);
    if (critical)
        CombatFeedback::ShowText(DamageRules::CritText, {0, 1}, DamageRules::MeleeCritColor, targetPosition,
                                 DamageRules::CritFontSize);
    if (!withReturnDamage || !attacker) return;
    const Enemy* unit = target.GetComponent<Enemy>();
    if (unit && unit->IsReturnDamage)
        attacker->ReturnDamage(static_cast<float>(unit->ReturnDamageValue), engine::Vector2::zero(), contact,
                               &attacker->gameObject(), BODYPART::NONE, DamageRules::DefaultTimeEffect, nullptr,
                               WEAPON_EFFECT::NONE);
}

void EnemyMeleeAttack::EndCheck4Hit() {
    // Drops an EndAttack still pending from an earlier swing, so the full second counts from this
    // one.
    CancelInvoke();
    Invoke([this] { EndAttack(); }, 1.f);
}

void EnemyMeleeAttack::DamageBoost(int valueBoost) {
    // A boost of 25 on a base of 30 adds 7, truncated from 7.5. The share is taken from the base,
    // so a second such boost adds 7 again and does not compound.
    dealDamage += std::trunc(static_cast<float>(valueBoost) / 100.f * defaultDealDamage);
}

void EnemyMeleeAttack::SpeedBoost(int valueBoost) {
    // A lower rate means faster swings: 30 on a base of 1 second takes off 0.3. SpeedDebaff with
    // the same value adds it back.
    meleeRate -= static_cast<float>(valueBoost) / 100.f * defaultMeleeRate;
}

void EnemyMeleeAttack::SpeedDebaff(int valueBoost) {
    meleeRate += static_cast<float>(valueBoost) / 100.f * defaultMeleeRate;
}

void EnemyMeleeAttack::SetParams(float damage, int crit, float rate) {
    // Setting current and base together discards any boost in effect.
    dealDamage = defaultDealDamage = damage;
    criticalPercent = crit;
    meleeRate = defaultMeleeRate = rate;
}

void EnemyMeleeAttack::Indicator(std::string_view name, bool on) {
    if (CombatFeedback::switchIndicator) CombatFeedback::switchIndicator(gameObject(), name, on);
}

void EnemyMeleeAttack::OnEvent(ChangeBoostUniversalStatusEvent e) {
    if (!CombatLayers::IsPlayer(gameObject())) return;
    if (e.CurrentStatus) {
        meleeRate -= defaultMeleeRate * static_cast<float>(e.ValueBoostAttackSpeed) / 100.f;
        dealDamage += std::trunc(defaultDealDamage * static_cast<float>(e.ValueBoostDamage) / 100.f);
        StartCoroutine(BoostTimer(e.TimeBoost));
        Indicator("AttackSpeedUp", true);
    } else {
        // Switching off returns to the bases instead of subtracting, so the event need not repeat
        // the values that were added.
        dealDamage = defaultDealDamage;
        meleeRate = defaultMeleeRate;
        Indicator("AttackSpeedUp", false);
    }
}

void EnemyMeleeAttack::OnEvent(ChangeAbilityHornStatusEvent e) {
    if (CombatLayers::IsPlayer(gameObject())) {
        for (const std::string& target : e.TargetBoost) {
            if (target != "Knight") continue;
            if (e.CurrentStatus) {
                meleeRate -= defaultMeleeRate * static_cast<float>(e.ValueBoost) / 100.f;
                StartCoroutine(BoostTimer(e.TimeBoost));
                Indicator("AttackSpeedUp", true);
            } else {
                meleeRate = defaultMeleeRate;
                Indicator("AttackSpeedUp", false);
            }
        }
    } else if (CombatLayers::IsEnemy(gameObject()) && e.ValueDebaffEnemy > 0) {
        // This branch needs a positive ValueDebaffEnemy for switching off as well as on. The
        // closing event from BoostTimer carries zeros and so passes enemies by.
        if (e.CurrentStatus) {
            meleeRate += static_cast<float>(e.ValueDebaffEnemy) / 100.f * defaultMeleeRate;
            Indicator("AttackSpeedDown", true);
        } else {
            meleeRate = defaultMeleeRate;
            Indicator("AttackSpeedDown", false);
        }
    }
}

void EnemyMeleeAttack::OnEvent(ArgoAbilityHeroEvent e) {
    if (!CombatLayers::IsEnemy(gameObject()) || e.EnemyAgring.get() != &gameObject()) return;
    // A null target, as sent when the agro ends, clears the priority.
    _priorityTarget = e.Target;
}

engine::Routine EnemyMeleeAttack::BoostTimer(float delay) {
    engine::Debug::Log("Stop Boost timer = {}", delay);
    co_await engine::WaitForSeconds(delay);
    // The boost ends through the bus, so other subscribers hear it as well as this unit.
    // TargetBoost must contain "Knight" for the horn handler to act on it.
    EventBus::RaiseEvent(ChangeAbilityHornStatusEvent(0, 0, 0, TargetBoost, false));
    EventBus::RaiseEvent(ChangeBoostUniversalStatusEvent(0, 0, 0, 0, false));
    engine::Debug::Log("Stop Boost");
}

}  // namespace game
