#pragma once
// Animator: plays an AnimatorController on its object, in the Animate phase of the frame (after
// Update and routines, before LateUpdate), in game time times `speed` (or unscaled time).
//
// Per update: a pending Play or the default state is entered first (its behaviours'
// OnStateEnter run then, so a state entered by Play or after Rebind is announced on the next
// update); the current state's time advances; the animation events passed in [previous, now)
// are sent to the object, once per loop even when one frame spans several loops; then at most
// one transition is taken, which enters the destination at once.
//
// While the object is inactive or the component disabled nothing advances. Re-enabling resets
// the animator to its default state and parameter defaults (pooled units start clean), unless
// SetKeepStateOnDisable(true).
//
// Transitions are looked at again only after a value or the state changed, or, while the state
// waits on an exit time, those with an exit time alone: a controller is complete before it is
// played (a transition added to it later is seen from the next change on).
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Prefetch.h"
#include "engine/animation/AnimatorController.h"

namespace engine {

class Animator;

/// What an animator is playing.
struct AnimatorStateInfo {
    std::string_view name;
    std::string_view clip;
    int stateIndex = -1;
    /// Loops played plus the fraction of the current one (keeps growing past 1 when not looping).
    float normalizedTime = 0;
    float length = 0;  // seconds at speed 1
    float speed = 1;
    bool loop = false;
    bool IsName(std::string_view n) const { return stateIndex >= 0 && name == n; }
};

/// Hooks attached to a state of a controller. Each animator owns its own copies.
class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;
    virtual void OnStateEnter(Animator& animator, const AnimatorStateInfo& state) {}
    virtual void OnStateUpdate(Animator& animator, const AnimatorStateInfo& state) {}
    virtual void OnStateExit(Animator& animator, const AnimatorStateInfo& state) {}
};

enum class AnimatorUpdateMode : uint8_t { Normal, UnscaledTime };

class Animator final : public Component {
public:
    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller) { SetController(std::move(controller)); }
    ~Animator() override;

    /// Sets the controller and rebinds. Not from inside a state hook or an animation event.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* controller() const { return _controller.get(); }

    // Parameters. Unknown names log a warning and change nothing (reads give the zero value).
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    void SetFloat(std::string_view name, float value);
    void SetInteger(std::string_view name, int value);
    bool GetBool(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    bool HasParameter(std::string_view name) const;
    /// A parameter looked up once, for a setter called every frame without a search by name.
    /// It holds for the controller playing when it was found (look it up again after
    /// SetController); an id not found changes nothing.
    struct ParameterId {
        int index = -1;
        explicit operator bool() const { return index >= 0; }
    };
    /// The float parameter of this name (none when it is missing or of another type; quiet).
    ParameterId FloatParameter(std::string_view name) const;
    /// The bool or trigger parameter of this name (none when it is missing or of another type; quiet).
    ParameterId BoolParameter(std::string_view name) const;
    void SetFloat(ParameterId id, float value);
    void SetBool(ParameterId id, bool value);
    int parameterCount() const;
    const AnimatorControllerParameter* GetParameter(int index) const;

    AnimatorStateInfo GetCurrentAnimatorStateInfo() const;
    /// Length in seconds of a clip of the controller by name (0 when it has none of that name).
    float GetClipLength(std::string_view clip) const;

    float speed() const { return _speed; }
    void SetSpeed(float s) { _speed = s; }
    AnimatorUpdateMode updateMode() const { return _updateMode; }
    void SetUpdateMode(AnimatorUpdateMode m) { _updateMode = m; }
    bool keepStateOnDisable() const { return _keepStateOnDisable; }
    void SetKeepStateOnDisable(bool keep) { _keepStateOnDisable = keep; }

    /// Switches to the state on the next update, at this normalized time.
    void Play(std::string_view stateName, float normalizedTime = 0);
    /// Back to the default state (entered on the next update) with every parameter at its default.
    void Rebind();

    /// Advances by dt seconds (already scaled by the frame's time scale); the animation
    /// system calls it each frame.
    void Advance(float dt);
    /// Asks for the memory Advance reads beyond the component: its parameter values (a hint
    /// only; the animation system calls it ahead).
    void PrefetchAdvance() const {
        if (const Value* more = _values.more()) PrefetchObject(more);
    }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class AnimationSystem;
    /// A parameter's value: `f` for a Float, `i` for an Int, `b` for a Bool or a Trigger. Four
    /// bytes, so that the values the transitions read each frame share a cache line or two.
    union Value {
        float f;
        int i;
        bool b;
    };
    /// The values, the first ones kept in the animator itself beside what the animation pass
    /// reads (a unit's controller has about twenty): the update that sets them each frame and
    /// the pass then read no list of their own.
    class ValueList {
    public:
        size_t size() const { return _size; }
        Value& operator[](size_t i) { return i < kInline ? _inline[i] : _more[i - kInline]; }
        const Value& operator[](size_t i) const { return i < kInline ? _inline[i] : _more[i - kInline]; }
        void clear() {
            _size = 0;
            _more.clear();
        }
        void push_back(Value v) {
            if (_size < kInline) _inline[_size] = v;
            else _more.push_back(v);
            ++_size;
        }
        /// The values past the ones kept in place (null when there are none).
        const Value* more() const { return _size > kInline ? _more.data() : nullptr; }

    private:
        static constexpr size_t kInline = 20;
        // The count and the first values share the animator's first line after the engine's.
        uint32_t _size = 0;
        std::array<Value, kInline> _inline{};
        std::vector<Value> _more;
    };
    static Value DefaultOf(const AnimatorControllerParameter& p);
    int Param(std::string_view name, AnimatorParameterType a, AnimatorParameterType b) const;
    void Enter(int state, float normalizedTime);
    void FireEvents(double from, double to);
    const AnimatorTransition* FindTransition(double previousNormalized, double normalized);
    /// Writes a value; a change unsettles the transitions.
    template <class T>
    void Store(int index, T Value::*field, T value);
    bool ConditionsHold(const AnimatorTransition& t) const;
    bool StillRunning() const;
    AnimatorStateInfo Info(int state) const;

    // What the animation pass reads every frame first, beside the component's own fields, then
    // the values (an update sets the first few every frame).
    double _time = 0;  // seconds into the current state (unwrapped)
    std::shared_ptr<const AnimatorController> _controller;
    int _state = -1;
    int _pendingState = -1;
    float _pendingNormalized = 0;
    float _speed = 1;
    AnimatorUpdateMode _updateMode = AnimatorUpdateMode::Normal;
    bool _keepStateOnDisable = false;
    bool _wasDisabled = false;
    /// Whether the current state's transitions were all looked at, none held, and no value
    /// changed since: then only those with an exit time may hold (UntilTimed), or, when the
    /// state has none, nothing may (Fully).
    enum class Settled : uint8_t { No, UntilTimed, Fully };
    Settled _settled = Settled::No;
    int _systemIndex = -1;
    ValueList _values;
    int _callbackDepth = 0;  // inside behaviours or animation events
    std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>> _behaviours;  // per state
};

}  // namespace engine
