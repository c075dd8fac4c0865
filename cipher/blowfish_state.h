// Internal to the cipher library: the engine's process-wide state and the round
// code shared by the block functions, the key setup and the CBC routines.
#pragma once

#include <cstdint>

namespace quorvel::blowfish_detail {

constexpr int kPEntries = 34;  // enough for 32 rounds
constexpr int kDefaultRounds = 16;

struct alignas(64) EngineState {
    uint32_t sbox[4][256];  // first, so each box sits on its own cache lines
    uint32_t parray[kPEntries];
    int32_t roundCount;
};

extern EngineState engine;

inline uint32_t RoundF(const EngineState& st, uint32_t x) {
    return ((st.sbox[0][x >> 24] + st.sbox[1][(x >> 16) & 0xFF]) ^ st.sbox[2][(x >> 8) & 0xFF]) +
           st.sbox[3][x & 0xFF];
}

// Rounds are done in pairs without swapping the halves; with an even round count
// the swaps cancel, and the last one is undone by crossing over in the final step.
//
// FixedRounds > 0 gives a fully unrolled path for that count; 0 reads the count
// from the state.
template <int FixedRounds>
inline void Encipher(const EngineState& st, uint32_t& l, uint32_t& r) {
    uint32_t a = l, b = r;
    int n;
    if constexpr (FixedRounds > 0) {
        n = FixedRounds;
#pragma GCC unroll 32
        for (int i = 0; i < FixedRounds; i += 2) {
            a ^= st.parray[i];
            b ^= RoundF(st, a);
            b ^= st.parray[i + 1];
            a ^= RoundF(st, b);
        }
    } else {
        n = st.roundCount;
        for (int i = 0; i < n; i += 2) {
            a ^= st.parray[i];
            b ^= RoundF(st, a);
            b ^= st.parray[i + 1];
            a ^= RoundF(st, b);
        }
    }
    l = b ^ st.parray[n + 1];
    r = a ^ st.parray[n];
}

template <int FixedRounds>
inline void Decipher(const EngineState& st, uint32_t& l, uint32_t& r) {
    uint32_t a = l, b = r;
    if constexpr (FixedRounds > 0) {
#pragma GCC unroll 32
        for (int i = FixedRounds + 1; i >= 2; i -= 2) {
            a ^= st.parray[i];
            b ^= RoundF(st, a);
            b ^= st.parray[i - 1];
            a ^= RoundF(st, b);
        }
    } else {
        for (int i = st.roundCount + 1; i >= 2; i -= 2) {
            a ^= st.parray[i];
            b ^= RoundF(st, a);
            b ^= st.parray[i - 1];
            a ^= RoundF(st, b);
        }
    }
    l = b ^ st.parray[0];
    r = a ^ st.parray[1];
}

}  // namespace quorvel::blowfish_detail
