// Whole-file conversion of 64 MiB: EncryptFile and DecryptFile against the
// openssl command doing Blowfish-CBC over the same bytes, timed as a process.
// EncryptFile's time includes the container flush, the folder flush and the wipe.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <vector>

#include "child_process.h"
#include "work_folder.h"

#include "bfh/TBFH.h"
#include "cipher/blowfish.h"
#include "platform/random.h"

namespace {

// Keep this a whole number of MiB: the noise file is ordered as kFileBytes >> 20, here 64.
constexpr int64_t kFileBytes = 64 << 20;

// Scratch files made once per run: the plain bytes, their container, and
// openssl's ciphertext of them.
struct BenchFiles {
    // The templates outlive every iteration. Our conversions work on fresh copies, because they
    // use up their input file.
    std::string dir, plain, container, openssl;

    BenchFiles() {
        // File names are appended by plain concatenation, hence the trailing slash.
        dir = (quorvel::bench::BenchWorkDir() / "file").string() + "/";
        std::filesystem::create_directories(dir);
        plain = dir + "plain.template";
        container = dir + "container.template";
        openssl = dir + "openssl.template";
        quorvel::bench::WriteNoiseFile(plain, kFileBytes >> 20, 12345);
        std::filesystem::copy_file(plain, dir + "plain.txt");
        quorvel::TBFH bfh;
        bfh.EncryptFile(dir + "plain.txt");
        // EncryptFile leaves its result beside the input as plain.BFH; moving it away frees that
        // name for the benchmarks.
        std::filesystem::rename(dir + "plain.BFH", container);
        RunOpenSsl({"-in", plain, "-out", openssl});
    }
    ~BenchFiles() { std::filesystem::remove_all(dir); }

    // 0 on success. Keeps the largest peak memory an openssl run had.
    static int RunOpenSsl(std::vector<std::string> extra) {
        const std::vector<std::string> args = quorvel::bench::OpenSslBlowfishCbc(extra);
        const quorvel::bench::ChildRun run = quorvel::bench::RunChild(
            args, quorvel::bench::ChildOutput::Discard, 0, quorvel::bench::ChildPeak::Measure);
        // The maximum spans every openssl run so far, the one in the constructor included, and is
        // not reset between encryption and decryption.
        OpenSslPeakMiB() = std::max(OpenSslPeakMiB(), run.peakRssMiB);
        return run.ok ? 0 : -1;
    }

    static double& OpenSslPeakMiB() {
        static double peak = 0;
        return peak;
    }
};

// The scratch files are made at the first call, so a run filtered to other benchmarks does not pay
// for them. The static's destructor removes the folder at exit.
BenchFiles& Files() {
    static BenchFiles files;
    return files;
}

// Peak memory: this process's for our in-process runs, the openssl child's for
// its runs.
void Finish(benchmark::State& state, bool openssl = false) {
    state.SetBytesProcessed(state.iterations() * kFileBytes);
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    // Linux gives ru_maxrss in KiB. It is a high-water mark for the whole process, so memory used
    // by benchmarks that ran earlier counts as well.
    state.counters["peak_rss_MiB"] =
        openssl ? BenchFiles::OpenSslPeakMiB() : static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_EncryptFile_Quorvel(benchmark::State& state) {
    // The cipher and the random source are set up before Files(), whose first call already
    // encrypts a file.
    quorvel::BlowfishReset();
    quorvel::Randomize();
    BenchFiles& f = Files();
    quorvel::TBFH bfh;
    for (auto _ : state) {
        state.PauseTiming();
        // copy_file throws if its target exists, so each round relies on EncryptFile having
        // removed plain.txt. The copy is made with the clock stopped.
        std::filesystem::copy_file(f.plain, f.dir + "plain.txt");
        state.ResumeTiming();
        bfh.EncryptFile(f.dir + "plain.txt");
        state.PauseTiming();
        std::filesystem::remove(f.dir + "plain.BFH");
        state.ResumeTiming();
    }
    Finish(state);
}

void BM_DecryptFile_Quorvel(benchmark::State& state) {
    quorvel::BlowfishReset();
    BenchFiles& f = Files();
    quorvel::TBFH bfh;
    for (auto _ : state) {
        state.PauseTiming();
        // The mirror image of the encryption loop: DecryptFile takes plain.BFH and leaves
        // plain.txt, which is deleted untimed so that the next round starts from the same state.
        std::filesystem::copy_file(f.container, f.dir + "plain.BFH");
        state.ResumeTiming();
        if (!bfh.DecryptFile(f.dir + "plain.BFH"))
            state.SkipWithError("container rejected");
        state.PauseTiming();
        std::filesystem::remove(f.dir + "plain.txt");
        state.ResumeTiming();
    }
    Finish(state);
}

// openssl leaves its input alone, so it reads the template directly and only its output needs
// clearing. The measured time includes starting the process and the peak-memory runner.
void BM_EncryptFile_OpenSSL(benchmark::State& state) {
    BenchFiles& f = Files();
    for (auto _ : state) {
        if (BenchFiles::RunOpenSsl({"-in", f.plain, "-out", f.dir + "out.enc"}) != 0)
            state.SkipWithError("openssl enc failed");
        state.PauseTiming();
        std::filesystem::remove(f.dir + "out.enc");
        state.ResumeTiming();
    }
    Finish(state, true);
}

void BM_DecryptFile_OpenSSL(benchmark::State& state) {
    BenchFiles& f = Files();
    for (auto _ : state) {
        if (BenchFiles::RunOpenSsl({"-d", "-in", f.openssl, "-out", f.dir + "out.dec"}) != 0)
            state.SkipWithError("openssl enc -d failed");
        state.PauseTiming();
        std::filesystem::remove(f.dir + "out.dec");
        state.ResumeTiming();
    }
    Finish(state, true);
}

// Real time is needed because the openssl work happens in a child, which this process's CPU time
// would miss. Three iterations in five repetitions make 15 conversions per benchmark, reported
// only as aggregates such as the median.
#define FILE_BENCH(fn)                                                                                       \
    BENCHMARK(fn)                                                                                            \
        ->Unit(benchmark::kMillisecond)                                                                      \
        ->UseRealTime()                                                                                      \
        ->Iterations(3)                                                                                      \
        ->Repetitions(5)                                                                                     \
        ->ReportAggregatesOnly(true)

FILE_BENCH(BM_EncryptFile_Quorvel);
FILE_BENCH(BM_EncryptFile_OpenSSL);
FILE_BENCH(BM_DecryptFile_Quorvel);
FILE_BENCH(BM_DecryptFile_OpenSSL);

} // namespace
