// Internal to the cipher library: the Feistel rounds.
//
// Everything here has internal linkage on purpose: the CBC kernels are compiled
// once more with BMI enabled (blowfish_cbc_bmi.cpp), and that copy must never be
// merged by the linker into code that runs on processors without BMI.
#pragma once

#include <cstdint>

#if defined(__BMI__) && defined(__x86_64__)
#include <immintrin.h>
#endif

#include "cipher/blowfish_state.h"

namespace quorvel::blowfish_detail {
namespace {

// Bits 16-23. The S1 index is the one extra step on the critical path of a
// round; BEXTR takes it in one instruction instead of a shift and a zero-extend.
// The 64-bit form, because the 32-bit one makes compilers add a zero-extension
// before the index is used.
inline uint64_t ThirdByte(uint32_t x) {
#if defined(__BMI__) && defined(__x86_64__)
    return _bextr_u64(x, 16, 8);
#else
    return (x >> 16) & 0xFF;
#endif
}

inline uint32_t RoundF(const EngineState& st, uint32_t x) {
    return ((st.sBoxes[0][x >> 24] + st.sBoxes[1][ThirdByte(x)]) ^ st.sBoxes[2][(x >> 8) & 0xFF]) +
           st.sBoxes[3][x & 0xFF];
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
            a ^= st.pArray[i];
            b ^= RoundF(st, a);
            b ^= st.pArray[i + 1];
            a ^= RoundF(st, b);
        }
    } else {
        n = st.roundCount;
        for (int i = 0; i < n; i += 2) {
            a ^= st.pArray[i];
            b ^= RoundF(st, a);
            b ^= st.pArray[i + 1];
            a ^= RoundF(st, b);
        }
    }
    l = b ^ st.pArray[n + 1];
    r = a ^ st.pArray[n];
}

template <int FixedRounds>
inline void Decipher(const EngineState& st, uint32_t& l, uint32_t& r) {
    uint32_t a = l, b = r;
    if constexpr (FixedRounds > 0) {
#pragma GCC unroll 32
        for (int i = FixedRounds + 1; i >= 2; i -= 2) {
            a ^= st.pArray[i];
            b ^= RoundF(st, a);
            b ^= st.pArray[i - 1];
            a ^= RoundF(st, b);
        }
    } else {
        for (int i = st.roundCount + 1; i >= 2; i -= 2) {
            a ^= st.pArray[i];
            b ^= RoundF(st, a);
            b ^= st.pArray[i - 1];
            a ^= RoundF(st, b);
        }
    }
    l = b ^ st.pArray[0];
    r = a ^ st.pArray[1];
}

} // namespace
} // namespace quorvel::blowfish_detail
