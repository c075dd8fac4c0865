// Internal to the cipher library: the CBC loops over whole blocks.
//
// Encryption is one serial chain, so its speed is the latency of one block: the
// 16-round case gets a fully unrolled path. Decryption blocks are independent
// once the ciphertext is known, so several are deciphered side by side to keep
// the load units busy while each block waits on its S-box lookups.
//
// Internal linkage, like the rounds: this header is compiled both with and
// without BMI (see blowfish_rounds.h).
#pragma once

#include <cstdint>

#include "cipher/blowfish_rounds.h"
#include "cipher/blowfish_state.h"
#include "cipher/byte_order.h"

namespace quorvel::blowfish_detail {

// The same kernels built with BMI; call only when the processor has it.
void EncryptBlocksBmi(unsigned char* p, int32_t blocks, uint32_t& left, uint32_t& right);
void DecryptBlocksBmi(unsigned char* p, int32_t blocks, uint32_t& left, uint32_t& right);

namespace {

// Eight blocks in flight: enough independent lookups to cover the load latency
// of each round; that is worth more than the few halves that have to wait on the
// stack for want of registers.
constexpr int kLanes = 8;

inline void HalfRound(const EngineState& st, uint32_t& a, uint32_t& b, uint32_t p) {
    a ^= p;
    b ^= RoundF(st, a);
}

// One round pair of the decipherment on all lanes at once; p1 goes with the
// first half round, p2 with the second.
inline void DecipherPairLanes(const EngineState& st, uint32_t (&a)[kLanes], uint32_t (&b)[kLanes],
                              uint32_t p1, uint32_t p2) {
#pragma GCC unroll 8
    for (int k = 0; k < kLanes; ++k)
        HalfRound(st, a[k], b[k], p1);
#pragma GCC unroll 8
    for (int k = 0; k < kLanes; ++k)
        HalfRound(st, b[k], a[k], p2);
}

// Deciphers one block per lane: (a[k], b[k]) is block k's (L, R) on entry and on
// return.
template <int FixedRounds>
inline void DecipherLanes(const EngineState& st, uint32_t (&a)[kLanes], uint32_t (&b)[kLanes]) {
    if constexpr (FixedRounds > 0) {
#pragma GCC unroll 32
        for (int i = FixedRounds + 1; i >= 2; i -= 2)
            DecipherPairLanes(st, a, b, st.pArray[i], st.pArray[i - 1]);
    } else {
        for (int i = st.roundCount + 1; i >= 2; i -= 2)
            DecipherPairLanes(st, a, b, st.pArray[i], st.pArray[i - 1]);
    }
#pragma GCC unroll 8
    for (int k = 0; k < kLanes; ++k) {
        const uint32_t l = b[k] ^ st.pArray[0];
        b[k] = a[k] ^ st.pArray[1];
        a[k] = l;
    }
}

template <int FixedRounds>
void EncryptChain(unsigned char* p, int32_t blocks, uint32_t& left, uint32_t& right) {
    const EngineState& st = engine;
    uint32_t cl = left, cr = right;
    for (int32_t k = 0; k < blocks; ++k, p += 8) {
        cl ^= LoadLittleEndian32(p);
        cr ^= LoadLittleEndian32(p + 4);
        Encipher<FixedRounds>(st, cl, cr);
        StoreLittleEndian32(p, cl);
        StoreLittleEndian32(p + 4, cr);
    }
    left = cl;
    right = cr;
}

template <int FixedRounds>
void DecryptChain(unsigned char* p, int32_t blocks, uint32_t& left, uint32_t& right) {
    const EngineState& st = engine;
    uint32_t cl = left, cr = right;
    int32_t k = 0;
    for (; k + kLanes <= blocks; k += kLanes, p += 8 * kLanes) {
        uint32_t a[kLanes], b[kLanes];
        for (int i = 0; i < kLanes; ++i) {
            a[i] = LoadLittleEndian32(p + 8 * i);
            b[i] = LoadLittleEndian32(p + 8 * i + 4);
        }
        DecipherLanes<FixedRounds>(st, a, b);
        // Each block is XORed with the ciphertext before it, still in the buffer
        // as long as the blocks are written back from the last to the first.
        const uint32_t nextL = LoadLittleEndian32(p + 8 * (kLanes - 1));
        const uint32_t nextR = LoadLittleEndian32(p + 8 * (kLanes - 1) + 4);
        for (int i = kLanes - 1; i > 0; --i) {
            StoreLittleEndian32(p + 8 * i, a[i] ^ LoadLittleEndian32(p + 8 * (i - 1)));
            StoreLittleEndian32(p + 8 * i + 4, b[i] ^ LoadLittleEndian32(p + 8 * (i - 1) + 4));
        }
        StoreLittleEndian32(p, a[0] ^ cl);
        StoreLittleEndian32(p + 4, b[0] ^ cr);
        cl = nextL;
        cr = nextR;
    }
    for (; k < blocks; ++k, p += 8) {
        const uint32_t c0 = LoadLittleEndian32(p);
        const uint32_t c1 = LoadLittleEndian32(p + 4);
        uint32_t l = c0, r = c1;
        Decipher<FixedRounds>(st, l, r);
        StoreLittleEndian32(p, l ^ cl);
        StoreLittleEndian32(p + 4, r ^ cr);
        cl = c0;
        cr = c1;
    }
    left = cl;
    right = cr;
}

// blocks > 0.
inline void EncryptBlocks(unsigned char* p, int32_t blocks, uint32_t& left, uint32_t& right) {
    if (engine.roundCount == kDefaultRounds)
        EncryptChain<kDefaultRounds>(p, blocks, left, right);
    else
        EncryptChain<0>(p, blocks, left, right);
}

inline void DecryptBlocks(unsigned char* p, int32_t blocks, uint32_t& left, uint32_t& right) {
    if (engine.roundCount == kDefaultRounds)
        DecryptChain<kDefaultRounds>(p, blocks, left, right);
    else
        DecryptChain<0>(p, blocks, left, right);
}

} // namespace
} // namespace quorvel::blowfish_detail
