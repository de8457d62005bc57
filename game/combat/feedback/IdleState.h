#pragma once
// An animator-state hook: entering the state plays the skeletal animation "Idle" (track 0,
// looping) on the skeleton found in the animator's object or its children.
#include "engine/animation/Animator.h"

namespace game {

class IdleState : public engine::StateMachineBehaviour {
public:
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;
};

}  // namespace game
