/*
 * Runs the archer's combat loop as a set of coroutines. Watch polls the range sensor, FindTarget
 * turns a sweep into an aim point, Shoot computes the launch angle, and Aim fires one frame later
 * through Fire, which starts Reload. These routines coordinate through flags: isAvailable is down
 * while reloading, and _aimPending covers the frame between aiming and firing. StartStep must run
 * before the first watch, and OnEnable, Die and ResetForReuse clear the flags so that a stopped
 * routine cannot block later shots. Boosts alter the live damage and interval, while separately
 * kept base values let them be undone.
 */
#include "game/combat/archers/Player_Archer.h"

#include <cmath>
#include <limits>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/physics/Physics2D.h"
#include "game/combat/DamageRules.h"
#include "game/combat/projectiles/ArrowProjectile.h"
#include "game/core/EventBus.h"
#include "game/core/GameManager.h"
#include "game/core/pools/SpawnSystemHelper.h"
#include "game/services/SoundManager.h"

namespace game {

namespace {
constexpr float kNoTargetDistance = 99999;
constexpr float kStartingBest = 2147483648.f;  // 2^31

// Without a GameManager the mask falls back to the "Enemy" layer, so targeting still works.
engine::LayerMask EnemyLayers() {
    const GameManager* manager = GameManager::Instance.get();
    return manager ? manager->layerEnemy : engine::LayerMask(engine::LayerMask::GetMask({"Enemy"}));
}
}  // namespace

engine::Vector2 Player_Archer::AngleToVector2(float degree) {
    const float radians = degree * engine::Mathf::Deg2Rad;
    return {std::cos(radians), std::sin(radians)};
}

// The result lies between -180 and 180; a zero vector gives 0, so a target exactly at the start
// point is aimed at along +x.
float Player_Archer::Vector2ToAngle(engine::Vector2 v) { return std::atan2(v.y, v.x) * engine::Mathf::Rad2Deg; }

float Player_Archer::ClosestApproach(engine::Vector2 start, engine::Vector2 target, float angle, float speed,
                                     float gravityY, float sampleTime, engine::Vector2* probe) {
    const engine::Vector2 direction = AngleToVector2(angle);
    float closest = std::numeric_limits<float>::max();
    engine::Vector2 previous = start, sample = start;
    // Without a positive step every sample is the start point: one is enough.
    const int samples = sampleTime > 0 ? MaxAimSamples : 1;
    // Distance is measured only at the samples, not between them. With a sampleTime of 0.002 and a
    // speed of 20 they start about 0.04 units apart, and the 4096 samples cover at most 8.19
    // seconds of flight.
    for (int k = 0; k < samples; ++k) {
        const float t = sampleTime * static_cast<float>(k);
        sample = {start.x + speed * direction.x * t, start.y + speed * direction.y * t + 0.5f * gravityY * t * t};
        closest = std::min(closest, engine::Vector2::Distance(sample, target));
        // Both conditions are needed: an arrow still climbing from below the target must go on,
        // and so must one falling from above it. The distance is taken first, so the sample that
        // ends the loop counts too.
        if (k > 0 && sample.y < previous.y && sample.y < target.y) break;
        previous = sample;
    }
    if (probe) *probe = sample;
    return closest;
}

float Player_Archer::FindLaunchAngle(engine::Vector2 start, engine::Vector2 target, bool targetRight, float speed,
                                     float gravityY, float sampleTime, float stepAngle, engine::Vector2* probe) {
    float angle = Vector2ToAngle(target - start);
    float best = kStartingBest;
    // Raising the aim past the vertical never helps; a step of 0 leaves one try.
    const int tries = stepAngle > 0 ? static_cast<int>(std::ceil(180.f / stepAngle)) + 1 : 1;
    for (int i = 0; i < tries; ++i) {
        const float d = ClosestApproach(start, target, angle, speed, gravityY, sampleTime, probe);
        // The arrow leaves at the first angle that brings the arc no closer (the last one tried
        // when the tries run out), so the probe is always that angle's.
        if (!(d < best) || i + 1 == tries) break;
        best = d;
        // Angles grow counter-clockwise, so lifting the aim means adding for a target on the right
        // (10 to 11) and subtracting for one on the left (170 to 169).
        angle += targetRight ? stepAngle : -stepAngle;
    }
    return angle;
}

// The watch reads checkTargetHelper and FixedUpdate reads checkTarget; each fills in for the
// other, so linking one sensor is enough.
void Player_Archer::Awake() {
    Enemy::Awake();
    if (!checkTargetHelper) checkTargetHelper = checkTarget;
    if (!checkTarget) checkTarget = checkTargetHelper;
}

void Player_Archer::OnEnable() {
    // Routines stopped by a deactivation leave nothing half done behind.
    isAvailable = true;
    isLoading = false;
    _aimPending = _chasing = false;
    Enemy::OnEnable();
    // Before the unit has started, StartStep begins the watch instead; a dead archer waits for
    // ResetForReuse.
    if (unitStarted() && !isDead) StartWatch();
}

void Player_Archer::Start() { StartStep(); }

void Player_Archer::SetUpArcher() { StartStep(); }

void Player_Archer::StartStep() {
    Enemy::Start();
    const engine::Animator* animator = anim.get();
    // Remembered so that Reload sets this bool only on animators that have it.
    _hasLoadingParameter = animator && animator->HasParameter("isLoading");
    FaceAsWalkingUnitsDo();
    isPlaying = true;
    // The current damage becomes the base that DamageBoost scales and that the end of a boost
    // restores.
    DefaultDamage = damage;
    StartWatch();
}

// Corrects the facing only when it contradicts startBehavior. A yaw of 180 faces right, so a
// right-facing unit set to WALK_LEFT is turned to 0; other start behaviours leave the rotation
// alone.
void Player_Archer::FaceAsWalkingUnitsDo() {
    const bool right = isFacingRight();
    const bool turn = (right && startBehavior == STARTBEHAVIOR::WALK_LEFT) ||
                      (!right && startBehavior == STARTBEHAVIOR::WALK_RIGHT);
    if (!turn) return;
    engine::Vector3 e = transform().eulerAngles();
    e.y = right ? 0.f : 180.f;
    transform().SetEulerAngles(e);
}

// Writes the live and the base values together, so new stats replace a running boost and its end
// returns to these numbers.
void Player_Archer::SetStats(int newDamage, float newCriticalRate, float newShootRate) {
    damage = DefaultDamage = newDamage;
    criticalRate = newCriticalRate;
    shootRate = _statShootRate = newShootRate;
}

// An inactive archer starts nothing here; OnEnable calls this again when it is switched on.
void Player_Archer::StartWatch() {
    if (!isActiveAndEnabled()) return;
    if (_watching) StopCoroutine(_watch);
    _watch = StartCoroutine(Watch());
}

// Uses unscaled time so that slow motion is not mistaken for a slow device. A frame of 0.04 s is
// 25 per second and counts as low; a frame time of 0 does not.
bool Player_Archer::FrameRateIsLow() {
    const float frameTime = engine::Time::unscaledDeltaTime();
    return frameTime > 0 && 1.f / frameTime < LowFrameRate;
}

// Every path through the endless loop awaits something, so it cannot hang a frame. It does not
// wait for reloading: it keeps retargeting, and Shoot turns down attempts made too early.
engine::Routine Player_Archer::Watch() {
    _watching = true;
    for (;;) {
        _target = nullptr;
        CheckTargetHelper* sensor = checkTargetHelper.get();
        if (!sensor || !sensor->CheckTarget(FacingDirection())) {
            co_await engine::NextFrame();
            continue;
        }
        FindTarget();
        if (_target) {
            Shoot();
            if (FrameRateIsLow())
                co_await engine::NextFrame();
            else
                co_await engine::WaitForSeconds(WatchPause);
        } else {
            // The sensor saw something the sweep could not use: look again next frame.
            co_await engine::NextFrame();
        }
    }
}

// Nearness is horizontal only: an enemy 3 units across and 8 up beats one 4 units across on the
// ground. On a tie the first collider found stays chosen, and colliders without a damage receiver
// are skipped.
void Player_Archer::FindTarget() {
    const engine::Vector2 self = transform().position();
    const engine::LayerMask layers = EnemyLayers();
    const int count = engine::Physics2D::OverlapCircleNonAlloc(self, SweepRadius, _sweep, layers);
    float best = kNoTargetDistance;
    engine::Collider2D* chosen = nullptr;
    for (int i = 0; i < count; ++i) {
        engine::Collider2D* c = _sweep[static_cast<size_t>(i)];
        if (!DamageRules::FindReceiver(c)) continue;
        const float distance = std::fabs(c->transform().position().x - self.x);
        if (distance < best) {
            best = distance;
            chosen = c;
        }
    }
    if (!chosen) {
        _target = nullptr;
        return;
    }
    _target = &chosen->transform();
    const engine::Vector2 toward = chosen->bounds().center - self;
    // The ray may strike another enemy standing in the way; the aim point is then that body, while
    // _target stays the chosen one.
    const engine::RaycastHit2D hit = engine::Physics2D::Raycast(self, toward.normalized(), SweepRadius, layers);
    // The middle of the struck body, not its object's origin: a flier's origin stays on the ground
    // line under the body it hovers with, and an arrow aimed there would pass beneath it.
    autoShootPoint = hit ? hit.collider->bounds().center : chosen->bounds().center;
}

void Player_Archer::Shoot() {
    // isAvailable is still true between Shoot and Fire, so _aimPending is what prevents a second
    // shot in that frame.
    if (!isAvailable || !_target || !GameIsPlaying() || _aimPending) return;
    const float selfX = transform().position().x;
    isTargetRight = autoShootPoint.x > selfX;
    if (onlyShootTargetInFront) {
        const bool facingRight = isFacingRight();
        if ((isTargetRight && !facingRight) || (facingRight && !isTargetRight)) return;
    }
    const engine::Transform* fire = firePostion.get();
    const engine::Vector2 start = fire ? fire->position() : transform().position();
    const engine::Vector2 target = autoShootPoint + aimOffset;
    engine::Vector2 probe;
    // Speed and gravity scale must match what Fire gives the projectile, or the simulated arc
    // would differ from the real flight. A stepCheck of 0.1 takes ten samples per physics step.
    const float angle = FindLaunchAngle(start, target, isTargetRight, force, engine::Physics2D::gravity().y * gravityScale,
                                        engine::Time::fixedDeltaTime() * stepCheck, stepAngle, &probe);
    x1 = probe.x;
    y1 = probe.y;
    _aimPending = true;
    StartCoroutine(Aim(start, target, angle));
}

engine::Routine Player_Archer::Aim(engine::Vector2 start, engine::Vector2 target, float angle) {
    co_await engine::NextFrame();
    _aimPending = false;
    Fire(start, target, angle);
}

// Uses the start, target and angle captured by Shoot, so movement during the frame between is not
// followed. With no arrow to spawn, the animation, sound and reload still happen.
void Player_Archer::Fire(engine::Vector2 start, engine::Vector2 target, float angle) {
    AnimSetTrigger("shoot");
    const bool critical = DamageRules::IsArrowCritical(criticalRate, DamageRules::Roll());
    if (engine::GameObject* shot = arrow ? SpawnSystemHelper::GetNextObject(arrow, false) : nullptr) {
        // Placed and turned before activation, so the reused arrow does not appear at its previous
        // position.
        shot->transform().SetPosition(start);
        shot->transform().SetEulerAngles({0, 0, angle});
        shot->SetActive(true);
        if (auto* projectile = shot->GetComponent<ArrowProjectile>())
            projectile->Init(damage, AngleToVector2(angle) * force, gravityScale, critical, &weaponEffect, target.y);
    }
    SoundManager::PlaySfx(soundShoot, soundShootVolume);
    StartCoroutine(Reload());
}

// With a shootRate of 1 and normal frame rate, loading shows from 0.1 s, ends at 1 s, and the
// archer is available at about 1.2 s. The frame rate is judged once, for both short waits.
engine::Routine Player_Archer::Reload() {
    isAvailable = false;
    lastShootTime = engine::Time::time();
    isLoading = true;
    const bool slow = FrameRateIsLow();
    if (slow)
        co_await engine::NextFrame();
    else
        co_await engine::WaitForSeconds(LoadingDelay);
    if (_hasLoadingParameter) AnimSetBool("isLoading", true);
    // shootRate is read again at each check, so a boost arriving during the reload already
    // shortens it.
    co_await engine::WaitUntil([this] { return engine::Time::time() >= lastShootTime + shootRate; });
    if (_hasLoadingParameter) AnimSetBool("isLoading", false);
    if (slow)
        co_await engine::NextFrame();
    else
        co_await engine::WaitForSeconds(ReadyDelay);
    isAvailable = true;
    isLoading = false;
}

// The cut is a share of the fixed DefaultShootRate, not of the current interval: a boost of 20
// takes 0.2 s off, turning 1.5 into 1.3.
void Player_Archer::AttackSpeedBoost(int valueBoost) {
    shootRate -= static_cast<float>(valueBoost) / 100.f * DefaultShootRate;
}

// The bonus comes from DefaultDamage, so repeated boosts add up without compounding. Fractions are
// dropped: 10 percent of 15 is 1.5 and adds 1.
void Player_Archer::DamageBoost(int valueBoost) {
    damage += static_cast<int>(std::trunc(static_cast<float>(valueBoost) / 100.f * static_cast<float>(DefaultDamage)));
}

void Player_Archer::Victory() { AnimSetBool("victory", true); }

void Player_Archer::OnEvent(ChangeBoostUniversalStatusEvent e) {
    if (e.CurrentStatus) {
        engine::Debug::Log(UniversalBoostLog);
        AttackSpeedBoost(e.ValueBoostAttackSpeed);
        DamageBoost(e.ValueBoostDamage);
        StartCoroutine(BoostTimer(e.TimeBoost));
        SwithIndicatorBaff("AttackSpeedUp", true);
    } else {
        // Restores the base values rather than subtracting the boost, so truncation leaves no
        // remainder.
        damage = DefaultDamage;
        shootRate = _statShootRate;
        SwithIndicatorBaff("AttackSpeedUp", false);
    }
}

engine::Routine Player_Archer::BoostTimer(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    EventBus::RaiseEvent(ChangeBoostUniversalStatusEvent(0, 0, 0, 0, false));
}

void Player_Archer::Update() { Enemy::Update(); }

void Player_Archer::FixedUpdate() {
    const CheckTargetHelper* sight = checkTarget.get();
    if (isPlaying && sight && sight->CheckTarget(FacingDirection())) DetectPlayer(delayChasePlayerWhenDetect);
}

// Called on every physics step with a target in sight; the two flags keep it to one Chase at a
// time and none after detection.
void Player_Archer::DetectPlayer(float delayChase) {
    if (isPlayerDetected || _chasing) return;
    _chasing = true;
    StartCoroutine(Chase(delayChase));
}

engine::Routine Player_Archer::Chase(float delay) {
    co_await engine::NextFrame();
    co_await engine::WaitWhile([this] { return isStopping || isStunning; });
    isPlayerDetected = true;
    if (delay > 0) {
        enemyState = ENEMYSTATE::IDLE;
        co_await engine::WaitForSeconds(delay);
    }
    // An attack begun during the delay is kept.
    if (enemyState != ENEMYSTATE::ATTACK) enemyState = ENEMYSTATE::WALK;
    _chasing = false;
}

void Player_Archer::Hit(engine::Vector2 hitForce, bool pushBack, bool knockDownRagdoll, bool shock) {
    if (!isPlaying || isStunning) return;
    Enemy::Hit(hitForce, pushBack, knockDownRagdoll, shock);
    // Tested after the base call, so a hit that leaves the archer dead does not play the hit
    // reaction.
    if (!isDead) AnimSetTrigger("hit");
}

void Player_Archer::Stun(float time) {
    Enemy::Stun(time);
    StartCoroutine(OwnStun(time));
}

void Player_Archer::StunManuallyOn() {
    AnimSetTrigger("stun");
    // Until StunManuallyOff, hits are ignored and a pending Chase waits.
    isStunning = true;
}

void Player_Archer::StunManuallyOff() { isStunning = false; }

// The isDead guard makes the death steps run only once until ResetForReuse clears it.
void Player_Archer::Die() {
    if (isDead) return;
    UnitDeath();
    isDead = true;
    _watching = _aimPending = _chasing = false;
    CancelInvoke();
    DisableBodyColliders();
    AnimSetBool("isDead", true);
    if (engine::Random::Range(0, 2) == 0) AnimSetTrigger("die2");
    FinishDeath(BodyLingerSeconds);
}

void Player_Archer::ResetForReuse() {
    isDead = false;
    isAvailable = true;
    isLoading = false;
    _watching = _aimPending = _chasing = false;
    Enemy::ResetForReuse();
    // Comes after the base reset; an archer that is still inactive gets its watch from OnEnable,
    // which requires isDead to be cleared.
    if (unitStarted() && isActiveAndEnabled()) StartWatch();
}

}  // namespace game
