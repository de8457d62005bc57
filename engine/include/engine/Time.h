#pragma once
// Game time and real time for the current frame.
#include <cstdint>

namespace engine {

struct Time {
    /// Scaled delta of this frame (the fixed step's length inside FixedUpdate).
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    /// Game clock: advances by the scaled delta, stands still at time scale 0.
    static float time();
    static double timeAsDouble();
    static float unscaledTime();
    static float realtimeSinceStartup();
    static double realtimeSinceStartupAsDouble();
    static float timeScale();
    static void SetTimeScale(float scale);
    /// The largest game-time step of one frame (1/3 s).
    static float maximumDeltaTime();
    static int frameCount();
    static bool inFixedTimeStep();
};

struct Application {
    static int targetFrameRate();
    /// -1 means the platform default (the display's refresh rate).
    static void SetTargetFrameRate(int fps);
    static bool isFocused();
    static bool isPlaying();
    /// Asks the runner to stop after this frame.
    static void Quit();
    static bool quitRequested();
};

namespace SleepTimeout {
inline constexpr int NeverSleep = -1;
inline constexpr int SystemSetting = -2;
}  // namespace SleepTimeout

struct Screen {
    static int width();
    static int height();
    static void SetSize(int width, int height);
    static bool fullScreen();
    static void SetFullScreen(bool full);
    /// SleepTimeout::NeverSleep keeps the screen awake while the game runs.
    static int sleepTimeout();
    static void SetSleepTimeout(int timeout);
    static float dpi();
};

}  // namespace engine
