/*
 * Answers time, application and screen queries from one Engine::TimeState, which T() looks up
 * afresh for each call. The setters write to that same state, so a value set while no engine
 * exists stays in the fallback and is not copied to an engine from here. Quit only raises a flag,
 * for others to read through quitRequested.
 */
#include "engine/Time.h"

#include "engine/Engine.h"

namespace engine {
namespace {
Engine::TimeState& T() {
    static Engine::TimeState fallback;  // read when no engine exists (static initialisers, tools)
    return Engine::HasCurrent() ? Engine::Current().time() : fallback;
}
}  // namespace

// Gives the fixed step inside a fixed step, so the same movement code can run from either kind of
// update.
float Time::deltaTime() { return T().inFixedStep ? T().fixedDeltaTime : T().deltaTime; }
float Time::unscaledDeltaTime() { return T().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return T().fixedDeltaTime; }
// Zero, negative values and NaN all fail the comparison and give the floor of 0.0001.
void Time::SetFixedDeltaTime(float s) { T().fixedDeltaTime = s > 1e-4f ? s : 1e-4f; }
float Time::time() { return static_cast<float>(T().time); }
double Time::timeAsDouble() { return T().time; }
float Time::unscaledTime() { return static_cast<float>(T().unscaledTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(T().realtime); }
double Time::realtimeSinceStartupAsDouble() { return T().realtime; }
float Time::timeScale() { return T().timeScale; }
void Time::SetTimeScale(float s) { T().timeScale = s < 0 ? 0 : s; }
float Time::maximumDeltaTime() { return T().maximumDeltaTime; }
int Time::frameCount() { return T().frameCount; }
bool Time::inFixedTimeStep() { return T().inFixedStep; }

int Application::targetFrameRate() { return T().targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { T().targetFrameRate = fps; }
bool Application::isFocused() { return T().focused; }
bool Application::isPlaying() { return Engine::HasCurrent(); }
void Application::Quit() { T().quitRequested = true; }
bool Application::quitRequested() { return T().quitRequested; }

int Screen::width() { return T().screenWidth; }
int Screen::height() { return T().screenHeight; }
void Screen::SetSize(int w, int h) {
    // At least 1 each way, so an aspect ratio cannot divide by zero: 1280 by 0 becomes 1280 by 1.
    T().screenWidth = w > 0 ? w : 1;
    T().screenHeight = h > 0 ? h : 1;
}
bool Screen::fullScreen() { return T().fullScreen; }
void Screen::SetFullScreen(bool f) { T().fullScreen = f; }
int Screen::sleepTimeout() { return T().sleepTimeout; }
void Screen::SetSleepTimeout(int t) { T().sleepTimeout = t; }
float Screen::dpi() { return 96.f; }

}  // namespace engine
