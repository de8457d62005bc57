/*
 * Turns voices into float samples by adding each one into a shared buffer that grows to fit.
 * Sequence places a track's notes on a step grid, calls Render for each sounding step and folds
 * the ringing tails back onto the start. Normalize and SmoothLoopEdges rework a finished buffer in
 * place. LengthOf sets a per-thread flag that makes Render stop after resizing, so the sizes come
 * out as in a full render.
 */
#include "content/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace content::audio {
namespace {
constexpr float kRate = static_cast<float>(engine::AudioClip::kFrequency);
constexpr float kTwoPi = 6.28318530718f;

/// Set while LengthOf runs: voices only make room for their samples.
thread_local bool g_lengthOnly = false;

/// A fixed-seed generator: the same sounds on every run and build.
struct Noise {
    // Must not be zero: the shifts and xors map zero to zero, and the noise would stick at -1.
    uint32_t state = 0x9E3779B9u;
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state) / 2147483648.f - 1.f;
    }
};
}  // namespace

float Envelope::At(float t, float held) const {
    if (t < 0) return 0;
    if (t < attack) return t / std::max(attack, 1e-5f);
    if (t < held) {
        const float d = t - attack;
        return d < decay ? 1.f + (sustain - 1.f) * d / std::max(decay, 1e-5f) : sustain;
    }
    // A note let go before its decay ends fades from the gain it had reached: with attack 0.005,
    // decay 0.05, sustain 0.6 and held 0.03, that is about 0.8. Passing held + 1 keeps the inner
    // call out of the release branch, so the recursion stops there.
    const float level = held < attack + decay ? At(held - 1e-6f, held + 1.f) : sustain;
    const float r = t - held;
    return r < release ? level * (1.f - r / std::max(release, 1e-5f)) : 0.f;
}

float NoteFrequency(int midiNote) { return 440.f * std::exp2(static_cast<float>(midiNote - 69) / 12.f); }

void Render(Buffer& out, const Voice& v, float startSeconds) {
    const float total = v.duration + v.envelope.release;
    const size_t start = static_cast<size_t>(std::max(0.f, startSeconds) * kRate);
    const size_t count = static_cast<size_t>(total * kRate);
    if (out.size() < start + count) out.resize(start + count, 0.f);
    if (g_lengthOnly) return;
    Noise noise;
    noise.state ^= static_cast<uint32_t>(v.frequency * 1000.f);
    float phase = 0, filtered = 0;
    const float alpha = v.lowPass > 0 ? 1.f - std::exp(-kTwoPi * v.lowPass / kRate) : 1.f;
    for (size_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / kRate;
        float f = v.frequency;
        // The sweep moves by equal ratios, so 800 to 200 Hz passes 400 Hz halfway, and the release
        // tail stays on the end pitch.
        if (v.endFrequency > 0) f = v.frequency * std::pow(v.endFrequency / v.frequency, std::min(1.f, t / std::max(v.duration, 1e-4f)));
        if (v.vibrato > 0) f *= std::exp2(v.vibrato * std::sin(kTwoPi * 5.5f * t) / 12.f);
        // Phase is summed sample by sample; working it out from t alone would make the wave jump
        // when the pitch changes.
        phase += f / kRate;
        phase -= std::floor(phase);
        float s = 0;
        switch (v.wave) {
            case Wave::Sine: s = std::sin(kTwoPi * phase); break;
            case Wave::Square: s = phase < 0.5f ? 0.6f : -0.6f; break;
            case Wave::Triangle: s = 4.f * std::fabs(phase - 0.5f) - 1.f; break;
            case Wave::Saw: s = 0.7f * (2.f * phase - 1.f); break;
            case Wave::Noise: s = noise.Next(); break;
        }
        filtered += alpha * (s - filtered);
        out[start + i] += filtered * v.volume * v.envelope.At(t, v.duration);
    }
}

void Normalize(Buffer& b, float peak) {
    float m = 0;
    for (float s : b) m = std::max(m, std::fabs(s));
    // A silent buffer, which is also what a length-only run gives, is left alone to avoid dividing
    // by zero.
    if (m <= 0) return;
    const float k = peak / m;
    for (float& s : b) s *= k;
}

void SmoothLoopEdges(Buffer& b, float seconds) {
    const size_t n = std::min(b.size() / 2, static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < n; ++i) {
        const float g = static_cast<float>(i) / static_cast<float>(n);
        b[i] *= g;
        b[b.size() - 1 - i] *= g;
    }
}

Buffer Sequence(const std::vector<Track>& tracks, float bpm, int totalSteps) {
    const float step = 60.f / bpm / 4.f;
    Buffer out(static_cast<size_t>(step * static_cast<float>(totalSteps) * kRate), 0.f);
    for (const Track& track : tracks) {
        if (track.notes.empty()) continue;
        for (int i = 0; i < totalSteps; ++i) {
            const int note = track.notes[static_cast<size_t>(i) % track.notes.size()];
            if (note < 0) continue;
            Voice v = track.voice;
            if (v.wave != Wave::Noise) {
                // Sweeps keep their ratio: a 400 to 200 Hz voice playing note 69 goes from 440 to
                // 220 Hz.
                const float ratio = v.endFrequency > 0 ? v.endFrequency / v.frequency : 0.f;
                v.frequency = NoteFrequency(note);
                if (ratio > 0) v.endFrequency = v.frequency * ratio;
            }
            v.duration = step * static_cast<float>(track.gate) * 0.9f;
            Render(out, v, step * static_cast<float>(i));
        }
    }
    // Tails that ran past the end wrap to the start, so the loop is seamless.
    const size_t loop = static_cast<size_t>(step * static_cast<float>(totalSteps) * kRate);
    for (size_t i = loop; i < out.size(); ++i) out[i - loop] += out[i];
    out.resize(loop);
    return out;
}

size_t LengthOf(Buffer (*make)()) {
    g_lengthOnly = true;
    const size_t length = make().size();
    g_lengthOnly = false;
    return length;
}

}  // namespace content::audio
