/*
 * Turns calls into tween records held by the tween system and gives the caller a small handle, a
 * slot with a generation, in place of a pointer. The handle looks its record up on each call, so
 * one kept after the tween has ended does nothing or reports zero. A factory stores just the wish
 * (property, target, duration); the start value is read when the tween first runs, which leaves
 * time to chain settings after creation. Sequences take children until they start, placing each on
 * their own time line and growing their duration to cover it.
 */
#include "engine/tween/Tween.h"

#include <algorithm>

#include "TweenSystem.h"
#include "engine/Log.h"

namespace engine {
namespace {
// Used where a tween is about to be made or a live one is already in hand; the queries at the end
// go through FindSystem instead.
TweenSystem& System() { return Engine::Current().System<TweenSystem>(); }

// Bit i stands for component i, as Write tests it with 1 << i: 1 is x, 2 is y, and 7 is 1 + 2 + 4,
// all three.
constexpr uint8_t kX = 1, kY = 2, kXYZ = 7;

}  // namespace

/// The library's own way into handles.
struct TweenAccess {
    // The generation is copied into the handle, so it must be taken after Create has stamped the
    // record, not before.
    template <class Handle>
    static Handle Of(const Tween& t) {
        return Handle(t.slot, t.generation);
    }
    static Tween* Get(const TweenHandle& h) { return h.get(); }
};

namespace {
template <class Handle>
Handle HandleOf(const Tween& t) {
    return TweenAccess::Of<Handle>(t);
}

// Common root of the transform tweens. A null transform yields an empty handle, on which later
// chained setters do nothing, so callers need no check of their own.
TweenHandle TransformTween(Transform* tr, TweenProperty property, uint8_t axes, Vector3 to, float duration) {
    if (!tr) {
        Debug::LogWarning("Tweens: no transform to tween");
        return {};
    }
    Tween& t = System().Create();
    t.property = property;
    t.axes = axes;
    t.transform = tr;
    t.usesTransform = true;
    t.target = Pack(to);
    // A negative duration becomes 0, and Goto treats 0 as already at the end, so the first update
    // lands on the target.
    t.duration = std::max(duration, 0.f);
    return HandleOf<TweenHandle>(t);
}

// Same shape as TransformTween, but values pass through the two functions. An empty getter is
// allowed: Read then falls back to the value given with SetFrom.
template <class T>
TweenHandle CustomTween(std::function<T()> get, std::function<void(T)> set, T to, float duration) {
    Tween& t = System().Create();
    t.property = TweenProperty::Custom;
    t.custom.emplace<CustomAccessors<T>>(CustomAccessors<T>{std::move(get), std::move(set)});
    t.target = Pack(to);
    t.duration = std::max(duration, 0.f);
    return HandleOf<TweenHandle>(t);
}

// Builds a plain move and then switches its motion, so the path from start to target is that of a
// move and Apply adds the hops to y.
TweenHandle JumpTween(Transform* tr, TweenProperty property, Vector3 to, float height, int jumps, float duration) {
    TweenHandle h = TransformTween(tr, property, kXYZ, to, duration);
    if (Tween* t = TweenAccess::Get(h)) {
        t->motion = TweenMotion::Jump;
        t->jumpHeight = height;
        // At least one hop, since Apply multiplies progress by this count.
        t->jumps = std::max(jumps, 1);
        // Hops are laid out over eased progress, so a linear ease gives each the same time; a
        // later SetEase changes that spacing.
        t->ease = Ease::Linear;
    }
    return h;
}
}  // namespace

// ---- controls ----

template <class Self>
Tween* TweenControls<Self>::get() const {
    // Null for an empty handle, a recycled record and a killed tween alike, so every control below
    // needs just this one test.
    return TweenSystem::Resolve(_slot, _generation);
}

// Defines one chainable setter: Body runs if the tween still exists, and the handle comes back
// either way. Params carries its own parentheses so that its commas stay within one macro
// argument; a comma in Body must likewise sit inside parentheses.
#define FORTLINE_TWEEN_SETTER(Name, Params, Body)        \
    template <class Self>                                \
    Self TweenControls<Self>::Name Params const {        \
        if (Tween* t = get()) {                          \
            Body;                                        \
        }                                                \
        return static_cast<const Self&>(*this);          \
    }

// Values are brought into range here: a delay of -1 becomes 0, a loop count of 0 becomes 1, and
// any negative count becomes -1, which means endless. SetTarget keeps a separate hasLink flag
// because a link whose object has gone also reads null, and Alive must tell that from no link at
// all. SetTarget(nullptr) removes the link.
FORTLINE_TWEEN_SETTER(SetEase, (Ease ease, float overshoot), t->ease = ease; t->overshoot = overshoot)
FORTLINE_TWEEN_SETTER(SetDelay, (float seconds), t->delay = std::max(seconds, 0.f))
FORTLINE_TWEEN_SETTER(SetLoops, (int loops, LoopType type), t->loops = loops < 0 ? -1 : std::max(loops, 1); t->loopType = type)
FORTLINE_TWEEN_SETTER(SetUpdate, (bool unscaledTime), t->unscaled = unscaledTime)
FORTLINE_TWEEN_SETTER(SetTimeScale, (float scale), t->timeScale = scale)
FORTLINE_TWEEN_SETTER(SetRelative, (bool relative), t->relative = relative)
FORTLINE_TWEEN_SETTER(SetTarget, (const Object* lifetime), t->link = const_cast<Object*>(lifetime); t->hasLink = lifetime != nullptr)
FORTLINE_TWEEN_SETTER(SetAutoKill, (bool autoKill), t->autoKill = autoKill)
FORTLINE_TWEEN_SETTER(OnStart, (std::function<void()> fn), t->onStart = std::move(fn))
FORTLINE_TWEEN_SETTER(OnUpdate, (std::function<void()> fn), t->onUpdate = std::move(fn))
FORTLINE_TWEEN_SETTER(OnStepComplete, (std::function<void()> fn), t->onStepComplete = std::move(fn))
FORTLINE_TWEEN_SETTER(OnComplete, (std::function<void()> fn), t->onComplete = std::move(fn))
FORTLINE_TWEEN_SETTER(OnKill, (std::function<void()> fn), t->onKill = std::move(fn))
#undef FORTLINE_TWEEN_SETTER

template <class Self>
void TweenControls<Self>::Kill(bool complete) const {
    // With complete set, the tween is first brought to its end and its completion call-back runs.
    // For a tween inside a sequence the system refuses and logs a warning.
    if (Tween* t = get()) System().Kill(*t, complete);
}
template <class Self>
void TweenControls<Self>::Complete() const {
    if (Tween* t = get()) System().Complete(*t);
}
template <class Self>
void TweenControls<Self>::Pause() const {
    // Update returns before adding time while this is false, so the tween resumes from the same
    // point.
    if (Tween* t = get()) t->playing = false;
}
template <class Self>
void TweenControls<Self>::Play() const {
    // A completed tween kept alive with SetAutoKill(false) is not set going again by this; it
    // takes Restart, which clears the completed state.
    if (Tween* t = get(); t && !t->complete) t->playing = true;
}
template <class Self>
void TweenControls<Self>::Restart() const {
    if (Tween* t = get()) System().Restart(*t);
}
template <class Self>
bool TweenControls<Self>::IsActive() const {
    // Tells whether the record still exists, not whether it moves: a paused tween is active too.
    return get() != nullptr;
}
template <class Self>
bool TweenControls<Self>::IsPlaying() const {
    const Tween* t = get();
    return t && t->playing && !t->complete;
}
template <class Self>
bool TweenControls<Self>::IsComplete() const {
    const Tween* t = get();
    return t && t->complete;
}
template <class Self>
float TweenControls<Self>::Elapsed() const {
    const Tween* t = get();
    // The stored clock includes the delay, so it is taken off and held at zero: 0.3 s into a 0.5 s
    // delay gives 0, and 0.8 s gives 0.3.
    return t ? static_cast<float>(std::max(0.0, t->elapsed - static_cast<double>(t->delay))) : 0.f;
}
template <class Self>
float TweenControls<Self>::Duration(bool includeLoops) const {
    const Tween* t = get();
    if (!t) return 0;
    if (!includeLoops) return t->duration;
    // Endless loops are reported as -1, not as infinity. A duration of 2 with 3 loops gives 6; the
    // delay is in neither figure.
    return t->loops < 0 ? -1.f : static_cast<float>(t->totalDuration());
}
template <class Self>
int TweenControls<Self>::CompletedLoops() const {
    const Tween* t = get();
    return t ? t->completedLoops : 0;
}

// The member bodies live in this source file, so other sources can link against them just for the
// handle types instantiated here.
template class TweenControls<TweenHandle>;
template class TweenControls<Sequence>;

// ---- start values ----

namespace {
// The value replaces the one Startup would read from the object. Startup runs once per tween, so
// setting it after the start changes nothing.
TweenHandle SetFromValue(TweenHandle h, Tween* t, const TweenValue& v) {
    if (t) {
        t->from = v;
        t->hasFrom = true;
    }
    return h;
}
}  // namespace

// Fills all four components, so the number lands on whichever axis the tween drives: for MoveY
// that is component 1.
TweenHandle TweenHandle::SetFrom(float value) const { return SetFromValue(*this, get(), {value, value, value, value}); }
TweenHandle TweenHandle::SetFrom(Vector2 value) const { return SetFromValue(*this, get(), Pack(value)); }
TweenHandle TweenHandle::SetFrom(Vector3 value) const { return SetFromValue(*this, get(), Pack(value)); }
TweenHandle TweenHandle::SetFrom(Color value) const { return SetFromValue(*this, get(), Pack(value)); }

// ---- sequences ----

namespace {
/// Checks that `child` can join `seq`; logs why not.
bool CanNest(const Tween* seq, const Tween* child) {
    // An empty handle on either side is refused without a log.
    if (!seq || !child) return false;
    if (seq->started) {
        Debug::LogError("Tweens: a sequence cannot take more once it has started");
        return false;
    }
    // A started tween has already captured its start value, and a nested one belongs to another
    // sequence, which recycles it. The first test stops a sequence from containing itself.
    if (child == seq || child->nested || child->started) {
        Debug::LogError("Tweens: only a fresh tween can be added to a sequence");
        return false;
    }
    return true;
}

// Hands the child over: from here the sequence places it in time and recycles it along with
// itself.
void Nest(Tween& seq, Tween& child, double at) {
    // An endless child would leave the sequence without an end to append after.
    if (child.loops < 0) {
        Debug::LogWarning("Tweens: a tween with endless loops plays once inside a sequence");
        child.loops = 1;
    }
    child.nested = true;
    child.parent = &seq;
    seq.children.push_back({&child, at, {}});
    // The span is measured once, here, so a child's delay and loops must be set before it is
    // added. At 1 s with delay 0.5, duration 2 and 2 loops, the child ends at 5.5, and a shorter
    // sequence grows to that.
    seq.duration = std::max(seq.duration, static_cast<float>(at + child.span()));
}
}  // namespace

Sequence Sequence::Append(TweenHandle tween) const {
    Tween* seq = get();
    Tween* child = tween.get();
    if (!CanNest(seq, child)) return *this;
    // Stored before Nest raises the duration, so it marks where this child begins, which is where
    // Join puts its own. Appending 1 s and then 2 s puts the second at 1 and the end at 3; a Join
    // then also starts at 1.
    seq->lastAppendAt = seq->duration;
    Nest(*seq, *child, seq->duration);
    return *this;
}

Sequence Sequence::Join(TweenHandle tween) const {
    Tween* seq = get();
    Tween* child = tween.get();
    if (!CanNest(seq, child)) return *this;
    // The join point stays put, so several joins in a row start together. A joined tween longer
    // than the rest moves the end of the sequence out.
    Nest(*seq, *child, seq->lastAppendAt);
    return *this;
}

Sequence Sequence::Insert(float atSeconds, TweenHandle tween) const {
    Tween* seq = get();
    Tween* child = tween.get();
    if (!CanNest(seq, child)) return *this;
    // An insert moves the join point too: a Join after Insert(2, ...) starts at 2. Negative times
    // count as 0.
    seq->lastAppendAt = std::max(atSeconds, 0.f);
    Nest(*seq, *child, seq->lastAppendAt);
    return *this;
}

Sequence Sequence::AppendInterval(float seconds) const {
    // Just the end moves, so the next Append starts later while a Join still goes with the last
    // tween added.
    if (Tween* seq = get(); seq && !seq->started) seq->duration += std::max(seconds, 0.f);
    return *this;
}

Sequence Sequence::PrependInterval(float seconds) const {
    Tween* seq = get();
    if (!seq || seq->started) return *this;
    const float s = std::max(seconds, 0.f);
    // Everything already placed moves back by the same amount, the join point and the end
    // included, so the spacing between children is kept.
    for (auto& c : seq->children) c.at += s;
    seq->lastAppendAt += s;
    seq->duration += s;
    return *this;
}

Sequence Sequence::AppendCallback(std::function<void()> fn) const {
    // Placed at the current end without touching the join point, so a Join after it still pairs
    // with the preceding tween.
    if (Tween* seq = get()) InsertCallback(seq->duration, std::move(fn));
    return *this;
}

Sequence Sequence::InsertCallback(float atSeconds, std::function<void()> fn) const {
    Tween* seq = get();
    if (!seq || seq->started) return *this;
    const double at = std::max(atSeconds, 0.f);
    // A child without a tween is a call-back; GotoChildren tells the two apart by the null
    // pointer.
    seq->children.push_back({nullptr, at, std::move(fn)});
    // A call-back beyond the last tween extends the sequence, otherwise its time would not be
    // reached.
    seq->duration = std::max(seq->duration, static_cast<float>(at));
    return *this;
}

// ---- the façade ----

TweenHandle Tweens::Move(Transform* t, Vector3 to, float d) { return TransformTween(t, TweenProperty::Position, kXYZ, to, d); }
// The zeros for y and z are placeholders. The mask keeps them from being written, and Write reads
// those axes afresh each time, so another tween can drive them meanwhile.
TweenHandle Tweens::MoveX(Transform* t, float to, float d) { return TransformTween(t, TweenProperty::Position, kX, {to, 0, 0}, d); }
TweenHandle Tweens::MoveY(Transform* t, float to, float d) { return TransformTween(t, TweenProperty::Position, kY, {0, to, 0}, d); }
TweenHandle Tweens::LocalMove(Transform* t, Vector3 to, float d) {
    return TransformTween(t, TweenProperty::LocalPosition, kXYZ, to, d);
}
TweenHandle Tweens::LocalMoveX(Transform* t, float to, float d) {
    return TransformTween(t, TweenProperty::LocalPosition, kX, {to, 0, 0}, d);
}
TweenHandle Tweens::LocalMoveY(Transform* t, float to, float d) {
    return TransformTween(t, TweenProperty::LocalPosition, kY, {0, to, 0}, d);
}
TweenHandle Tweens::Scale(Transform* t, Vector3 to, float d) { return TransformTween(t, TweenProperty::LocalScale, kXYZ, to, d); }
TweenHandle Tweens::Scale(Transform* t, float uniform, float d) {
    return TransformTween(t, TweenProperty::LocalScale, kXYZ, {uniform, uniform, uniform}, d);
}
TweenHandle Tweens::ScaleX(Transform* t, float to, float d) { return TransformTween(t, TweenProperty::LocalScale, kX, {to, 0, 0}, d); }
TweenHandle Tweens::ScaleY(Transform* t, float to, float d) { return TransformTween(t, TweenProperty::LocalScale, kY, {0, to, 0}, d); }

TweenHandle Tweens::Rotate(Transform* t, Vector3 to, float d, RotateMode mode) {
    TweenHandle h = TransformTween(t, TweenProperty::Rotation, kXYZ, to, d);
    // Null when the transform was null. Startup reads the mode, so it has to be set before the
    // tween first runs.
    if (Tween* tw = h.get()) tw->rotateMode = mode;
    return h;
}
TweenHandle Tweens::LocalRotate(Transform* t, Vector3 to, float d, RotateMode mode) {
    TweenHandle h = TransformTween(t, TweenProperty::LocalRotation, kXYZ, to, d);
    if (Tween* tw = h.get()) tw->rotateMode = mode;
    return h;
}

TweenHandle Tweens::Jump(Transform* t, Vector3 to, float height, int jumps, float d) {
    return JumpTween(t, TweenProperty::Position, to, height, jumps, d);
}
TweenHandle Tweens::LocalJump(Transform* t, Vector3 to, float height, int jumps, float d) {
    return JumpTween(t, TweenProperty::LocalPosition, to, height, jumps, d);
}

TweenHandle Tweens::ShakePosition(Transform* t, float d, float strength, int vibrato, float randomness, bool fadeOut) {
    // A single strength shakes x and y; z stays 0, so no depth offset is made.
    return ShakePosition(t, d, Vector3{strength, strength, 0}, vibrato, randomness, fadeOut);
}

TweenHandle Tweens::ShakePosition(Transform* t, float d, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    // The empty target is not used: Startup makes a shake end where it starts.
    TweenHandle h = TransformTween(t, TweenProperty::Position, kXYZ, {}, d);
    if (Tween* tw = h.get()) {
        tw->motion = TweenMotion::Shake;
        tw->shakeStrength = strength;
        // Points per second: MakeShakePoints multiplies this by the duration.
        tw->vibrato = std::max(vibrato, 1);
        tw->randomness = randomness;
        tw->fadeOut = fadeOut;
        tw->ease = Ease::Linear;
    }
    return h;
}

TweenHandle Tweens::To(std::function<float()> get, std::function<void(float)> set, float to, float d) {
    return CustomTween<float>(std::move(get), std::move(set), to, d);
}
TweenHandle Tweens::To(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 to, float d) {
    return CustomTween<Vector2>(std::move(get), std::move(set), to, d);
}
TweenHandle Tweens::To(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 to, float d) {
    return CustomTween<Vector3>(std::move(get), std::move(set), to, d);
}
TweenHandle Tweens::To(std::function<Color()> get, std::function<void(Color)> set, Color to, float d) {
    return CustomTween<Color>(std::move(get), std::move(set), to, d);
}

TweenHandle Tweens::Fade(std::function<Color()> get, std::function<void(Color)> set, float alpha, float d) {
    // Tested here because the wrappers below are never empty themselves, so an empty function
    // inside them would throw when called.
    if (!get || !set) return {};
    std::function<float()> getAlpha = [get] { return get().a; };
    // The colour is read again at each step, so changes made to red, green and blue while the fade
    // runs are kept.
    std::function<void(float)> setAlpha = [get, set](float a) { set(get().WithAlpha(a)); };
    return CustomTween<float>(std::move(getAlpha), std::move(setAlpha), alpha, d);
}

TweenHandle Tweens::Value(float from, float to, float d, std::function<void(float)> set) {
    // Without a getter there is nothing to read, so the start has to come from SetFrom. No object
    // is tied to the tween either; SetTarget adds one.
    return CustomTween<float>(nullptr, std::move(set), to, d).SetFrom(from);
}

// A tween that writes nothing: the delay does the waiting and completion makes the call. Killing
// the handle before then cancels it, unless Kill is asked to complete.
TweenHandle Tweens::DelayedCall(float delay, std::function<void()> fn) {
    Tween& t = System().Create();
    t.property = TweenProperty::None;
    t.ease = Ease::Linear;
    return HandleOf<TweenHandle>(t).SetDelay(delay).OnComplete(std::move(fn));
}

Sequence Tweens::NewSequence() {
    Tween& t = System().Create();
    t.isSequence = true;
    t.property = TweenProperty::None;
    // Eased progress becomes the time at which the children are placed, so linear plays them at
    // their own pace; another ease bends the whole time line.
    t.ease = Ease::Linear;
    return HandleOf<Sequence>(t);
}

// Without a tween system no tween exists: the queries do not create one (in the middle of a
// frame, where its creation would allocate).
int Tweens::Kill(const Object* target, bool complete) {
    TweenSystem* system = Engine::Current().FindSystem<TweenSystem>();
    return system ? system->KillTargets(target, complete) : 0;
}
int Tweens::KillAll(bool complete) {
    TweenSystem* system = Engine::Current().FindSystem<TweenSystem>();
    return system ? system->KillAll(complete) : 0;
}
bool Tweens::IsTweening(const Object* target) {
    TweenSystem* system = Engine::Current().FindSystem<TweenSystem>();
    return system && system->IsTweening(target);
}
int Tweens::ActiveCount() {
    TweenSystem* system = Engine::Current().FindSystem<TweenSystem>();
    return system ? system->activeCount() : 0;
}

}  // namespace engine
