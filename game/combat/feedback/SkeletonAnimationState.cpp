/*
 * Starts a skeletal animation when an animator state is entered, once the object's name has passed
 * the filter. The random flag picks one of two exclusive branches, so a random hook with an empty
 * list plays nothing even if nameAnimation is set.
 */
#include "game/combat/feedback/SkeletonAnimationState.h"

#include <algorithm>
#include <cctype>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/animation/SkeletonAnimation.h"

namespace game {

// Only the object's name is lowered, so the target must already be lower case: "knight" is found
// in "Knight_A", while "Knight" is not.
bool SkeletonAnimationState::NameMatches(std::string_view objectName, std::string_view target) {
    if (target.empty()) return true;
    const auto lower = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
    const auto it = std::search(objectName.begin(), objectName.end(), target.begin(), target.end(),
                                [&](char a, char b) { return lower(a) == b; });
    return it != objectName.end();
}

void SkeletonAnimationState::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&) {
    if (!NameMatches(animator.gameObject().name(), targetOfAnimation)) return;
    auto* skeleton = animator.GetComponentInChildren<engine::SkeletonAnimation>();
    if (!skeleton) return;
    if (!nameAnimation.empty() && !useRandomAttackAnim) {
        skeleton->animationState().SetAnimation(0, nameAnimation, Loop);
        // The time scale belongs to the whole skeleton, not to this clip, so it stays in force
        // until something sets it again.
        skeleton->SetTimeScale(speed);
    }
    if (!listAnimation.empty() && useRandomAttackAnim) {
        const int randomNumber = engine::Random::Range(0, static_cast<int>(listAnimation.size()));
        const std::string& name = listAnimation[static_cast<size_t>(randomNumber)];
        engine::Debug::Log("randomNumber= {}    listAnimation[randomNumber]= {}", randomNumber, name);
        skeleton->animationState().SetAnimation(0, name, Loop);
        skeleton->SetTimeScale(speed);
    }
}

}  // namespace game
