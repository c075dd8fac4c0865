// The one process-wide random generator: container IVs, name-record filler and
// random container names all draw from it. Its values come from the operating
// system's cryptographic generator.
#pragma once

#include <cstdint>
#include <functional>

namespace quorvel {

// Drops any values fetched ahead; the program calls it once at start. (There is
// no seed: the system generator needs none.)
void Randomize();
// Uniform in 0..n-1; 0 when n is 0.
uint32_t Random(uint32_t n);

// Test seam: replaces the generator with source (called with n, must answer in
// 0..n-1); an empty function restores the generator. Returns the source replaced.
using RandomSource = std::function<uint32_t(uint32_t)>;
RandomSource SetRandomSourceForTesting(RandomSource source);

} // namespace quorvel
