// CBC throughput of our Blowfish engine against OpenSSL's Blowfish, both at 16
// rounds, on one shared 16 MiB buffer, in place, by wall time (our decryption
// runs on every core). BM_CbcDecrypt_QuorvelOneCore decrypts the same buffer in
// pieces too small to be shared out: the kernel alone on one core.
// BM_CbcSideBySide takes turns among all five, round after round, so a machine
// whose load changes treats them alike, and reports medians and ratios.

// The low-level BF_* calls are deprecated in OpenSSL 3 but are the peer we measure.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/blowfish.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "cipher/blowfish.h"
#include "measures.h"

namespace {

constexpr int32_t kBufferBytes = 16 << 20;
constexpr int32_t kOneCorePiece = 256 << 10; // below the size decryption is shared out from

std::vector<unsigned char>& SharedBuffer() {
    static std::vector<unsigned char> buffer = [] {
        std::vector<unsigned char> b(kBufferBytes);
        for (size_t i = 0; i < b.size(); ++i)
            b[i] = static_cast<unsigned char>(i * 131 + (i >> 9));
        return b;
    }();
    return buffer;
}

// One pass over the shared buffer by one contender.
using Pass = void (*)();
using quorvel::bench::Median;

// Ours in its initial state (the one every dictionary container uses).
void QuorvelEncrypt() {
    uint32_t left = 0, right = 0;
    quorvel::BlowfishEncryptCBC(SharedBuffer().data(), kBufferBytes, left, right);
}

void QuorvelDecrypt() {
    uint32_t left = 0, right = 0;
    quorvel::BlowfishDecryptCBC(SharedBuffer().data(), kBufferBytes, left, right);
}

void QuorvelDecryptOneCore() {
    uint32_t left = 0, right = 0;
    for (int32_t at = 0; at < kBufferBytes; at += kOneCorePiece)
        quorvel::BlowfishDecryptCBC(SharedBuffer().data() + at, kOneCorePiece, left, right);
}

const BF_KEY& OpenSslKey() {
    static const BF_KEY key = [] {
        static const unsigned char kKey[16] = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF,
                                               0xF0, 0xE1, 0xD2, 0xC3, 0xB4, 0xA5, 0x96, 0x87};
        BF_KEY k;
        BF_set_key(&k, sizeof kKey, kKey);
        return k;
    }();
    return key;
}

void OpenSsl(int direction) {
    unsigned char iv[8] = {};
    BF_cbc_encrypt(SharedBuffer().data(), SharedBuffer().data(), kBufferBytes, &OpenSslKey(), iv, direction);
}

void OpenSslEncrypt() { OpenSsl(BF_ENCRYPT); }
void OpenSslDecrypt() { OpenSsl(BF_DECRYPT); }

double SecondsFor(Pass pass) {
    const auto start = std::chrono::steady_clock::now();
    pass();
    benchmark::ClobberMemory();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void RunPass(benchmark::State& state, Pass pass) {
    quorvel::BlowfishReset();
    SharedBuffer();
    for (auto _ : state)
        state.SetIterationTime(SecondsFor(pass));
    state.SetBytesProcessed(state.iterations() * int64_t{kBufferBytes});
}

void BM_CbcEncrypt_Quorvel(benchmark::State& state) { RunPass(state, &QuorvelEncrypt); }
void BM_CbcEncrypt_OpenSSL(benchmark::State& state) { RunPass(state, &OpenSslEncrypt); }
void BM_CbcDecrypt_Quorvel(benchmark::State& state) { RunPass(state, &QuorvelDecrypt); }
void BM_CbcDecrypt_QuorvelOneCore(benchmark::State& state) { RunPass(state, &QuorvelDecryptOneCore); }
void BM_CbcDecrypt_OpenSSL(benchmark::State& state) { RunPass(state, &OpenSslDecrypt); }

BENCHMARK(BM_CbcEncrypt_Quorvel)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CbcEncrypt_OpenSSL)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CbcDecrypt_Quorvel)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CbcDecrypt_QuorvelOneCore)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CbcDecrypt_OpenSSL)->UseManualTime()->Unit(benchmark::kMillisecond);

// Counters: each contender's median in ms, and how many times OpenSSL's time ours
// is ("x_openssl", above 1 is faster).
void BM_CbcSideBySide(benchmark::State& state) {
    struct Contender {
        const char* name;
        Pass pass;
        std::vector<double> seconds;
    };
    std::vector<Contender> contenders = {{"encrypt_quorvel", &QuorvelEncrypt, {}},
                                         {"encrypt_openssl", &OpenSslEncrypt, {}},
                                         {"decrypt_quorvel", &QuorvelDecrypt, {}},
                                         {"decrypt_quorvel_one_core", &QuorvelDecryptOneCore, {}},
                                         {"decrypt_openssl", &OpenSslDecrypt, {}}};
    const int rounds = static_cast<int>(state.range(0));
    quorvel::BlowfishReset();
    SharedBuffer();
    for (auto _ : state) {
        for (int round = 0; round < rounds; ++round)
            for (Contender& c : contenders)
                c.seconds.push_back(SecondsFor(c.pass));
    }
    std::fprintf(stderr, "CBC on 16 MiB in memory, medians of %d rounds taken in turns:\n", rounds);
    for (const Contender& c : contenders) {
        state.counters[std::string(c.name) + "_ms"] = Median(c.seconds) * 1000;
        std::fprintf(stderr, "  %-26s %8.2f ms  %7.1f MiB/s\n", c.name, Median(c.seconds) * 1000,
                     16 / Median(c.seconds));
    }
    auto ratio = [&](const char* label, int ours, int peer) {
        const double x = Median(contenders[peer].seconds) / Median(contenders[ours].seconds);
        state.counters[label] = x;
        std::fprintf(stderr, "  %-26s %8.2f x OpenSSL\n", label, x);
    };
    ratio("encrypt_x_openssl", 0, 1);
    ratio("decrypt_x_openssl", 2, 4);
    ratio("decrypt_one_core_x_openssl", 3, 4);
}
BENCHMARK(BM_CbcSideBySide)->Arg(15)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
