#pragma once
// SmartEnemyGrounded: the walking unit, enemies and knights alike. It looks ahead for targets,
// pauses at first sight, decides when to attack, plays the hit and death sequences, and after
// every frame's other work walks through its ground controller.
//
// Assembling a unit prefab (content):
//   root object     layer "Enemy" for enemies, "Player" for knights; tag free.
//     SmartEnemyGrounded   settings of the kind (speeds, gravity, attackType, startBehavior,
//                          dieBehavior, hitBehavior, FX templates, sounds).
//     BoxCollider2D        the body: solid, not a trigger. Rays start from its corners; it is
//                          what sensors, swings and projectiles of the other side find.
//     Controller2D         collisionMask = the walkable ground (layer "Ground"); one-way
//                          platforms are ground colliders tagged "Through".
//     CheckTargetHelper    targetLayer = the other side's layers ("Player" plus the fortress's
//                          layer for enemies, "Enemy" for knights); checkPoint at chest height.
//     one attack           EnemyMeleeAttack (targetLayer, checkPoint in front, MeleeObj),
//                          EnemyRangeAttack (enemyLayer, firePoint, bullet = a pooled
//                          SimpleProjectile template, GunObj) or EnemyThrowAttack
//                          (targetPlayer, throwPosition, the thrown template with a
//                          SimpleProjectile and a Rigidbody2D).
//     Animator             parameters: floats "speed"; bools "isRunning", "isStunning", "isDead",
//                          "isFreezing", "isLighting", "isTimestoping", "IsBurning",
//                          "isPoisoning", "isStuning", "isIceSlowing", "isWaveSlowing",
//                          "isStopTimeSlowing"; triggers "spawn", "hit", "melee", "shoot",
//                          "throw", "stun". A clip named "Die" (its length times the body's
//                          removal). Animation events (handlers on the object):
//                          "AnimMeleeAttackStart", "AnimMeleeAttackEnd", "AnimThrow", "AnimShoot".
//                          Missing parameters are skipped quietly.
//     optional         SpawnItemHelper, GiveCoinWhenDie, DropChestWhenDie, the effect-icon
//                          indicator, the biome skin changer; a child with a SkeletonAnimation
//                          (gear skins of knights; IdleState / SkeletonAnimationState on the
//                          animator's states drive it).
// Units face by rotation: 0 degrees about the vertical axis faces left, 180 faces right.
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Routine.h"
#include "game/combat/enemies/Enemy.h"
#include "game/combat/enemies/EnemyMeleeAttack.h"
#include "game/combat/enemies/EnemyRangeAttack.h"
#include "game/combat/enemies/EnemyThrowAttack.h"
#include "game/combat/enemies/SpawnItemHelper.h"
#include "game/combat/movement/Controller2D.h"

namespace game {

class SmartEnemyGrounded : public Enemy {
public:
    static constexpr std::string_view AnimMeleeAttackStart = "AnimMeleeAttackStart";
    static constexpr std::string_view AnimMeleeAttackEnd = "AnimMeleeAttackEnd";
    static constexpr std::string_view AnimThrow = "AnimThrow";
    static constexpr std::string_view AnimShoot = "AnimShoot";

    // What the update and the movement step read every frame first, so that they cost a unit
    // two cache lines beside the ones of Enemy's own (the attack the unit uses comes right after).
    /// Units per second.
    engine::Vector3 velocity;
    /// The walking direction: right or left unit vector.
    engine::Vector2 _direction = engine::Vector2::left();
    float velocityXSmoothing = 0;
    /// The animator's parameters the update sets, found when the unit starts (none: not set).
    engine::Animator::ParameterId speedParameter, isRunningParameter, isStunningParameter;
    bool isDead = false;
    /// In shock: no movement and no attack.
    bool isSocking = false;
    engine::Ref<Controller2D> controller;
    engine::Ref<EnemyMeleeAttack> meleeAttack;
    engine::Ref<EnemyRangeAttack> rangeAttack;
    engine::Ref<EnemyThrowAttack> throwAttack;
    engine::Ref<SpawnItemHelper> spawnItemHelper;
    /// The wall look: hits play "HitWall" on animWall instead of "hit".
    bool IsObjWall = false;
    engine::Ref<engine::Animator> animWall;

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnMessage(std::string_view message) override;

    void DetectPlayer(float delayChase) override;
    void Hit(engine::Vector2 force, bool pushBack, bool knockDownRagdoll, bool shock) override;
    void KnockBack(engine::Vector2 force, float stunningTime) override;
    /// Runs once; a second call does nothing.
    void Die() override;
    void Stun(float time) override;
    void StunManuallyOn() override;
    void StunManuallyOff() override;
    void ResetForReuse() override;
    bool IsDead() const override { return isDead; }

    /// The movement step (runs after the frame's other work, while the game state is Playing).
    void MovementStep(float deltaTime);
    /// The attack check by attackType (the movement step calls it).
    void CheckAttack();
    /// Animation-event setter of the velocity.
    void SetForce(float x, float y) { velocity = {x, y, 0}; }
    /// Turns the unit to the other side.
    void Flip();
    int facingSign() const { return isFacingRight() ? 1 : -1; }

private:
    engine::Routine Chase(float delay);

    bool _chasing = false;
};

}  // namespace game
