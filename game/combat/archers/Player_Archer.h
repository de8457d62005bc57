#pragma once
// Player_Archer: an archer standing in a slot on the fortress. It never walks. It watches the
// field ahead, picks the enemy nearest to it along the ground, searches for the launch angle
// whose ballistic arc passes closest to that enemy, fires a pooled arrow and reloads. Like any
// unit it has health, a health bar, status effects and a death. Its damage, interval and crit
// chance come from the archer table through its slot (SetStats); boosts change them for a while.
//
// Scene object (content/fortress builds it):
//   root object on the "Player" layer, turned 180 degrees about the vertical axis to face right.
//     Player_Archer        force, gravityScale, aimOffset, arrow (pooled ArrowProjectile
//                          template, preloaded in the general pool), firePostion, sounds.
//     CheckTargetHelper    the range sensor (targetLayer "Enemy"); also the unit's sight.
//     BoxCollider2D        the body enemies shoot at.
//     Animator             triggers "shoot", "hit", "stun", "die2"; bools "isLoading",
//                          "isDead", "victory"; a "Die" clip (its length times the body's removal).
//     a child with the skeleton (gear sets per tier, see AddAndUpgradePlayer::ChangeSkin).
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/Prefab.h"
#include "engine/Routine.h"
#include "engine/Transform.h"
#include "engine/audio/AudioClip.h"
#include "engine/physics/Collider2D.h"
#include "game/combat/CheckTargetHelper.h"
#include "game/combat/enemies/Enemy.h"
#include "game/core/WeaponEffect.h"

namespace game {

enum class NumberArrow : int32_t { Single = 0, Double = 1 };

class Player_Archer : public Enemy {
public:
    /// The base of attack-speed boosts.
    static constexpr float DefaultShootRate = 1;
    /// Radius of the sweep for targets, and reach of the aiming ray.
    static constexpr float SweepRadius = 100;
    /// Below this frame rate the short waits shrink to single frames.
    static constexpr float LowFrameRate = 30;
    static constexpr float WatchPause = 0.2f;
    static constexpr float LoadingDelay = 0.1f;
    static constexpr float ReadyDelay = 0.2f;
    /// Bound of the aim simulation: samples per tried angle (a weightless arc never comes down).
    static constexpr int MaxAimSamples = 4096;
    static constexpr int MaxSweepColliders = 128;
    static constexpr std::string_view UniversalBoostLog = "Boosts: archers on Universal upgrade";

    // Settings.
    engine::Ref<CheckTargetHelper> checkTargetHelper;
    NumberArrow numberArrow = NumberArrow::Single;
    /// Seconds from one shot to the next (the table's attack interval).
    float shootRate = 1;
    /// Launch speed of the arrow, units per second.
    float force = 20;
    engine::Vector2 aimOffset{0.1f, 0.1f};
    engine::Ref<engine::GameObject> iconIce, iconPoison, iconDoubleArrow;
    WeaponEffect weaponEffect;
    int damage = 0;
    /// The base of damage boosts.
    int DefaultDamage = 0;
    /// Time step of the aim simulation, in fixed physics steps.
    float stepCheck = 0.1f;
    /// Degrees the aim is raised per try.
    float stepAngle = 1;
    float gravityScale = 3.5f;
    bool onlyShootTargetInFront = true;
    engine::PrefabRef arrow;
    /// Crit chance, compared with a whole-number roll 0 to 99.
    float criticalRate = 0.1f;
    engine::Ref<engine::Transform> firePostion;
    std::vector<engine::AudioClipPtr> soundShoot;
    float soundShootVolume = 0.5f;

    // State.
    bool isAvailable = true;
    bool isLoading = false;
    engine::Vector2 autoShootPoint;
    float lastShootTime = 0;
    /// The last sampled point of the aim simulation.
    float x1 = 0, y1 = 0;
    bool isTargetRight = false;
    bool isDead = false;

    /// (cos, sin) of `degree` degrees counter-clockwise from +x.
    static engine::Vector2 AngleToVector2(float degree);
    /// atan2(v.y, v.x) in degrees.
    static float Vector2ToAngle(engine::Vector2 v);

    /// The closest an arrow launched from `start` at `angle` degrees and `speed` comes to
    /// `target`, sampled every `sampleTime` seconds until it falls below the target (at most
    /// MaxAimSamples samples). `probe` gets the last sample.
    static float ClosestApproach(engine::Vector2 start, engine::Vector2 target, float angle, float speed,
                                 float gravityY, float sampleTime, engine::Vector2* probe = nullptr);
    /// From the direct line to the target the angle rises by `stepAngle` (towards the target's
    /// side) while the closest approach keeps improving; the first angle that does not improve
    /// on the one before is returned (one step past the closest arc).
    static float FindLaunchAngle(engine::Vector2 start, engine::Vector2 target, bool targetRight, float speed,
                                 float gravityY, float sampleTime, float stepAngle, engine::Vector2* probe = nullptr);

    /// The slot's set-up: the table's damage, crit chance and interval (also the values boosts
    /// go back to).
    void SetStats(int newDamage, float newCriticalRate, float newShootRate);
    /// Runs the start step again (the slot does so when the player places the archer). The watch
    /// is restarted, never doubled.
    void SetUpArcher();

    /// Tries one shot at the current target.
    void Shoot();
    void AttackSpeedBoost(int valueBoost);
    void DamageBoost(int valueBoost);
    void Victory();
    engine::Transform* aimTarget() const { return _target.get(); }
    bool isWatching() const { return _watching; }
    bool isAiming() const { return _aimPending; }

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    void OnEvent(ChangeBoostUniversalStatusEvent e) override;
    void DetectPlayer(float delayChase) override;
    void Hit(engine::Vector2 force, bool pushBack, bool knockDownRagdoll, bool shock) override;
    void Die() override;
    void Stun(float time) override;
    void StunManuallyOn() override;
    void StunManuallyOff() override;
    void ResetForReuse() override;
    bool IsDead() const override { return isDead; }

private:
    void StartStep();
    void StartWatch();
    void FaceAsWalkingUnitsDo();
    int FacingDirection() const { return isFacingRight() ? 1 : -1; }
    /// The sweep of step 3 of the watch: target and aim point, or no target.
    void FindTarget();
    void Fire(engine::Vector2 start, engine::Vector2 target, float angle);
    static bool FrameRateIsLow();

    engine::Routine Watch();
    engine::Routine Aim(engine::Vector2 start, engine::Vector2 target, float angle);
    engine::Routine Reload();
    engine::Routine Chase(float delay);
    engine::Routine BoostTimer(float seconds);

    engine::Ref<engine::Transform> _target;
    engine::Coroutine _watch;
    bool _watching = false;
    bool _aimPending = false;
    bool _chasing = false;
    bool _hasLoadingParameter = false;
    float _statShootRate = 1;
    std::array<engine::Collider2D*, MaxSweepColliders> _sweep{};
};

}  // namespace game
