// Blowfish block cipher with a variable round count, and CBC chaining over buffers.
//
// The engine keeps ONE cipher state for the whole process (P-array of 34 words,
// four S-boxes, round count) in static storage; every function below works on it.
// It is not thread-safe: no block or buffer operation may overlap a key setup or a
// reset. The state starts out as after BlowfishReset(): the built-in table, 16
// rounds, no key. At 16 rounds, after a key setup from the built-in table, the
// engine computes standard Blowfish.
//
// A block is two 32-bit halves; L is the half the first round XORs with P[0]. In
// a buffer a block is 8 bytes, L in bytes 0-3 and R in bytes 4-7, each least
// significant byte first. Standard Blowfish test vectors write each half most
// significant byte first, so their 4-byte groups stand reversed in our buffers.
#pragma once

#include <cstdint>

namespace quorvel {

// 1058 words: P[0..33], then S0[0..255] .. S3[0..255]. The hexadecimal fraction of
// pi: P[0..17] and the S-boxes are the standard Blowfish constants, P[18..33] the
// 16 words of pi after them.
extern const uint32_t BlowfishInitialTable[1058];

// Back to the built-in table with 16 rounds; wipes any key-dependent state.
void BlowfishReset();

// Key setup. Loads `table` (1058 words in the layout above; nullptr = the built-in
// table), sets the round count from `rounds` (2..32, odd values rounded up to the
// next even one; anything else means 16), mixes the key into P[0..N+1] and
// regenerates those entries and all four S-boxes. Only the first (N + 2) * 4 key
// bytes take part; shorter keys repeat.
//
// Returns false when the generated S-boxes hold a repeated entry within one box
// (a weak key); the new state stays in force anyway, the caller decides what to do.
//
// A `length` of 0 is refused: it returns false and leaves the state exactly as it
// was, since key bytes are indexed modulo the length. Callers that truncate a
// longer key to 8 bits can hit this (a multiple of 256 bytes).
bool BlowfishSetKey(const void* key, uint8_t length, const uint32_t* table, uint8_t rounds);

// One block with the state in force; note the right half comes first.
void BlowfishEncryptBlock(uint32_t& r, uint32_t& l);
void BlowfishDecryptBlock(uint32_t& r, uint32_t& l);

// CBC over the whole 8-byte blocks of `buffer`, in place; a trailing remainder of
// fewer than 8 bytes is left untouched, and a length below 8 (or negative) does
// nothing at all. (left, right) is the chaining value: the IV on the first call,
// the last ciphertext block afterwards, so successive calls continue one chain.
// The buffer needs no alignment. Lengths are not checked against the buffer.
//
// Decryption of a large buffer (1 MiB and more) is shared out among helper
// threads, one per further core, started on first use and kept; they only read
// the state and are done with the buffer before the call returns. Results and
// the chaining value are exactly those of one pass.
void BlowfishEncryptCBC(void* buffer, int32_t length, uint32_t& left, uint32_t& right);
void BlowfishDecryptCBC(void* buffer, int32_t length, uint32_t& left, uint32_t& right);

} // namespace quorvel
