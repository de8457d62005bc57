#pragma once
// The one seedable random generator of the game. The same seed gives the same sequence on every
// build (our own generator and mappings, not the standard library's distributions).
#include <array>
#include <cstdint>

namespace engine {

namespace Random {
void InitState(uint64_t seed);
uint64_t seed();
/// The generator's whole state, to be put back exactly (replays start a battle from it).
std::array<uint64_t, 4> State();
void SetState(const std::array<uint64_t, 4>& state);
/// Integer in [minInclusive, maxExclusive); returns min when the range is empty.
int Range(int minInclusive, int maxExclusive);
/// Float in [minInclusive, maxInclusive].
float Range(float minInclusive, float maxInclusive);
/// Float in [0, 1].
float value();
/// Raw 64 random bits.
uint64_t NextBits();
}  // namespace Random

}  // namespace engine
