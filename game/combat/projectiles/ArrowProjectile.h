#pragma once
// The archer's arrow: a body under gravity that tests the line from its last position to its
// current one each frame, so a fast arrow cannot pass through a thin enemy. It ignores trigger
// contacts. On a damageable target it deals its damage (double when critical) and ends; on
// anything else it sticks for 3 seconds; below its end height it stops and ends after 3 seconds.
// The template needs a child named "head" (the point that sits on the hit) and a Rigidbody2D.
#include <array>
#include <optional>

#include "engine/GameObject.h"
#include "engine/Prefab.h"
#include "engine/Routine.h"
#include "engine/audio/AudioClip.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/combat/projectiles/Projectile.h"

namespace game {

class ArrowProjectile : public Projectile, public ICanTakeDamage {
public:
    static constexpr float NoEndHeight = -1;
    static constexpr float StuckSeconds = 3;

    engine::Ref<engine::GameObject> hitImageBlood;
    engine::Ref<engine::GameObject> arrowImage;
    int Damage = 30;
    /// Pooled effect shown where the arrow ends.
    engine::PrefabRef DestroyEffect;
    engine::Ref<engine::GameObject> pointToGivePlayer;
    float timeToLive = 3;
    engine::AudioClipPtr soundHitEnemy;
    float soundHitEnemyVolume = 0.5f;
    engine::AudioClipPtr soundHitNothing;
    float soundHitNothingVolume = 0.5f;
    engine::PrefabRef ExplosionObj;
    /// Carried.
    bool parentToHitObject = true;
    /// Editor drawing only.
    engine::Vector2 checkTargetDistanceOffset{-0.25f, 0};
    float checkTargetDistance = 1;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    /// Arrows ignore trigger contacts: the line test finds their hits.
    void OnTriggerEnter2D(engine::Collider2D*) override {}

    /// Called by the archer after activating a pooled arrow. `disableAtYPos` -1 means none.
    void Init(int damage, engine::Vector2 velocityForce, float gravityScale, bool isCritical,
              const WeaponEffect* arrowEffect, float disableAtYPos);

    /// Struck itself: the flight ends at once.
    void TakeDamage(float damage, engine::Vector2 pushForce, engine::Vector2 hitPoint, engine::GameObject* instigator,
                    BODYPART bodyPart, float timeEffect, const WeaponEffect* effect,
                    WEAPON_EFFECT forceEffect) override;

    bool isHit() const { return _isHit; }
    bool isCritical() const { return _isCritical; }

private:
    void OnHit(const engine::RaycastHit2D& hit);
    void End(float delay);
    engine::Routine DestroyProjectile(float delay);

    static constexpr size_t MaxLineHits = 8;
    engine::Ref<engine::Rigidbody2D> _rb;
    engine::Vector2 _lastPos;
    float _timeToLiveCounter = 0;
    bool _isHit = false;
    bool _isCritical = false;
    std::optional<WeaponEffect> _arrowEffect;
    float _disableAtYPos = NoEndHeight;
    std::array<engine::RaycastHit2D, MaxLineHits> _lineHits{};
};

}  // namespace game
