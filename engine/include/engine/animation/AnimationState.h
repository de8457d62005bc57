#pragma once
// AnimationState: which skeleton animations play, on numbered tracks.
//
//   state.SetAnimation(0, "Walk", true);                   // replaces track 0 now
//   state.AddAnimation(0, "Idle", true, 0);                // after Walk's first loop ends
//   state.SetAnimation(1, "Attack", false).OnComplete([ref](TrackEntry&) { ... });
//
// Higher tracks are applied over lower ones. A non-looping animation holds its last frame until
// it is replaced or cleared. Callbacks per entry: `complete` at the end of each loop (once for a
// non-looping animation), `end` when the entry is replaced or cleared, `event` for each of the
// animation's named events passed. Callbacks may start, replace or clear animations on any
// track (the entries stay valid until the dispatch returns). Entries are reused once ended:
// keep a TrackEntryHandle, which reads empty from then on, never a pointer.
#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/Prefetch.h"
#include "engine/animation/SkeletonData.h"

namespace engine {

class Skeleton;
class AnimationState;

class TrackEntry {
public:
    const SkeletonAnimationData& animation() const { return *_animation; }
    std::string_view animationName() const { return _animation->name; }
    int trackIndex() const { return _track; }
    bool loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    float timeScale() const { return _timeScale; }
    void SetTimeScale(float s) { _timeScale = s; }
    /// Seconds played since the entry became current (not wrapped by loops).
    float trackTime() const { return static_cast<float>(_trackTime); }
    void SetTrackTime(float seconds) { _trackTime = seconds; }
    /// The time within the animation that is applied now.
    float animationTime() const;
    /// True once a loop (or the whole non-looping animation) has played to its end.
    bool isComplete() const { return _completions > 0; }

    std::function<void(TrackEntry&)> onComplete;
    std::function<void(TrackEntry&)> onEnd;
    std::function<void(TrackEntry&, std::string_view)> onEvent;

private:
    friend class AnimationState;
    friend class TrackEntryHandle;
    const SkeletonAnimationData* _animation = nullptr;
    int _track = 0;
    bool _loop = false;
    float _timeScale = 1;
    double _trackTime = 0;
    int _completions = 0;
    TrackEntry* _next = nullptr;  // queued by AddAnimation
    double _startsAt = 0;         // in the previous entry's track time
    uint32_t _serial = 1;
};

namespace detail {
struct TrackEntryPool;
}

/// A handle to a track entry that reads empty once the entry ended or its state is gone. The
/// fluent setters do nothing on an empty handle.
class TrackEntryHandle {
public:
    TrackEntryHandle() = default;
    TrackEntry* get() const;
    explicit operator bool() const { return get() != nullptr; }
    const TrackEntryHandle& SetTimeScale(float s) const;
    const TrackEntryHandle& SetLoop(bool loop) const;
    const TrackEntryHandle& OnComplete(std::function<void(TrackEntry&)> fn) const;
    const TrackEntryHandle& OnEnd(std::function<void(TrackEntry&)> fn) const;
    const TrackEntryHandle& OnEvent(std::function<void(TrackEntry&, std::string_view)> fn) const;

private:
    friend class AnimationState;
    TrackEntryHandle(std::weak_ptr<detail::TrackEntryPool> pool, TrackEntry* entry)
        : _pool(std::move(pool)), _entry(entry), _serial(entry->_serial) {}
    std::weak_ptr<detail::TrackEntryPool> _pool;
    TrackEntry* _entry = nullptr;
    uint32_t _serial = 0;
};

namespace detail {
/// The tracks of a state, the first ones kept in the state itself: units play one track, and the
/// animation pass then reads no list of its own for each of them.
class TrackList {
public:
    size_t size() const { return _size; }
    bool empty() const { return _size == 0; }
    TrackEntry*& operator[](size_t i) { return i < kInline ? _inline[i] : _more[i - kInline]; }
    TrackEntry* operator[](size_t i) const { return i < kInline ? _inline[i] : _more[i - kInline]; }
    /// Grows to n tracks, the new ones empty (never shrinks).
    void GrowTo(size_t n) {
        if (n <= _size) return;
        for (size_t i = _size; i < std::min(n, kInline); ++i) _inline[i] = nullptr;
        if (n > kInline) _more.resize(n - kInline, nullptr);
        _size = n;
    }

private:
    static constexpr size_t kInline = 2;
    std::array<TrackEntry*, kInline> _inline{};
    std::vector<TrackEntry*> _more;
    size_t _size = 0;
};
}  // namespace detail

class AnimationState {
public:
    explicit AnimationState(std::shared_ptr<const SkeletonData> data);
    ~AnimationState();
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    /// Plays the animation on the track now, ending what played there. Empty handle (and a
    /// warning) when the skeleton has no animation of that name.
    TrackEntryHandle SetAnimation(int track, std::string_view name, bool loop);
    /// Queues the animation after the track's last entry: `delay` seconds after that entry
    /// starts, or when delay <= 0 at its end plus delay. Plays at once on an empty track.
    TrackEntryHandle AddAnimation(int track, std::string_view name, bool loop, float delay = 0);
    void ClearTrack(int track);
    void ClearTracks();
    /// The entry playing on the track, or null.
    TrackEntry* GetCurrent(int track) const;
    TrackEntryHandle GetCurrentHandle(int track) const;
    int trackCount() const { return static_cast<int>(_tracks.size()); }

    float timeScale() const { return _timeScale; }
    void SetTimeScale(float s) { _timeScale = s; }
    /// True while a call-back of this state runs.
    bool dispatching() const { return _dispatchDepth > 0; }

    /// Advances every track by dt seconds (times the state's time scale) and fires callbacks.
    void Update(float dt);
    /// Poses the skeleton: its base pose, then each track's animation at its current time, and
    /// its world transforms from that pose (worked out when the skeleton is next read).
    void Apply(Skeleton& skeleton) const;
    /// Asks for the memory of the first track's entry, which Update reads next (a hint only).
    void PrefetchFirstTrack() const {
        if (!_tracks.empty())
            if (const TrackEntry* e = _tracks[0]) PrefetchObject(e);
    }

private:
    TrackEntry* NewEntry(int track, const SkeletonAnimationData& animation, bool loop);
    const SkeletonAnimationData* Find(std::string_view name) const;
    void EnsureTrack(int track);
    void EndEntry(TrackEntry* e);
    void Retire(TrackEntry* e);
    void FlushRetired();
    void UpdateTrack(int track, double dt);
    template <class F>
    void Dispatch(F&& call);

    // What Update reads for every unit each frame first, then what only a change of track reads.
    float _timeScale = 1;
    int _dispatchDepth = 0;
    detail::TrackList _tracks;
    std::vector<TrackEntry*> _retired;
    std::shared_ptr<const SkeletonData> _data;
    std::shared_ptr<detail::TrackEntryPool> _pool;
};

}  // namespace engine
