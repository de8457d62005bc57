#pragma once
// Tweens: values animated over time, run in the Animate phase of the frame (after Update and
// routines, before LateUpdate).
//
//   TweenHandle t = Tweens::Move(&transform(), {1, 2, 0}, 0.5f)
//                       .SetEase(Ease::OutBack).SetDelay(0.1f).SetLoops(2, LoopType::Yoyo)
//                       .OnComplete([] { ... });
//   Sequence s = Tweens::NewSequence();
//   s.Append(Tweens::Scale(&t, 1.4f, 0.6f)).Join(Tweens::Move(&t, to, 0.6f))
//    .AppendInterval(0.2f).AppendCallback([] { ... }).SetUpdate(true);   // unscaled time
//   Tweens::Kill(&transform());                   // every tween of that target
//
// Semantics:
// - A tween captures its start value when it starts (after its delay), unless SetFrom gave one;
//   SetRelative makes the end value an offset from the start. It advances in the Animate phase
//   of every frame from the one it was made in, by game time (or unscaled time after
//   SetUpdate(true)) times its time scale.
// - Loops: n plays (-1 forever); Yoyo plays every other loop backwards. The delay comes once.
// - A tween dies with its target: when the transform it moves, or the object given to
//   SetTarget, is destroyed (or its destruction is pending), the tween is killed without
//   completing. A sequence dies with the target of any of its tweens.
// - Completion: OnStepComplete after each loop, OnComplete at the end, then the tween is killed
//   (OnKill) unless SetAutoKill(false). Kill(true) first jumps to the end and completes.
// - Tweens appended to a sequence belong to it: control the sequence, not them.
// - Shake randomness comes from engine::Random, so a seeded run shakes the same way.
// - Handles are small values, safe to keep: they read empty (and their calls do nothing) once
//   the tween is killed or the engine that ran it is gone.
#include <cstdint>
#include <functional>

#include "engine/Math.h"
#include "engine/tween/Ease.h"

namespace engine {

class Object;
class Transform;
class Tween;

enum class LoopType : uint8_t { Restart, Yoyo, Incremental };
/// Fast turns the shortest way to the end angles; FastBeyond360 turns by the whole difference.
enum class RotateMode : uint8_t { Fast, FastBeyond360 };

template <class Self>
class TweenControls {
public:
    Self SetEase(Ease ease, float overshoot = kDefaultOvershoot) const;
    Self SetDelay(float seconds) const;
    Self SetLoops(int loops, LoopType type = LoopType::Restart) const;
    /// true: runs on unscaled (real) time, unaffected by the time scale.
    Self SetUpdate(bool unscaledTime) const;
    /// This tween's own speed factor.
    Self SetTimeScale(float scale) const;
    Self SetRelative(bool relative = true) const;
    /// Ties the tween's lifetime to an object (for getter/setter tweens, UI elements, ...).
    Self SetTarget(const Object* lifetime) const;
    Self SetAutoKill(bool autoKill) const;
    Self OnStart(std::function<void()> fn) const;
    Self OnUpdate(std::function<void()> fn) const;
    Self OnStepComplete(std::function<void()> fn) const;
    Self OnComplete(std::function<void()> fn) const;
    Self OnKill(std::function<void()> fn) const;

    /// Stops the tween for good; with complete, it first jumps to its end and completes.
    void Kill(bool complete = false) const;
    /// Jumps to the end, fires OnComplete and (with auto-kill) ends the tween.
    void Complete() const;
    void Pause() const;
    void Play() const;
    /// Back to the start (delay included) and playing.
    void Restart() const;

    /// Alive (not killed).
    bool IsActive() const;
    /// Alive, not paused and not complete.
    bool IsPlaying() const;
    bool IsComplete() const;
    /// Seconds played after the delay, loops included.
    float Elapsed() const;
    /// Seconds of one loop, or of all loops (-1 for infinite loops).
    float Duration(bool includeLoops = true) const;
    int CompletedLoops() const;
    explicit operator bool() const { return IsActive(); }
    bool operator==(const TweenControls& o) const { return _slot == o._slot && _generation == o._generation; }

protected:
    TweenControls() = default;
    TweenControls(uint32_t slot, uint32_t generation) : _slot(slot), _generation(generation) {}
    Tween* get() const;
    friend class Sequence;
    friend struct Tweens;
    friend struct TweenAccess;
    uint32_t _slot = 0;
    uint32_t _generation = 0;
};

class TweenHandle : public TweenControls<TweenHandle> {
public:
    TweenHandle() = default;
    /// Starts from this value instead of the target's value when the tween starts (a float
    /// fills every component: SetFrom(1.f) on a scale tween starts from (1, 1, 1)).
    TweenHandle SetFrom(float value) const;
    TweenHandle SetFrom(Vector2 value) const;
    TweenHandle SetFrom(Vector3 value) const;
    TweenHandle SetFrom(Color value) const;

private:
    friend struct Tweens;
    friend struct TweenAccess;
    friend class Sequence;
    template <class>
    friend class TweenControls;
    using TweenControls::TweenControls;
};

class Sequence : public TweenControls<Sequence> {
public:
    Sequence() = default;
    /// Adds at the end of the sequence.
    Sequence Append(TweenHandle tween) const;
    /// Adds at the start of the last appended (or joined) tween, running alongside it.
    Sequence Join(TweenHandle tween) const;
    /// Adds at a time (seconds from the sequence's start).
    Sequence Insert(float atSeconds, TweenHandle tween) const;
    Sequence Append(Sequence sequence) const { return Append(sequence.AsTween()); }
    Sequence Join(Sequence sequence) const { return Join(sequence.AsTween()); }
    Sequence Insert(float atSeconds, Sequence sequence) const { return Insert(atSeconds, sequence.AsTween()); }
    Sequence AppendInterval(float seconds) const;
    /// Shifts everything added so far later by seconds.
    Sequence PrependInterval(float seconds) const;
    Sequence AppendCallback(std::function<void()> fn) const;
    Sequence InsertCallback(float atSeconds, std::function<void()> fn) const;
    TweenHandle AsTween() const { return TweenHandle(_slot, _generation); }
    operator TweenHandle() const { return AsTween(); }  // NOLINT: a sequence is a tween

private:
    friend struct Tweens;
    friend struct TweenAccess;
    template <class>
    friend class TweenControls;
    using TweenControls::TweenControls;
};

/// Making and killing tweens (the running engine's tween system).
struct Tweens {
    // Transforms. The transform is the tween's target.
    static TweenHandle Move(Transform* t, Vector3 to, float duration);
    static TweenHandle MoveX(Transform* t, float to, float duration);
    static TweenHandle MoveY(Transform* t, float to, float duration);
    static TweenHandle LocalMove(Transform* t, Vector3 to, float duration);
    static TweenHandle LocalMoveX(Transform* t, float to, float duration);
    static TweenHandle LocalMoveY(Transform* t, float to, float duration);
    static TweenHandle Scale(Transform* t, Vector3 to, float duration);
    static TweenHandle Scale(Transform* t, float uniform, float duration);
    static TweenHandle ScaleX(Transform* t, float to, float duration);
    static TweenHandle ScaleY(Transform* t, float to, float duration);
    /// Euler angles in degrees, world rotation.
    static TweenHandle Rotate(Transform* t, Vector3 to, float duration, RotateMode mode = RotateMode::Fast);
    static TweenHandle LocalRotate(Transform* t, Vector3 to, float duration, RotateMode mode = RotateMode::Fast);
    /// Moves to `to` while jumping `jumps` times `height` high (each jump a parabola). Linear ease
    /// unless set.
    static TweenHandle Jump(Transform* t, Vector3 to, float height, int jumps, float duration);
    static TweenHandle LocalJump(Transform* t, Vector3 to, float height, int jumps, float duration);
    /// Shakes the position around where it is and comes back to it: `vibrato` shakes a second,
    /// each turning away from the last by 180 degrees +- `randomness`; with fadeOut the shakes
    /// shrink to nothing. Strength on x and y (the z of the Vector3 form shakes z too).
    static TweenHandle ShakePosition(Transform* t, float duration, float strength = 1, int vibrato = 10,
                                     float randomness = 90, bool fadeOut = true);
    static TweenHandle ShakePosition(Transform* t, float duration, Vector3 strength, int vibrato = 10,
                                     float randomness = 90, bool fadeOut = true);

    // Any value through a getter and a setter (colours, alpha, UI positions, ...). Give the
    // owner to SetTarget so the tween dies with it.
    static TweenHandle To(std::function<float()> get, std::function<void(float)> set, float to, float duration);
    static TweenHandle To(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 to, float duration);
    static TweenHandle To(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 to, float duration);
    static TweenHandle To(std::function<Color()> get, std::function<void(Color)> set, Color to, float duration);
    /// Tweens only the alpha of a colour property; the colour's other channels are left as they are.
    static TweenHandle Fade(std::function<Color()> get, std::function<void(Color)> set, float alpha, float duration);
    /// A plain value from `from` to `to`, handed to the setter each frame.
    static TweenHandle Value(float from, float to, float duration, std::function<void(float)> set);
    /// Calls fn after `delay` seconds (a tween, so it has loops, unscaled time, kill, ...).
    static TweenHandle DelayedCall(float delay, std::function<void()> fn);

    static Sequence NewSequence();

    /// Kills every tween (and sequence holding a tween) whose target is this object, or a
    /// component of it when it is a game object. Returns how many were killed.
    static int Kill(const Object* target, bool complete = false);
    static int KillAll(bool complete = false);
    static bool IsTweening(const Object* target);
    /// Tweens and sequences alive (nested ones not counted).
    static int ActiveCount();
};

}  // namespace engine
