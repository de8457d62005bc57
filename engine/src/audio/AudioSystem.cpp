/*
 * Drives one Mixer either from an SDL audio device or, while no device is open, from the frame
 * clock. With a device, SDL's callback pulls samples on its own thread; without one, EndOfFrame
 * moves the mixer on by as many sample frames as the elapsed time is worth. It first copies the
 * mixer's state, so that lastPeak can mix that stretch later, and only when somebody asks for it.
 */
#include "engine/audio/AudioSystem.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Time.h"

namespace engine {
namespace {
void Callback(void* user, Uint8* stream, int bytes) {
    static_cast<Mixer*>(user)->Mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(sizeof(float)));
}
}  // namespace

AudioSystem::AudioSystem() { _scratch.resize(4096); }

AudioSystem::~AudioSystem() { CloseDevice(); }

bool AudioSystem::OpenDevice(std::string& error) {
    if (_device) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no audio: ") + SDL_GetError();
        return false;
    }
    _audioInitialised = true;
    SDL_AudioSpec want{};
    want.freq = Mixer::kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 1024;
    want.callback = &Callback;
    want.userdata = &_mixer;
    SDL_AudioSpec have{};
    // Set before the device exists, so that samples() is called on clips ahead of the callback;
    // undone below when opening fails.
    _mixer.SetSynthesiseOnPlay(true);
    _device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (_device == 0) {
        error = std::string("no audio device: ") + SDL_GetError();
        _mixer.SetSynthesiseOnPlay(false);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        _audioInitialised = false;
        return false;
    }
    // SDL opens a device paused, so the callback starts running here.
    SDL_PauseAudioDevice(_device, 0);
    Debug::Log("audio: {} at {} Hz", SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?", have.freq);
    return true;
}

void AudioSystem::CloseDevice() {
    if (_device) {
        // The callback no longer runs after this call, so the mixer can stop preparing samples.
        SDL_CloseAudioDevice(_device);
        _device = 0;
        _mixer.SetSynthesiseOnPlay(false);
    }
    if (_audioInitialised) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        _audioInitialised = false;
    }
}

void AudioSystem::EndOfFrame() {
    if (_device) return;
    // The null device: pull what a real one would have played during this frame.
    _pendingFrames += std::min(2.0, static_cast<double>(Time::unscaledDeltaTime())) * Mixer::kSampleRate;
    _frameLength = 0;
    while (_pendingFrames >= 1.0) {
        // Whole frames are taken and the fraction stays for the next call: 5000.5 pending gives
        // steps of 4096 and 904, a _frameLength of 5000 and 0.5 left over.
        const int frames = static_cast<int>(std::min<double>(_pendingFrames, static_cast<double>(_scratch.size())));
        _frameLength += frames;
        _pendingFrames -= frames;
    }
    _mixer.CopyStateTo(_frameStart);
    _mixer.Advance(_frameLength);
    _peakKnown = false;
}

float AudioSystem::lastPeak() const {
    if (_peakKnown) return _lastPeak;
    _lastPeak = 0;
    for (int left = _frameLength; left > 0;) {
        const int frames = std::min(left, static_cast<int>(_scratch.size()));
        // Mixing moves _frameStart on, so the stretch can be played only once; _peakKnown keeps a
        // second call from mixing past it.
        _frameStart.Mix(_scratch.data(), frames);
        for (int i = 0; i < frames; ++i) _lastPeak = std::max(_lastPeak, std::fabs(_scratch[static_cast<size_t>(i)]));
        left -= frames;
    }
    _peakKnown = true;
    return _lastPeak;
}

}  // namespace engine
