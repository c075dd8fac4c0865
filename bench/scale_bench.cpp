// Cost as the list grows: the load cycle (restore, load, paint, encrypt again)
// and a search with its results shown, on 1, 4 and 16 times the English - German
// list (see bench_lists.h). "ms_per_MiB" (wall) and "cpu_ms_per_MiB" should stay
// flat; "rss_per_list", the memory the loaded list adds against the list's size,
// should not grow.
// BM_ScaleSummary, last, prints the medians per MiB against those of the list
// itself. Run on their own: quorvel-bench --benchmark_filter=Scale

#include "bench_lists.h"
#include "measures.h"
#include "offscreen_app.h"
#include "work_folder.h"

#include "app/memo/TMemo.h"
#include "app/memo/memo_search.h"
#include "bfh/TBFH.h"
#include "cipher/blowfish.h"

#include <QImage>

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using quorvel::bench::FileMiB;
using quorvel::bench::Median;
using quorvel::bench::ProcessCpuSeconds;
using quorvel::bench::ResidentMiB;
using Clock = std::chrono::steady_clock;

constexpr int kTimes[] = {1, 4, 16};

// A benchmark's runs: one per list size, each timed by the benchmark itself.
void AtEverySize(benchmark::internal::Benchmark* b) {
    for (int times : kTimes)
        b->Arg(times);
    b->UseManualTime()->Repetitions(3)->Unit(benchmark::kMillisecond);
}

// Milliseconds per MiB of list, per iteration, by benchmark and size.
std::map<std::string, std::vector<double>>& Samples() {
    static std::map<std::string, std::vector<double>> samples;
    return samples;
}

// Records wall and CPU time per MiB under key and key + "_cpu". On a shared
// machine a long run is more likely to lose its core for a while than a short
// one, which bends the wall times; the CPU times compare the work itself.
template <typename Body>
void TimedPerMiB(benchmark::State& state, const std::string& key, double mib, Body body) {
    for (auto _ : state) {
        const auto start = Clock::now();
        const double cpuStart = ProcessCpuSeconds();
        body();
        const double cpu = ProcessCpuSeconds() - cpuStart;
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        Samples()[key].push_back(seconds * 1000 / mib);
        Samples()[key + "_cpu"].push_back(cpu * 1000 / mib);
    }
    state.counters["list_MiB"] = mib;
    state.counters["ms_per_MiB"] = Median(Samples()[key]);
    state.counters["cpu_ms_per_MiB"] = Median(Samples()[key + "_cpu"]);
}

void Prepare(quorvel::TMemo& memo, QImage& image) {
    memo.resize(410, 250); // the list view's size in the main window
    memo.show();
    image = QImage(memo.size(), QImage::Format_ARGB32_Premultiplied);
}

void BM_ScaleLoadCycle(benchmark::State& state) {
    quorvel::bench::OffscreenApp();
    quorvel::BlowfishReset();
    const int times = static_cast<int>(state.range(0));
    const std::string& list = quorvel::bench::ScaledList(times);
    const double mib = FileMiB(list);
    const fs::path dir = quorvel::bench::BenchWorkDir() / ("scale-cycle-" + std::to_string(times));
    fs::create_directories(dir);
    const std::string text = (dir / "engger.txt").string();
    const std::string container = (dir / "engger.BFH").string();
    fs::copy_file(list, text, fs::copy_options::overwrite_existing);
    quorvel::TBFH bfh;
    bfh.EncryptFile(text);
    double rssAdded = 0;
    {
        quorvel::TMemo memo;
        QImage image;
        Prepare(memo, image);
        malloc_trim(0);
        const double before = ResidentMiB();
        TimedPerMiB(state, "cycle/" + std::to_string(times), mib, [&] {
            bfh.DecryptFile(container);
            memo.LoadFromFile(text);
            memo.render(&image);
            bfh.EncryptFile(text);
        });
        rssAdded = ResidentMiB() - before;
    }
    fs::remove_all(dir);
    state.counters["rss_per_list"] = rssAdded / mib;
    Samples()["rss/" + std::to_string(times)].push_back(rssAdded / mib);
}
BENCHMARK(BM_ScaleLoadCycle)->Apply(AtEverySize);

void BM_ScaleSearch(benchmark::State& state) {
    quorvel::bench::OffscreenApp();
    const int times = static_cast<int>(state.range(0));
    const std::string& list = quorvel::bench::ScaledList(times);
    const double mib = FileMiB(list);
    quorvel::TMemo memo;
    memo.LoadFromFile(list);
    quorvel::TMemo results;
    QImage image;
    Prepare(results, image);
    TimedPerMiB(state, "search/" + std::to_string(times), mib, [&] {
        quorvel::SearchMemo(memo, QStringLiteral("house"), results);
        results.render(&image);
    });
    state.counters["results"] = results.LineCount();
}
BENCHMARK(BM_ScaleSearch)->Apply(AtEverySize);

void BM_ScaleSummary(benchmark::State& state) {
    for (auto _ : state) {
    }
    std::fprintf(stderr, "Cost as the list grows (%s = 1x, %.1f MiB), medians:\n",
                 quorvel::bench::EnglishGermanList().c_str(), FileMiB(quorvel::bench::EnglishGermanList()));
    for (const char* what : {"cycle", "search"}) {
        for (const char* kind : {"", "_cpu"}) {
            const double base = Median(Samples()[std::string(what) + "/1" + kind]);
            for (int times : kTimes) {
                const std::string key = std::string(what) + "/" + std::to_string(times) + kind;
                const double perMiB = Median(Samples()[key]);
                if (perMiB <= 0)
                    continue;
                std::fprintf(stderr, "  %-6s %-4s %2dx  %7.3f ms/MiB", what, *kind ? "cpu" : "wall", times,
                             perMiB);
                if (base > 0) {
                    std::fprintf(stderr, "  %.2f x the 1x cost per MiB", perMiB / base);
                    state.counters[std::string(what) + kind + "_" + std::to_string(times) + "x_per_1x"] =
                        perMiB / base;
                }
                if (std::string(what) == "cycle" && !*kind)
                    std::fprintf(stderr, "  memory %.2f x the list",
                                 Median(Samples()["rss/" + std::to_string(times)]));
                std::fprintf(stderr, "\n");
            }
        }
    }
}
BENCHMARK(BM_ScaleSummary)->Iterations(1);

} // namespace
