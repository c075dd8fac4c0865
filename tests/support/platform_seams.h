// The platform layer's test seams, set for a scope: a scripted random
// generator, and a fault seam disarmed however the test ends. Header-only, so
// it costs the fuzz build nothing; its users link the platform library.
#pragma once

#include "platform/faults.h"
#include "platform/random.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace quorvel::test_kit {

// Replaces the random generator: first the scripted answers, then a simple
// deterministic sequence (reduced modulo n), until destroyed.
class ScriptedRandom {
public:
    explicit ScriptedRandom(std::vector<uint32_t> script = {}, uint32_t seed = 7)
        : FPrevious(SetRandomSourceForTesting(
              [this, script = std::move(script), next = size_t{0}, state = seed](uint32_t n) mutable {
                  ++FDraws;
                  if (next < script.size())
                      return script[next++] % n;
                  state = state * 1664525u + 1013904223u;
                  return (state >> 8) % n;
              })) {}
    ~ScriptedRandom() { SetRandomSourceForTesting(std::move(FPrevious)); }
    ScriptedRandom(const ScriptedRandom&) = delete;
    ScriptedRandom& operator=(const ScriptedRandom&) = delete;

    uint64_t Draws() const { return FDraws; }

private:
    uint64_t FDraws = 0;
    RandomSource FPrevious;
};

// Disarms the fault seam however the test ends.
struct FaultsOff {
    FaultsOff() { faults::Disarm(); }
    ~FaultsOff() { faults::Disarm(); }
};

} // namespace quorvel::test_kit
