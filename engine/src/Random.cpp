/*
 * A process-wide generator with 256 bits of shared state: InitState expands one seed into it,
 * NextBits advances it, and the value and range functions draw from NextBits. The same seed and
 * the same order of calls give the same sequence, so an extra draw anywhere shifts all later
 * results.
 */
#include "engine/Random.h"

#include <cstddef>

namespace engine {
namespace {
// xoshiro256** seeded through splitmix64.
uint64_t g_seed = 0;
uint64_t g_s[4];

uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}
uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

struct Init {
    Init() { Random::InitState(0x5eed); }
} g_init;
}  // namespace

void Random::InitState(uint64_t seed) {
    g_seed = seed;
    uint64_t x = seed;
    for (auto& s : g_s) s = SplitMix(x);
}

uint64_t Random::seed() { return g_seed; }

std::array<uint64_t, 4> Random::State() { return {g_s[0], g_s[1], g_s[2], g_s[3]}; }

// Restores the generator words only; seed() still reports the value last given to InitState.
void Random::SetState(const std::array<uint64_t, 4>& state) {
    for (std::size_t i = 0; i < state.size(); ++i) g_s[i] = state[i];
}

uint64_t Random::NextBits() {
    uint64_t result = Rotl(g_s[1] * 5, 7) * 9;
    uint64_t t = g_s[1] << 17;
    g_s[2] ^= g_s[0];
    g_s[3] ^= g_s[1];
    g_s[1] ^= g_s[2];
    g_s[0] ^= g_s[3];
    g_s[2] ^= t;
    g_s[3] = Rotl(g_s[3], 45);
    return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
    // An empty or reversed range returns the minimum and leaves the generator state unchanged.
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened to 64 bits because the span can exceed an int: from -2147483648 to 2147483647 it is
    // 4294967295.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<int64_t>(NextBits() % span));
}

float Random::value() {
    // 24 random bits over [0, 2^24], so that 1.0 itself can come out.
    uint64_t v = NextBits() >> 39;  // 25 bits: 0 .. 2^25-1
    uint64_t n = v % ((1u << 24) + 1);
    return static_cast<float>(n) / static_cast<float>(1u << 24);
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

}  // namespace engine
