#pragma once
// SkeletonAnimation: a skeleton with its AnimationState on a game object. Each frame, in the
// Animate phase (after the animators, so a state-enter hook's SetAnimation shows that frame),
// the state advances by game time times `timeScale`, poses the skeleton and updates its world
// transforms. Nothing advances while the object is inactive or the component disabled.
//
// The skeleton's frame is the object's transform: ComputeGeometry gives world-space shapes,
// mirrored when the object is turned 180 degrees about the vertical axis.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/animation/AnimationState.h"
#include "engine/animation/Skeleton.h"

namespace engine {

class SkeletonAnimation final : public Component {
public:
    SkeletonAnimation();
    explicit SkeletonAnimation(std::shared_ptr<const SkeletonData> data, std::string initialSkinName = {});
    ~SkeletonAnimation() override;

    /// Replaces the skeleton data and rebuilds the skeleton and its state (initial skin applied).
    void SetSkeletonData(std::shared_ptr<const SkeletonData> data);
    const std::shared_ptr<const SkeletonData>& skeletonData() const { return _data; }
    const std::string& initialSkinName() const { return _initialSkinName; }
    /// Takes effect on the next Initialize (or SetSkeletonData).
    void SetInitialSkinName(std::string name) { _initialSkinName = std::move(name); }
    /// Rebuilds the skeleton in its setup pose with the initial skin and clears every track.
    void Initialize();

    Skeleton& skeleton() { return *_skeleton; }
    const Skeleton& skeleton() const { return *_skeleton; }
    AnimationState& animationState() { return *_state; }

    float timeScale() const { return _timeScale; }
    void SetTimeScale(float s) { _timeScale = s; }

    /// Advances by dt seconds of game time; the animation system calls it each frame.
    void Advance(float dt);
    /// Asks for the memory Advance reads beyond the component's first lines: the playing entry
    /// and the skeleton's pose steps (a hint only; the animation system calls it ahead).
    void PrefetchAdvance() const {
        _state->PrefetchFirstTrack();
        PrefetchObject(&*_skeleton);
    }
    /// The skeleton frame -> world transform, from the object's transform.
    Affine2 skeletonToWorld() const;
    void ComputeGeometry(SkeletonGeometry& out) const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class AnimationSystem;
    // The state and the skeleton are kept in the component, in the order the animation pass
    // reads them for every unit each frame, so that a unit's pass reads one stretch of memory.
    float _timeScale = 1;
    int _systemIndex = -1;
    std::optional<AnimationState> _state;
    std::optional<Skeleton> _skeleton;
    std::shared_ptr<const SkeletonData> _data;
    std::string _initialSkinName;
};

}  // namespace engine
