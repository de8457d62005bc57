/*
 * Runs a walking unit as a small state machine over enemyState, velocity and isPlayerDetected.
 * Update feeds the animator and looks for targets while the unit walks; a sighting starts the
 * Chase coroutine, which sets isPlayerDetected. LateUpdate then moves the unit and, once a target
 * is detected, lets CheckAttack choose between ATTACK and WALK. An attack only starts its
 * animation there; the animation's events come back through OnMessage and do the actual hit, shot
 * or throw. Hit, Stun and Die interrupt this flow through flags that the other methods test.
 */
#include "game/combat/enemies/SmartEnemyGrounded.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "game/core/CombatFeedback.h"

namespace game {

void SmartEnemyGrounded::Awake() {
    Enemy::Awake();
    // References already set are kept; only empty ones are looked up on the unit itself.
    if (!controller) controller = GetComponent<Controller2D>();
    if (!rangeAttack) rangeAttack = GetComponent<EnemyRangeAttack>();
    if (!meleeAttack) meleeAttack = GetComponent<EnemyMeleeAttack>();
    if (!throwAttack) throwAttack = GetComponent<EnemyThrowAttack>();
    if (!spawnItemHelper) spawnItemHelper = GetComponent<SpawnItemHelper>();
}

void SmartEnemyGrounded::Start() {
    Enemy::Start();
    // Looked up once: the update sets them every frame.
    if (const engine::Animator* animator = anim.get()) {
        speedParameter = animator->FloatParameter("speed");
        isRunningParameter = animator->BoolParameter("isRunning");
        isStunningParameter = animator->BoolParameter("isStunning");
    }

    // The direction is taken from the facing first, so that Flip runs only when startBehavior asks
    // for the opposite side. A unit facing right with WALK_LEFT turns once; one already facing
    // left stays as it is.
    _direction = isFacingRight() ? engine::Vector2::right() : engine::Vector2::left();
    if ((_direction.x > 0 && startBehavior == STARTBEHAVIOR::WALK_LEFT) ||
        (_direction.x < 0 && startBehavior == STARTBEHAVIOR::WALK_RIGHT))
        Flip();
    isPlaying = true;
    if (EnemyRangeAttack* range = rangeAttack.get(); range && range->GunObj)
        range->GunObj->SetActive(attackType == ATTACKTYPE::RANGE);
    if (EnemyMeleeAttack* melee = meleeAttack.get(); melee && melee->MeleeObj)
        melee->MeleeObj->SetActive(attackType == ATTACKTYPE::MELEE);
}

// Direction and rotation change together: MovementStep walks by _direction while attacks and
// sensors use the facing, so changing one alone would make the unit walk backwards.
void SmartEnemyGrounded::Flip() {
    _direction = -_direction;
    engine::Vector3 euler = transform().localEulerAngles();
    euler.y = _direction.x > 0 ? 180.f : 0.f;
    transform().SetLocalEulerAngles(euler);
}

void SmartEnemyGrounded::Update() {
    Enemy::Update();
    if (engine::GameObject* bar = healthBar.get()) {
        engine::Vector3 scale = bar->transform().localScale();
        // Gives the bar the sign of the unit's own x scale. Taking the absolute value first keeps
        // the sign from alternating every frame: a bar at -0.5 on a unit at scale 1 becomes 0.5
        // and stays there.
        scale.x = std::fabs(scale.x) * (transform().localScale().x > 0 ? 1.f : -1.f);
        bar->transform().SetLocalScale(scale);
    }
    if (engine::Animator* animator = anim.get()) {
        animator->SetFloat(speedParameter, std::fabs(velocity.x));
        animator->SetBool(isRunningParameter, walkSpeed < std::fabs(velocity.x));
        animator->SetBool(isStunningParameter, isStunning);
    }
    // Targets are sought only while walking. In any other state, or when the game is not playing,
    // horizontal speed is cleared at once instead of being smoothed down.
    if (enemyState == ENEMYSTATE::WALK && GameIsPlaying()) {
        if (const CheckTargetHelper* sensor = checkTarget.get(); sensor && sensor->CheckTarget(facingSign()))
            DetectPlayer(delayChasePlayerWhenDetect);
    } else {
        velocity.x = 0;
    }
}

void SmartEnemyGrounded::LateUpdate() {
    if (GameIsPlaying()) MovementStep(engine::Time::deltaTime());
}

void SmartEnemyGrounded::MovementStep(float deltaTime) {
    // Shock clears the vertical speed too, so gravity does not build up, and the return also skips
    // the attack check.
    if (!isPlaying || isSocking || enemyEffect == ENEMYEFFECT::SHOKING) {
        velocity = engine::Vector3::zero();
        return;
    }
    Controller2D* ground = controller.get();
    float targetSpeed = _direction.x * moveSpeed;
    if (isStopping || enemyEffect == ENEMYEFFECT::STUN || enemyEffect == ENEMYEFFECT::TIMESTOP ||
        isStunning || enemyState != ENEMYSTATE::WALK || enemyEffect == ENEMYEFFECT::FREEZE)
        targetSpeed = 0;
    const bool grounded = ground && ground->collisions.below;
    // velocityXSmoothing carries the smoothing state from frame to frame. The shorter time on the
    // ground makes the unit reach its target speed sooner than in the air.
    velocity.x = Controller2D::SmoothDamp(velocity.x, targetSpeed, velocityXSmoothing, grounded ? 0.1f : 0.2f,
                                          deltaTime);
    velocity.y -= gravity * deltaTime;
    // These contacts are from the previous Move. Only a wall on the side the unit walks towards
    // stops it, so it can still leave a wall behind it.
    if (ground && ((_direction.x > 0 && ground->collisions.right) || (_direction.x < 0 && ground->collisions.left)))
        velocity.x = 0;
    if (!ground) return;
    // multipleSpeed scales the distance but not the stored velocity: speed 2 over 0.02 seconds at
    // factor 0.5 moves 0.02 units, while the animator still sees 2.
    ground->Move(velocity * (deltaTime * multipleSpeed), false, isFacingRight(), true);
    // Without this reset gravity would add up while the unit stands, and it would drop at full
    // speed on leaving a ledge.
    if (ground->collisions.above || ground->collisions.below) velocity.y = 0;
    if (isPlaying && isPlayerDetected && enemyEffect != ENEMYEFFECT::FREEZE) CheckAttack();
}

// While AllowAction refuses, the state is left alone, so a unit in ATTACK keeps standing between
// two attacks. THROW and RANGE enter ATTACK before looking and go back to WALK if nothing is in
// reach and no attack is running; MELEE enters it only once a target is found.
void SmartEnemyGrounded::CheckAttack() {
    switch (attackType) {
        case ATTACKTYPE::THROW: {
            EnemyThrowAttack* attack = throwAttack.get();
            if (!attack || !attack->AllowAction()) return;
            enemyState = ENEMYSTATE::ATTACK;
            if (attack->CheckPlayer()) {
                attack->Action();
                AnimSetTrigger("throw");
            } else if (!attack->isAttacking) {
                enemyState = ENEMYSTATE::WALK;
            }
            return;
        }
        case ATTACKTYPE::MELEE: {
            EnemyMeleeAttack* attack = meleeAttack.get();
            if (!attack || !attack->AllowAction()) return;
            if (attack->CheckPlayer(isFacingRight())) {
                enemyState = ENEMYSTATE::ATTACK;
                attack->Action();
                AnimSetTrigger("melee");
            } else if (!attack->isAttacking && enemyState == ENEMYSTATE::ATTACK) {
                enemyState = ENEMYSTATE::WALK;
            }
            return;
        }
        case ATTACKTYPE::RANGE: {
            EnemyRangeAttack* attack = rangeAttack.get();
            if (!attack || !attack->AllowAction()) return;
            enemyState = ENEMYSTATE::ATTACK;
            if (attack->CheckPlayer(isFacingRight())) {
                attack->Action();
                AnimSetTrigger("shoot");
                DetectPlayer(0);
            } else if (!attack->isAttacking) {
                enemyState = ENEMYSTATE::WALK;
            }
            return;
        }
        case ATTACKTYPE::NONE:
            return;
    }
}

// Facing is read when the event arrives, not when the attack was decided. Other messages are
// ignored.
void SmartEnemyGrounded::OnMessage(std::string_view message) {
    if (message == AnimMeleeAttackStart) {
        if (EnemyMeleeAttack* attack = meleeAttack.get()) attack->Check4Hit();
    } else if (message == AnimMeleeAttackEnd) {
        if (EnemyMeleeAttack* attack = meleeAttack.get()) attack->EndCheck4Hit();
    } else if (message == AnimThrow) {
        if (EnemyThrowAttack* attack = throwAttack.get()) attack->Throw(isFacingRight());
    } else if (message == AnimShoot) {
        if (EnemyRangeAttack* attack = rangeAttack.get()) attack->Shoot(isFacingRight());
    }
}

void SmartEnemyGrounded::DetectPlayer(float delayChase) {
    // One chase at a time: sight keeps reporting during the frame the chase waits.
    if (isPlayerDetected || _chasing) return;
    _chasing = true;
    StartCoroutine(Chase(delayChase));
}

// Waits at least one frame, and longer while the unit is stopped or stunned. Death can happen
// during any wait, so isDead is tested after each one before the state is touched.
engine::Routine SmartEnemyGrounded::Chase(float delay) {
    co_await engine::NextFrame();
    while (isStopping || isStunning) co_await engine::NextFrame();
    _chasing = false;
    if (isDead) co_return;
    isPlayerDetected = true;
    if (delay > 0) {
        enemyState = ENEMYSTATE::IDLE;
        co_await engine::WaitForSeconds(delay);
        if (isDead) co_return;
    }
    // isPlayerDetected is already true during the delay, so CheckAttack may have begun an attack
    // meanwhile; that state must not be overwritten.
    if (enemyState != ENEMYSTATE::ATTACK) enemyState = ENEMYSTATE::WALK;
}

void SmartEnemyGrounded::Hit(engine::Vector2 force, bool pushBack, bool knockDownRagdoll, bool shock) {
    if (!isPlaying || isStunning) return;
    Enemy::Hit(force, pushBack, knockDownRagdoll, shock);
    // The base hit may have killed the unit; a dead one plays no hit animation and drops no hit
    // item.
    if (isDead) return;
    if (IsObjWall) {
        if (engine::Animator* wall = animWall.get(); wall && wall->HasParameter("HitWall")) wall->SetTrigger("HitWall");
    } else {
        AnimSetTrigger("hit");
    }
    if (SpawnItemHelper* items = spawnItemHelper.get(); items && items->spawnWhenHit) items->Spawn();
    // The push replaces the current velocity instead of adding to it.
    if (pushBack) velocity = {force.x, force.y, 0};
    if (shock && currentHealth <= 0) Die();
}

void SmartEnemyGrounded::KnockBack(engine::Vector2 force, float stunningTime) { velocity = {force.x, force.y, 0}; }

void SmartEnemyGrounded::Die() {
    // This guard keeps the reward and drop steps from running twice when several hits land
    // together. isDead stays set until ResetForReuse clears it.
    if (isDead) return;
    UnitDeath();
    isDead = true;
    _chasing = false;
    CancelInvoke();
    DisableBodyColliders();
    if (SpawnItemHelper* items = spawnItemHelper.get(); items && items->spawnWhenDie) items->Spawn();
    AnimSetBool("isDead", true);
    FinishDeath(IsObjWall ? 0.f : BodyLingerSeconds);
}

void SmartEnemyGrounded::Stun(float time) {
    Enemy::Stun(time);
    StartCoroutine(OwnStun(time));
}

// Has no timer: the stun lasts until isStunning is cleared. Until then the target speed is 0, Hit
// returns early and a waiting Chase is held.
void SmartEnemyGrounded::StunManuallyOn() {
    AnimSetTrigger("stun");
    isStunning = true;
}

void SmartEnemyGrounded::StunManuallyOff() { isStunning = false; }

void SmartEnemyGrounded::ResetForReuse() {
    isDead = false;
    isSocking = false;
    _chasing = false;
    velocity = engine::Vector3::zero();
    velocityXSmoothing = 0;
    // MovementStep reads the contacts before its first Move, so old ones would make a reused unit
    // count as grounded or blocked by a wall.
    if (Controller2D* ground = controller.get()) ground->collisions = CollisionInfo{};
    Enemy::ResetForReuse();
}

}  // namespace game
