// Helpers shared by the file-layer and container tests, beside the common ones:
// deterministic bytes, a scripted random source, fault cleanup.
#pragma once

#include "platform/faults.h"
#include "platform/random.h"
#include "tests/support/child_lock.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/whole_files.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace quorvel::testkit {

inline bool Exists(const std::string& name) { return std::filesystem::exists(name); }

// Deterministic bytes that differ from block to block.
inline std::string Pattern(size_t length, uint32_t seed = 1) {
    std::string bytes(length, '\0');
    uint32_t x = seed * 2654435761u + 12345;
    for (auto& c : bytes) {
        x = x * 1103515245u + 12345;
        c = static_cast<char>(x >> 24);
    }
    return bytes;
}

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

} // namespace quorvel::testkit
