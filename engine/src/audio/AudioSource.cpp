/*
 * Plays sounds for a game object through one mixer channel, created the first time something is
 * played. Settings live in the component, and changes are passed on to the mixer when a channel
 * exists. Channel id 0 means there is none, and then stopping, pausing and queries do nothing or
 * report silence. Disabling stops playback, while destruction gives the channel back.
 */
#include "engine/audio/AudioSource.h"

#include "engine/Engine.h"
#include "engine/audio/AudioSystem.h"

namespace engine {
namespace {
// Returns null when there is no engine or no audio system, so that clean-up and setters still work
// during shutdown.
Mixer* FindMixer() {
    if (!Engine::HasCurrent()) return nullptr;
    auto* audio = Engine::Current().FindSystem<AudioSystem>();
    return audio ? &audio->mixer() : nullptr;
}
}  // namespace

AudioSource::~AudioSource() { Release(); }

void AudioSource::Prepare(const AudioClipPtr& clip) {
    if (Mixer* m = FindMixer()) m->Prepare(clip);
}

Mixer::ChannelId AudioSource::Channel() {
    if (_channel == 0) {
        Mixer& m = Engine::Current().System<AudioSystem>().mixer();
        _channel = m.CreateChannel();
        // Volume and mute may have been set before the channel existed, so they are handed over
        // now. Loop is not, because Play() passes it along.
        m.SetVolume(_channel, _volume);
        m.SetMute(_channel, _mute);
    }
    return _channel;
}

void AudioSource::Release() {
    // Clearing the id makes a second call harmless: OnDestroy() and the destructor both end up
    // here.
    if (_channel == 0) return;
    if (Mixer* m = FindMixer()) m->DestroyChannel(_channel);
    _channel = 0;
}

void AudioSource::SetVolume(float v) {
    // Stored even without a channel, clamped to 0..1, so 1.5 is kept as 1.
    _volume = Mathf::Clamp01(v);
    if (Mixer* m = FindMixer(); m && _channel) m->SetVolume(_channel, _volume);
}

void AudioSource::SetMute(bool mute) {
    _mute = mute;
    if (Mixer* m = FindMixer(); m && _channel) m->SetMute(_channel, mute);
}

void AudioSource::SetLoop(bool loop) {
    _loop = loop;
    if (Mixer* m = FindMixer(); m && _channel) m->SetLoop(_channel, loop);
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) return;
    // Channel() creates the channel here if this is the first sound.
    Engine::Current().System<AudioSystem>().mixer().Play(Channel(), _clip, _loop);
}

void AudioSource::Stop() {
    if (Mixer* m = FindMixer(); m && _channel) m->Stop(_channel);
}

void AudioSource::Pause() {
    if (Mixer* m = FindMixer(); m && _channel) m->SetPaused(_channel, true);
}

void AudioSource::UnPause() {
    if (Mixer* m = FindMixer(); m && _channel) m->SetPaused(_channel, false);
}

void AudioSource::PlayOneShot(const AudioClipPtr& clip, float volumeScale) {
    if (!clip || !isActiveAndEnabled()) return;
    Engine::Current().System<AudioSystem>().mixer().PlayOneShot(Channel(), clip, volumeScale);
}

bool AudioSource::isPlaying() const {
    Mixer* m = FindMixer();
    return m && _channel && m->IsPlaying(_channel);
}

float AudioSource::time() const {
    Mixer* m = FindMixer();
    return m && _channel ? m->MainTime(_channel) : 0.f;
}

void AudioSource::Awake() {
    if (playOnAwake && _clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Release(); }

}  // namespace engine
