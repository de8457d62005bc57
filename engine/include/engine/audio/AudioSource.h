#pragma once
// AudioSource: a component that plays clips through the mixer: `Play` runs its clip (looping
// when `loop`), `PlayOneShot` layers effects over each other; `volume` and `mute` apply to
// everything it plays. Disabling it stops it.
#include "engine/Component.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"

namespace engine {

class AudioSource final : public Component {
public:
    ~AudioSource() override;

    const AudioClipPtr& clip() const { return _clip; }
    void SetClip(AudioClipPtr clip) { _clip = std::move(clip); }
    float volume() const { return _volume; }
    void SetVolume(float v);
    bool mute() const { return _mute; }
    void SetMute(bool m);
    bool loop() const { return _loop; }
    void SetLoop(bool l);
    bool playOnAwake = false;

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1.f);
    /// Makes the clip ready ahead of its first play where the mixer would make it at the play.
    static void Prepare(const AudioClipPtr& clip);
    /// The main clip (or a one-shot) is still sounding.
    bool isPlaying() const;
    float time() const;

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Mixer::ChannelId Channel();
    void Release();

    AudioClipPtr _clip;
    float _volume = 1;
    bool _mute = false, _loop = false;
    Mixer::ChannelId _channel = 0;
};

}  // namespace engine
