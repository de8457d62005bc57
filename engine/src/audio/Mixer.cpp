/*
 * Mixes the voices of its channels into one mono stream of floats. Play and PlayOneShot add voices
 * to a channel; Mix reads their clips and moves their positions, while Advance moves them equally
 * far without producing sound, and both drop voices that have ended. A mutex guards the channels,
 * because Mix may run on an audio thread while other methods are called elsewhere. Channels are
 * addressed by id, and a call with an unknown id changes no channel.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>

namespace engine {

namespace {
constexpr size_t kChannelsMadeAhead = 32;
constexpr size_t kVoicesPerChannel = 16;
}  // namespace

// The lists get their room up front, so that creating the first 32 channels and playing up to 16
// voices on each does not make them grow.
Mixer::Mixer() {
    _channels.reserve(2 * kChannelsMadeAhead);
    _spareChannels.resize(kChannelsMadeAhead);
    for (Channel& c : _spareChannels) c.voices.reserve(kVoicesPerChannel);
}

Mixer::Channel& Mixer::AddChannel() {
    if (_spareChannels.empty()) {
        Channel& c = _channels.emplace_back();
        c.voices.reserve(kVoicesPerChannel);
        return c;
    }
    Channel& c = _channels.emplace_back(std::move(_spareChannels.back()));
    _spareChannels.pop_back();
    return c;
}

// Takes no lock: the caller holds _mutex, and the pointer is good only until a channel is added,
// since _channels may then move.
Mixer::Channel* Mixer::Find(ChannelId id) {
    for (auto& c : _channels)
        if (c.used && c.id == id) return &c;
    return nullptr;
}

const Mixer::Channel* Mixer::Find(ChannelId id) const { return const_cast<Mixer*>(this)->Find(id); }

Mixer::ChannelId Mixer::CreateChannel() {
    std::lock_guard lock(_mutex);
    Channel* slot = nullptr;
    for (auto& c : _channels)
        if (!c.used) {
            slot = &c;
            break;
        }
    if (!slot) slot = &AddChannel();
    // A reused slot still gets a new id, so an id kept after DestroyChannel finds nothing rather
    // than the new owner's channel.
    slot->id = _nextId++;
    slot->volume = 1;
    slot->mute = slot->paused = false;
    slot->used = true;
    slot->voices.clear();
    return slot->id;
}

void Mixer::DestroyChannel(ChannelId id) {
    std::lock_guard lock(_mutex);
    if (Channel* c = Find(id)) {
        c->used = false;
        c->voices.clear();
    }
}

void Mixer::SetVolume(ChannelId id, float volume) {
    std::lock_guard lock(_mutex);
    if (Channel* c = Find(id)) c->volume = std::clamp(volume, 0.f, 1.f);
}

void Mixer::SetMute(ChannelId id, bool mute) {
    std::lock_guard lock(_mutex);
    if (Channel* c = Find(id)) c->mute = mute;
}

void Mixer::SetPaused(ChannelId id, bool paused) {
    std::lock_guard lock(_mutex);
    if (Channel* c = Find(id)) c->paused = paused;
}

void Mixer::Play(ChannelId id, AudioClipPtr clip, bool loop) {
    Prepare(clip);  // not while the device thread waits
    std::lock_guard lock(_mutex);
    Channel* c = Find(id);
    if (!c) return;
    // Only the main voice is replaced; one-shots on the channel play on. A null or empty clip
    // therefore just ends the main voice.
    std::erase_if(c->voices, [](const Voice& v) { return v.main; });
    c->paused = false;
    if (clip && clip->sampleCount() > 0) c->voices.push_back({std::move(clip), 0, 1.f, loop, true});
}

void Mixer::SetLoop(ChannelId id, bool loop) {
    std::lock_guard lock(_mutex);
    if (Channel* c = Find(id))
        for (auto& v : c->voices)
            if (v.main) v.loop = loop;
}

void Mixer::Stop(ChannelId id) {
    std::lock_guard lock(_mutex);
    if (Channel* c = Find(id)) c->voices.clear();
}

void Mixer::PlayOneShot(ChannelId id, AudioClipPtr clip, float volumeScale) {
    Prepare(clip);  // not while the device thread waits
    std::lock_guard lock(_mutex);
    Channel* c = Find(id);
    if (!c || !clip || clip->sampleCount() == 0) return;
    c->voices.push_back({std::move(clip), 0, std::max(0.f, volumeScale), false, false});
}

bool Mixer::IsPlaying(ChannelId id) const {
    std::lock_guard lock(_mutex);
    const Channel* c = Find(id);
    // Mix and Advance erase ended voices, so an empty list means that everything has played out.
    return c && !c->paused && !c->voices.empty();
}

float Mixer::MainTime(ChannelId id) const {
    std::lock_guard lock(_mutex);
    if (const Channel* c = Find(id))
        for (const auto& v : c->voices)
            if (v.main) return static_cast<float>(v.position) / static_cast<float>(kSampleRate);
    return 0;
}

int Mixer::voiceCount(ChannelId id) const {
    std::lock_guard lock(_mutex);
    const Channel* c = Find(id);
    return c ? static_cast<int>(c->voices.size()) : 0;
}

float Mixer::masterVolume() const {
    std::lock_guard lock(_mutex);
    return _master;
}

void Mixer::SetMasterVolume(float v) {
    std::lock_guard lock(_mutex);
    _master = std::clamp(v, 0.f, 1.f);
}

void Mixer::Prepare(const AudioClipPtr& clip) const {
    if (clip && _synthesiseOnPlay) clip->samples();
}

void Mixer::SetSynthesiseOnPlay(bool on) {
    std::lock_guard lock(_mutex);
    _synthesiseOnPlay = on;
    // Voices already playing are prepared too, or the next Mix would have to do it.
    if (on)
        for (const auto& c : _channels)
            for (const auto& v : c.voices) v.clip->samples();
}

void Mixer::Advance(int frames) {
    if (frames <= 0) return;
    const size_t n = static_cast<size_t>(frames);
    std::lock_guard lock(_mutex);
    for (auto& c : _channels) {
        if (!c.used || c.paused) continue;
        for (auto& v : c.voices) {
            // Empty clips never get a voice, so the remainder below has no zero divisor. A loop of
            // 100 samples at position 90 advanced by 20 gives 109 % 100 + 1 = 10; advanced by 10
            // it rests at 100, as after Mix, which wraps only before the next read.
            const size_t size = v.clip->sampleCount();
            // Mix reads a sample per frame, starting over at the end of a loop before reading.
            if (v.position + n <= size) v.position += n;
            else v.position = v.loop ? (v.position + n - 1) % size + 1 : size;
        }
        std::erase_if(c.voices, [](const Voice& v) { return !v.loop && v.position >= v.clip->sampleCount(); });
    }
}

void Mixer::CopyStateTo(Mixer& into) const {
    // Locks both mixers without deadlock whatever the order; into must be another mixer, since
    // both mutexes are taken. _synthesiseOnPlay is not carried over.
    std::scoped_lock lock(_mutex, into._mutex);
    // Channel by channel, so that each copy keeps the room its voices had.
    while (into._channels.size() < _channels.size()) into.AddChannel();
    into._channels.resize(_channels.size());
    std::copy(_channels.begin(), _channels.end(), into._channels.begin());
    into._nextId = _nextId;
    into._master = _master;
}

void Mixer::Mix(float* out, int frames) {
    if (frames <= 0) return;
    const size_t n = static_cast<size_t>(frames);
    std::fill(out, out + n, 0.f);
    std::lock_guard lock(_mutex);
    for (auto& c : _channels) {
        if (!c.used || c.paused) continue;
        // Muted channels still advance: unmuting continues where the music is.
        const float gain = c.mute ? 0.f : c.volume * _master;
        for (auto& v : c.voices) {
            const std::vector<float>& s = v.clip->samples();
            const float g = gain * v.scale;
            for (size_t i = 0; i < n; ++i) {
                if (v.position >= s.size()) {
                    if (!v.loop) break;
                    v.position = 0;
                }
                out[i] += g * s[v.position++];
            }
        }
        std::erase_if(c.voices, [](const Voice& v) { return !v.loop && v.position >= v.clip->sampleCount(); });
    }
    // Voices are summed without a limit and bounded only here: two samples of 0.8 make 1.6, which
    // becomes 1.
    for (size_t i = 0; i < n; ++i) out[i] = std::clamp(out[i], -1.f, 1.f);
}

}  // namespace engine
