/*
 * Plays animations on numbered tracks, with one current entry per track and a linked queue of
 * followers behind it. Update moves each current entry along, fires its events and completions,
 * then hands the track to the next queued entry when its start time is reached; Apply poses a
 * skeleton from whatever is current. Entries come from a pool and go back in two steps: they are
 * retired when they end, and recycled by FlushRetired once no call-back is on the stack. Handles
 * outlive this recycling, because a serial number tells them that their entry has ended.
 */
#include "engine/animation/AnimationState.h"

#include <algorithm>
#include <cmath>

#include "LoopTime.h"
#include "engine/Log.h"
#include "engine/animation/Skeleton.h"

namespace engine {

namespace detail {
struct TrackEntryPool {
    std::vector<std::unique_ptr<TrackEntry>> all;
    std::vector<TrackEntry*> free;
};

// A state change makes the new entry before the old one ends: two entries cover a unit that
// plays one track, so its first changes of state allocate nothing (a copy is built at preload).
constexpr size_t kEntriesMadeAhead = 2;
}  // namespace detail

float TrackEntry::animationTime() const {
    const double d = _animation->duration;
    if (d <= 0) return 0;
    // With a duration of 2 and a track time of 5, a looping entry shows time 1 and one that does
    // not loop holds at 2.
    return static_cast<float>(_loop ? std::fmod(_trackTime, d) : std::min(_trackTime, d));
}

// ---- handles ----

TrackEntry* TrackEntryHandle::get() const {
    // The pool owns the entries, so it must be found alive before _entry is read. The serial then
    // tells whether the entry still serves the use this handle was made for. The setters below do
    // nothing on a stale handle, yet still return it for chaining.
    auto pool = _pool.lock();
    if (!pool || !_entry || _entry->_serial != _serial) return nullptr;
    return _entry;
}
const TrackEntryHandle& TrackEntryHandle::SetTimeScale(float s) const {
    if (TrackEntry* e = get()) e->SetTimeScale(s);
    return *this;
}
const TrackEntryHandle& TrackEntryHandle::SetLoop(bool loop) const {
    if (TrackEntry* e = get()) e->SetLoop(loop);
    return *this;
}
const TrackEntryHandle& TrackEntryHandle::OnComplete(std::function<void(TrackEntry&)> fn) const {
    if (TrackEntry* e = get()) e->onComplete = std::move(fn);
    return *this;
}
const TrackEntryHandle& TrackEntryHandle::OnEnd(std::function<void(TrackEntry&)> fn) const {
    if (TrackEntry* e = get()) e->onEnd = std::move(fn);
    return *this;
}
const TrackEntryHandle& TrackEntryHandle::OnEvent(std::function<void(TrackEntry&, std::string_view)> fn) const {
    if (TrackEntry* e = get()) e->onEvent = std::move(fn);
    return *this;
}

// ---- state ----

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data)
    : _data(std::move(data)), _pool(std::make_shared<detail::TrackEntryPool>()) {
    _retired.reserve(8);
    _pool->all.reserve(2 * detail::kEntriesMadeAhead);
    _pool->free.reserve(2 * detail::kEntriesMadeAhead);
    for (size_t i = 0; i < detail::kEntriesMadeAhead; ++i)
        _pool->free.push_back(_pool->all.emplace_back(std::make_unique<TrackEntry>()).get());
}

AnimationState::~AnimationState() = default;

const SkeletonAnimationData* AnimationState::Find(std::string_view name) const {
    const SkeletonAnimationData* a = _data ? _data->FindAnimation(name) : nullptr;
    if (!a) Debug::LogWarning("Skeleton '{}': animation '{}' not found", _data ? _data->name() : std::string(), name);
    return a;
}

void AnimationState::EnsureTrack(int track) {
    _tracks.GrowTo(static_cast<size_t>(track) + 1);
}

TrackEntry* AnimationState::NewEntry(int track, const SkeletonAnimationData& animation, bool loop) {
    TrackEntry* e;
    if (!_pool->free.empty()) {
        e = _pool->free.back();
        _pool->free.pop_back();
    } else {
        e = _pool->all.emplace_back(std::make_unique<TrackEntry>()).get();
    }
    // Every playback field is set again because the entry may be a reused one. Its call-backs are
    // already empty: FlushRetired cleared them before it freed the entry.
    e->_animation = &animation;
    e->_track = track;
    e->_loop = loop;
    e->_timeScale = 1;
    e->_trackTime = 0;
    e->_completions = 0;
    e->_next = nullptr;
    e->_startsAt = 0;
    return e;
}

template <class F>
void AnimationState::Dispatch(F&& call) {
    // While the depth is above zero FlushRetired does nothing, so a call-back that replaces or
    // clears its own track does not have its entry recycled beneath it.
    ++_dispatchDepth;
    call();
    --_dispatchDepth;
}

void AnimationState::Retire(TrackEntry* e) { _retired.push_back(e); }

void AnimationState::EndEntry(TrackEntry* e) {
    for (TrackEntry* q = e->_next; q;) {  // queued entries never started: no call-backs
        TrackEntry* next = q->_next;
        Retire(q);
        q = next;
    }
    // The queue is cut off before onEnd runs, so the call-back sees an entry without followers.
    e->_next = nullptr;
    if (e->onEnd) Dispatch([&] { e->onEnd(*e); });
    Retire(e);
}

void AnimationState::FlushRetired() {
    if (_dispatchDepth > 0) return;
    // Clearing a call-back may destroy captures that retire more entries: loop until calm.
    while (!_retired.empty()) {
        TrackEntry* e = _retired.back();
        _retired.pop_back();
        // The order matters: handles go stale first, then the call-backs are cleared, and the
        // entry becomes available last. Code run by a destroyed capture therefore cannot be given
        // this entry while it is still being emptied.
        ++e->_serial;
        e->onComplete = nullptr;
        e->onEnd = nullptr;
        e->onEvent = nullptr;
        _pool->free.push_back(e);
    }
}

TrackEntryHandle AnimationState::SetAnimation(int track, std::string_view name, bool loop) {
    const SkeletonAnimationData* a = Find(name);
    // An unknown name leaves the track playing as it was and returns an empty handle.
    if (!a || track < 0) return {};
    EnsureTrack(track);
    TrackEntry* old = _tracks[static_cast<size_t>(track)];
    TrackEntry* e = NewEntry(track, *a, loop);
    // The new entry takes the track before the old one ends, so an onEnd call-back already sees it
    // as current and may itself replace it. In that case the returned handle is stale by the time
    // the caller gets it.
    _tracks[static_cast<size_t>(track)] = e;
    TrackEntryHandle handle(_pool, e);
    if (old) EndEntry(old);
    FlushRetired();
    return handle;
}

TrackEntryHandle AnimationState::AddAnimation(int track, std::string_view name, bool loop, float delay) {
    if (track < 0) return {};
    EnsureTrack(track);
    TrackEntry* last = _tracks[static_cast<size_t>(track)];
    if (!last) return SetAnimation(track, name, loop);
    const SkeletonAnimationData* a = Find(name);
    if (!a) return {};
    while (last->_next) last = last->_next;
    TrackEntry* e = NewEntry(track, *a, loop);
    // The start is measured on the track time of the entry in front. A positive delay is used as
    // it is; otherwise it counts back from the end of that animation: duration 2 with delay -0.5
    // starts at 1.5, and with delay -3 at 0.
    e->_startsAt = delay > 0 ? delay : std::max(0.f, last->_animation->duration + delay);
    last->_next = e;
    return TrackEntryHandle(_pool, e);
}

void AnimationState::ClearTrack(int track) {
    if (track < 0 || static_cast<size_t>(track) >= _tracks.size()) return;
    TrackEntry* e = _tracks[static_cast<size_t>(track)];
    if (!e) return;
    _tracks[static_cast<size_t>(track)] = nullptr;
    EndEntry(e);
    FlushRetired();
}

void AnimationState::ClearTracks() {
    for (size_t i = 0; i < _tracks.size(); ++i) ClearTrack(static_cast<int>(i));
}

TrackEntry* AnimationState::GetCurrent(int track) const {
    if (track < 0 || static_cast<size_t>(track) >= _tracks.size()) return nullptr;
    return _tracks[static_cast<size_t>(track)];
}

TrackEntryHandle AnimationState::GetCurrentHandle(int track) const {
    TrackEntry* e = GetCurrent(track);
    return e ? TrackEntryHandle(_pool, e) : TrackEntryHandle();
}

void AnimationState::UpdateTrack(int track, double dt) {
    TrackEntry* e = _tracks[static_cast<size_t>(track)];
    if (!e) return;
    // Comparing pointers is enough here: Update keeps the depth above zero, so an ended entry
    // cannot come back as a new one during the pass.
    auto stillCurrent = [&] { return static_cast<size_t>(track) < _tracks.size() && _tracks[static_cast<size_t>(track)] == e; };
    const double from = e->_trackTime;
    const double to = from + dt * static_cast<double>(e->_timeScale);
    e->_trackTime = to;
    const SkeletonAnimationData& a = *e->_animation;

    if (!a.events.empty()) {
        bool stop = false;
        detail::ForEachLoopIn(from, to, a.duration, e->_loop, [&](double loopStart) {
            for (const SkeletonEvent& ev : a.events) {
                if (stop) return;
                const double at = loopStart + static_cast<double>(ev.time);
                // The window includes from and excludes to, so an event on the border of two
                // updates fires once. For a looping animation of duration 1 moving from 0.9 to
                // 1.2, an event at 0.1 is skipped at 0.1 and fires at 1.1.
                if (at < from || at >= to) continue;
                if (e->onEvent) Dispatch([&] { e->onEvent(*e, ev.name); });
                stop = !stillCurrent();
            }
        });
        if (stop) return;
    }
    for (int n = detail::CompletionsIn(from, to, a.duration, e->_loop); n > 0; --n) {
        ++e->_completions;
        if (e->onComplete) Dispatch([&] { e->onComplete(*e); });
        if (!stillCurrent()) return;
    }
    if (TrackEntry* next = e->_next; next && to >= next->_startsAt) {
        // Unlinked first, or EndEntry would retire the follower together with the queue.
        e->_next = nullptr;
        // The follower takes over the overshoot: a start at 1.5 reached at 1.6 puts it at 0.1.
        next->_trackTime = to - next->_startsAt;
        _tracks[static_cast<size_t>(track)] = next;
        EndEntry(e);
    }
}

void AnimationState::Update(float dt) {
    const double step = static_cast<double>(dt) * static_cast<double>(_timeScale);
    // Held for the whole pass, so entries retired by call-backs on one track wait until the other
    // tracks are done.
    ++_dispatchDepth;
    for (size_t i = 0; i < _tracks.size(); ++i) UpdateTrack(static_cast<int>(i), step);
    --_dispatchDepth;
    FlushRetired();
}

void AnimationState::Apply(Skeleton& skeleton) const {
    skeleton.StartPose();
    for (size_t i = 0; i < _tracks.size(); ++i)
        if (const TrackEntry* e = _tracks[i]) skeleton.PoseWith(*e->_animation, e->animationTime());
}

}  // namespace engine
