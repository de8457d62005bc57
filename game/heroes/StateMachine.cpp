/*
 * Runs a hero through idle, attack and move, each state choosing its own successor when its span
 * is over. StateMachine::Update calls the current state, which may call GoToState; ChangeState
 * then exits the old state, makes the new one current and enters it, all within the same call.
 * Entering can change the state again, so replaced states are parked in _retired rather than freed
 * on the spot. The hero's model supplies the spans, the speed and the flags that steer the
 * choices.
 */
#include "game/heroes/StateMachine.h"

#include "engine/Log.h"
#include "engine/Time.h"
#include "game/heroes/FieldSide.h"
#include "game/heroes/HeroView.h"

namespace game {

namespace {
int Code(HeroState s) { return static_cast<int>(s); }
}  // namespace

// The span end is a point on the game clock, fixed at construction: a span of 2 built at time 10
// ends at 12.
CharacterState::CharacterState(HeroView& hero, StateMachine& stateMachine, HeroState type, float span)
    : _hero(hero), _stateMachine(stateMachine), _targetTime(engine::Time::time() + span), _statetype(type) {}

void CharacterState::GoToState(std::unique_ptr<CharacterState> state) {
    engine::Debug::Log("Hero: going from {} to {}", Code(_statetype), Code(state->Statetype()));
    _stateMachine.ChangeState(std::move(state));
}

bool CharacterState::TimeRuns() {
    const float dt = engine::Time::deltaTime();
    if (dt > 0) return true;
    AdjustTime(dt);
    return false;
}

IdleHeroState::IdleHeroState(HeroView& hero, StateMachine& stateMachine)
    : CharacterState(hero, stateMachine, HeroState::Idle,
                     hero.Model().WalkSpan() < 0 ? ENDLESS_SPAN : hero.Model().WalkSpan()) {
    engine::Debug::Log("Hero: idle state at {} until {}", engine::Time::time(), _targetTime);
}

void IdleHeroState::EnterState() {
    engine::Debug::Log("Hero: entered IDLE state");
    _hero.SetVelocity({0, 0});
}

void IdleHeroState::UpdateState() {
    if (!TimeRuns()) return;
    // The span runs on during this wait, so a hero whose flag comes up late attacks at once if the
    // span end has passed.
    if (_hero.Model().WaitUntilFirstEnemy() && !_hero.Model().DidAttack()) return;
    if (engine::Time::time() > _targetTime) GoToState(std::make_unique<AttackHeroState>(_hero, _stateMachine));
}

MoveHeroState::MoveHeroState(HeroView& hero, StateMachine& stateMachine)
    : CharacterState(hero, stateMachine, HeroState::Move, hero.Model().WalkSpan()) {}

void MoveHeroState::EnterState() {
    engine::Debug::Log("Hero: entered MOVE state, speed {}", _hero.Model().Speed());
    // A hero without speed leaves Move during its own entry, so the change to idle runs nested
    // inside the ChangeState call that entered Move.
    if (_hero.Model().Speed() <= 0) GoToState(std::make_unique<IdleHeroState>(_hero, _stateMachine));
}

void MoveHeroState::UpdateState() {
    if (!TimeRuns()) return;
    if (engine::Time::time() < _targetTime) {
        engine::Debug::Log(" MOVE ");
        // The speed times the frame time, set anew each frame: Speed is a factor, not units per second.
        _hero.SetVelocity({FieldSide::TowardEnemies * _hero.Model().Speed() * engine::Time::deltaTime(), 0});
        return;
    }
    GoToState(std::make_unique<AttackHeroState>(_hero, _stateMachine));
}

// TimeRuns calls this on a frame without time; the velocity of the last running frame would
// otherwise stay set.
void MoveHeroState::AdjustTime(float deltaTime) {
    CharacterState::AdjustTime(deltaTime);
    _hero.SetVelocity({0, 0});
}

AttackHeroState::AttackHeroState(HeroView& hero, StateMachine& stateMachine)
    : CharacterState(hero, stateMachine, HeroState::Attack, hero.Model().AttackSpan()) {}

void AttackHeroState::EnterState() {
    _hero.SetVelocity({0, 0});
    engine::Debug::Log("Hero: entered ATTACK state");
    _hero.AnimMeleeAttackStart();
    _hero.SetAnimatorTrigger("melee");
    _hero.Model().SetDidAttack(true);
}

void AttackHeroState::UpdateState() {
    if (!TimeRuns()) return;
    if (engine::Time::time() < _targetTime) return;
    engine::Debug::Log("Hero: updating Attack state - ready to move");
    // A speed of 0 takes the else branch even with an obstacle ahead; MoveHeroState then passes
    // the hero on to idle.
    if (_hero.Model().Speed() > 0 && _hero.Model().HasObstacle()) {
        engine::Debug::Log("Hero: attack - going into IdleMode");
        GoToState(std::make_unique<IdleHeroState>(_hero, _stateMachine));
    } else {
        engine::Debug::Log("Hero: attack - going into MoveMode");
        GoToState(std::make_unique<MoveHeroState>(_hero, _stateMachine));
    }
}

void StateMachine::Update() {
    _retired.clear();
    if (_currentState) _currentState->UpdateState();
}

void StateMachine::Init(std::unique_ptr<CharacterState> state) {
    // Init skips the same-type test and ExitState, and it needs a state that is not null.
    if (_currentState) _retired.push_back(std::move(_currentState));
    _currentState = std::move(state);
    _currentState->EnterState();
}

void StateMachine::ChangeState(std::unique_ptr<CharacterState> newState) {
    if (!newState || (_currentState && newState->Statetype() == _currentState->Statetype())) return;
    if (_currentState) _currentState->ExitState();
    _retired.push_back(std::move(_currentState));
    // Made current before EnterState, so that a change made during entry compares with, and
    // retires, the right state.
    _currentState = std::move(newState);
    _currentState->EnterState();
}

}  // namespace game
