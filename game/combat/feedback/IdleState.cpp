/*
 * Passes an animator state change on to the skeletal animation; when no skeleton is found,
 * entering the state does nothing.
 */
#include "game/combat/feedback/IdleState.h"

#include "engine/GameObject.h"
#include "engine/animation/SkeletonAnimation.h"

namespace game {

void IdleState::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&) {
    if (auto* skeleton = animator.GetComponentInChildren<engine::SkeletonAnimation>())
        skeleton->animationState().SetAnimation(0, "Idle", true);
}

}  // namespace game
