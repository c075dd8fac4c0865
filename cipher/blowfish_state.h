// Internal to the cipher library: the engine's process-wide state.
#pragma once

#include <cstdint>

namespace quorvel::blowfish_detail {

constexpr int kPEntries = 34; // enough for 32 rounds
constexpr int kDefaultRounds = 16;

struct alignas(64) EngineState {
    uint32_t sBoxes[4][256]; // one block of 4 KiB: every lookup is off a single base
    uint32_t pArray[kPEntries];
    int32_t roundCount;
};

extern EngineState engine;

} // namespace quorvel::blowfish_detail
