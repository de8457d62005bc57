#pragma once
// HeroView: a hero in battle. Built from its template by the HeroesController and set up with
// Init(record); from then on it fights alone: its state machine walks it toward the enemies
// (FieldSide), attacks on
// each span's end and stops to attack when an enemy reaches its trigger (HeroTrigger). Each
// attack hands what it found to the hero's ability. The hero is on the "Player" layer and takes
// damage as any receiver does; at 0 health it announces the end of its knight boost and is
// switched off (not destroyed; the battle's end clears the field).
//
// The three kinds differ only in AnimMeleeAttackStart: ShieldKnight_Hero strikes what stands in
// its attack box, Wizard_Hero and Lancer_HeroView launch from each weapon point.
#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Signal.h"
#include "engine/Transform.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/core/ICanTakeDamage.h"
#include "game/heroes/HeroAbility.h"
#include "game/heroes/HeroInfoSO.h"
#include "game/heroes/HeroModel.h"
#include "game/heroes/HeroTrigger.h"
#include "game/heroes/StateMachine.h"

namespace game {

class HeroView : public engine::Component, public ICanTakeDamage {
public:
    // Settings (the template).
    std::string _name;
    engine::Ref<engine::Rigidbody2D> _rb;
    HeroState _heroInitialState = HeroState::Move;
    engine::Ref<HeroTrigger> _trigger;
    engine::Vector3 _initialScale{1, 1, 1};
    std::vector<engine::Ref<engine::Transform>> _weaponSpawnPoints;
    engine::Vector2 healthBarOffset{0, 1.5f};
    int health = 300;
    bool godMode = false;
    engine::Ref<HeroAbility> heroAbility;
    int32_t targetLayer = 0;
    engine::Ref<engine::Transform> checkPoint;
    engine::Vector2 size{1.5f, 1.5f};
    /// The floating health bar; made through the feedback seam when the template has none.
    engine::Ref<engine::GameObject> healthBar;

    // State.
    int currentHealth = 0;
    int currentLevel = 1;

    const std::string& Name() const { return _name; }
    HeroModel& Model() { return *_heroModel; }
    bool HasModel() const { return _heroModel.has_value(); }
    StateMachine& GetStateMachine() { return _stateMachine; }
    HeroAbility* GetHeroAbility() const { return heroAbility.get(); }
    const std::vector<engine::Ref<engine::Transform>>& WeaponSpawnPoints() const { return _weaponSpawnPoints; }

    virtual void Init(const HeroInfo& info);
    virtual void AnimMeleeAttackStart() {}
    void AnimMeleeAttackEnd();
    /// The trigger's contact: an enemy stops the hero and starts an attack.
    void TriggerMove(bool toStop);

    void TakeDamage(float damage, engine::Vector2 force, engine::Vector2 hitPoint, engine::GameObject* instigator,
                    BODYPART bodyPart, float timeEffect, const WeaponEffect* weaponEffect,
                    WEAPON_EFFECT forceEffect) override;

    /// Every collider in the attack box, in the order the physics query gives.
    std::span<engine::Collider2D* const> GetEnemy();
    void AttackAction(std::span<engine::Collider2D* const> hits, engine::Vector3 pos);
    void AttackActionNonTarget(engine::Vector3 pos);
    void AgroAction(std::span<engine::Collider2D* const> hits);

    // For the states.
    void SetVelocity(engine::Vector2 velocity);
    void SetAnimatorTrigger(std::string_view name);

    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnMessage(std::string_view message) override;

protected:
    /// The shield knight's own wording of the contact line.
    bool _logsContactFlag = false;

private:
    void GoTo(std::unique_ptr<CharacterState> state);
    void ShowHealth();

    std::optional<HeroModel> _heroModel;
    StateMachine _stateMachine;
    engine::Ref<engine::Animator> _animator;
    engine::Connection _contact;
    std::array<engine::Collider2D*, 32> _hits{};
};

/// Strikes every enemy in its attack box through its ability and shoves enemies that touch it.
class ShieldKnight_Hero : public HeroView {
public:
    float rangePush = 1.5f;
    float speedPush = 0.3f;

    ShieldKnight_Hero() { _logsContactFlag = true; }
    void AnimMeleeAttackStart() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void PushTarget(engine::GameObject& enemy, engine::Vector3 enemyPosition, float rangeMove, float speedMoving);
    static engine::Vector3 CalculateTargetPositionPush(const engine::GameObject& enemyObject, float xOffset);
};

/// Launches from each weapon point: at nothing in particular (`_trowNonTarget`) or at the
/// enemies in its attack box.
class Lancer_HeroView : public HeroView {
public:
    bool _trowNonTarget = true;
    void AnimMeleeAttackStart() override;
};

/// The wizard attacks as the lancer does; its ability throws fireballs instead of spears.
class Wizard_Hero : public Lancer_HeroView {};

}  // namespace game
