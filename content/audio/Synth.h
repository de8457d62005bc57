#pragma once
// A small synthesiser for the game's sounds: oscillators with a pitch sweep and an envelope,
// filtered noise, and a step sequencer for the two looping tunes. Everything is mono float
// samples at 44.1 kHz, rendered once at start-up.
#include <vector>

#include "engine/audio/AudioClip.h"

namespace content::audio {

enum class Wave { Sine, Square, Triangle, Saw, Noise };

struct Envelope {
    float attack = 0.005f, decay = 0.05f, sustain = 0.6f, release = 0.1f;
    /// Gain at `t` seconds into a note held for `held` seconds.
    float At(float t, float held) const;
};

struct Voice {
    Wave wave = Wave::Sine;
    float frequency = 440;     // Hz at the start
    float endFrequency = 0;    // Hz at the end (0: no sweep)
    float duration = 0.2f;     // seconds held
    float volume = 0.5f;
    Envelope envelope;
    float lowPass = 0;         // cut-off in Hz (0: none)
    float vibrato = 0;         // depth in semitones, at 5.5 Hz
};

using Buffer = std::vector<float>;

/// Adds the voice into `out` starting at `startSeconds` (growing the buffer as needed).
void Render(Buffer& out, const Voice& voice, float startSeconds = 0);
/// The frequency of a MIDI note (69 = A4 = 440 Hz).
float NoteFrequency(int midiNote);
/// Scales the buffer so its peak is `peak`.
void Normalize(Buffer& b, float peak);
/// A short fade at both ends so a loop joins without a click.
void SmoothLoopEdges(Buffer& b, float seconds = 0.01f);

/// One line of a tune: notes on a step grid (-1 rests), each lasting `gate` steps.
struct Track {
    std::vector<int> notes;
    Voice voice;
    int gate = 1;
};
/// Renders tracks over `bars` x `stepsPerBar` steps at `bpm` quarter notes a minute (4 steps a beat).
Buffer Sequence(const std::vector<Track>& tracks, float bpm, int totalSteps);

/// The number of samples `make` makes, found by running it with every voice left silent (the
/// buffers grow as they would, nothing is computed), so a clip can tell its length unrendered.
size_t LengthOf(Buffer (*make)());

}  // namespace content::audio
