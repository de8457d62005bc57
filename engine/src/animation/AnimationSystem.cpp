#include "engine/animation/AnimationSystem.h"

#include "engine/animation/AnimationState.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Skeleton.h"
#include "engine/animation/SkeletonAnimation.h"

namespace engine {

template <class T>
void AnimationSystem::Compact(std::vector<T*>& list, size_t& holes) {
    if (holes == 0) return;
    size_t w = 0;
    for (T* item : list) {
        if (!item) continue;
        item->_systemIndex = static_cast<int>(w);
        list[w++] = item;
    }
    list.resize(w);
    holes = 0;
}

namespace {
// The pass walks a thousand small objects in heap order: asking for the next ones' memory a few
// steps ahead hides most of the wait for it (a prefetch changes nothing but timing).
constexpr size_t kAhead = 4;
void Prefetch(const void* p) { __builtin_prefetch(p); }
}  // namespace

void AnimationSystem::PrefetchAnimator(size_t i) const {
    auto at = [&](size_t stage) -> const Animator* {
        const size_t j = i + stage * kAhead;
        return j < _animators.size() ? _animators[j] : nullptr;
    };
    if (const Animator* a = at(2)) Prefetch(a);
    if (const Animator* a = at(1)) {
        Prefetch(a->_values.data());
        Prefetch(&a->gameObject());
    }
}

void AnimationSystem::PrefetchSkeleton(size_t i) const {
    // Each stage reads a pointer the stage before asked for, so none waits for memory.
    auto at = [&](size_t stage) -> const SkeletonAnimation* {
        const size_t j = i + stage * kAhead;
        return j < _skeletons.size() ? _skeletons[j] : nullptr;
    };
    if (const SkeletonAnimation* s = at(4)) Prefetch(s);
    if (const SkeletonAnimation* s = at(3)) {
        Prefetch(&*s->_state);
        Prefetch(s->_skeleton.get());
    }
    if (const SkeletonAnimation* s = at(2)) {
        s->_state->PrefetchFirstTrack();
        s->_skeleton->PrefetchPose();
    }
}

void AnimationSystem::Animate(float dt, float unscaledDt) {
    _running = true;
    // Components enabled during the pass start on the next frame.
    const size_t animators = _animators.size();
    for (size_t i = 0; i < animators; ++i) {
        PrefetchAnimator(i);
        if (Animator* a = _animators[i]) a->Advance(a->updateMode() == AnimatorUpdateMode::UnscaledTime ? unscaledDt : dt);
    }
    const size_t skeletons = _skeletons.size();
    for (size_t i = 0; i < skeletons; ++i) {
        PrefetchSkeleton(i);
        if (SkeletonAnimation* s = _skeletons[i]) s->Advance(dt);
    }
    _running = false;
    Compact(_animators, _animatorHoles);
    Compact(_skeletons, _skeletonHoles);
}

template <class T>
void AnimationSystem::AddTo(std::vector<T*>& list, T* item) {
    if (item->_systemIndex >= 0) return;
    if (list.capacity() == 0) list.reserve(1024);
    item->_systemIndex = static_cast<int>(list.size());
    list.push_back(item);
}
template <class T>
bool AnimationSystem::RemoveFrom(std::vector<T*>& list, T* item) {
    const int i = item->_systemIndex;
    if (i < 0 || static_cast<size_t>(i) >= list.size() || list[static_cast<size_t>(i)] != item) return false;
    list[static_cast<size_t>(i)] = nullptr;
    item->_systemIndex = -1;
    return true;
}

void AnimationSystem::Add(Animator* a) { AddTo(_animators, a); }
void AnimationSystem::Add(SkeletonAnimation* s) { AddTo(_skeletons, s); }

void AnimationSystem::Remove(Animator* a) {
    if (!RemoveFrom(_animators, a)) return;
    ++_animatorHoles;
    if (!_running) Compact(_animators, _animatorHoles);
}

void AnimationSystem::Remove(SkeletonAnimation* s) {
    if (!RemoveFrom(_skeletons, s)) return;
    ++_skeletonHoles;
    if (!_running) Compact(_skeletons, _skeletonHoles);
}

}  // namespace engine
