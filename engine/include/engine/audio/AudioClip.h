#pragma once
// AudioClip: a sound in memory, mono float samples (-1..1) at 44.1 kHz. The game's clips are
// synthesised by code when their samples are first asked for: a clip nobody plays costs nothing.
// A clip made with its length (the game's synthesiser finds it without rendering) tells it
// without being synthesised, so a run without an audio device makes its samples only if it
// mixes them.
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class AudioClip {
public:
    static constexpr int kFrequency = 44100;

    using Synthesis = std::function<std::vector<float>()>;

    AudioClip(std::string name, std::vector<float> samples) : _name(std::move(name)), _samples(std::move(samples)) {}
    AudioClip(std::string name, Synthesis synthesis) : _name(std::move(name)), _synthesis(std::move(synthesis)) {}
    AudioClip(std::string name, Synthesis synthesis, size_t sampleCount)
        : _name(std::move(name)), _synthesis(std::move(synthesis)), _knownCount(sampleCount) {}
    static std::shared_ptr<const AudioClip> Create(std::string name, std::vector<float> samples) {
        return std::make_shared<const AudioClip>(std::move(name), std::move(samples));
    }
    /// A clip whose samples `synthesis` makes when they, or the clip's length, are first asked for.
    static std::shared_ptr<const AudioClip> CreateSynthesised(std::string name, Synthesis synthesis) {
        return std::make_shared<const AudioClip>(std::move(name), std::move(synthesis));
    }
    /// The same, for a synthesis known to make `sampleCount` samples (what it makes is cut or
    /// padded with silence to that count, so the length told never differs from the samples).
    static std::shared_ptr<const AudioClip> CreateSynthesised(std::string name, Synthesis synthesis, size_t sampleCount) {
        return std::make_shared<const AudioClip>(std::move(name), std::move(synthesis), sampleCount);
    }

    const std::string& name() const { return _name; }
    const std::vector<float>& samples() const {
        // Once, whichever thread asks first (the mixer's device thread reads the samples too).
        std::call_once(_synthesised, [this] {
            if (_synthesis) _samples = std::exchange(_synthesis, nullptr)();
            if (_knownCount) _samples.resize(*_knownCount, 0.f);
        });
        return _samples;
    }
    int frequency() const { return kFrequency; }
    size_t sampleCount() const { return _knownCount ? *_knownCount : samples().size(); }
    /// Length in seconds.
    float length() const { return static_cast<float>(sampleCount()) / static_cast<float>(kFrequency); }

private:
    std::string _name;
    mutable std::vector<float> _samples;
    mutable Synthesis _synthesis;
    mutable std::once_flag _synthesised;
    std::optional<size_t> _knownCount;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
