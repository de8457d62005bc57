#pragma once
// An animator-state hook: entering the state plays a skeletal animation (a set one, or one drawn
// from a list) on the skeleton in the animator's children, at a time scale, but only for
// animators whose object name, in lower case, contains `targetOfAnimation`.
#include <string>
#include <vector>

#include "engine/animation/Animator.h"

namespace game {

class SkeletonAnimationState : public engine::StateMachineBehaviour {
public:
    /// Lower-case part of the animator object's name this hook acts on ("" acts on all).
    std::string targetOfAnimation;
    /// Time scale of the skeletal animation.
    float speed = 1;
    std::string nameAnimation;
    bool Loop = true;
    bool useRandomAttackAnim = false;
    std::vector<std::string> listAnimation;

    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;

    /// Whether the object name, in lower case, contains the target text.
    static bool NameMatches(std::string_view objectName, std::string_view target);
};

}  // namespace game
