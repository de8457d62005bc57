#pragma once
// A sword swing that sweeps a circle: used by melee enemies and by every knight. The unit's
// attack check asks AllowAction and CheckPlayer, starts the "melee" animation and records the
// swing; the animation events "AnimMeleeAttackStart" and "AnimMeleeAttackEnd" of the unit call
// Check4Hit and EndCheck4Hit.
//
// Boosts by layer: on "Player" the universal boost and the horn boost (target "Knight") speed up
// swings (and raise damage); on "Enemy" the horn debuff slows them, and the agro notification
// binds the swing to a priority target that is hit in addition to the ordinary ones.
#include <array>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Layers.h"
#include "engine/Routine.h"
#include "engine/Transform.h"
#include "engine/audio/AudioClip.h"
#include "engine/physics/Collider2D.h"
#include "game/core/IEventSubscriber.h"
#include "game/core/events/ArgoAbilityHeroEvent.h"
#include "game/core/events/ChangeAbilityHornStatusEvent.h"
#include "game/core/events/ChangeBoostUniversalStatusEvent.h"

namespace game {

class Enemy;

class EnemyMeleeAttack : public engine::Component,
                         public IEventSubscriber<ChangeAbilityHornStatusEvent>,
                         public IEventSubscriber<ArgoAbilityHeroEvent>,
                         public IEventSubscriber<ChangeBoostUniversalStatusEvent> {
public:
    /// Colliders one swing can collect (further ones are not seen).
    static constexpr size_t MaxSweepColliders = 32;

    engine::LayerMask targetLayer;
    /// Centre of the reach circle (the own object when unset).
    engine::Ref<engine::Transform> checkPoint;
    int maxTargetPerHit = 1;
    float radiusCheck = 1;
    float dealDamage = 20;
    /// Chance in percent of a double hit.
    int criticalPercent = 10;
    /// Seconds between swings.
    float meleeRate = 1;
    /// Game time of the last swing.
    float lastAttackTime = -999;
    /// Set by nothing in the melee flow; cleared one second after a swing's end.
    bool isAttacking = false;
    /// Weapon picture, shown only for melee units.
    engine::Ref<engine::GameObject> MeleeObj;
    std::vector<engine::AudioClipPtr> soundAttacks;
    float soundAttacksVol = 0.5f;
    /// meleeRate and dealDamage as the spawner last set them: the bases of boosts.
    float defaultMeleeRate = 1;
    float defaultDealDamage = 20;
    std::vector<std::string> TargetBoost{"Knight"};
    /// The facing of the last reach check.
    bool isFacingRight = false;

    EnemyMeleeAttack();
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    bool AllowAction() const;
    /// Remembers the facing; true when the reach circle overlaps anything on targetLayer.
    bool CheckPlayer(bool facingRight);
    /// Records the swing time.
    void Action();
    void EndAttack() { isAttacking = false; }
    /// The sweep (animation event "AnimMeleeAttackStart").
    void Check4Hit();
    /// The swing's end (animation event "AnimMeleeAttackEnd").
    void EndCheck4Hit();

    void DamageBoost(int valueBoost);
    void SpeedBoost(int valueBoost);
    void SpeedDebaff(int valueBoost);
    /// Called when the spawner writes the stats: they become the bases of boosts too.
    void SetParams(float damage, int crit, float rate);

    engine::GameObject* priorityTarget() const { return _priorityTarget.get(); }
    void ClearPriorityTarget() { _priorityTarget = nullptr; }

    void OnEvent(ChangeAbilityHornStatusEvent e) override;
    void OnEvent(ArgoAbilityHeroEvent e) override;
    void OnEvent(ChangeBoostUniversalStatusEvent e) override;

private:
    engine::Vector2 CheckPosition() const;
    void Strike(engine::Collider2D& collider, Enemy* attacker, bool withReturnDamage);
    void Subscribe();
    void Unsubscribe();
    void Indicator(std::string_view name, bool on);
    engine::Routine BoostTimer(float delay);

    engine::Ref<engine::GameObject> _priorityTarget;
    std::array<engine::Collider2D*, MaxSweepColliders> _sweep{};
    bool _subscribed = false;
    bool _started = false;
};

}  // namespace game
