// CBC throughput of our Blowfish engine against OpenSSL's Blowfish, both at 16
// rounds, on one shared 16 MiB buffer, in place.

// The low-level BF_* calls are deprecated in OpenSSL 3 but are the peer we measure.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/blowfish.h>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "cipher/blowfish.h"

namespace {

constexpr int32_t kBufferBytes = 16 << 20;

std::vector<unsigned char>& SharedBuffer() {
    static std::vector<unsigned char> buffer = [] {
        std::vector<unsigned char> b(kBufferBytes);
        for (size_t i = 0; i < b.size(); ++i) b[i] = static_cast<unsigned char>(i * 131 + (i >> 9));
        return b;
    }();
    return buffer;
}

// Ours in its initial state (the one every dictionary container uses).
void RunQuorvel(benchmark::State& state, void (*cbc)(void*, int32_t, uint32_t&, uint32_t&)) {
    quorvel::BlowfishReset();
    std::vector<unsigned char>& buffer = SharedBuffer();
    uint32_t left = 0, right = 0;
    for (auto _ : state) {
        cbc(buffer.data(), kBufferBytes, left, right);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * int64_t{kBufferBytes});
}

void RunOpenSsl(benchmark::State& state, int direction) {
    static const unsigned char kKey[16] = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF,
                                           0xF0, 0xE1, 0xD2, 0xC3, 0xB4, 0xA5, 0x96, 0x87};
    BF_KEY key;
    BF_set_key(&key, sizeof kKey, kKey);
    std::vector<unsigned char>& buffer = SharedBuffer();
    unsigned char iv[8] = {};
    for (auto _ : state) {
        BF_cbc_encrypt(buffer.data(), buffer.data(), kBufferBytes, &key, iv, direction);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * int64_t{kBufferBytes});
}

void BM_CbcEncrypt_Quorvel(benchmark::State& state) { RunQuorvel(state, &quorvel::BlowfishEncryptCBC); }
void BM_CbcEncrypt_OpenSSL(benchmark::State& state) { RunOpenSsl(state, BF_ENCRYPT); }
void BM_CbcDecrypt_Quorvel(benchmark::State& state) { RunQuorvel(state, &quorvel::BlowfishDecryptCBC); }
void BM_CbcDecrypt_OpenSSL(benchmark::State& state) { RunOpenSsl(state, BF_DECRYPT); }

BENCHMARK(BM_CbcEncrypt_Quorvel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CbcEncrypt_OpenSSL)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CbcDecrypt_Quorvel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CbcDecrypt_OpenSSL)->Unit(benchmark::kMillisecond);

}  // namespace
