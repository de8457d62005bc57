/*
 * Runs a hero's fight by feeding three inputs into one state machine: the frame update, the enemy
 * trigger's signal and the end of the attack animation. Init must come first, since it creates the
 * model that Update and the state changes check for. An attack queries the box around the hero, or
 * skips the query for untargeted throws, and passes the results to the ability with the hero's
 * level. Damage is counted here, apart from the states, and ends by switching the object off.
 */
#include "game/heroes/HeroView.h"

#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/Log.h"
#include "engine/physics/Physics2D.h"
#include "game/core/CombatFeedback.h"
#include "game/core/EventBus.h"
#include "game/core/IFightingUnit.h"
#include "game/core/events/BoostShieldHeroEvent.h"
#include "game/heroes/FieldSide.h"

namespace game {

namespace {
bool OnEnemyLayer(const engine::GameObject& object) {
    return object.layer() == engine::LayerMask::NameToLayer("Enemy");
}
}  // namespace

void HeroView::Init(const HeroInfo& info) {
    // The model and the animator are set before the state machine starts, because states work
    // through Model(), SetVelocity and SetAnimatorTrigger.
    _heroModel.emplace(info);
    // Starting health comes from the template's health field, not from the record's HP.
    currentHealth = health;
    currentLevel = info.CurrentUpgradeLevel();
    engine::Debug::Log("Init Hero with param = name={}/WalkSpan={}/Speed={}/AttackSpan={} Level {}", info.Name,
                       info.WalkSpan, info.Speed, info.AttackSpan, currentLevel);
    _animator = gameObject().GetComponent<engine::Animator>();
    if (_heroInitialState == HeroState::Idle)
        _stateMachine.Init(std::make_unique<IdleHeroState>(*this, _stateMachine));
    else if (_heroInitialState == HeroState::Move)
        _stateMachine.Init(std::make_unique<MoveHeroState>(*this, _stateMachine));
    else
        engine::Debug::LogError("Hero {}: the initial state must be Idle or Move", _name);
    transform().SetLocalScale(_initialScale);
    if (_trigger) _contact = _trigger->OnEnemyContact.Connect([this](bool toStop) { TriggerMove(toStop); });
}

void HeroView::Start() {
    // A bar supplied by the template is kept; otherwise one is made only if the feedback hook is
    // set.
    if (!healthBar && CombatFeedback::createHealthBar)
        healthBar = CombatFeedback::createHealthBar(gameObject(), {healthBarOffset.x, healthBarOffset.y, 0});
}

void HeroView::Update() {
    if (!_heroModel) return;
    // Refreshed before the state machine runs, so the states see this frame's contact.
    _heroModel->SetHasObstacle(_trigger && _trigger->CannotMove());
    _stateMachine.Update();
}

void HeroView::OnDisable() { _contact.Disconnect(); }

void HeroView::OnDestroy() {
    if (healthBar) engine::Destroy(healthBar.get());
}

void HeroView::OnMessage(std::string_view message) {
    if (message == "AnimMeleeAttackEnd") AnimMeleeAttackEnd();
}

void HeroView::GoTo(std::unique_ptr<CharacterState> state) {
    // A running state handles its own replacement; Init serves only an empty machine, as when the
    // initial state was neither Idle nor Move.
    if (CharacterState* current = _stateMachine.CurrentState())
        current->GoToState(std::move(state));
    else
        _stateMachine.Init(std::move(state));
}

void HeroView::AnimMeleeAttackEnd() {
    if (!_heroModel) return;
    // A hero that can walk waits in Idle while an enemy is still listed. One with Speed 0 goes to
    // Move even then.
    if (_heroModel->Speed() > 0 && _heroModel->HasObstacle())
        GoTo(std::make_unique<IdleHeroState>(*this, _stateMachine));
    else
        GoTo(std::make_unique<MoveHeroState>(*this, _stateMachine));
}

void HeroView::TriggerMove(bool toStop) {
    if (_logsContactFlag)
        engine::Debug::Log("Hero: stop trigger move: toStop {}", toStop);
    else
        engine::Debug::Log("Hero: stop trigger move");
    if (!_heroModel) return;
    const CharacterState* current = _stateMachine.CurrentState();
    // Losing the last enemy doesn't cut an attack short; AnimMeleeAttackEnd picks the next state
    // when the animation finishes.
    if (current && current->Statetype() == HeroState::Attack && !toStop) return;
    if (toStop)
        GoTo(std::make_unique<AttackHeroState>(*this, _stateMachine));
    else
        GoTo(std::make_unique<MoveHeroState>(*this, _stateMachine));
}

void HeroView::TakeDamage(float damage, engine::Vector2, engine::Vector2, engine::GameObject*, BODYPART, float,
                          const WeaponEffect*, WEAPON_EFFECT) {
    // The inactive check also stops further hits after death, so the boost event below is raised
    // once per fall.
    if (godMode || !gameObject().activeInHierarchy()) return;
    // The fraction is dropped: 12.9 damage takes 12, so 300 health becomes 288 and the bar shows
    // 0.96.
    const int hit = static_cast<int>(damage);
    currentHealth -= hit;
    const engine::Vector3 at = transform().position();
    CombatFeedback::ShowNumber(hit, healthBarOffset, {1, 0, 0, 1}, {at.x, at.y}, -1);
    ShowHealth();
    if (currentHealth > 0) return;
    EventBus::RaiseEvent(BoostShieldHeroEvent(false, 1, 99, false));
    gameObject().SetActive(false);
}

void HeroView::ShowHealth() {
    if (healthBar && CombatFeedback::updateHealthBar && health > 0)
        CombatFeedback::updateHealthBar(*healthBar, static_cast<float>(currentHealth) / static_cast<float>(health));
}

// The span points into _hits, so the next call overwrites it. At most 32 colliders fit, from all
// layers; the callers filter them.
std::span<engine::Collider2D* const> HeroView::GetEnemy() {
    const engine::Vector3 centre = checkPoint ? checkPoint->position() : transform().position();
    const int found = engine::Physics2D::OverlapBoxNonAlloc({centre.x, centre.y}, size, 0, _hits,
                                                            engine::Physics2D::AllLayers);
    return std::span<engine::Collider2D* const>(_hits.data(), static_cast<size_t>(found));
}

void HeroView::AttackAction(std::span<engine::Collider2D* const> hits, engine::Vector3 pos) {
    if (!heroAbility) return;
    int targets = 0;
    for (engine::Collider2D* hit : hits) {
        if (targets >= heroAbility->maxTarget) break;
        // Colliders off the enemy layer don't use up the limit: with maxTarget 2, a hit list of
        // wall, enemy, enemy, enemy affects the first two enemies.
        if (!OnEnemyLayer(hit->gameObject())) continue;
        heroAbility->ApplyingAbilityEffect(hit, pos, &gameObject(), currentLevel);
        engine::Debug::Log("Trow = {}", hit->gameObject().name());
        ++targets;
    }
}

void HeroView::AttackActionNonTarget(engine::Vector3 pos) {
    // The null target tells the ability that this throw has no particular enemy.
    if (heroAbility) heroAbility->ApplyingAbilityEffect(nullptr, pos, &gameObject(), currentLevel);
    engine::Debug::Log("Trow NonTarget");
}

void HeroView::AgroAction(std::span<engine::Collider2D* const> hits) {
    engine::Debug::Log("AgroAction");
    if (!heroAbility) return;
    int targets = 0;
    for (engine::Collider2D* hit : hits) {
        if (targets >= heroAbility->maxTarget) break;
        engine::GameObject& object = hit->gameObject();
        if (!object.GetComponent<ICanTakeDamage>() || !OnEnemyLayer(object)) continue;
        heroAbility->ApplyingAbilityEffect(hit, transform().position(), &gameObject(), currentLevel);
        engine::Debug::Log("AGRO = {}", object.name());
        ++targets;
    }
}

void HeroView::SetVelocity(engine::Vector2 velocity) {
    if (_rb) _rb->SetVelocity(velocity);
    // The sign makes "speed" positive whenever the hero advances, whichever way the field faces.
    if (_animator) _animator->SetFloat("speed", FieldSide::TowardEnemies * velocity.x);
}

void HeroView::SetAnimatorTrigger(std::string_view name) {
    if (_animator) _animator->SetTrigger(name);
}

void ShieldKnight_Hero::AnimMeleeAttackStart() {
    engine::Debug::Log("Hero: AnimMeleeAttackStart");
    AgroAction(GetEnemy());
    engine::Debug::Log("Hero: AnimMeleeAttackEND");
}

void ShieldKnight_Hero::OnTriggerEnter2D(engine::Collider2D* other) {
    engine::GameObject& object = other->gameObject();
    if (!object.GetComponent<ICanTakeDamage>() || !OnEnemyLayer(object)) return;
    PushTarget(object, object.transform().position(), rangePush, speedPush);
}

void ShieldKnight_Hero::PushTarget(engine::GameObject& enemy, engine::Vector3, float rangeMove, float speedMoving) {
    if (IFightingUnit* unit = enemy.GetComponent<IFightingUnit>())
        unit->PushToZone(CalculateTargetPositionPush(enemy, rangeMove), speedMoving);
}

engine::Vector3 ShieldKnight_Hero::CalculateTargetPositionPush(const engine::GameObject& enemyObject, float xOffset) {
    const engine::Vector3 at = enemyObject.transform().position();
    // Shifts along the heroes' direction of advance, which drives the enemy back: with
    // TowardEnemies at 1, x 4 and offset 1.5 give 5.5.
    return {at.x + FieldSide::TowardEnemies * xOffset, at.y, at.z};
}

void Lancer_HeroView::AnimMeleeAttackStart() {
    // Each point attacks separately, so maxTarget applies per point: two points with maxTarget 1
    // can apply the ability twice.
    for (const engine::Ref<engine::Transform>& point : WeaponSpawnPoints()) {
        if (!point) continue;
        if (_trowNonTarget)
            AttackActionNonTarget(point->position());
        else
            AttackAction(GetEnemy(), point->position());
    }
}

}  // namespace game
