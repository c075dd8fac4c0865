// quorvel-bfh as a user runs it, on files of 16 MiB to 1 GiB: `encrypt` (flushes
// and the wipe included) and `decrypt`, against `openssl enc -bf-cbc` and
// `openssl enc -bf-cbc -d` writing the same bytes. Each run is a process of its
// own, timed from start to exit; "ms_per_MiB" should stay flat as files grow and
// "peak_rss_MiB" (the child's, from the kernel) should not grow at all.
// BM_ToolSideBySide runs all four in turns, three rounds; BM_ToolSummary, last,
// prints the medians per MiB and the ratios of everything that ran before it.
//
// Run on their own:  quorvel-bench --benchmark_filter=Tool
// In turns only:     quorvel-bench --benchmark_filter='ToolSideBySide|ToolSummary'
// One size only:     quorvel-bench --benchmark_filter='Tool.*/64/|ToolSummary'
// The files go to $QUORVEL_BENCH_DIR (default: $TMPDIR, else /tmp): about 5 GiB for all sizes.
// The tool is the one this build made, or $QUORVEL_BENCH_BFH.

#include "child_process.h"
#include "work_folder.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using quorvel::bench::ChildRun;
using quorvel::bench::RunChild;

using quorvel::bench::OpenSslBlowfishCbc;

std::string BfhProgram() {
    if (const char* given = std::getenv("QUORVEL_BENCH_BFH"); given && *given)
        return given;
#ifdef QUORVEL_BFH_PROGRAM
    return QUORVEL_BFH_PROGRAM;
#else
    return "quorvel-bfh";
#endif
}

fs::path WorkDir() { return quorvel::bench::BenchWorkDir() / "tool"; }

// Writes what is written so far to the disk, so that one run's writeback does not
// land in the next one's time.
void Flush(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Templates per size, made once: the plain file, our container of it and
// OpenSSL's ciphertext of it.
struct SizeFiles {
    fs::path plain, container, sealed;
};

const SizeFiles* FilesFor(int mib) {
    static std::map<int, SizeFiles> made;
    if (auto found = made.find(mib); found != made.end())
        return &found->second;
    const fs::path dir = WorkDir() / std::to_string(mib);
    fs::create_directories(dir);
    SizeFiles f{dir / "plain.template", dir / "container.template", dir / "sealed.template"};
    quorvel::bench::WriteNoiseFile(f.plain, mib, 2024u + static_cast<uint32_t>(mib));
    const fs::path work = dir / "plain.txt";
    fs::copy_file(f.plain, work);
    const auto seal = OpenSslBlowfishCbc({"-in", f.plain.string(), "-out", f.sealed.string()});
    if (!RunChild({BfhProgram(), "encrypt", work.string()}).ok || !RunChild(seal).ok)
        return nullptr;
    fs::rename(dir / "plain.BFH", f.container);
    Flush(f.plain);
    Flush(f.container);
    Flush(f.sealed);
    return &made.emplace(mib, f).first->second;
}

// Per-iteration results by benchmark and size, for the summary.
std::map<std::string, std::vector<ChildRun>>& Runs() {
    static std::map<std::string, std::vector<ChildRun>> runs;
    return runs;
}

std::string Key(const char* what, int mib) { return std::string(what) + "/" + std::to_string(mib); }

fs::path Dir(const SizeFiles& f) { return f.plain.parent_path(); }

// One contender: puts its input in place and names its command (untimed), and
// removes its output afterwards (untimed).
struct Contender {
    const char* key;
    std::vector<std::string> (*prepare)(const SizeFiles&);
    void (*cleanUp)(const SizeFiles&);
};

const Contender kEncryptQuorvel = {
    "encrypt_quorvel",
    [](const SizeFiles& f) {
        fs::copy_file(f.plain, Dir(f) / "plain.txt", fs::copy_options::overwrite_existing);
        Flush(Dir(f) / "plain.txt");
        return std::vector<std::string>{BfhProgram(), "encrypt", (Dir(f) / "plain.txt").string()};
    },
    [](const SizeFiles& f) { fs::remove(Dir(f) / "plain.BFH"); }};

const Contender kDecryptQuorvel = {
    "decrypt_quorvel",
    [](const SizeFiles& f) {
        fs::copy_file(f.container, Dir(f) / "plain.BFH", fs::copy_options::overwrite_existing);
        Flush(Dir(f) / "plain.BFH");
        return std::vector<std::string>{BfhProgram(), "decrypt", (Dir(f) / "plain.BFH").string()};
    },
    [](const SizeFiles& f) { fs::remove(Dir(f) / "plain.txt"); }};

const Contender kEncryptOpenSsl = {
    "encrypt_openssl",
    [](const SizeFiles& f) {
        return OpenSslBlowfishCbc({"-in", f.plain.string(), "-out", (Dir(f) / "out.enc").string()});
    },
    [](const SizeFiles& f) { fs::remove(Dir(f) / "out.enc"); }};

const Contender kDecryptOpenSsl = {
    "decrypt_openssl",
    [](const SizeFiles& f) {
        return OpenSslBlowfishCbc({"-d", "-in", f.sealed.string(), "-out", (Dir(f) / "out.dec").string()});
    },
    [](const SizeFiles& f) { fs::remove(Dir(f) / "out.dec"); }};

// One run of a contender, recorded for the summary; false if it failed.
bool RunOnce(const Contender& c, const SizeFiles& files, int mib, ChildRun& run) {
    run = RunChild(c.prepare(files), quorvel::bench::ChildOutput::Discard, 0,
                   quorvel::bench::ChildPeak::Measure);
    if (!run.ok)
        return false;
    Runs()[Key(c.key, mib)].push_back(run);
    c.cleanUp(files);
    return true;
}

void TimeContender(benchmark::State& state, const Contender& c) {
    const int mib = static_cast<int>(state.range(0));
    const SizeFiles* files = FilesFor(mib);
    if (files == nullptr) {
        state.SkipWithError("cannot make the files (is quorvel-bfh built, openssl installed?)");
        return;
    }
    double peak = 0, seconds = 0;
    for (auto _ : state) {
        ChildRun run;
        if (!RunOnce(c, *files, mib, run)) {
            state.SkipWithError("the program failed");
            break;
        }
        state.SetIterationTime(run.seconds);
        peak = std::max(peak, run.peakRssMiB);
        seconds += run.seconds;
    }
    state.SetBytesProcessed(state.iterations() * (int64_t{mib} << 20));
    if (state.iterations() > 0)
        state.counters["ms_per_MiB"] = seconds * 1000 / mib / static_cast<double>(state.iterations());
    state.counters["peak_rss_MiB"] = peak;
}

void BM_ToolEncrypt_Quorvel(benchmark::State& state) { TimeContender(state, kEncryptQuorvel); }
void BM_ToolDecrypt_Quorvel(benchmark::State& state) { TimeContender(state, kDecryptQuorvel); }
void BM_ToolEncrypt_OpenSSL(benchmark::State& state) { TimeContender(state, kEncryptOpenSsl); }
void BM_ToolDecrypt_OpenSSL(benchmark::State& state) { TimeContender(state, kDecryptOpenSsl); }

// All four in turns, round after round, so that a machine whose load (and disk
// traffic) changes treats them alike; the summary then compares like with like.
void BM_ToolSideBySide(benchmark::State& state) {
    const int mib = static_cast<int>(state.range(0));
    const SizeFiles* files = FilesFor(mib);
    if (files == nullptr) {
        state.SkipWithError("cannot make the files (is quorvel-bfh built, openssl installed?)");
        return;
    }
    for (auto _ : state) {
        for (const Contender* c : {&kEncryptQuorvel, &kEncryptOpenSsl, &kDecryptQuorvel, &kDecryptOpenSsl}) {
            ChildRun run;
            if (!RunOnce(*c, *files, mib, run)) {
                state.SkipWithError("the program failed");
                return;
            }
        }
    }
}

constexpr int kSizesMiB[] = {16, 64, 256, 1024};

void Sizes(benchmark::internal::Benchmark* b) {
    for (int mib : kSizesMiB)
        b->Arg(mib);
    b->UseManualTime()->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true)->Unit(
        benchmark::kMillisecond);
}

BENCHMARK(BM_ToolEncrypt_Quorvel)->Apply(Sizes);
BENCHMARK(BM_ToolEncrypt_OpenSSL)->Apply(Sizes);
BENCHMARK(BM_ToolDecrypt_Quorvel)->Apply(Sizes);
BENCHMARK(BM_ToolDecrypt_OpenSSL)->Apply(Sizes);

void SideBySideSizes(benchmark::internal::Benchmark* b) {
    for (int mib : kSizesMiB)
        b->Arg(mib);
    b->Iterations(3)->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_ToolSideBySide)->Apply(SideBySideSizes);

double MedianOf(const std::vector<ChildRun>& runs, double ChildRun::*field) {
    std::vector<double> v;
    for (const ChildRun& r : runs)
        v.push_back(r.*field);
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

void BM_ToolSummary(benchmark::State& state) {
    for (auto _ : state) {
    }
    auto perMiB = [](const char* what, int mib) {
        auto found = Runs().find(Key(what, mib));
        return found == Runs().end() ? 0.0 : MedianOf(found->second, &ChildRun::seconds) * 1000 / mib;
    };
    std::fprintf(stderr, "quorvel-bfh against openssl enc, medians (ms per MiB, peak RSS of the child):\n");
    for (int mib : kSizesMiB) {
        for (const char* op : {"encrypt", "decrypt"}) {
            const std::string ours = std::string(op) + "_quorvel", peer = std::string(op) + "_openssl";
            const double mine = perMiB(ours.c_str(), mib), theirs = perMiB(peer.c_str(), mib);
            if (mine <= 0)
                continue;
            const auto& runs = Runs()[Key(ours.c_str(), mib)];
            std::fprintf(stderr, "  %-7s %5d MiB  %7.3f ms/MiB  peak %6.1f MiB", op, mib, mine,
                         MedianOf(runs, &ChildRun::peakRssMiB));
            if (theirs > 0) {
                std::fprintf(stderr, "   openssl %7.3f ms/MiB  %.2f x openssl's speed", theirs,
                             theirs / mine);
                state.counters[std::string(op) + "_" + std::to_string(mib) + "_x_openssl"] = theirs / mine;
            }
            std::fprintf(stderr, "\n");
            state.counters[std::string(op) + "_" + std::to_string(mib) + "_ms_per_MiB"] = mine;
        }
    }
    for (const char* op : {"encrypt", "decrypt"}) {
        const std::string ours = std::string(op) + "_quorvel";
        const double small = perMiB(ours.c_str(), 16);
        for (int mib : {256, 1024}) {
            const double large = perMiB(ours.c_str(), mib);
            if (small > 0 && large > 0) {
                std::fprintf(stderr, "  %-7s cost per MiB at %d MiB: %.2f x that at 16 MiB\n", op, mib,
                             large / small);
                state.counters[std::string(op) + "_" + std::to_string(mib) + "_per_16"] = large / small;
            }
        }
    }
}
BENCHMARK(BM_ToolSummary)->Iterations(1);

} // namespace
