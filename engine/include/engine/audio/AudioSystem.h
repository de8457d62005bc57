#pragma once
// The audio system: owns the mixer and the output. The app opens the SDL audio device when the
// game plays; headless (tests, the simulator, or when no device opens) a null device advances
// the same mixer at the frame's pace without making samples, so clips start, run and end alike;
// the samples of the last frame are mixed only when someone asks for their peak.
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
    /// Peak of the samples the null device played in the last frame (for tests and meters).
    float lastPeak() const;

private:
    Mixer _mixer;
    uint32_t _device = 0;
    bool _audioInitialised = false;
    double _pendingFrames = 0;
    // The last frame of the null device: the mixer as it began and its length, mixed on demand.
    mutable Mixer _frameStart;
    int _frameLength = 0;
    mutable std::vector<float> _scratch;
    mutable float _lastPeak = 0;
    mutable bool _peakKnown = true;
};

}  // namespace engine
