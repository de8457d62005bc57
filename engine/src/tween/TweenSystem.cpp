/*
 * Runs the tweens once per frame: Animate advances each top-level one through Update, Goto turns
 * its position into a loop and an eased progress, and Apply writes the value. For a sequence,
 * Apply places the children in time and sends them through Goto in turn. User call-backs run in
 * the middle of this and may kill the tween, so the code tests for that after each one. Killed
 * records stay in the active list until Compact, at the end of the frame, recycles them for reuse.
 * Slots and their generations are shared by the whole process and outlive a single system.
 */
#include "TweenSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"

namespace engine {
namespace {
/// Generation-checked slots, so handles kept anywhere (even in statics that outlive the
/// engine) read empty once their tween is recycled or its system is gone.
struct Slot {
    Tween* tween = nullptr;
    // Goes up whenever the record is recycled or its system is destroyed, which is what makes
    // older handles fail in Resolve.
    uint32_t generation = 1;
};
std::vector<Slot>& Slots() {
    static std::vector<Slot> slots(1);  // slot 0 is never used: a default handle is empty
    return slots;
}
// Slots left behind by a destroyed system, for the next one to take. Recycling a single tween adds
// nothing here, as its record keeps its slot.
std::vector<uint32_t>& FreeSlots() {
    static std::vector<uint32_t> free;
    return free;
}

// Limits how many loop call-backs one jump in time can fire for a tween.
constexpr int kMaxCallbacksPerUpdate = 64;
constexpr int kMaxShakePoints = 256;

// Brings an angle into the range from -180 up to, but not including, 180: 270 gives -90, and 180
// gives -180.
float WrapDegrees(float d) { return d - 360.f * std::floor((d + 180.f) / 360.f); }

bool IsRotation(TweenProperty p) { return p == TweenProperty::Rotation || p == TweenProperty::LocalRotation; }

// Current value of what the tween drives. A custom tween without a getter reports its from value,
// and a transform that has gone reports zeros.
TweenValue Read(const Tween& t) {
    Vector3 v;
    if (t.property == TweenProperty::Custom)
        return std::visit(
            [&t](const auto& access) -> TweenValue {
                if constexpr (std::is_same_v<std::decay_t<decltype(access)>, std::monostate>) return t.from;
                else return access.get ? Pack(access.get()) : t.from;
            },
            t.custom);
    Transform* tr = t.transform.get();
    if (!tr) return {};
    switch (t.property) {
        case TweenProperty::Position: v = tr->position(); break;
        case TweenProperty::LocalPosition: v = tr->localPosition(); break;
        case TweenProperty::LocalScale: v = tr->localScale(); break;
        case TweenProperty::Rotation: v = tr->eulerAngles(); break;
        case TweenProperty::LocalRotation: v = tr->localEulerAngles(); break;
        default: break;
    }
    return {v.x, v.y, v.z, 0};
}

void Write(const Tween& t, const TweenValue& value) {
    if (t.property == TweenProperty::None) return;
    if (t.property == TweenProperty::Custom) {
        std::visit(
            [&value](const auto& access) {
                using Access = std::decay_t<decltype(access)>;
                // The value type is taken from the getter's return type inside decltype, which
                // does not call it, so this works with an empty getter too.
                if constexpr (!std::is_same_v<Access, std::monostate>)
                    if (access.set) access.set(Unpack<decltype(access.get())>(value));
            },
            t.custom);
        return;
    }
    Transform* tr = t.transform.get();
    if (!tr) return;
    // Axes outside the mask keep what the transform holds at this moment. With a mask of 2, just
    // v[1] is replaced. Rotations are written whole, without regard to the mask.
    TweenValue v = IsRotation(t.property) ? value : Read(t);
    if (!IsRotation(t.property))
        for (size_t i = 0; i < 3; ++i)
            if (t.axes & (1u << i)) v[i] = value[i];
    const Vector3 p{v[0], v[1], v[2]};
    switch (t.property) {
        case TweenProperty::Position: tr->SetPosition(p); break;
        case TweenProperty::LocalPosition: tr->SetLocalPosition(p); break;
        case TweenProperty::LocalScale: tr->SetLocalScale(p); break;
        case TweenProperty::Rotation: tr->SetEulerAngles(p); break;
        case TweenProperty::LocalRotation: tr->SetLocalEulerAngles(p); break;
        default: break;
    }
}

// Walks in straight lines from zero through the points. With 4 points, progress 0.625 gives x =
// 2.5, halfway from point 1 to point 2.
Vector3 ShakeOffset(const Tween& t, float progress) {
    const auto& pts = t.shakePoints;
    if (pts.empty()) return {};
    const float x = std::clamp(progress, 0.f, 1.f) * static_cast<float>(pts.size());
    // At progress 1, x equals the number of points, one past the last index. Holding the index
    // back makes the blend factor 1, which gives the last point exactly.
    const size_t i = std::min(static_cast<size_t>(x), pts.size() - 1);
    const Vector3 a = i == 0 ? Vector3{} : pts[i - 1];
    return Vector3::LerpUnclamped(a, pts[i], x - static_cast<float>(i));
}

void MakeShakePoints(Tween& t) {
    // A vibrato of 10 over 0.5 s gives 5 points. The minimum of 2 leaves one real offset before
    // the closing zero and keeps n - 1, a divisor below, above zero.
    const int n = std::clamp(static_cast<int>(std::lround(static_cast<float>(t.vibrato) * t.duration)), 2, kMaxShakePoints);
    t.shakePoints.clear();
    float angle = Random::Range(0.f, 360.f);
    for (int i = 0; i < n - 1; ++i) {
        // Each point lies on the opposite side of the previous one, give or take the randomness in
        // degrees, which makes the motion swing rather than wander.
        if (i > 0) angle += 180.f + Random::Range(-t.randomness, t.randomness);
        // With 5 points the factors run 1, 0.75, 0.5, 0.25, and the closing point is zero.
        const float decay = t.fadeOut ? 1.f - static_cast<float>(i) / static_cast<float>(n - 1) : 1.f;
        const float r = angle * Mathf::Deg2Rad;
        const float z = t.shakeStrength.z != 0 ? Random::Range(-1.f, 1.f) * t.shakeStrength.z : 0.f;
        t.shakePoints.push_back(Vector3{std::cos(r) * t.shakeStrength.x, std::sin(r) * t.shakeStrength.y, z} * decay);
    }
    // Ends on no offset, so the object comes to rest at its start value.
    t.shakePoints.push_back({});
}

/// Fires a call-back; false when the tween was killed by it.
bool Fire(const std::function<void()>& fn, const Tween& t) {
    // The record is still readable after the call-back kills it, because recycling waits for
    // Compact.
    if (fn) fn();
    return !t.killed;
}
}  // namespace

// ---- the record ----

void Tween::Reset() {
    // Everything returns to its defaults except the slot, which belongs to the record for life,
    // and the two vectors, which are emptied but keep their memory so that reuse need not
    // allocate. The generation is set again by Create.
    Tween fresh;
    fresh.slot = slot;
    fresh.shakePoints = std::move(shakePoints);
    fresh.shakePoints.clear();
    fresh.children = std::move(children);
    fresh.children.clear();
    *this = std::move(fresh);
}

double Tween::totalDuration() const {
    // No finite position reaches infinity, so Update never sees an endless tween as finished.
    if (loops < 0) return std::numeric_limits<double>::infinity();
    return static_cast<double>(duration) * loops;
}

// Time taken up inside a sequence, delay included. Endless loops count as one pass, which keeps
// the result finite.
double Tween::span() const {
    return static_cast<double>(delay) + (loops < 0 ? static_cast<double>(duration) : totalDuration());
}

// ---- the system ----

TweenSystem::TweenSystem() {
    _storage.reserve(2048);
    _free.reserve(2048);
    _active.reserve(2048);
    _dead.reserve(256);
    // Records for the tweens a battle runs at once (floating numbers, pushes, the HUD's eases),
    // so that its first ones allocate nothing.
    constexpr int kRecordsMadeAhead = 64;
    for (int i = 0; i < kRecordsMadeAhead; ++i) _free.push_back(NewRecord());
}

TweenSystem::~TweenSystem() {
    // Goes over all records, in use or waiting, since each holds a slot. Raising the generation
    // makes remaining handles read empty; onKill is not called.
    for (auto& t : _storage) {
        Slot& s = Slots()[t->slot];
        s.tween = nullptr;
        ++s.generation;
        FreeSlots().push_back(t->slot);
    }
}

Tween* TweenSystem::Resolve(uint32_t slot, uint32_t generation) {
    auto& slots = Slots();
    if (slot == 0 || slot >= slots.size()) return nullptr;
    const Slot& s = slots[slot];
    // A killed tween reads as gone at once, though its record stays until the end of the frame.
    if (!s.tween || s.generation != generation || s.tween->killed) return nullptr;
    return s.tween;
}

Tween* TweenSystem::NewRecord() {
    // Records are allocated one by one because slots, parents and the lists hold their addresses,
    // which must stay valid when the storage grows.
    Tween* t = _storage.emplace_back(std::make_unique<Tween>()).get();
    auto& freeSlots = FreeSlots();
    if (!freeSlots.empty()) {
        t->slot = freeSlots.back();
        freeSlots.pop_back();
    } else {
        t->slot = static_cast<uint32_t>(Slots().size());
        Slots().push_back({});
    }
    return t;
}

Tween& TweenSystem::Create() {
    Tween* t;
    if (!_free.empty()) {
        t = _free.back();
        _free.pop_back();
    } else {
        t = NewRecord();
    }
    Slot& s = Slots()[t->slot];
    s.tween = t;
    // The slot has the current generation; the record's own copy was lost in Reset.
    t->generation = s.generation;
    _active.push_back(t);
    return *t;
}

void TweenSystem::Animate(float dt, float unscaledDt) {
    _running = true;
    // Tweens made during the pass start on the next frame.
    const size_t n = _active.size();
    // Goes by index up to a fixed count because a call-back may create tweens, and growing the
    // list would invalidate iterators. Entries are removed in Compact alone, so the indices stay
    // valid.
    for (size_t i = 0; i < n; ++i) {
        Tween* t = _active[i];
        if (!t->killed && !t->nested) Update(*t, t->unscaled ? unscaledDt : dt);
    }
    _running = false;
    Compact();
}

void TweenSystem::Compact() {
    // First drop from the list, then recycle: recycling a sequence resets its nested tweens,
    // which may still sit further down the list.
    size_t w = 0;
    for (size_t r = 0; r < _active.size(); ++r) {
        Tween* t = _active[r];
        // A nested tween leaves the list for good and is reached through its sequence from then
        // on. The others keep their order.
        if (t->nested) continue;
        if (t->killed) _dead.push_back(t);
        else _active[w++] = t;
    }
    _active.resize(w);
    for (Tween* t : _dead) Recycle(*t);
    _dead.clear();
}

void TweenSystem::Recycle(Tween& t) {
    // Children go back to the pool with their sequence, at any depth, so handles to them turn
    // empty as well.
    for (auto& c : t.children)
        if (c.tween) Recycle(*c.tween);
    Slot& s = Slots()[t.slot];
    s.tween = nullptr;
    ++s.generation;
    t.Reset();
    _free.push_back(&t);
}

// A tween lives as long as the transform it moves and the object it is linked to. One lost child
// ends the whole sequence.
bool TweenSystem::Alive(const Tween& t) const {
    if (t.usesTransform) {
        const Transform* tr = t.transform.get();
        if (!tr || tr->destroyPending()) return false;
    }
    if (t.hasLink) {
        const Object* o = t.link.get();
        if (!o || o->destroyPending()) return false;
    }
    for (const auto& c : t.children)
        if (c.tween && !Alive(*c.tween)) return false;
    return true;
}

// Fixes start and end once, on first reaching the tween, so one that follows another begins where
// that one left the object. A restart keeps these values.
void TweenSystem::Startup(Tween& t) {
    t.started = true;
    // A sequence has no value of its own, and its children start one by one as they are reached.
    if (t.isSequence) return;
    const TweenValue current = Read(t);
    t.start = t.hasFrom ? t.from : current;
    // From 2 with a target of 3, a relative tween ends at 5, any other at 3.
    for (size_t i = 0; i < 4; ++i) t.end[i] = t.relative ? t.start[i] + t.target[i] : t.target[i];
    // Takes the short way round: from 350 to 10 the difference of -340 wraps to 20, so the end is
    // 370 rather than 10.
    if (IsRotation(t.property) && !t.relative && t.rotateMode == RotateMode::Fast)
        for (size_t i = 0; i < 3; ++i) t.end[i] = t.start[i] + WrapDegrees(t.target[i] - t.start[i]);
    if (t.motion == TweenMotion::Shake) {
        t.end = t.start;
        // Made once, so later loops and restarts repeat the same shake.
        MakeShakePoints(t);
    }
}

void TweenSystem::Apply(Tween& t, float progress, int loop) {
    if (t.isSequence) {
        const double time = static_cast<double>(progress) * t.duration;
        // Yoyo needs no rewind, because its next loop runs back over the same time line.
        if (loop != t.lastLoop && t.loopType != LoopType::Yoyo) {
            GotoChildren(t, 0, true);  // a new loop: everything back to its start first
            if (t.killed) return;
        }
        t.lastLoop = loop;
        GotoChildren(t, time, false);
        return;
    }
    TweenValue v;
    // Each finished loop shifts the value by the full distance: from 0 to 5, at loop 2 and
    // progress 0.4, the result is 5 * 2.4 = 12.
    const float increments = t.loopType == LoopType::Incremental ? static_cast<float>(loop) : 0.f;
    for (size_t i = 0; i < 4; ++i) {
        const float delta = t.end[i] - t.start[i];
        // Progress is not clamped, so an ease that overshoots carries the value past its end.
        v[i] = t.start[i] + delta * (progress + increments);
    }
    if (t.motion == TweenMotion::Jump) {
        const float x = std::clamp(progress, 0.f, 1.f) * static_cast<float>(t.jumps);
        const float f = x - std::floor(x);
        // 4f(1 - f) is a parabola, 0 at both ends of a hop and 1 in the middle. With 2 jumps,
        // progress 0.25 gives f = 0.5, the full height.
        if (x < static_cast<float>(t.jumps)) v[1] += t.jumpHeight * 4.f * f * (1.f - f);
    } else if (t.motion == TweenMotion::Shake) {
        const Vector3 o = ShakeOffset(t, progress);
        v = {t.start[0] + o.x, t.start[1] + o.y, t.start[2] + o.z, 0};
    }
    Write(t, v);
}

// Puts a tween at a position counted over all its loops, delay excluded. With duration 2 and 3
// loops, position 5 is halfway through loop 2, counting from 0.
void TweenSystem::Goto(Tween& t, double position) {
    if (!t.started) Startup(t);
    const double d = t.duration;
    const double total = t.totalDuration();
    int loop = 0;
    double fraction = 1;
    if (d > 0) {
        const double k = std::floor(position / d);
        // The exact end belongs to the last loop. Position 6 in that example would otherwise be
        // the start of a loop 3 that does not exist.
        if (t.loops >= 0 && k >= t.loops) {
            loop = t.loops - 1;
        } else {
            loop = static_cast<int>(k);
            fraction = (position - k * d) / d;
        }
    } else {
        loop = std::max(t.loops - 1, 0);
    }
    const bool backward = t.loopType == LoopType::Yoyo && loop % 2 == 1;
    // Reversed before easing, so the way back retraces the same curve.
    const float f = static_cast<float>(backward ? 1 - fraction : fraction);
    Apply(t, Evaluate(t.ease, f, t.overshoot), loop);
    if (t.killed) return;

    const int done = position >= total ? std::max(t.loops, 1) : loop;
    if (done < t.completedLoops) t.completedLoops = done;  // played back from the start
    // After a jump from 10 to 200 finished loops the count skips to 136, leaving 64 call-backs to
    // fire.
    t.completedLoops = std::max(t.completedLoops, done - kMaxCallbacksPerUpdate);
    while (t.completedLoops < done) {
        // Counted before firing, so the call-back reads a CompletedLoops that includes the loop
        // just ended.
        ++t.completedLoops;
        if (!Fire(t.onStepComplete, t)) return;
    }
}

void TweenSystem::GotoChildren(Tween& seq, double time, bool rewinding) {
    const double previous = seq.lastTime;
    seq.lastTime = rewinding ? -1 : time;  // after a rewind, call-backs at 0 fire again
    const bool forward = time >= previous;
    const size_t n = seq.children.size();
    for (size_t k = 0; k < n; ++k) {
        // Forwards in order; backwards in reverse, so the earliest tween of a property wins.
        const size_t idx = forward ? k : n - 1 - k;
        // This reference survives the call-backs because a started sequence accepts no more
        // children.
        Tween::Child& c = seq.children[idx];
        if (!c.tween) {
            // Fires when time moves forward across the point: from 0.9 to 1.1 it fires one at 1.
            // Excluding previous keeps it from firing again on the next frame, and moving
            // backwards never satisfies the test.
            if (!rewinding && previous < c.at && c.at <= time && !Fire(c.callback, seq)) return;
            continue;
        }
        Tween& child = *c.tween;
        const double local = time - c.at - child.delay;
        // Left unstarted, so it reads its start value when its turn comes. A started child goes on
        // instead and is clamped to its start, which undoes it on the way back.
        if (local < 0 && !child.started) continue;  // not reached yet
        const double childTotal = child.loops < 0 ? child.duration : child.totalDuration();
        const double position = std::clamp(local, 0.0, childTotal);
        // A child resting at its start or end writes nothing, so it does not overwrite another
        // child that now drives the same property.
        if (position == child.lastPosition) continue;
        child.lastPosition = position;
        if (!child.started) Startup(child);
        if (!child.startFired) {
            child.startFired = true;
            // The sequence is passed rather than the child, since Kill refuses nested tweens and
            // just the sequence can have been killed.
            if (!Fire(child.onStart, seq)) return;
        }
        Goto(child, position);
        if (seq.killed || !Fire(child.onUpdate, seq)) return;
        const bool atEnd = position >= childTotal;
        if (atEnd && !child.complete) {
            child.complete = true;
            if (!Fire(child.onComplete, seq)) return;
        } else if (!atEnd) {
            // Cleared when time moves back, so onComplete fires again at the next arrival.
            child.complete = false;
        }
    }
}

void TweenSystem::Update(Tween& t, float dt) {
    if (!t.playing || t.killed) return;
    if (!Alive(t)) {
        // The object has gone, so the tween ends where it is: no completion, but onKill still
        // runs.
        Kill(t, false);
        return;
    }
    t.elapsed += static_cast<double>(dt) * static_cast<double>(t.timeScale);
    // The clock starts with the delay; nothing is read or written until it has passed.
    if (t.elapsed < t.delay) return;
    if (!t.started) Startup(t);
    if (!t.startFired) {
        t.startFired = true;
        if (!Fire(t.onStart, t)) return;
    }
    const double total = t.totalDuration();
    const double position = t.elapsed - t.delay;
    const bool finished = position >= total;
    // The last frame lands exactly on the end, however far the step went beyond it.
    Goto(t, finished ? total : position);
    if (t.killed || !Fire(t.onUpdate, t)) return;
    if (finished && !t.complete) {
        t.complete = true;
        t.playing = false;
        if (!Fire(t.onComplete, t)) return;
        // Tested again because onComplete may have called Restart, which clears the flag; the
        // tween must then live on.
        if (t.complete && t.autoKill) Kill(t, false);
    }
}

void TweenSystem::Complete(Tween& t) {
    if (t.killed || t.complete || t.nested) return;
    // A tween still waiting in its delay gets its start values and onStart first, so the
    // call-backs come in their usual order.
    if (!t.started) Startup(t);
    if (!t.startFired) {
        t.startFired = true;
        if (!Fire(t.onStart, t)) return;
    }
    // An endless tween completes at the end of a forward loop.
    const double total = t.loops < 0 ? static_cast<double>(t.duration) : t.totalDuration();
    t.elapsed = t.delay + total;
    Goto(t, total);
    if (t.killed) return;
    t.complete = true;
    t.playing = false;
    if (!Fire(t.onComplete, t)) return;
    if (t.complete && t.autoKill) Kill(t, false);
}

void TweenSystem::Kill(Tween& t, bool complete) {
    if (t.killed) return;
    if (t.nested) {
        Debug::LogWarning("Tweens: a tween inside a sequence is controlled by its sequence");
        return;
    }
    if (complete) Complete(t);
    // Complete may already have killed it through autoKill, and onKill must not run twice.
    if (t.killed) return;
    // Set before the call-back, so handles used inside it read empty and a second Kill returns at
    // once.
    t.killed = true;
    t.playing = false;
    if (t.onKill) t.onKill();
}

void TweenSystem::Restart(Tween& t) {
    if (t.killed || t.nested) return;
    t.elapsed = 0;
    t.complete = false;
    t.playing = true;
    t.startFired = false;
    // Returns to the start value now rather than on the next frame. The delay is waited out again,
    // as the clock is back at 0.
    if (t.started) Goto(t, 0);
    t.completedLoops = 0;
    // Must follow Goto, which leaves 0 here: a sequence call-back at time 0 would then count as
    // already passed.
    t.lastTime = -1;
    t.lastLoop = 0;
}

// A target matches the object itself or the game object that holds it, so a GameObject finds the
// tweens on its Transform. A match in one child counts for the whole sequence.
bool TweenSystem::Targets(const Tween& t, const Object* target) const {
    auto matches = [target](const Object* o) {
        if (!o) return false;
        if (o == target) return true;
        const auto* c = dynamic_cast<const Component*>(o);
        return c && static_cast<const Object*>(&c->gameObject()) == target;
    };
    if (t.usesTransform && matches(t.transform.get())) return true;
    if (t.hasLink && matches(t.link.get())) return true;
    for (const auto& c : t.children)
        if (c.tween && Targets(*c.tween, target)) return true;
    return false;
}

int TweenSystem::KillTargets(const Object* target, bool complete) {
    if (!target) return 0;
    int count = 0;
    const size_t n = _active.size();  // a call-back may add tweens: those are not looked at
    for (size_t i = 0; i < n; ++i) {
        Tween* t = _active[i];
        // A call-back from an earlier kill may have killed this one already; it is not counted
        // twice.
        if (t->killed || t->nested || !Targets(*t, target)) continue;
        Kill(*t, complete);
        ++count;
    }
    return count;
}

int TweenSystem::KillAll(bool complete) {
    int count = 0;
    // Tweens created by the call-backs lie beyond this count and survive.
    const size_t n = _active.size();
    for (size_t i = 0; i < n; ++i) {
        Tween* t = _active[i];
        if (t->killed || t->nested) continue;
        Kill(*t, complete);
        ++count;
    }
    return count;
}

bool TweenSystem::IsTweening(const Object* target) const {
    // Paused and finished tweens do not count. A playing sequence counts for the objects of all
    // its children, even those not yet reached.
    return std::any_of(_active.begin(), _active.end(),
                       [&](const Tween* t) { return !t->killed && !t->nested && t->playing && Targets(*t, target); });
}

int TweenSystem::activeCount() const {
    // A sequence counts as one however many children it holds, and paused tweens are included.
    return static_cast<int>(std::count_if(_active.begin(), _active.end(), [](const Tween* t) { return !t->killed && !t->nested; }));
}

}  // namespace engine
