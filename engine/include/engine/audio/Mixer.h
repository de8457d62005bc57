#pragma once
// The mixer: channels (one per audio source) each with a volume, a mute and a pause, playing a
// main voice (set clip, optionally looping: music) and any number of one-shots over each other
// (effects). A muted channel keeps playing silently, so unmuting resumes in place.
//
// out = clamp(master x sum over channels (muted ? 0 : volume) x sum over voices (scale x sample))
//
// Thread-safe: the audio device's thread mixes while the main thread plays and stops.
#include <cstdint>
#include <mutex>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

class Mixer {
public:
    using ChannelId = uint32_t;
    static constexpr int kSampleRate = AudioClip::kFrequency;

    Mixer();
    ChannelId CreateChannel();
    void DestroyChannel(ChannelId id);

    void SetVolume(ChannelId id, float volume);
    void SetMute(ChannelId id, bool mute);
    void SetPaused(ChannelId id, bool paused);
    /// Starts the channel's main voice from the beginning (replacing the one playing).
    void Play(ChannelId id, AudioClipPtr clip, bool loop);
    void SetLoop(ChannelId id, bool loop);
    /// Stops every voice of the channel.
    void Stop(ChannelId id);
    /// Adds a voice that plays once over whatever the channel plays.
    void PlayOneShot(ChannelId id, AudioClipPtr clip, float volumeScale);
    bool IsPlaying(ChannelId id) const;
    /// Seconds into the main voice (0 when none plays).
    float MainTime(ChannelId id) const;
    int voiceCount(ChannelId id) const;

    float masterVolume() const;
    void SetMasterVolume(float v);

    /// Writes `frames` mono samples (overwriting `out`) and advances every voice.
    void Mix(float* out, int frames);
    /// Advances every voice by `frames` as Mix does, without making the samples.
    void Advance(int frames);
    /// Makes `into` a copy of this mixer's channels and voices.
    void CopyStateTo(Mixer& into) const;
    /// While a device's thread mixes, a clip is synthesised when it is played (and the clips of
    /// the voices already playing when this is turned on), so that the device never waits on a
    /// synthesis; without one, only when its samples are first mixed.
    void SetSynthesiseOnPlay(bool on);
    /// Synthesises the clip now if playing it would (a device mixes), so that its first play
    /// in a busy frame does not pay for it.
    void Prepare(const AudioClipPtr& clip) const;

private:
    struct Voice {
        AudioClipPtr clip;
        size_t position = 0;
        float scale = 1;
        bool loop = false;
        bool main = false;
    };
    struct Channel {
        ChannelId id = 0;
        float volume = 1;
        bool mute = false, paused = false, used = false;
        std::vector<Voice> voices;
    };
    Channel* Find(ChannelId id);
    const Channel* Find(ChannelId id) const;
    /// Appends a channel, taken from the spares while there are any.
    Channel& AddChannel();

    mutable std::mutex _mutex;
    std::vector<Channel> _channels;
    // Channels made with the mixer, with room for their voices, for the sources that first play
    // in a battle (and for the copy of the channels a headless frame keeps): kept out of
    // _channels, which every frame walks.
    std::vector<Channel> _spareChannels;
    ChannelId _nextId = 1;
    float _master = 1;
    bool _synthesiseOnPlay = false;
};

}  // namespace engine
