/*
 * Runs a state machine over a shared, constant AnimatorController, keeping its own parameter
 * values, behaviours and clock. The AnimationSystem calls Advance, which enters a pending state,
 * moves the clock, fires events, updates behaviours and then takes at most one transition. Play
 * and Rebind only leave a pending state for the next Advance. Hooks and event handlers may disable
 * or rebind the animator, so Advance checks after them whether it may go on. _settled remembers a
 * fruitless search for transitions, and a changed value or a new state resets it.
 */
#include "engine/animation/Animator.h"

#include <cmath>

#include "LoopTime.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/animation/AnimationSystem.h"

namespace engine {
namespace {
// Counts loops without wrapping: 5 seconds into a state of length 2 gives 2.5. A state without
// length is at 0 until time has passed and then at 1, so an exit time of up to 1 can still be
// reached.
double Normalized(double time, float length) {
    if (length > 0) return time / static_cast<double>(length);
    return time > 0 ? 1.0 : 0.0;
}

bool ExitTimeReached(float exitTime, double previous, double now, bool loop) {
    if (exitTime <= 0) return true;
    // With exitTime 0.75, a step from 1.7 to 1.8 gives k = 1 and passes 1.75, so it holds. The
    // next step, from 1.8 to 1.9, gives k = 1 again, but 1.75 now lies behind it. At 0.5, k is -1
    // and the point has not been reached in the first loop.
    if (loop && exitTime < 1) {
        // Once per loop: the transition may only leave as the state passes exitTime + k.
        const double k = std::floor(now - static_cast<double>(exitTime));
        return k >= 0 && static_cast<double>(exitTime) + k > previous;
    }
    return now >= static_cast<double>(exitTime);
}
}  // namespace

Animator::~Animator() {
    // A component can outlive the engine, and the system may not exist, so both are checked. An
    // index below zero means the animator is not in the system's list.
    if (_systemIndex >= 0 && Engine::HasCurrent())
        if (auto* system = Engine::Current().FindSystem<AnimationSystem>()) system->Remove(this);
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    if (_callbackDepth > 0) {
        // The behaviour running now would be destroyed under its own feet.
        Debug::LogError("Animator: the controller cannot be replaced from a state hook or an animation event");
        return;
    }
    _controller = std::move(controller);
    _behaviours.clear();
    if (_controller) {
        // The outer index is the state number. Each animator makes its own behaviours from the
        // factories, so what they store is not shared between animators using the same controller.
        _behaviours.resize(static_cast<size_t>(_controller->stateCount()));
        for (int s = 0; s < _controller->stateCount(); ++s)
            for (const auto& factory : _controller->state(s).behaviourFactories)
                _behaviours[static_cast<size_t>(s)].push_back(factory.make());
    }
    Rebind();
}

// Goes back to the default values and the default state without calling exit hooks. With _state at
// -1, the next Advance enters the default state as a first state.
void Animator::Rebind() {
    _values.clear();
    _settled = Settled::No;
    _state = -1;
    _time = 0;
    _pendingState = -1;
    _pendingNormalized = 0;
    if (!_controller) return;
    // Values stand in the order of the controller's parameters, so one index serves both lists.
    for (const auto& p : _controller->parameters()) _values.push_back(DefaultOf(p));
    _pendingState = _controller->defaultState();
}

Animator::Value Animator::DefaultOf(const AnimatorControllerParameter& p) {
    Value v;
    switch (p.type) {
        case AnimatorParameterType::Float: v.f = p.defaultFloat; break;
        case AnimatorParameterType::Int: v.i = p.defaultInt; break;
        case AnimatorParameterType::Bool:
        case AnimatorParameterType::Trigger: v.b = p.defaultBool; break;
    }
    return v;
}

void Animator::OnEnable() {
    // The first enable keeps values and a Play made beforehand. Once the animator has been
    // disabled, enabling it starts afresh unless _keepStateOnDisable is set.
    if (_wasDisabled && !_keepStateOnDisable) Rebind();
    Engine::Current().System<AnimationSystem>().Add(this);
}

void Animator::OnDisable() {
    _wasDisabled = true;
    if (auto* system = Engine::Current().FindSystem<AnimationSystem>()) system->Remove(this);
}

void Animator::OnDestroy() { OnDisable(); }

// ---- parameters ----

namespace {
/// The index of the parameter of this name when it is of type a or b; -1 otherwise, with
/// `otherType` telling whether one of that name exists.
int FindOfType(const AnimatorController* controller, std::string_view name, AnimatorParameterType a,
               AnimatorParameterType b, bool& otherType) {
    otherType = false;
    const int i = controller ? controller->FindParameter(name) : -1;
    if (i < 0) return -1;
    const auto type = controller->parameters()[static_cast<size_t>(i)].type;
    if (type == a || type == b) return i;
    otherType = true;
    return -1;
}
}  // namespace

int Animator::Param(std::string_view name, AnimatorParameterType a, AnimatorParameterType b) const {
    bool otherType = false;
    const int i = FindOfType(_controller.get(), name, a, b, otherType);
    if (i >= 0) return i;
    if (otherType) Debug::LogWarning("Parameter '{}' has another type.", name);
    else Debug::LogWarning("Parameter '{}' does not exist.", name);
    return -1;
}

void Animator::SetTrigger(std::string_view name) {
    int i = Param(name, AnimatorParameterType::Trigger, AnimatorParameterType::Trigger);
    if (i >= 0) Store(i, &Value::b, true);
}
void Animator::ResetTrigger(std::string_view name) {
    int i = Param(name, AnimatorParameterType::Trigger, AnimatorParameterType::Trigger);
    if (i >= 0) Store(i, &Value::b, false);
}
void Animator::SetBool(std::string_view name, bool value) {
    // Triggers are accepted as well, since both types live in the same field: setting one to true
    // here arms it just as SetTrigger does.
    int i = Param(name, AnimatorParameterType::Bool, AnimatorParameterType::Trigger);
    if (i >= 0) Store(i, &Value::b, value);
}
void Animator::SetFloat(std::string_view name, float value) {
    int i = Param(name, AnimatorParameterType::Float, AnimatorParameterType::Float);
    if (i >= 0) Store(i, &Value::f, value);
}
void Animator::SetInteger(std::string_view name, int value) {
    int i = Param(name, AnimatorParameterType::Int, AnimatorParameterType::Int);
    if (i >= 0) Store(i, &Value::i, value);
}
// Looks the name up once and gives no warning; a missing name or another type yields index -1,
// which the setters taking an id ignore. The id is a plain index into this controller's
// parameters, so look it up again after SetController.
Animator::ParameterId Animator::FloatParameter(std::string_view name) const {
    bool otherType = false;
    return {FindOfType(_controller.get(), name, AnimatorParameterType::Float, AnimatorParameterType::Float, otherType)};
}
Animator::ParameterId Animator::BoolParameter(std::string_view name) const {
    bool otherType = false;
    return {FindOfType(_controller.get(), name, AnimatorParameterType::Bool, AnimatorParameterType::Trigger, otherType)};
}
void Animator::SetFloat(ParameterId id, float value) {
    if (id && static_cast<size_t>(id.index) < _values.size()) Store(id.index, &Value::f, value);
}
void Animator::SetBool(ParameterId id, bool value) {
    if (id && static_cast<size_t>(id.index) < _values.size()) Store(id.index, &Value::b, value);
}
template <class T>
void Animator::Store(int index, T Value::*field, T value) {
    T& v = _values[static_cast<size_t>(index)].*field;
    // Writing the same value again keeps _settled, so setting a parameter on each frame does not
    // by itself cause a new search.
    if (v == value) return;  // a float NaN never compares equal: it always counts as a change
    v = value;
    _settled = Settled::No;
}
bool Animator::GetBool(std::string_view name) const {
    int i = Param(name, AnimatorParameterType::Bool, AnimatorParameterType::Trigger);
    return i >= 0 && _values[static_cast<size_t>(i)].b;
}
float Animator::GetFloat(std::string_view name) const {
    int i = Param(name, AnimatorParameterType::Float, AnimatorParameterType::Float);
    return i >= 0 ? _values[static_cast<size_t>(i)].f : 0.f;
}
int Animator::GetInteger(std::string_view name) const {
    int i = Param(name, AnimatorParameterType::Int, AnimatorParameterType::Int);
    return i >= 0 ? _values[static_cast<size_t>(i)].i : 0;
}
bool Animator::HasParameter(std::string_view name) const { return _controller && _controller->FindParameter(name) >= 0; }
int Animator::parameterCount() const { return _controller ? static_cast<int>(_controller->parameters().size()) : 0; }
const AnimatorControllerParameter* Animator::GetParameter(int index) const {
    if (index < 0 || index >= parameterCount()) return nullptr;
    return &_controller->parameters()[static_cast<size_t>(index)];
}

// ---- state ----

AnimatorStateInfo Animator::Info(int state) const {
    AnimatorStateInfo info;
    if (!_controller || state < 0) return info;
    const AnimatorStateData& s = _controller->state(state);
    info.name = s.name;
    info.clip = s.clip;
    info.stateIndex = state;
    info.length = s.length;
    info.speed = s.speed;
    info.loop = s.loop;
    // Only the current state has a running clock; another one reports the time at which it is due
    // to start.
    info.normalizedTime = state == _state ? static_cast<float>(Normalized(_time, s.length)) : _pendingNormalized;
    return info;
}

// Before the first Advance there is no current state, so the pending one is described.
AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo() const { return Info(_state >= 0 ? _state : _pendingState); }

float Animator::GetClipLength(std::string_view clip) const { return _controller ? _controller->ClipLength(clip) : 0.f; }

void Animator::Play(std::string_view stateName, float normalizedTime) {
    const int s = _controller ? _controller->FindState(stateName) : -1;
    if (s < 0) {
        Debug::LogWarning("Animator.Play: state '{}' could not be found.", stateName);
        return;
    }
    // Entry waits for the next Advance, so a call from inside a hook does not start a second Enter
    // within the first. Of several calls before that, the last one wins.
    _pendingState = s;
    _pendingNormalized = normalizedTime;
}

bool Animator::StillRunning() const { return isLive(); }

// Exit hooks run while the old state is still current, then the state and clock change, then the
// enter hooks run. A transition to the same state goes through both sets. The raised depth makes
// SetController refuse, which keeps the lists being walked here in place.
void Animator::Enter(int state, float normalizedTime) {
    if (_state >= 0) {
        const AnimatorStateInfo old = Info(_state);
        auto& exits = _behaviours[static_cast<size_t>(_state)];
        ++_callbackDepth;
        for (size_t i = 0; i < exits.size() && StillRunning(); ++i) exits[i]->OnStateExit(*this, old);
        --_callbackDepth;
    }
    _state = state;
    _settled = Settled::No;
    // An offset is a share of the state's length: 0.25 of a length of 2 starts at 0.5 seconds.
    _time = static_cast<double>(normalizedTime) * _controller->state(state).length;
    const AnimatorStateInfo info = Info(state);
    auto& enters = _behaviours[static_cast<size_t>(state)];
    ++_callbackDepth;
    for (size_t i = 0; i < enters.size() && StillRunning(); ++i) enters[i]->OnStateEnter(*this, info);
    --_callbackDepth;
}

void Animator::FireEvents(double from, double to) {
    const AnimatorStateData& s = _controller->state(_state);
    if (s.events.empty()) return;
    const int state = _state;
    bool stop = false;
    detail::ForEachLoopIn(from, to, s.length, s.loop, [&](double loopStart) {
        for (const AnimationEvent& e : s.events) {
            if (stop) return;
            const double at = loopStart + static_cast<double>(e.time);
            // An event exactly at the end of this step is left for the next one, which starts
            // there, so it fires once.
            if (at < from || at >= to) continue;
            ++_callbackDepth;
            gameObject().SendMessage(e.function);
            --_callbackDepth;
            // A handler may disable or rebind the animator; the remaining events then no longer
            // apply and are dropped, in later loops of this step too.
            stop = !StillRunning() || _state != state;
        }
    });
}

bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    for (const AnimatorCondition& c : t.conditions) {
        // A condition without a known parameter blocks its transition, while a transition with no
        // conditions at all holds.
        if (c.parameter < 0) return false;
        const Value& v = _values[static_cast<size_t>(c.parameter)];
        // A value's other readings are its parameter's defaults, which nothing can change.
        const AnimatorControllerParameter& p = _controller->parameters()[static_cast<size_t>(c.parameter)];
        const bool isInt = p.type == AnimatorParameterType::Int;
        const bool isFloat = p.type == AnimatorParameterType::Float;
        const bool flag = isInt || isFloat ? p.defaultBool : v.b;
        const float number = isInt ? static_cast<float>(v.i) : isFloat ? v.f : p.defaultFloat;
        bool holds = false;
        switch (c.mode) {
            case AnimatorConditionMode::If: holds = flag; break;
            case AnimatorConditionMode::IfNot: holds = !flag; break;
            case AnimatorConditionMode::Greater: holds = number > c.threshold; break;
            case AnimatorConditionMode::Less: holds = number < c.threshold; break;
            // Equality is for Int parameters alone, and the threshold loses its fraction: 3.7 is
            // compared as 3. Greater and Less keep the fraction.
            case AnimatorConditionMode::Equals: holds = isInt && v.i == static_cast<int>(c.threshold); break;
            case AnimatorConditionMode::NotEqual: holds = isInt && v.i != static_cast<int>(c.threshold); break;
        }
        if (!holds) return false;
    }
    return true;
}

const AnimatorTransition* Animator::FindTransition(double previousNormalized, double normalized) {
    // Settled: in this state and with these values every transition was looked at and none
    // held. One without an exit time answers from the values and the state alone, so then
    // only those waiting on the clock can hold, and with none of them nothing can.
    if (_settled == Settled::Fully) return nullptr;
    const bool onlyTimed = _settled == Settled::UntilTimed;
    const bool loop = _controller->state(_state).loop;
    bool anyTimed = false;
    // Transitions from any state come first, then those of the current state. Within a list the
    // first that holds wins, so the order in the controller is the priority.
    for (int pass = 0; pass < 2; ++pass) {
        for (const AnimatorTransition* t : _controller->TransitionsFrom(pass == 0 ? AnimatorTransition::kAnyState : _state)) {
            if (t->to < 0) continue;
            // Noted before the skips below, so a timed transition that fails now still leaves the
            // result at UntilTimed and is tried again as the clock moves.
            anyTimed = anyTimed || t->hasExitTime;
            if (onlyTimed && !t->hasExitTime) continue;
            // Without this, a condition that stays true would enter the same state again on each
            // Advance.
            if (pass == 0 && !t->canTransitionToSelf && t->to == _state) continue;
            if (t->hasExitTime && !ExitTimeReached(t->exitTime, previousNormalized, normalized, loop)) continue;
            if (ConditionsHold(*t)) return t;
        }
    }
    // Reached only when nothing held. If a transition is found, Enter resets _settled instead.
    _settled = anyTimed ? Settled::UntilTimed : Settled::Fully;
    return nullptr;
}

void Animator::Advance(float dt) {
    if (!_controller || _controller->stateCount() == 0) return;
    if (_pendingState >= 0) {
        const int s = _pendingState;
        _pendingState = -1;
        Enter(s, _pendingNormalized);
        _pendingNormalized = 0;
        if (!StillRunning()) return;
    }
    if (_state < 0) return;
    const int state = _state;
    const AnimatorStateData& s = _controller->state(state);
    const double previous = _time;
    // The clock moves before the events fire, so handlers that ask for the state's time see the
    // end of this step.
    _time += static_cast<double>(dt) * static_cast<double>(_speed) * static_cast<double>(s.speed);
    FireEvents(previous, _time);
    if (!StillRunning() || _state != state) return;
    // The info is built only for states whose behaviours listen to updates.
    if (s.behavioursHearUpdate()) {
        const AnimatorStateInfo info = Info(state);
        auto& behaviours = _behaviours[static_cast<size_t>(state)];
        ++_callbackDepth;
        for (size_t i = 0; i < behaviours.size() && StillRunning(); ++i) behaviours[i]->OnStateUpdate(*this, info);
        --_callbackDepth;
        if (!StillRunning() || _state != state) return;
    }

    const AnimatorTransition* t = FindTransition(Normalized(previous, s.length), Normalized(_time, s.length));
    if (!t) return;
    // Only the triggers of the transition taken are used up; others stay armed until a transition
    // uses them or they are reset. They are cleared before Enter, so a trigger set again by a hook
    // survives. Negative indexes do not get here, as ConditionsHold refuses them.
    for (const AnimatorCondition& c : t->conditions)
        if (_controller->parameters()[static_cast<size_t>(c.parameter)].type == AnimatorParameterType::Trigger)
            _values[static_cast<size_t>(c.parameter)].b = false;
    // The new state starts at its offset, and its own transitions are first looked at on the next
    // Advance, so a chain of states moves one link per call.
    Enter(t->to, t->offset);
}

}  // namespace engine
