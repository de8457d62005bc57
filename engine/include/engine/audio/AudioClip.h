#pragma once
// AudioClip: a sound in memory, mono float samples (-1..1) at 44.1 kHz. The game's clips are
// synthesised by code at start-up.
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    static constexpr int kFrequency = 44100;

    AudioClip(std::string name, std::vector<float> samples) : _name(std::move(name)), _samples(std::move(samples)) {}
    static std::shared_ptr<const AudioClip> Create(std::string name, std::vector<float> samples) {
        return std::make_shared<const AudioClip>(std::move(name), std::move(samples));
    }

    const std::string& name() const { return _name; }
    const std::vector<float>& samples() const { return _samples; }
    int frequency() const { return kFrequency; }
    size_t sampleCount() const { return _samples.size(); }
    /// Length in seconds.
    float length() const { return static_cast<float>(_samples.size()) / static_cast<float>(kFrequency); }

private:
    std::string _name;
    std::vector<float> _samples;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
