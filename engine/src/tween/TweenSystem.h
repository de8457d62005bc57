#pragma once
// Inside the tween library: the tween record and the system that owns and runs them.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <variant>
#include <vector>

#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/tween/Tween.h"

namespace engine {

/// Up to four channels: a float, a Vector2, a Vector3 or a Color.
using TweenValue = std::array<float, 4>;

inline TweenValue Pack(float v) { return {v, 0, 0, 0}; }
inline TweenValue Pack(Vector2 v) { return {v.x, v.y, 0, 0}; }
inline TweenValue Pack(Vector3 v) { return {v.x, v.y, v.z, 0}; }
inline TweenValue Pack(Color c) { return {c.r, c.g, c.b, c.a}; }
template <class T>
T Unpack(const TweenValue& v);
template <>
inline float Unpack<float>(const TweenValue& v) { return v[0]; }
template <>
inline Vector2 Unpack<Vector2>(const TweenValue& v) { return {v[0], v[1]}; }
template <>
inline Vector3 Unpack<Vector3>(const TweenValue& v) { return {v[0], v[1], v[2]}; }
template <>
inline Color Unpack<Color>(const TweenValue& v) { return {v[0], v[1], v[2], v[3]}; }

/// A custom tween's getter and setter as the caller gave them: wrapped into functions of a
/// TweenValue they would no longer fit in place, and every custom tween would allocate.
template <class T>
struct CustomAccessors {
    std::function<T()> get;
    std::function<void(T)> set;
};
using CustomAccess = std::variant<std::monostate, CustomAccessors<float>, CustomAccessors<Vector2>,
                                  CustomAccessors<Vector3>, CustomAccessors<Color>>;

enum class TweenProperty : uint8_t { Custom, Position, LocalPosition, LocalScale, Rotation, LocalRotation, None };
enum class TweenMotion : uint8_t { Lerp, Jump, Shake };

class Tween {
public:
    struct Child {
        Tween* tween = nullptr;  // null for a callback
        double at = 0;
        std::function<void()> callback;
    };

    // Identity.
    uint32_t slot = 0;
    uint32_t generation = 0;
    bool killed = false;
    bool nested = false;
    bool isSequence = false;
    Tween* parent = nullptr;

    // Settings.
    float duration = 0;  // one loop; a sequence's is the end of its last child
    float delay = 0;
    float timeScale = 1;
    int loops = 1;  // -1 forever
    LoopType loopType = LoopType::Restart;
    Ease ease = kDefaultEase;
    float overshoot = kDefaultOvershoot;
    bool unscaled = false;
    bool relative = false;
    bool autoKill = true;
    bool hasFrom = false;

    // What it drives.
    TweenProperty property = TweenProperty::None;
    uint8_t axes = 0xF;  // channels written
    TweenMotion motion = TweenMotion::Lerp;
    RotateMode rotateMode = RotateMode::Fast;
    Ref<Transform> transform;
    bool usesTransform = false;
    Ref<Object> link;
    bool hasLink = false;
    CustomAccess custom;
    TweenValue from{}, start{}, end{}, target{};
    float jumpHeight = 0;
    int jumps = 1;
    Vector3 shakeStrength;
    int vibrato = 10;
    float randomness = 90;
    bool fadeOut = true;
    std::vector<Vector3> shakePoints;

    // Call-backs.
    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

    // Play state.
    double elapsed = 0;  // delay included
    bool started = false;
    bool startFired = false;
    bool playing = true;
    bool complete = false;
    int completedLoops = 0;
    double lastPosition = -1;  // as a child: position last applied
    double lastTime = -1;      // as a sequence: timeline time last applied
    int lastLoop = 0;          // as a sequence: loop last applied

    // Sequence content.
    std::vector<Child> children;
    double lastAppendAt = 0;  // where a Join goes

    void Reset();
    double totalDuration() const;  // loops included; infinity for infinite loops
    double span() const;           // delay + total (one loop for infinite), as a child
};

class TweenSystem final : public EngineSystem {
public:
    TweenSystem();
    ~TweenSystem() override;
    void Animate(float dt, float unscaledDt) override;
    int order() const override { return 10; }

    Tween& Create();
    static Tween* Resolve(uint32_t slot, uint32_t generation);

    void Update(Tween& t, float dt);
    void Goto(Tween& t, double position);
    void Startup(Tween& t);
    void Kill(Tween& t, bool complete);
    void Complete(Tween& t);
    void Restart(Tween& t);
    bool Alive(const Tween& t) const;
    bool Targets(const Tween& t, const Object* target) const;
    int KillTargets(const Object* target, bool complete);
    int KillAll(bool complete);
    bool IsTweening(const Object* target) const;
    int activeCount() const;

private:
    void Apply(Tween& t, float progress, int loop);
    void GotoChildren(Tween& seq, double time, bool rewinding);
    void Recycle(Tween& t);
    /// A new record with a slot of its own.
    Tween* NewRecord();
    void Compact();

    std::vector<std::unique_ptr<Tween>> _storage;
    std::vector<Tween*> _free;
    std::vector<Tween*> _active;  // top-level tweens, in creation order
    std::vector<Tween*> _dead;    // killed, waiting to be recycled
    bool _running = false;
};

}  // namespace engine
