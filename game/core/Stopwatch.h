#pragma once
// Measures real time in milliseconds on the engine's clock (the wall clock when playing, the
// virtual clock in tests and the simulator).
#include <cstdint>

namespace game {

class Stopwatch {
public:
    void Start();
    void Stop();
    bool isRunning() const { return _running; }
    /// Whole milliseconds measured so far (including a running stretch).
    int64_t ElapsedMilliseconds() const;

private:
    double _startedAt = 0;
    double _accumulated = 0;  // seconds of finished stretches
    bool _running = false;
};

}  // namespace game
