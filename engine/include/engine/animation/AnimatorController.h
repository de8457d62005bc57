#pragma once
// AnimatorController: the data of an animation state machine, built in C++ and shared by every
// Animator that plays it.
//
//   auto c = std::make_shared<AnimatorController>("Knight");
//   c->AddFloat("speed").AddTrigger("melee").AddBool("isDead");
//   c->AddState("Walk", "Walk", 0.8f);                        // the first state is the default
//   c->AddState("Attack", "Attack", 0.6f, false).AddEvent(0.25f, "AnimMeleeAttackStart");
//   c->AddTransition("Walk", "Attack").When("melee");
//   c->AddTransition("Attack", "Walk").AfterExitTime(1.f);
//   c->AddAnyStateTransition("Die").When("isDead");
//
// Transitions are instant (no cross-fade). Any-state transitions are checked before the current
// state's own, each group in the order added; the first whose conditions hold is taken and
// consumes the triggers it tested.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class Animator;
class StateMachineBehaviour;
struct AnimatorStateInfo;

enum class AnimatorParameterType : uint8_t { Float, Int, Bool, Trigger };

struct AnimatorControllerParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

/// A named handler called on the animator's object (GameObject::SendMessage) when a state's
/// clip passes `time` seconds (once per loop).
struct AnimationEvent {
    float time = 0;
    std::string function;
};

struct AnimatorStateData {
    std::string name;
    std::string clip;
    float length = 1;  // seconds of the clip at speed 1
    bool loop = true;
    float speed = 1;
    std::vector<AnimationEvent> events;  // sorted by time
    /// A behaviour's factory, and whether its type overrides OnStateUpdate (an update skips the
    /// behaviours whose hook would do nothing).
    struct BehaviourFactory {
        std::function<std::unique_ptr<StateMachineBehaviour>()> make;
        bool hearsUpdate = true;
    };
    /// Each animator gets its own behaviour copies, made from these factories.
    std::vector<BehaviourFactory> behaviourFactories;

    AnimatorStateData& SetSpeed(float s) {
        speed = s;
        return *this;
    }
    AnimatorStateData& AddEvent(float atSeconds, std::string function);
    bool behavioursHearUpdate() const {
        for (const BehaviourFactory& f : behaviourFactories)
            if (f.hearsUpdate) return true;
        return false;
    }
    /// Attaches a behaviour; every animator gets a copy of `prototype`.
    template <class T>
    AnimatorStateData& AddBehaviour(const T& prototype = T{}) {
        using Plain = void (StateMachineBehaviour::*)(Animator&, const AnimatorStateInfo&);
        bool hearsUpdate = true;  // a hook T declares privately is not reachable here: it counts
        if constexpr (requires { &T::OnStateUpdate; }) hearsUpdate = !std::is_same_v<decltype(&T::OnStateUpdate), Plain>;
        behaviourFactories.push_back(
            {[prototype] { return std::unique_ptr<StateMachineBehaviour>(new T(prototype)); }, hearsUpdate});
        return *this;
    }
};

enum class AnimatorConditionMode : uint8_t { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    int parameter = -1;  // index into the controller's parameters; -1 never holds
    float threshold = 0;
};

struct AnimatorTransition {
    static constexpr int kAnyState = -1;
    static constexpr int kNoState = -2;
    int from = kAnyState;
    int to = -1;
    bool hasExitTime = false;
    float exitTime = 1;  // normalized time of the source state
    float offset = 0;    // normalized start time in the destination
    bool canTransitionToSelf = true;  // any-state transitions only
    std::vector<AnimatorCondition> conditions;

    /// Holds while the bool is true, or when the trigger is set.
    AnimatorTransition& When(std::string_view boolOrTrigger);
    AnimatorTransition& WhenNot(std::string_view boolParameter);
    AnimatorTransition& WhenGreater(std::string_view parameter, float threshold);
    AnimatorTransition& WhenLess(std::string_view parameter, float threshold);
    AnimatorTransition& WhenEquals(std::string_view intParameter, int value);
    AnimatorTransition& WhenNotEqual(std::string_view intParameter, int value);
    /// Waits until the source state reaches this normalized time (once per loop when below 1).
    AnimatorTransition& AfterExitTime(float normalizedTime);
    AnimatorTransition& WithOffset(float normalizedTime);
    AnimatorTransition& NotToSelf();

private:
    friend class AnimatorController;
    AnimatorTransition& Add(std::string_view parameter, AnimatorConditionMode mode, float threshold);
    const class AnimatorController* _owner = nullptr;
};

class AnimatorController {
public:
    explicit AnimatorController(std::string name = "Controller") : _name(std::move(name)) {}
    AnimatorController(const AnimatorController&) = delete;
    AnimatorController& operator=(const AnimatorController&) = delete;

    const std::string& name() const { return _name; }

    AnimatorController& AddFloat(std::string name, float defaultValue = 0);
    AnimatorController& AddInt(std::string name, int defaultValue = 0);
    AnimatorController& AddBool(std::string name, bool defaultValue = false);
    AnimatorController& AddTrigger(std::string name);

    /// Adds a state; the first one added is the default state.
    AnimatorStateData& AddState(std::string name, std::string clip, float length, bool loop = true);
    void SetDefaultState(std::string_view name);
    AnimatorTransition& AddTransition(std::string_view from, std::string_view to);
    AnimatorTransition& AddAnyStateTransition(std::string_view to);

    const std::vector<AnimatorControllerParameter>& parameters() const { return _parameters; }
    int FindParameter(std::string_view name) const;
    int stateCount() const { return static_cast<int>(_states.size()); }
    const AnimatorStateData& state(int index) const { return _states[static_cast<size_t>(index)]; }
    int FindState(std::string_view name) const;
    int defaultState() const { return _defaultState; }
    const std::deque<AnimatorTransition>& transitions() const { return _transitions; }
    /// The transitions leaving a state (kAnyState: the any-state ones), in the order added.
    const std::vector<const AnimatorTransition*>& TransitionsFrom(int state) const;
    /// Length in seconds of the first state playing this clip; 0 when no state plays it.
    float ClipLength(std::string_view clip) const;
    bool HasClip(std::string_view clip) const;

private:
    AnimatorController& AddParameter(AnimatorControllerParameter p);
    void NoteTransitionFrom(int state, const AnimatorTransition& t);

    std::string _name;
    std::vector<AnimatorControllerParameter> _parameters;
    std::deque<AnimatorStateData> _states;  // deque: references stay valid while building
    std::deque<AnimatorTransition> _transitions;
    // TransitionsFrom: [0] the any-state transitions, [1 + s] those of state s.
    std::vector<std::vector<const AnimatorTransition*>> _transitionsFrom;
    int _defaultState = -1;
};

}  // namespace engine
