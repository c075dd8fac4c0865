// The engine state, reset, key setup with the weak-key test, and the block functions.

#include "cipher/blowfish.h"

#include <cstring>

#include "cipher/blowfish_rounds.h"
#include "cipher/blowfish_state.h"

namespace quorvel {

namespace blowfish_detail {
EngineState engine;
} // namespace blowfish_detail

using blowfish_detail::engine;
using blowfish_detail::EngineState;

namespace {

void LoadTable(const uint32_t* table) {
    std::memcpy(engine.pArray, table, sizeof engine.pArray);
    std::memcpy(engine.sBoxes, table + blowfish_detail::kPEntries, sizeof engine.sBoxes);
}

int32_t RoundCountFor(uint8_t requested) {
    if (requested < 2 || requested > 32)
        return blowfish_detail::kDefaultRounds;
    return requested + requested % 2;
}

bool HasRepeatedEntry(const uint32_t (&box)[256]) {
    for (int a = 0; a < 255; ++a)
        for (int b = a + 1; b < 256; ++b)
            if (box[a] == box[b])
                return true;
    return false;
}

// The engine is usable before anyone calls BlowfishReset(): the table is constant
// data, initialised before any dynamic initialiser runs.
[[maybe_unused]] const bool kInitialStateLoaded = (BlowfishReset(), true);

} // namespace

void BlowfishReset() {
    engine.roundCount = blowfish_detail::kDefaultRounds;
    LoadTable(BlowfishInitialTable);
}

bool BlowfishSetKey(const void* key, uint8_t length, const uint32_t* table, uint8_t rounds) {
    // Key bytes are indexed modulo the length; an empty key has nothing to mix in.
    if (length == 0)
        return false;

    LoadTable(table ? table : BlowfishInitialTable);
    engine.roundCount = RoundCountFor(rounds);
    const int n = engine.roundCount;

    // The key, repeated as needed, read as big-endian words into P[0..N+1].
    const auto* bytes = static_cast<const unsigned char*>(key);
    for (int i = 0; i < (n + 2) * 4; ++i)
        engine.pArray[i / 4] ^= uint32_t{bytes[i % length]} << (24 - 8 * (i % 4));

    // One chain through all regenerated entries; each encipherment already uses
    // the entries replaced before it.
    uint32_t l = 0, r = 0;
    for (int i = 0; i < n + 2; i += 2) {
        blowfish_detail::Encipher<0>(engine, l, r);
        engine.pArray[i] = l;
        engine.pArray[i + 1] = r;
    }
    for (auto& box : engine.sBoxes) {
        for (int i = 0; i < 256; i += 2) {
            blowfish_detail::Encipher<0>(engine, l, r);
            box[i] = l;
            box[i + 1] = r;
        }
    }

    for (const auto& box : engine.sBoxes)
        if (HasRepeatedEntry(box))
            return false;
    return true;
}

void BlowfishEncryptBlock(uint32_t& r, uint32_t& l) {
    if (engine.roundCount == blowfish_detail::kDefaultRounds)
        blowfish_detail::Encipher<blowfish_detail::kDefaultRounds>(engine, l, r);
    else
        blowfish_detail::Encipher<0>(engine, l, r);
}

void BlowfishDecryptBlock(uint32_t& r, uint32_t& l) {
    if (engine.roundCount == blowfish_detail::kDefaultRounds)
        blowfish_detail::Decipher<blowfish_detail::kDefaultRounds>(engine, l, r);
    else
        blowfish_detail::Decipher<0>(engine, l, r);
}

} // namespace quorvel
