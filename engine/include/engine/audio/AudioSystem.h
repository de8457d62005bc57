#pragma once
// The audio system: owns the mixer and the output. The app opens the SDL audio device when the
// game plays; headless (tests, the simulator, or when no device opens) a null device pulls the
// same mixer at the frame's pace and discards the samples, so clips start, run and end alike.
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/audio/Mixer.h"

namespace engine {

class AudioSystem final : public EngineSystem {
public:
    AudioSystem();
    ~AudioSystem() override;
    void EndOfFrame() override;

    /// Opens the default output device; false (staying on the null device) with the reason.
    bool OpenDevice(std::string& error);
    void CloseDevice();
    bool hasDevice() const { return _device != 0; }

    Mixer& mixer() { return _mixer; }
    /// Peak of the samples mixed by the null device in the last frame (for tests and meters).
    float lastPeak() const { return _lastPeak; }

private:
    Mixer _mixer;
    uint32_t _device = 0;
    bool _audioInitialised = false;
    double _pendingFrames = 0;
    std::vector<float> _scratch;
    float _lastPeak = 0;
};

}  // namespace engine
