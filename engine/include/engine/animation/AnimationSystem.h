#pragma once
// The animation system: advances every enabled Animator, then every enabled SkeletonAnimation,
// in the Animate phase of the frame. Components register themselves while enabled; the lists
// keep registration order, so a run is deterministic.
#include <vector>

#include "engine/Engine.h"

namespace engine {

class Animator;
class SkeletonAnimation;

class AnimationSystem final : public EngineSystem {
public:
    void Animate(float dt, float unscaledDt) override;
    int order() const override { return 0; }

    void Add(Animator* a);
    void Remove(Animator* a);
    void Add(SkeletonAnimation* s);
    void Remove(SkeletonAnimation* s);
    size_t animatorCount() const { return _animators.size() - _animatorHoles; }
    size_t skeletonCount() const { return _skeletons.size() - _skeletonHoles; }

private:
    // Removal leaves a hole (null) so that a pass in progress stays valid; holes are squeezed
    // out after the pass.
    template <class T>
    static void Compact(std::vector<T*>& list, size_t& holes);
    template <class T>
    static void AddTo(std::vector<T*>& list, T* item);
    template <class T>
    static bool RemoveFrom(std::vector<T*>& list, T* item);

    std::vector<Animator*> _animators;
    std::vector<SkeletonAnimation*> _skeletons;
    size_t _animatorHoles = 0, _skeletonHoles = 0;
    bool _running = false;
};

}  // namespace engine
