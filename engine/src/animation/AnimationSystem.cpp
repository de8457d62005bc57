#include "engine/animation/AnimationSystem.h"

#include "engine/animation/Animator.h"
#include "engine/Prefetch.h"
#include "engine/animation/SkeletonAnimation.h"

namespace engine {
namespace {
constexpr size_t kPrefetchAhead = 4;

/// Advances each entry of the list as it stands at the call (null: a hole; entries added during
/// the pass start on the next frame). The components lie
/// scattered: an entry's own lines are asked for a few entries ahead, and what those lines point
/// at (values, playing entry, pose) half as far ahead, when the entry's lines have arrived.
template <class T, class Advance>
void AdvanceEach(const std::vector<T*>& list, Advance&& advance) {
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        if (i + 2 * kPrefetchAhead < count && list[i + 2 * kPrefetchAhead]) PrefetchObject(list[i + 2 * kPrefetchAhead]);
        if (i + kPrefetchAhead < count && list[i + kPrefetchAhead]) list[i + kPrefetchAhead]->PrefetchAdvance();
        if (T* c = list[i]) advance(*c);
    }
}
}  // namespace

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

void AnimationSystem::Animate(float dt, float unscaledDt) {
    _running = true;
    AdvanceEach(_animators, [&](Animator& a) {
        a.Advance(a.updateMode() == AnimatorUpdateMode::UnscaledTime ? unscaledDt : dt);
    });
    AdvanceEach(_skeletons, [&](SkeletonAnimation& s) { s.Advance(dt); });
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
