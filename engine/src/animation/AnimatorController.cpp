/*
 * Builds the static description of an animation state machine: parameters, states and the
 * transitions between them, referred to by index. Builder calls return references so they can be
 * chained, and mistakes are logged while the chain keeps working. Order matters: a transition
 * looks up its states, and a condition its parameter, at the moment it is added, so parameters and
 * states have to be declared first. Transitions are also filed by source state, which lets
 * TransitionsFrom() answer without scanning the whole list.
 */
#include "engine/animation/AnimatorController.h"

#include <algorithm>

#include "engine/Log.h"

namespace engine {

// Keeps the events sorted by time. The search finds the first later event, so equal times stay in
// call order: with events at 0.2 and 0.5, another at 0.5 goes in at index 2.
AnimatorStateData& AnimatorStateData::AddEvent(float atSeconds, std::string function) {
    AnimationEvent e{atSeconds, std::move(function)};
    auto at = std::upper_bound(events.begin(), events.end(), e.time,
                               [](float t, const AnimationEvent& x) { return t < x.time; });
    events.insert(at, std::move(e));
    return *this;
}

AnimatorTransition& AnimatorTransition::Add(std::string_view parameter, AnimatorConditionMode mode, float threshold) {
    // The name is resolved to an index once, here. An unknown name, or a transition without an
    // owner, gives -1, and the condition is still stored with that index.
    AnimatorCondition c{mode, _owner ? _owner->FindParameter(parameter) : -1, threshold};
    if (c.parameter < 0)
        Debug::LogError("Animator controller '{}': transition condition on unknown parameter '{}'",
                        _owner ? _owner->name() : std::string(), parameter);
    conditions.push_back(c);
    return *this;
}

AnimatorTransition& AnimatorTransition::When(std::string_view p) { return Add(p, AnimatorConditionMode::If, 0); }
AnimatorTransition& AnimatorTransition::WhenNot(std::string_view p) { return Add(p, AnimatorConditionMode::IfNot, 0); }
AnimatorTransition& AnimatorTransition::WhenGreater(std::string_view p, float v) {
    return Add(p, AnimatorConditionMode::Greater, v);
}
AnimatorTransition& AnimatorTransition::WhenLess(std::string_view p, float v) { return Add(p, AnimatorConditionMode::Less, v); }
AnimatorTransition& AnimatorTransition::WhenEquals(std::string_view p, int v) {
    // Thresholds are stored as float, which holds integers exactly up to 16,777,216 in magnitude;
    // larger ones may be rounded.
    return Add(p, AnimatorConditionMode::Equals, static_cast<float>(v));
}
AnimatorTransition& AnimatorTransition::WhenNotEqual(std::string_view p, int v) {
    return Add(p, AnimatorConditionMode::NotEqual, static_cast<float>(v));
}
AnimatorTransition& AnimatorTransition::AfterExitTime(float normalizedTime) {
    hasExitTime = true;
    exitTime = normalizedTime;
    return *this;
}
AnimatorTransition& AnimatorTransition::WithOffset(float normalizedTime) {
    offset = normalizedTime;
    return *this;
}
AnimatorTransition& AnimatorTransition::NotToSelf() {
    canTransitionToSelf = false;
    return *this;
}

AnimatorController& AnimatorController::AddParameter(AnimatorControllerParameter p) {
    // The first declaration wins and keeps its default. New parameters go at the end, so indices
    // already stored in conditions stay valid.
    if (FindParameter(p.name) >= 0) {
        Debug::LogError("Animator controller '{}': parameter '{}' is declared twice", _name, p.name);
        return *this;
    }
    _parameters.push_back(std::move(p));
    return *this;
}

AnimatorController& AnimatorController::AddFloat(std::string name, float v) {
    AnimatorControllerParameter p{std::move(name), AnimatorParameterType::Float};
    p.defaultFloat = v;
    return AddParameter(std::move(p));
}
AnimatorController& AnimatorController::AddInt(std::string name, int v) {
    AnimatorControllerParameter p{std::move(name), AnimatorParameterType::Int};
    p.defaultInt = v;
    return AddParameter(std::move(p));
}
AnimatorController& AnimatorController::AddBool(std::string name, bool v) {
    AnimatorControllerParameter p{std::move(name), AnimatorParameterType::Bool};
    p.defaultBool = v;
    return AddParameter(std::move(p));
}
AnimatorController& AnimatorController::AddTrigger(std::string name) {
    return AddParameter({std::move(name), AnimatorParameterType::Trigger});
}

AnimatorStateData& AnimatorController::AddState(std::string name, std::string clip, float length, bool loop) {
    // A duplicate is logged but still appended, so the caller gets a reference to fill in;
    // FindState() goes on returning the first one.
    if (FindState(name) >= 0) Debug::LogError("Animator controller '{}': state '{}' is declared twice", _name, name);
    AnimatorStateData& s = _states.emplace_back();
    s.name = std::move(name);
    s.clip = std::move(clip);
    s.length = std::max(length, 0.f);
    s.loop = loop;
    // The first state added becomes the default until SetDefaultState() picks another.
    if (_defaultState < 0) _defaultState = 0;
    return s;
}

void AnimatorController::SetDefaultState(std::string_view name) {
    int i = FindState(name);
    // An unknown name leaves the previous default in place.
    if (i < 0) {
        Debug::LogError("Animator controller '{}': no state '{}' to make the default", _name, name);
        return;
    }
    _defaultState = i;
}

AnimatorTransition& AnimatorController::AddTransition(std::string_view from, std::string_view to) {
    AnimatorTransition& t = _transitions.emplace_back();
    t._owner = this;
    t.from = FindState(from);
    t.to = FindState(to);
    if (t.from < 0 || t.to < 0) {
        t.from = AnimatorTransition::kNoState;  // never taken (not an any-state transition)
        Debug::LogError("Animator controller '{}': transition '{}' -> '{}' names an unknown state", _name, from, to);
        // Returning before NoteTransitionFrom() keeps this transition out of TransitionsFrom(),
        // yet the caller can still chain conditions on it.
        return t;
    }
    NoteTransitionFrom(t.from, t);
    return t;
}

AnimatorTransition& AnimatorController::AddAnyStateTransition(std::string_view to) {
    AnimatorTransition& t = _transitions.emplace_back();
    t._owner = this;
    t.from = -1;
    t.to = FindState(to);
    if (t.to < 0) Debug::LogError("Animator controller '{}': transition to unknown state '{}'", _name, to);
    NoteTransitionFrom(AnimatorTransition::kAnyState, t);
    return t;
}

void AnimatorController::NoteTransitionFrom(int state, const AnimatorTransition& t) {
    // Slots are shifted by one to make room for any-state transitions: -1 maps to slot 0, state 0
    // to slot 1, state 3 to slot 4. The table grows on demand.
    const size_t slot = static_cast<size_t>(state + 1);
    if (_transitionsFrom.size() <= slot) _transitionsFrom.resize(slot + 1);
    // The address is stored, so the elements of _transitions must not move when more are added.
    _transitionsFrom[slot].push_back(&t);
}

const std::vector<const AnimatorTransition*>& AnimatorController::TransitionsFrom(int state) const {
    // A state with no slot yet, or a number below kAnyState, gets this shared empty list, so the
    // returned reference does not point at a temporary.
    static const std::vector<const AnimatorTransition*> kNone;
    const size_t slot = static_cast<size_t>(state + 1);
    return state >= AnimatorTransition::kAnyState && slot < _transitionsFrom.size() ? _transitionsFrom[slot] : kNone;
}

int AnimatorController::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < _parameters.size(); ++i)
        if (_parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindState(std::string_view name) const {
    for (size_t i = 0; i < _states.size(); ++i)
        if (_states[i].name == name) return static_cast<int>(i);
    return -1;
}

float AnimatorController::ClipLength(std::string_view clip) const {
    // Several states may share a clip; the length of the first one is taken. An unknown clip gives
    // 0, the same as a clip of no length, and HasClip() tells the two apart.
    for (const auto& s : _states)
        if (s.clip == clip) return s.length;
    return 0;
}

bool AnimatorController::HasClip(std::string_view clip) const {
    return std::any_of(_states.begin(), _states.end(), [&](const auto& s) { return s.clip == clip; });
}

}  // namespace engine
