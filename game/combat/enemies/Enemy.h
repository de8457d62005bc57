#pragma once
// Enemy: the base of every fighting unit on the battlefield: the enemies walking at the fortress,
// the player's knights (the same class on the "Player" layer) and the archers. It holds health,
// walking speed, the behaviour state, the single status-effect slot (EnemyEffects.cpp), the hit
// and death presentation, and the hooks that pay coins and drop chests on death.
//
// Pooled reuse: a unit copy is handed out again by the pools. ResetForReuse() (called by the
// spawners before activating a copy) brings a dead or used copy back whole; a copy that is
// activated while dead resets itself as well, so a corpse never walks again and never stays
// active. Routines, delayed calls and tweens of a unit all stop when it is deactivated.
#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Prefab.h"
#include "engine/Routine.h"
#include "engine/Signal.h"
#include "engine/Transform.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/physics/Collider2D.h"
#include "game/balance/UnitGearSet.h"
#include "game/combat/CheckTargetHelper.h"
#include "game/core/CombatTypes.h"
#include "game/core/ICanTakeDamage.h"
#include "game/core/IEventSubscriber.h"
#include "game/core/IFightingUnit.h"
#include "game/core/events/ChangeBoostUniversalStatusEvent.h"

namespace game {

class EnemyMeleeAttack;
class EnemyRangeAttack;

class Enemy : public engine::Component,
              public ICanTakeDamage,
              public IFightingUnit,
              public IEventSubscriber<ChangeBoostUniversalStatusEvent> {
public:
    /// Fired at the end of every death, with the unit.
    static inline engine::Signal<Enemy*> OnEnemyDie;
    /// Makes room for this many more units in the class-wide lists each unit joins at Start, so
    /// that a pooled unit's first Start allocates nothing (called when a pool is filled).
    static void ReserveForUnits(size_t count);
    /// Extra seconds a body lies after its "Die" clip before it leaves the field.
    static constexpr float BodyLingerSeconds = 2;
    /// The names of the effect icons a unit drives on its indicator.
    static constexpr std::array<std::string_view, 10> IndicatorNames{
        "Agro", "AttackSpeedDown", "AttackSpeedUp", "Burn", "IceSlow", "Poison", "StopTime", "StopTimeSlow",
        "Stun", "WaveSlow"};

    // What the frame's passes read of every unit (its update, movement step and attack check),
    // kept together so that they cost a unit a cache line or two rather than one each.
    ENEMYSTATE enemyState = ENEMYSTATE::IDLE;
    ENEMYEFFECT enemyEffect = ENEMYEFFECT::NONE;
    ATTACKTYPE attackType = ATTACKTYPE::NONE;
    /// Alive and taking part.
    bool isPlaying = false;
    /// Held: damage, pushes and walking are ignored (no built-in component sets it).
    bool isStopping = false;
    bool isStunning = false;
    /// Has seen a target and tests its attack every step from then on.
    bool isPlayerDetected = false;
    /// Downward acceleration, units per second squared.
    float gravity = 35;
    float walkSpeed = 3;
    /// The speed the unit walks at now (walkSpeed plus boosts).
    float moveSpeed = 3;
    /// Movement time factor; slows set it below 1.
    float multipleSpeed = 1;
    engine::Ref<CheckTargetHelper> checkTarget;
    // Links, found on the object when the unit is created.
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::GameObject> healthBar;

    // Settings.
    ENEMYTYPE enemyType = ENEMYTYPE::ONGROUND;
    bool useGravity = true;
    /// Base of percentage speed boosts; taken from walkSpeed when the unit starts.
    float defaultWalkSpeed = 3;
    STARTBEHAVIOR startBehavior = STARTBEHAVIOR::WALK_LEFT;
    DIEBEHAVIOR dieBehavior = DIEBEHAVIOR::NORMAL;
    HITBEHAVIOR hitBehavior = HITBEHAVIOR::NONE;
    /// Seconds of the burrow-up entrance.
    float spawnDelay = 1;
    int health = 100;
    int currentHealth = 100;
    /// Effect templates (optional). dieFX is created; the others come from the general pool.
    engine::PrefabRef dieFX, hitFX, disableFX, bloodPuddleFX, dieFrozenFX, dieBurnFX;
    /// Where disableFX appears (the unit's own position when unset).
    engine::Ref<engine::Transform> spawnDisableFX;
    std::vector<engine::PrefabRef> explosionFX;
    engine::Vector2 randomHitPoint{0.2f, 0.2f};
    engine::Vector2 randomBloodPuddlePoint{0.5f, 0.25f};
    /// Health bar and damage-number offset above the unit.
    engine::Vector2 healthBarOffset{0, 1.5f};

    bool canBeFreeze = true, canBeBurn = true, canBePoison = true, canBeShock = true;
    float resistPoisonPercent = 10;
    /// Carried setting (every caller passes its own slow factor).
    float poisonSlowSpeed = 0.3f;
    float damagePoisonPerSecond = 0;
    float timeShocking = 2;
    std::vector<engine::AudioClipPtr> soundHit, soundDie, soundDieBlow, soundSpawn;
    float soundHitVol = 0.5f, soundDieVol = 0.5f, soundDieBlowVol = 0.5f, soundSpawnVol = 0.5f;

    float delayChasePlayerWhenDetect = 1;
    /// A melee attacker hitting this unit takes ReturnDamageValue back.
    bool IsReturnDamage = false;
    int ReturnDamageValue = 0;
    bool canBeAgro = true;
    /// Factor applied to incoming damage.
    float damageMultiply = 1;

    // Memory of the last hit.
    BODYPART _bodyPart = BODYPART::NONE;
    engine::Vector2 _bodyPartForce;
    float _damage = 0;
    engine::Vector2 _hitPosition;
    engine::Vector2 _knockBackForce;

    Enemy() = default;
    ~Enemy() override;

    // Engine steps.
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// The universal boost (units on the "Player" layer only).
    void OnEvent(ChangeBoostUniversalStatusEvent e) override;

    // Damage and reactions.
    void TakeDamage(float damage, engine::Vector2 force, engine::Vector2 hitPoint, engine::GameObject* instigator,
                    BODYPART bodyPart, float timeEffect, const WeaponEffect* weaponEffect,
                    WEAPON_EFFECT forceEffect) override;
    /// As TakeDamage, but the number is always shown, at the text's default size.
    void ReturnDamage(float damage, engine::Vector2 force, engine::Vector2 hitPoint, engine::GameObject* instigator,
                      BODYPART bodyPart, float timeEffect, const WeaponEffect* weaponEffect,
                      WEAPON_EFFECT forceEffect);
    virtual void DetectPlayer(float delayChase) {}
    virtual void Hit(engine::Vector2 force, bool pushBack, bool knockDownRagdoll, bool shock);
    virtual void KnockBack(engine::Vector2 force, float stunningTime) {}
    /// The death, then the body leaves the field (FinishDeath): no dead body stays for good, so
    /// the wave spawner's victory, which waits for the bodies, always comes.
    virtual void Die();

    // Status effects (EnemyEffects.cpp).
    virtual void Freeze(float time);
    virtual void StopTimes(float time);
    virtual void Lighting(float time, engine::GameObject* instigator);
    virtual void Burning(float damage, float timeBurn, engine::GameObject* instigator);
    virtual void Poison(float damage, float time, float valueSlowMove);
    virtual void IceSlow(float time, float valueSlowMove);
    virtual void WaveSlow(float time, float valueSlowMove);
    virtual void StopTimeSlow(float time, float valueSlowMove);
    virtual void StunEnemy(float time);
    virtual void Shoking(float damage, engine::GameObject* instigator);
    virtual void Stun(float time);
    virtual void StunManuallyOn() {}
    virtual void StunManuallyOff();
    void AgroEnemy(float time, engine::GameObject* hero) override;
    /// Moves the unit to `target` over `duration` seconds (linear), unless it is dead or held.
    void PushToZone(engine::Vector3 target, float duration) override;
    void SwithIndicatorBaff(std::string_view name, bool on);

    // Endings: each does nothing unless the slot holds its effect.
    void BurnOut();
    void UnFreeze();
    void UnLighting();
    void GoTime();
    void PoisonEnd();
    void StunEnemyEnd();
    void IceSlowEnd();
    void WaveSlowEnd();
    void StopTimeSlowEnd();
    void UnShock();

    // Stats set by the spawners.
    void SetMeleeAttackParams(float damage, int crit, float rate);
    void SetRangeAttackParams(float damage, int crit, float rate);
    void SetMoveSpeedAndHealthParams(float newWalkSpeed, int newHealth);
    /// The nine gear pieces of a knight skin (arm, armour, weapon, shoulder, face, feet, hair,
    /// helmet, shield) on the unit's skeleton.
    void SetSkinKnight(const UnitGearSet& skin);
    void MoveSpeedBoost(int valueBoost);
    void SetDamageMultiply(float m);

    /// Brings a handed-out pool copy back whole: alive, full health, colliders on, animator at
    /// its defaults, effect slot empty, no routines or delayed calls left from its last life.
    /// Call it before activating the copy (the entrance then plays on activation); on an active
    /// copy the entrance plays at once. A copy that is activated while dead calls it itself.
    virtual void ResetForReuse();

    // Plain setters for animation events. Parameters the animator lacks are skipped quietly.
    void SetEnemyState(ENEMYSTATE state) { enemyState = state; }
    void SetEnemyEffect(ENEMYEFFECT effect) { enemyEffect = effect; }
    void AnimSetTrigger(std::string_view name);
    void AnimSetBool(std::string_view name, bool value);
    void AnimSetFloat(std::string_view name, float value);

    /// Facing right: turned exactly 180 degrees about the vertical axis (pictures face left at 0).
    bool isFacingRight() const;
    /// Whether the unit has died (walking units keep their own flag).
    bool IsDead() const override { return enemyState == ENEMYSTATE::DEATH; }
    engine::GameObject* agroTarget() const { return _agroTarget.get(); }
    /// The game state is Playing.
    static bool GameIsPlaying();

protected:
    void UpdateHealthBar();
    /// Plays the entrance of startBehavior.
    void Entrance();
    /// Deactivates the unit at the end of a routine (the caller returns right after).
    void HideBody() { gameObject().SetActive(false); }
    bool unitStarted() const { return _unitStarted; }

    // The death and stun steps that walking units and archers share.
    /// The death every unit shares (rewards, effects, sound, OnEnemyDie), without the body's
    /// removal: a kind that overrides Die adds its own steps, then calls FinishDeath.
    void UnitDeath();
    /// Switches off every box collider of the unit (a reset switches them on again).
    void DisableBodyColliders();
    /// After the death proper: a burning body waits for its burning; an exploded or destroyed one
    /// goes at once; any other body stops its routines and goes after the "Die" clip plus
    /// `linger` seconds, leaving disableFX.
    void FinishDeath(float linger);
    /// Trigger "stun" and isStunning for `time` seconds.
    engine::Routine OwnStun(float time);

private:
    void ReceiveDamage(float damage, engine::Vector2 force, engine::Vector2 hitPoint, engine::GameObject* instigator,
                       BODYPART bodyPart, float timeEffect, const WeaponEffect* weaponEffect,
                       WEAPON_EFFECT forceEffect, bool alwaysShowNumber, int fontSize);
    void ApplyWeaponEffect(const WeaponEffect* weaponEffect, WEAPON_EFFECT forceEffect, float timeEffect,
                           engine::GameObject* instigator);
    void ConnectGameOver();
    void OnGameOver(int level);
    void ScatterEffect(const engine::PrefabRef& prefab, engine::Vector2 at, engine::Vector2 scatter);
    /// Ends stun the way the displacing operations do (StunManuallyOff, and StunEnemyEnd when asked).
    void EndStun(bool thenStunEnemyEnd);
    /// Freeze and time stop: the displacements and guard; true when the slot is now FREEZE.
    bool TakeFreezeSlot();
    void LoseHealthPerFrame(float damagePerFrame);
    /// The three slows share their displacements and guard.
    void StartSlow(std::string_view animBool, std::string_view indicator, void (Enemy::*ending)(), float time,
                   float valueSlowMove);

    engine::Routine BurrowUp();
    engine::Routine FreezeRoutine(float time);
    engine::Routine TimeStopRoutine(float time);
    engine::Routine LightingRoutine(float time);
    engine::Routine BurningRoutine(float damage, float timeBurn);
    engine::Routine PoisonRoutine(float damage, float time, float valueSlowMove);
    /// Ticks of one second with a death check each, then the ending (slows and stun ticks).
    engine::Routine TickedRoutine(ENEMYEFFECT slot, std::string_view animBool, std::string_view indicator,
                                  void (Enemy::*ending)(), float time, std::optional<float> slowMove);
    engine::Routine ShockRoutine(float damage);
    engine::Routine PlainStunRoutine(float time);
    engine::Routine AgroRoutine(float time, engine::Ref<engine::GameObject> hero);
    void EndAgro();

    engine::Routine RemoveBody(float delay);

    engine::Connection _gameOver;
    /// Colliders switched off by the death, switched on again by a reset.
    std::vector<engine::Ref<engine::BoxCollider2D>> _disabledColliders;
    engine::Ref<engine::GameObject> _agroTarget;
    float _burningDamagePerFrame = 0;
    float _shockingDamagePerFrame = 0;
    bool _universalSubscribed = false;
    bool _unitStarted = false;
    /// Reset while inactive: the entrance plays when the copy is activated.
    bool _entrancePending = false;
    // isFacingRight's answer and the world rotation it was worked out from (asked a few times a
    // frame; the turn into Euler angles is the cost). Last, beside the walking unit's own fields
    // that the same passes read.
    mutable engine::Quaternion _facingRotation;
    mutable bool _facingKnown = false, _facingRight = false;
};

}  // namespace game
