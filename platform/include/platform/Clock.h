#pragma once
// The device's wall clock as the game reads it: the moment, and the local date and time the
// device shows for it. The game reads every date through one instance (GameServices::clock), so
// tests and the simulator can put a clock of their own in its place and move time.
#include <chrono>

namespace platform {

class WallClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    using LocalTime = std::chrono::local_seconds;

    virtual ~WallClock() = default;
    virtual TimePoint Now() const = 0;
    /// The local date and time of a moment, in the device's time zone.
    virtual LocalTime ToLocal(TimePoint moment) const = 0;
    LocalTime LocalNow() const { return ToLocal(Now()); }
};

/// The machine's clock and time zone.
class SystemWallClock final : public WallClock {
public:
    TimePoint Now() const override { return std::chrono::system_clock::now(); }
    LocalTime ToLocal(TimePoint moment) const override;
};

/// A clock that stands still until it is moved, in a zone of fixed offset from UTC (no summer
/// time): tests and the simulator set it to a known local time.
class ManualWallClock final : public WallClock {
public:
    explicit ManualWallClock(LocalTime localNow, std::chrono::minutes utcOffset = std::chrono::minutes(0))
        : _offset(utcOffset), _now(TimePoint(localNow.time_since_epoch() - utcOffset)) {}

    TimePoint Now() const override { return _now; }
    LocalTime ToLocal(TimePoint moment) const override {
        return LocalTime(std::chrono::duration_cast<std::chrono::seconds>(moment.time_since_epoch() + _offset));
    }
    void SetLocalNow(LocalTime localNow) { _now = TimePoint(localNow.time_since_epoch() - _offset); }
    /// Moves the clock; a negative step sets it back, as a player changing the device's date.
    void Advance(std::chrono::seconds step) { _now += step; }

private:
    std::chrono::minutes _offset;
    TimePoint _now;
};

}  // namespace platform
