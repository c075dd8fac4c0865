/*
 * Hashes a message in 64-byte blocks. Update passes whole blocks to Compress straight from the
 * caller's memory and keeps the remainder in FBlock, so the way input is split over calls does not
 * change the digest. Finish pads through Update itself and so alters the state, which is why Reset
 * must come before the object takes another message.
 */
#include "cipher/sha256.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace quorvel {

namespace {

// The first 32 bits of the fractional parts of the cube roots of the first 64 primes.
constexpr uint32_t kRound[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

uint32_t LoadBigEndian32(const uint8_t* p) {
    return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
}

void StoreBigEndian32(uint8_t* p, uint32_t v) {
    p[0] = static_cast<uint8_t>(v >> 24);
    p[1] = static_cast<uint8_t>(v >> 16);
    p[2] = static_cast<uint8_t>(v >> 8);
    p[3] = static_cast<uint8_t>(v);
}

} // namespace

void Sha256::Compress(const uint8_t* block) {
    uint32_t w[64];
    for (int i = 0; i < 16; ++i)
        w[i] = LoadBigEndian32(block + 4 * i);
    // Each new word draws on the words 2, 7, 15 and 16 places back, so the array must be filled in
    // ascending order.
    for (int i = 16; i < 64; ++i) {
        const uint32_t s0 = std::rotr(w[i - 15], 7) ^ std::rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
        const uint32_t s1 = std::rotr(w[i - 2], 17) ^ std::rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
        w[i] = w[i - 16] + s0 + w[i - 7] + s1;
    }
    uint32_t a = FState[0], b = FState[1], c = FState[2], d = FState[3];
    uint32_t e = FState[4], f = FState[5], g = FState[6], h = FState[7];
    for (int i = 0; i < 64; ++i) {
        const uint32_t t1 = h + (std::rotr(e, 6) ^ std::rotr(e, 11) ^ std::rotr(e, 25)) +
                            ((e & f) ^ (~e & g)) + kRound[i] + w[i];
        const uint32_t t2 =
            (std::rotr(a, 2) ^ std::rotr(a, 13) ^ std::rotr(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
        // Shifting from h down to a reads each variable before it is overwritten; t1 and t2 are
        // taken beforehand, since they need the old values.
        h = g;
        g = f;
        f = e;
        e = d + t1;
        d = c;
        c = b;
        b = a;
        a = t1 + t2;
    }
    FState[0] += a;
    FState[1] += b;
    FState[2] += c;
    FState[3] += d;
    FState[4] += e;
    FState[5] += f;
    FState[6] += g;
    FState[7] += h;
}

void Sha256::Update(const void* data, std::size_t length) {
    auto bytes = static_cast<const uint8_t*>(data);
    FLength += length;
    // A partly filled block goes first: with 60 bytes held and 10 arriving, 4 complete it and 6
    // carry on below.
    if (FFill > 0) {
        const std::size_t take = std::min(length, FBlock.size() - FFill);
        std::memcpy(FBlock.data() + FFill, bytes, take);
        FFill += take;
        bytes += take;
        length -= take;
        if (FFill < FBlock.size())
            return;
        Compress(FBlock.data());
        FFill = 0;
    }
    for (; length >= FBlock.size(); bytes += FBlock.size(), length -= FBlock.size())
        Compress(bytes);
    std::memcpy(FBlock.data(), bytes, length);
    FFill = length;
}

Sha256::Digest Sha256::Finish() {
    // Read before padding, because Update counts the padding bytes into FLength as well.
    const uint64_t bits = FLength * 8;
    const uint8_t one = 0x80;
    Update(&one, 1);
    const uint8_t zero = 0;
    // Fills to byte 56 to leave 8 for the length. After a 3-byte message 52 zeros follow the 0x80;
    // after 60 bytes, 3 zeros close the block and 56 go into another.
    while (FFill != 56)
        Update(&zero, 1);
    uint8_t length[8];
    StoreBigEndian32(length, static_cast<uint32_t>(bits >> 32));
    StoreBigEndian32(length + 4, static_cast<uint32_t>(bits));
    // Brings the fill from 56 to 64, so the last block is compressed before FState is read.
    Update(length, 8);
    Digest digest;
    for (int i = 0; i < 8; ++i)
        StoreBigEndian32(digest.data() + 4 * i, FState[i]);
    return digest;
}

void Sha256::Reset() {
    FState = kInitial;
    // The old bytes in FBlock can stay, as just the first FFill of them count.
    FFill = 0;
    FLength = 0;
}

Sha256::Digest Sha256::Of(const void* data, std::size_t length) {
    Sha256 sha;
    sha.Update(data, length);
    return sha.Finish();
}

std::string Sha256::Hex(const Digest& digest) {
    static const char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (const uint8_t byte : digest) {
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 15];
    }
    return hex;
}

} // namespace quorvel
