/*
 * Builds the game's sound effects and two tunes from arithmetic instead of audio files. Small
 * helpers describe a voice or an envelope, the recipe functions layer such voices into a Buffer at
 * chosen start times, and the tunes hand step patterns to Sequence. Build wraps each recipe in a
 * clip that keeps a pointer to it and a peak level, so the samples are made later, on demand.
 * Library owns the finished set and hands out the same one on every call.
 */
#include "content/audio/Sounds.h"

#include "content/audio/Synth.h"

namespace content::audio {
namespace {

using engine::AudioClip;

/// A clip synthesised by `make` when first mixed, normalised to `peak`; its length is known at once.
AudioClipPtr Clip(const char* name, Buffer (*make)(), float peak = 0.8f) {
    // The lambda copies the function pointer and the peak, so it stays valid after Clip returns.
    // LengthOf runs right here, while the samples wait for the lambda. Normalising comes last, so
    // this peak sets the loudness whatever level the recipe reached.
    return AudioClip::CreateSynthesised(name, [make, peak] {
        Buffer b = make();
        Normalize(b, peak);
        return b;
    }, LengthOf(make));
}

// A struck or plucked shape: with the sustain level at 0 the note dies away by its decay alone.
// Callers pass the same number as the voice's duration and as the decay, so the fade fills the
// note; change the two together.
Envelope Pluck(float decay, float release = 0.05f) { return {0.002f, decay, 0.f, release}; }

// Packs the common settings of a voice into one expression. To give a low-pass without a glide,
// pass 0 for endF first, as the noise layers do.
Voice Tone(Wave w, float f, float dur, float vol, Envelope env, float endF = 0, float lowPass = 0) {
    Voice v;
    v.wave = w;
    v.frequency = f;
    v.endFrequency = endF;
    v.duration = dur;
    v.volume = vol;
    v.envelope = env;
    v.lowPass = lowPass;
    return v;
}

/// Notes one after another, each `step` seconds apart.
Buffer Arpeggio(std::initializer_list<int> notes, float step, Wave w, float hold, float vol) {
    // The step sets only the start times, so a hold longer than the step makes notes overlap:
    // "purchased" has a step of 0.05 and a hold of 0.12, so its third note starts at 0.1 while the
    // first still sounds. An empty list gives an empty buffer.
    Buffer b;
    float t = 0;
    for (int n : notes) {
        Render(b, Tone(w, NoteFrequency(n), hold, vol, Pluck(hold, 0.12f)), t);
        // A quieter, shorter sine an octave up brightens the start of each note.
        Render(b, Tone(Wave::Sine, NoteFrequency(n + 12), hold * 0.6f, vol * 0.3f, Pluck(hold * 0.6f, 0.1f)), t);
        t += step;
    }
    return b;
}

Buffer Click() {
    Buffer b;
    Render(b, Tone(Wave::Sine, 1800, 0.015f, 0.6f, Pluck(0.015f, 0.02f), 900));
    Render(b, Tone(Wave::Noise, 1, 0.008f, 0.25f, Pluck(0.008f, 0.01f), 0, 5000));
    return b;
}

Buffer CoinChime() {
    Buffer b;
    Render(b, Tone(Wave::Triangle, NoteFrequency(83), 0.06f, 0.5f, Pluck(0.06f, 0.03f)));
    // Starts at 0.06, just as the first note's duration ends, so the chime steps up from 83 to 88;
    // the sine at 100 doubles it an octave higher.
    Render(b, Tone(Wave::Triangle, NoteFrequency(88), 0.2f, 0.5f, Pluck(0.2f, 0.15f)), 0.06f);
    Render(b, Tone(Wave::Sine, NoteFrequency(100), 0.15f, 0.15f, Pluck(0.15f, 0.1f)), 0.06f);
    return b;
}

Buffer Twang() {
    Buffer b;
    Render(b, Tone(Wave::Triangle, 330, 0.14f, 0.6f, Pluck(0.14f, 0.05f), 150));
    Render(b, Tone(Wave::Noise, 1, 0.05f, 0.3f, Pluck(0.05f, 0.03f), 0, 2500));
    return b;
}

// A falling sine gives the body and half as long a noise burst the impact. The pitch drops to 40%
// of its start: "hit" goes from 160 to 64 Hz, with 0.06 s of noise.
Buffer Thud(float pitch, float noiseCut, float length) {
    Buffer b;
    Render(b, Tone(Wave::Sine, pitch, length, 0.9f, Pluck(length, 0.05f), pitch * 0.4f));
    Render(b, Tone(Wave::Noise, 1, length * 0.5f, 0.5f, Pluck(length * 0.5f, 0.04f), 0, noiseCut));
    return b;
}

Buffer Clank() {
    Buffer b;
    Render(b, Tone(Wave::Square, 900, 0.06f, 0.35f, Pluck(0.06f, 0.05f), 520));
    Render(b, Tone(Wave::Sine, 2400, 0.1f, 0.2f, Pluck(0.1f, 0.08f)));
    Render(b, Tone(Wave::Noise, 1, 0.04f, 0.3f, Pluck(0.04f, 0.03f), 0, 6000));
    return b;
}

// Every duration and decay scales with length, but the pitches and release times don't, so a
// longer crunch is drawn out rather than deeper.
Buffer Crunch(float length) {
    Buffer b;
    Render(b, Tone(Wave::Noise, 1, length, 0.8f, {0.003f, length * 0.6f, 0.2f, 0.1f}, 0, 700));
    Render(b, Tone(Wave::Saw, 110, length * 0.8f, 0.5f, Pluck(length * 0.8f, 0.1f), 40, 900));
    return b;
}

Buffer Boom() {
    Buffer b;
    Render(b, Tone(Wave::Sine, 90, 0.5f, 1.f, {0.002f, 0.4f, 0.1f, 0.2f}, 30));
    Render(b, Tone(Wave::Noise, 1, 0.6f, 0.8f, {0.002f, 0.5f, 0.1f, 0.25f}, 0, 1200));
    return b;
}

// Doubling both ends keeps the upper voice an octave above the lower one throughout: 300 to 900
// goes with 600 to 1800. Passing from above to gives a falling sweep.
Buffer Sweep(float from, float to, float length) {
    Buffer b;
    Render(b, Tone(Wave::Triangle, from, length, 0.6f, {0.01f, length, 0.8f, 0.06f}, to));
    Render(b, Tone(Wave::Sine, from * 2, length, 0.2f, {0.01f, length, 0.8f, 0.06f}, to * 2));
    return b;
}

Buffer Buzz() {
    Buffer b;
    Render(b, Tone(Wave::Square, 180, 0.09f, 0.5f, {0.003f, 0.05f, 0.7f, 0.03f}, 0, 1800));
    // The lower second tone waits until 0.12, leaving 0.03 s after the first one's 0.09 s, so two
    // separate buzzes are heard.
    Render(b, Tone(Wave::Square, 140, 0.14f, 0.5f, {0.003f, 0.05f, 0.7f, 0.05f}, 0, 1800), 0.12f);
    return b;
}

// Adds partials an octave (+12) and an octave and a fifth (+19) above the note, each later,
// shorter and quieter than the last. For 76 these are 88 and 95.
Buffer StarChime(int note) {
    Buffer b;
    Render(b, Tone(Wave::Triangle, NoteFrequency(note), 0.35f, 0.5f, Pluck(0.35f, 0.3f)));
    Render(b, Tone(Wave::Sine, NoteFrequency(note + 12), 0.3f, 0.25f, Pluck(0.3f, 0.3f)), 0.02f);
    Render(b, Tone(Wave::Sine, NoteFrequency(note + 19), 0.25f, 0.12f, Pluck(0.25f, 0.3f)), 0.05f);
    return b;
}

Buffer Fanfare() {
    Buffer b = Arpeggio({72, 76, 79}, 0.11f, Wave::Square, 0.1f, 0.3f);
    Voice last = Tone(Wave::Square, NoteFrequency(84), 0.6f, 0.3f, {0.005f, 0.1f, 0.7f, 0.3f}, 0, 3500);
    last.vibrato = 0.15f;
    // 0.33 is three arpeggio steps of 0.11, so the long top note lands where a fourth step would;
    // change both together. The chord below it starts at the same moment.
    Render(b, last, 0.33f);
    for (int n : {72, 76, 79}) Render(b, Tone(Wave::Triangle, NoteFrequency(n - 12), 0.6f, 0.25f, {0.01f, 0.1f, 0.7f, 0.3f}), 0.33f);
    return b;
}

Buffer Lament() {
    Buffer b;
    float t = 0;
    for (int n : {67, 66, 65}) {
        Render(b, Tone(Wave::Saw, NoteFrequency(n), 0.22f, 0.4f, {0.01f, 0.1f, 0.6f, 0.08f}, 0, 1400), t);
        t += 0.26f;
    }
    // t is now about 0.78, one step after the third note, so the final slide from 64 to 62
    // continues the descent in time, over a deep sine at 40.
    Voice low = Tone(Wave::Saw, NoteFrequency(64), 0.8f, 0.4f, {0.01f, 0.2f, 0.6f, 0.4f}, NoteFrequency(62), 1200);
    low.vibrato = 0.25f;
    Render(b, low, t);
    Render(b, Tone(Wave::Sine, NoteFrequency(40), 1.0f, 0.4f, {0.02f, 0.3f, 0.5f, 0.4f}), t);
    return b;
}

// The tunes: four bars of sixteen steps.

Buffer MenuTune() {
    // C - Am - F - G, a slow plucked melody over soft bass and pad.
    const std::vector<int> melody = {72, -1, 76, -1, 79, -1, 76, -1, 72, -1, 74, -1, 76, -1, -1, -1,
                                     69, -1, 72, -1, 76, -1, 72, -1, 69, -1, 71, -1, 72, -1, -1, -1,
                                     65, -1, 69, -1, 72, -1, 69, -1, 77, -1, 76, -1, 74, -1, -1, -1,
                                     67, -1, 71, -1, 74, -1, 79, -1, 77, -1, 74, -1, 71, -1, -1, -1};
    // -1 marks a step without a note. Each pattern needs 64 entries, matching the count given to
    // Sequence.
    std::vector<int> bass(64, -1), pad(64, -1);
    const int roots[4] = {48, 45, 41, 43};
    for (int bar = 0; bar < 4; ++bar) {
        bass[static_cast<size_t>(bar * 16)] = roots[bar];
        // The bass plays the root on the bar's first step and the fifth above it halfway through:
        // 48, then 55 in the first bar.
        bass[static_cast<size_t>(bar * 16 + 8)] = roots[bar] + 7;
        pad[static_cast<size_t>(bar * 16)] = roots[bar] + 12;
    }
    Track lead{melody, Tone(Wave::Triangle, 440, 0.2f, 0.35f, {0.005f, 0.25f, 0.2f, 0.25f}), 2};
    Track low{bass, Tone(Wave::Sine, 110, 0.5f, 0.45f, {0.01f, 0.3f, 0.5f, 0.3f}), 7};
    Track warm{pad, Tone(Wave::Saw, 220, 1.f, 0.12f, {0.3f, 0.5f, 0.7f, 0.6f}, 0, 900), 15};
    Buffer b = Sequence({lead, low, warm}, 92, 64);
    Normalize(b, 0.7f);
    // Eases the ends of the buffer so that the jump from last sample to first doesn't click when
    // the tune loops.
    SmoothLoopEdges(b, 0.003f);
    return b;
}

Buffer BattleTune() {
    // A minor, 140 bpm: pulsing octave bass, a square riff, kick, snare and hats.
    std::vector<int> bass(64), riff(64, -1), kick(64, -1), snare(64, -1), hat(64, -1);
    const int roots[4] = {45, 41, 43, 40};
    for (int i = 0; i < 64; ++i) {
        const int root = roots[i / 16];
        // Every step is written here, which is why bass alone needs no -1 filling. Even steps take
        // the root and odd ones its octave: 45, 57, 45, 57 in the first bar.
        bass[static_cast<size_t>(i)] = i % 2 == 0 ? root : root + 12;
        if (i % 4 == 0) kick[static_cast<size_t>(i)] = 1;
        // Hits steps 4 and 12 of each bar, the second and fourth beats, on top of the kick.
        if (i % 8 == 4) snare[static_cast<size_t>(i)] = 1;
        if (i % 2 == 1) hat[static_cast<size_t>(i)] = 1;
    }
    const int motif[16] = {69, -1, 72, 69, 76, -1, 74, 72, 69, -1, 72, -1, 71, -1, 67, -1};
    for (int i = 0; i < 64; ++i) {
        const int m = motif[i % 16];
        // Shifts the one-bar motif by the distance of the bar's root from 45: in the second bar
        // (41), 69 becomes 65. Rests must skip the shift, or -1 would turn into another number.
        riff[static_cast<size_t>(i)] = m < 0 ? -1 : m + (roots[i / 16] - 45);
    }
    Track lowLine{bass, Tone(Wave::Saw, 110, 0.1f, 0.35f, {0.003f, 0.08f, 0.4f, 0.04f}, 0, 700), 1};
    Track lead{riff, Tone(Wave::Square, 440, 0.1f, 0.22f, {0.003f, 0.1f, 0.5f, 0.06f}, 0, 2600), 1};
    Track kicks{kick, Tone(Wave::Sine, 150, 0.12f, 0.9f, Pluck(0.12f, 0.04f), 45), 1};
    Track snares{snare, Tone(Wave::Noise, 1, 0.09f, 0.45f, Pluck(0.09f, 0.05f), 0, 4500), 1};
    Track hats{hat, Tone(Wave::Noise, 1, 0.02f, 0.15f, Pluck(0.02f, 0.02f), 0, 9000), 1};
    Buffer b = Sequence({lowLine, lead, kicks, snares, hats}, 140, 64);
    Normalize(b, 0.7f);
    SmoothLoopEdges(b, 0.003f);
    return b;
}

// Recipes are passed as lambdas without captures because Clip takes a plain function pointer;
// their arguments must therefore be constants written inside the body. Recipes with parameters
// serve several clips this way, such as StarChime at 76, 79 and 84 for the rising stars.
Sounds Build() {
    Sounds s;
    s.soundClick = Clip("click", [] { return Click(); }, 0.6f);
    s.coinCollect = Clip("coin", [] { return CoinChime(); });
    s.soundMenuAndFortress = Clip("menuTune", [] { return MenuTune(); }, 0.7f);
    s.soundBattle = Clip("battleTune", [] { return BattleTune(); }, 0.7f);
    s.soundPause = Clip("pause", [] { return Arpeggio({79, 72}, 0.07f, Wave::Sine, 0.06f, 0.5f); }, 0.6f);
    s.soundAddArcher = Clip("addArcher", [] { return Arpeggio({67, 74, 79}, 0.06f, Wave::Triangle, 0.06f, 0.5f); });
    s.soundUpgradeArcher = Clip("upgradeArcher", [] { return Arpeggio({72, 76, 79, 84}, 0.06f, Wave::Triangle, 0.07f, 0.5f); });
    s.soundPurchased = Clip("purchased", [] { return Arpeggio({76, 83, 88}, 0.05f, Wave::Triangle, 0.12f, 0.5f); });
    s.soundUpgrade = Clip("upgrade", [] { return Sweep(300, 900, 0.25f); });
    s.soundNotEnoughCoin = Clip("notEnough", [] { return Buzz(); }, 0.6f);
    s.soundVictoryPanel = Clip("victory", [] { return Fanfare(); });
    s.soundStar1 = Clip("star1", [] { return StarChime(76); });
    s.soundStar2 = Clip("star2", [] { return StarChime(79); });
    s.soundStar3 = Clip("star3", [] { return StarChime(84); });
    s.soundFailPanel = Clip("defeat", [] { return Lament(); });
    s.soundTimeUp = Clip("timeUp", [] { return Sweep(400, 800, 0.18f); });
    s.soundTimeDown = Clip("timeDown", [] { return Sweep(800, 400, 0.18f); });
    s.arrowShot = Clip("arrow", [] { return Twang(); }, 0.6f);
    s.hit = Clip("hit", [] { return Thud(160, 800, 0.12f); }, 0.7f);
    s.hitArmour = Clip("hitArmour", [] { return Clank(); }, 0.6f);
    s.death = Clip("death", [] { return Crunch(0.3f); }, 0.7f);
    s.bigDeath = Clip("bigDeath", [] { return Crunch(0.6f); }, 0.8f);
    s.fortressHit = Clip("fortressHit", [] { return Thud(90, 500, 0.2f); }, 0.8f);
    s.explosion = Clip("explosion", [] { return Boom(); }, 0.9f);
    return s;
}

}  // namespace

// The local static is built once, on the first call, even if several threads arrive together. The
// reference stays good until the program's static objects are destroyed.
const Sounds& Library() {
    static const Sounds sounds = Build();
    return sounds;
}

}  // namespace content::audio
