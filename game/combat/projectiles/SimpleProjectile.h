#pragma once
// The projectile of ranged and throwing units: flies straight at `Speed`, hits through its
// trigger collider, and (an exploding one that may) flies back to its owner when its time runs
// out. It ends by deactivating `destroyParent`.
#include "engine/GameObject.h"
#include "engine/Prefab.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/SpriteRenderer.h"
#include "game/combat/projectiles/Projectile.h"

namespace game {

class SimpleProjectile : public Projectile, public ICanTakeDamage {
public:
    /// Distance to the owner at which a returning projectile is done.
    static constexpr float ReturnReach = 0.26f;

    int Damage = 30;
    engine::PrefabRef DestroyEffect;
    /// Carried.
    int pointToGivePlayer = 100;
    float timeToLive = 3;
    engine::Ref<engine::GameObject> newBulletImage;
    engine::AudioClipPtr soundHitEnemy;
    float soundHitEnemyVolume = 0.5f;
    engine::AudioClipPtr soundHitNothing;
    float soundHitNothingVolume = 0.5f;
    engine::PrefabRef ExplosionObj;
    /// Child looks of the normal and the exploding kind.
    engine::Ref<engine::GameObject> NormalFX;
    engine::Ref<engine::GameObject> DartFX;
    /// The object to deactivate at the end (its own object when unset).
    engine::Ref<engine::GameObject> destroyParent;

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnInitialized() override;

    void OnCollideTakeDamage(engine::Collider2D* other, ICanTakeDamage* target) override;
    void OnCollideOther(engine::Collider2D* other) override;
    /// Struck itself: the miss sound, and the flight ends.
    void TakeDamage(float damage, engine::Vector2 pushForce, engine::Vector2 hitPoint, engine::GameObject* instigator,
                    BODYPART bodyPart, float timeEffect, const WeaponEffect* effect,
                    WEAPON_EFFECT forceEffect) override;

    bool isReturning() const { return _isBacking; }
    float remainingLifetime() const { return _timeToLiveCounter; }

private:
    void ShowLook();
    void End();
    engine::GameObject& Body();

    engine::Ref<engine::SpriteRenderer> _renderer;
    float _timeToLiveCounter = 0;
    bool _isBacking = false;
};

}  // namespace game
