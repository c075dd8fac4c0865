// quorvel-lookup as a user runs it, from start to exit, on the lists this build
// made: one lookup in English - German against `openssl enc -d` of the same
// number of bytes to /dev/null, and `--all` against the ten single lookups one
// after the other. Peak memory is the child's, against the largest list.
// BM_LookupSideBySide runs them all in turns, round after round;
// BM_LookupSummary prints the medians and ratios.
//
// Run on their own:  quorvel-bench --benchmark_filter=Lookup
// Needs the target wordlists (<build>/wordlists); the program is the one this
// build made, or $QUORVEL_BENCH_LOOKUP.

#include "child_process.h"
#include "measures.h"
#include "work_folder.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using quorvel::bench::ChildOutput;
using quorvel::bench::ChildPeak;
using quorvel::bench::ChildRun;
using quorvel::bench::RunChild;

std::string LookupProgram() {
    if (const char* given = std::getenv("QUORVEL_BENCH_LOOKUP"); given && *given)
        return given;
#ifdef QUORVEL_LOOKUP_PROGRAM
    return QUORVEL_LOOKUP_PROGRAM;
#else
    return "quorvel-lookup";
#endif
}

const std::string kLists = QUORVEL_WORDLIST_DIR;
const std::string kContainers = kLists + "/containers";
constexpr const char* kStems[] = {"engspa", "engfre", "engita", "engger", "engswd",
                                  "engnor", "engdan", "engfin", "engczh", "engdut"};

// OpenSSL's ciphertext of the English - German list, made once; empty when it cannot be.
const std::string& SealedList() {
    static const std::string sealed = [] {
        const fs::path out = quorvel::bench::BenchWorkDir() / "lookup" / "engger.enc";
        fs::create_directories(out.parent_path());
        const bool ok =
            fs::exists(kContainers + "/engger.BFH") &&
            RunChild(quorvel::bench::OpenSslBlowfishCbc({"-in", kLists + "/engger.txt", "-out", out})).ok;
        return ok ? out.string() : std::string();
    }();
    return sealed;
}

std::vector<std::string> Lookup(const std::vector<std::string>& choice, const std::string& term = "house") {
    std::vector<std::string> command{LookupProgram(), "--data", kContainers};
    command.insert(command.end(), choice.begin(), choice.end());
    command.push_back(term);
    return command;
}

std::map<std::string, std::vector<ChildRun>>& Runs() {
    static std::map<std::string, std::vector<ChildRun>> runs;
    return runs;
}

bool Record(const std::string& key, const std::vector<std::string>& command) {
    // Output into a pipe that is read to the end, as a shell or an editor takes it.
    const ChildRun run = RunChild(command, ChildOutput::Drain, 0, ChildPeak::Measure);
    if (run.ok)
        Runs()[key].push_back(run);
    return run.ok;
}

// One round: the single lookup and its peer, --all, and the ten single lookups.
bool Round() {
    bool ok = Record("lookup_engger", Lookup({"--pair", "engger"})) &&
              Record("openssl_engger",
                     quorvel::bench::OpenSslBlowfishCbc({"-d", "-in", SealedList(), "-out", "/dev/null"})) &&
              Record("lookup_all", Lookup({"--all"})) &&
              // An inflected word: its own search, the English and German
              // analysers loaded, and the searches of its dictionary forms.
              Record("forms_engger", Lookup({"--pair", "engger"}, "Häuser")) &&
              Record("exact_engger", Lookup({"--pair", "engger", "--exact"}, "Häuser"));
    double sum = 0;
    for (const char* stem : kStems) {
        ok = ok && Record(std::string("single_") + stem, Lookup({"--pair", stem}));
        if (ok)
            sum += Runs()[std::string("single_") + stem].back().seconds;
    }
    if (ok)
        Runs()["sum_of_singles"].push_back({true, sum, 0, 0, 0});
    return ok;
}

void BM_LookupSideBySide(benchmark::State& state) {
    if (SealedList().empty()) {
        state.SkipWithError("no built lists (target wordlists) or no openssl");
        return;
    }
    for (auto _ : state)
        if (!Round()) {
            state.SkipWithError("a program failed");
            return;
        }
}
BENCHMARK(BM_LookupSideBySide)->Iterations(15)->Unit(benchmark::kMillisecond);

double MedianOf(const std::string& key, double ChildRun::*field) {
    std::vector<double> values;
    for (const ChildRun& run : Runs()[key])
        values.push_back(run.*field);
    return quorvel::bench::Median(values);
}

void BM_LookupSummary(benchmark::State& state) {
    for (auto _ : state) {
    }
    if (Runs()["lookup_engger"].empty())
        return;
    const double lookup = MedianOf("lookup_engger", &ChildRun::seconds) * 1000;
    const double openssl = MedianOf("openssl_engger", &ChildRun::seconds) * 1000;
    const double all = MedianOf("lookup_all", &ChildRun::seconds) * 1000;
    const double sum = MedianOf("sum_of_singles", &ChildRun::seconds) * 1000;
    const double forms = MedianOf("forms_engger", &ChildRun::seconds) * 1000;
    const double exact = MedianOf("exact_engger", &ChildRun::seconds) * 1000;
    const double peak = MedianOf("lookup_engger", &ChildRun::peakRssMiB);
    const double allPeak = MedianOf("lookup_all", &ChildRun::peakRssMiB);
    const double list = quorvel::bench::FileMiB(kLists + "/engger.txt");
    std::fprintf(
        stderr,
        "quorvel-lookup \"house\", start to exit, medians of %zu rounds side by side:\n"
        "  English - German  %7.1f ms (CPU %.1f ms)   openssl enc -d, same size, to /dev/null %7.1f ms"
        "   ratio %.2f\n"
        "  --all             %7.1f ms   the ten single lookups together %7.1f ms   ratio %.2f\n"
        "  \"Häuser\" with its forms %7.1f ms   --exact %7.1f ms (+%.1f ms)   against openssl ratio %.2f\n"
        "  peak memory       %7.1f MiB (--all %.1f MiB)   largest list %.1f MiB   ratio %.2f\n",
        Runs()["lookup_engger"].size(), lookup, MedianOf("lookup_engger", &ChildRun::cpuSeconds) * 1000,
        openssl, lookup / openssl, all, sum, all / sum, forms, exact, forms - exact, forms / openssl, peak,
        allPeak, list, std::max(peak, allPeak) / list);
    state.counters["engger_ms"] = lookup;
    state.counters["engger_x_openssl"] = lookup / openssl;
    state.counters["all_x_sum_of_singles"] = all / sum;
    state.counters["forms_x_openssl"] = forms / openssl;
    state.counters["forms_minus_exact_ms"] = forms - exact;
    state.counters["peak_x_largest_list"] = std::max(peak, allPeak) / list;
}
BENCHMARK(BM_LookupSummary)->Iterations(1);

} // namespace
