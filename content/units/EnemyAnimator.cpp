/*
 * Builds the state machine that turns a walking unit's parameters into skeleton animations. It
 * declares the parameters first, then the states with their behaviours and timed attack events,
 * and last the transitions between them. State lengths come from the skeleton, so the exits of
 * one-shot states and the latest end of a melee swing follow the animation data. The finished
 * controller is handed out as const and can be shared by units of the same kind.
 */
#include "content/units/EnemyAnimator.h"

#include <array>

#include "engine/Log.h"
#include "engine/animation/Animator.h"
#include "game/combat/enemies/SmartEnemyGrounded.h"
#include "game/combat/feedback/SkeletonAnimationState.h"

namespace content::units {

namespace {

/// Leaving the attack forgets hits that landed during it, so a finished swing is not followed
/// by a stale flinch.
class ForgetHitsOnExit final : public engine::StateMachineBehaviour {
public:
    // No transition leads from Attack to Hit, so a "hit" raised during the swing would still be
    // set on return to Idle and start the flinch then.
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo&) override { animator.ResetTrigger("hit"); }
};

float LengthOf(const engine::SkeletonData& skeleton, std::string_view animation) {
    const engine::SkeletonAnimationData* a = skeleton.FindAnimation(animation);
    if (!a) {
        engine::Debug::LogWarning("skeleton '{}' has no animation '{}'", skeleton.name(), animation);
        // A missing animation is only logged, and the state gets half a second, so states that
        // leave at their end still have a length to run.
        return 0.5f;
    }
    return a->duration;
}

engine::AnimatorStateData& AddPlayingState(engine::AnimatorController& c, const engine::SkeletonData& skeleton,
                                           std::string name, std::string_view animation, bool loop) {
    // The state and its clip share one name, while the skeleton animation is named separately:
    // "Walk" plays "walk".
    engine::AnimatorStateData& state = c.AddState(name, name, LengthOf(skeleton, animation), loop);
    game::SkeletonAnimationState play;
    play.nameAnimation = std::string(animation);
    play.Loop = loop;
    state.AddBehaviour(play);
    return state;
}

}  // namespace

std::shared_ptr<const engine::AnimatorController> BuildEnemyController(const std::string& name,
                                                                       const engine::SkeletonData& skeleton,
                                                                       game::ATTACKTYPE attackType, float strikeTime) {
    auto c = std::make_shared<engine::AnimatorController>(name);
    c->AddFloat("speed").AddBool("isRunning").AddBool("isStunning").AddBool("isDead");
    // Of these flags only "isStuning" moves the state machine below. It is a separate parameter
    // from "isStunning" above, and both spellings must stay.
    for (const char* effect : {"isFreezing", "isLighting", "isTimestoping", "IsBurning", "isPoisoning", "isStuning",
                               "isIceSlowing", "isWaveSlowing", "isStopTimeSlowing"})
        c->AddBool(effect);
    for (const char* trigger : {"spawn", "hit", "melee", "shoot", "throw", "stun"}) c->AddTrigger(trigger);

    AddPlayingState(*c, skeleton, "Idle", "idle", true);
    AddPlayingState(*c, skeleton, "Walk", "walk", true);
    engine::AnimatorStateData& attack = AddPlayingState(*c, skeleton, "Attack", "attack", false);
    attack.AddBehaviour(ForgetHitsOnExit{});
    switch (attackType) {
        case game::ATTACKTYPE::MELEE:
            attack.AddEvent(strikeTime, std::string(game::SmartEnemyGrounded::AnimMeleeAttackStart));
            // The sweep lasts 0.1 s but must end within the clip, or its end event could be
            // missed. With a strike at 0.3 s, a 0.8 s clip ends it at 0.4 s and a 0.4 s clip at
            // 0.38 s. The strike itself has to come before 95% of the length to keep the two
            // events in order.
            attack.AddEvent(std::min(strikeTime + 0.1f, attack.length * 0.95f),
                            std::string(game::SmartEnemyGrounded::AnimMeleeAttackEnd));
            break;
        case game::ATTACKTYPE::RANGE:
            attack.AddEvent(strikeTime, std::string(game::SmartEnemyGrounded::AnimShoot));
            break;
        case game::ATTACKTYPE::THROW:
            attack.AddEvent(strikeTime, std::string(game::SmartEnemyGrounded::AnimThrow));
            break;
        case game::ATTACKTYPE::NONE:
            break;
    }
    AddPlayingState(*c, skeleton, "Hit", "hit", false);
    AddPlayingState(*c, skeleton, "Stun", "stun", true);
    AddPlayingState(*c, skeleton, "Spawn", "spawn", false);
    AddPlayingState(*c, skeleton, "Die", "die", false);

    // Any state, in order of precedence.
    c->AddAnyStateTransition("Die").When("isDead").NotToSelf();
    c->AddAnyStateTransition("Spawn").When("spawn").WhenNot("isDead").NotToSelf();
    c->AddAnyStateTransition("Stun").When("stun").WhenNot("isDead").NotToSelf();
    c->AddAnyStateTransition("Stun").When("isStunning").WhenNot("isDead").NotToSelf();
    c->AddAnyStateTransition("Stun").When("isStuning").WhenNot("isDead").NotToSelf();

    c->AddTransition("Idle", "Walk").WhenGreater("speed", 0.05f);
    c->AddTransition("Walk", "Idle").WhenLess("speed", 0.05f);
    // All three triggers share one Attack state; what the attack does is decided by the events
    // added above for the kind's attack type.
    for (const char* from : {"Idle", "Walk", "Hit"})
        for (const char* trigger : {"melee", "shoot", "throw"}) c->AddTransition(from, "Attack").When(trigger);
    // Hit is in its own list of sources, so a new hit during a flinch starts it again.
    for (const char* from : {"Idle", "Walk", "Hit"}) c->AddTransition(from, "Hit").When("hit");
    c->AddTransition("Attack", "Idle").AfterExitTime(1);
    c->AddTransition("Hit", "Idle").AfterExitTime(1);
    c->AddTransition("Spawn", "Idle").AfterExitTime(1);
    // Both flags must be down: clearing "isStunning" while "isStuning" still holds keeps the unit
    // stunned.
    c->AddTransition("Stun", "Idle").WhenNot("isStunning").WhenNot("isStuning");
    return c;
}

}  // namespace content::units
