#pragma once
// The hero's small state machine: idle, move and attack, each with a span on the game clock.
// The view (HeroView) updates the current state once per frame; a state that sees a frame time
// of 0 (the game stands still) only pushes its span end forward, so a frozen battle loses no
// part of a span.
#include <memory>
#include <vector>

namespace game {

class HeroView;
class StateMachine;

enum class HeroState : int { None = 0, Idle = 1, Move = 2, Attack = 3, Die = 4 };

class CharacterState {
public:
    CharacterState(HeroView& hero, StateMachine& stateMachine, HeroState type, float span);
    virtual ~CharacterState() = default;

    virtual void EnterState() {}
    virtual void ExitState() {}
    virtual void UpdateState() {}
    virtual void PhysicsUpdateState() {}
    virtual void AdjustTime(float deltaTime) { _targetTime += deltaTime; }

    /// Logs the change and hands the state to the machine.
    void GoToState(std::unique_ptr<CharacterState> state);

    HeroState Statetype() const { return _statetype; }
    float targetTime() const { return _targetTime; }

protected:
    /// False (after pushing the span end on) while the game stands still.
    bool TimeRuns();

    HeroView& _hero;
    StateMachine& _stateMachine;
    float _targetTime;
    HeroState _statetype;
};

class IdleHeroState final : public CharacterState {
public:
    /// The span of an idle state when the hero's walk span is negative.
    static constexpr float ENDLESS_SPAN = 100;
    IdleHeroState(HeroView& hero, StateMachine& stateMachine);
    void EnterState() override;
    void UpdateState() override;
};

class MoveHeroState final : public CharacterState {
public:
    MoveHeroState(HeroView& hero, StateMachine& stateMachine);
    void EnterState() override;
    void UpdateState() override;
    void AdjustTime(float deltaTime) override;
};

class AttackHeroState final : public CharacterState {
public:
    AttackHeroState(HeroView& hero, StateMachine& stateMachine);
    void EnterState() override;
    void UpdateState() override;
};

class StateMachine {
public:
    CharacterState* CurrentState() const { return _currentState.get(); }
    void Init(std::unique_ptr<CharacterState> state);
    /// Only a state of another type replaces the current one; a state of the same type is dropped
    /// and the current one keeps its span.
    void ChangeState(std::unique_ptr<CharacterState> newState);
    /// The frame's update of the current state.
    void Update();

private:
    std::unique_ptr<CharacterState> _currentState;
    // States left during a frame may still be on the call stack (a state's update or entry
    // changes the state): they are freed at the next frame's update.
    std::vector<std::unique_ptr<CharacterState>> _retired;
};

}  // namespace game
