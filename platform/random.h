// The one process-wide pseudo-random generator: container IVs, name-record
// filler and random container names all draw from it.
#pragma once

#include <cstdint>
#include <functional>

namespace quorvel {

// Seeds the generator from the clock (milliseconds); the program calls it once at start.
void Randomize();
// Uniform in 0..n-1; 0 when n is 0.
uint32_t Random(uint32_t n);

// Test seam: replaces the generator with source (called with n, must answer in
// 0..n-1); an empty function restores the generator. Returns the source replaced.
using RandomSource = std::function<uint32_t(uint32_t)>;
RandomSource SetRandomSourceForTesting(RandomSource source);

} // namespace quorvel
