// The word-list view side by side with its peers, offscreen:
//  - filling the memo with the list and painting it once, against
//    QPlainTextEdit::setPlainText plus its first paint;
//  - a search with its results shown, against `grep -F TERM FILE` printing the
//    matching lines into a pipe;
//  - the memory the loaded list and the results for "a" add, against the file size;
//  - the whole load cycle (restore, load, paint, encrypt again) against
//    `openssl enc -bf-cbc -d` plus `openssl enc -bf-cbc` on the same list.
// The list is the English - German one (see bench_lists.h). BM_AppSummary, last,
// reports medians and ratios (also as a table on stderr).
// Run on their own: quorvel-bench --benchmark_filter=App

#include "bench_lists.h"
#include "child_process.h"
#include "measures.h"
#include "offscreen_app.h"
#include "work_folder.h"

#include "app/load_cycle.h"
#include "app/memo/TMemo.h"
#include "app/memo/memo_search.h"
#include "bfh/TBFH.h"
#include "cipher/blowfish.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPlainTextEdit>

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using quorvel::bench::ProcessCpuSeconds;
using quorvel::bench::ResidentMiB;
using Clock = std::chrono::steady_clock;

// ---- surroundings -----------------------------------------------------------

QApplication& App() { return quorvel::bench::OffscreenApp(); }

fs::path WorkDir() { return quorvel::bench::BenchWorkDir(); }

const std::string& ListPath() { return quorvel::bench::EnglishGermanList(); }

double FileMiB() { return quorvel::bench::FileMiB(ListPath()); }

// Runs a program to its end; false if it failed. Adds the CPU time the program
// used to childCpu.
bool Run(const std::vector<std::string>& args, double& childCpu,
         quorvel::bench::ChildOutput output = quorvel::bench::ChildOutput::Discard) {
    const quorvel::bench::ChildRun run =
        quorvel::bench::RunChild(args, output, 1); // grep: 1 is "no line matched"
    childCpu += run.cpuSeconds;
    return run.ok;
}

// Per-iteration times by benchmark, for the summary's medians and ratios.
std::map<std::string, std::vector<double>>& Samples() {
    static std::map<std::string, std::vector<double>> samples;
    return samples;
}

double Median(const std::string& name) {
    const auto found = Samples().find(name);
    return found == Samples().end() ? 0 : quorvel::bench::Median(found->second);
}

// Times body per iteration, records it under name and reports it as the time.
// Also records, under name + "_cpu", the CPU time spent: this process's, plus what
// body returns for the programs it ran. On a busy machine the wall time of a
// long-running process suffers more from sharing the processors than that of the
// freshly started peer programs; the CPU times compare the work itself.
template <typename Body>
void Timed(benchmark::State& state, const std::string& name, Body body) {
    for (auto _ : state) {
        const auto start = Clock::now();
        const double cpuStart = ProcessCpuSeconds();
        const double childCpu = body();
        const double cpu = ProcessCpuSeconds() - cpuStart + childCpu;
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        Samples()[name].push_back(seconds);
        Samples()[name + "_cpu"].push_back(cpu);
    }
}

// The size the list view has in the main window.
constexpr int kViewWidth = 410;
constexpr int kViewHeight = 250;

template <typename Widget>
void Prepare(Widget& widget, QImage& image) {
    widget.resize(kViewWidth, kViewHeight);
    widget.show();
    image = QImage(widget.size(), QImage::Format_ARGB32_Premultiplied);
}

// ---- memory (first, while the heap is still clean) ------------------------

void BM_AppMemory_ListAndResultsForA(benchmark::State& state) {
    App();
    const std::string path = ListPath();
    for (auto _ : state) {
        QImage image;
        quorvel::TMemo list;
        quorvel::TMemo results;
        Prepare(list, image);
        Prepare(results, image);
        list.render(&image);
        malloc_trim(0);
        const double before = ResidentMiB();
        list.LoadFromFile(path);
        list.render(&image);
        quorvel::SearchMemo(list, "a", results);
        results.render(&image);
        const double added = ResidentMiB() - before;
        state.counters["added_MiB"] = added;
        state.counters["file_MiB"] = FileMiB();
        state.counters["added_per_file"] = added / FileMiB();
        state.counters["results"] = results.LineCount();
        Samples()["memory_added_per_file"].push_back(added / FileMiB());
    }
}
BENCHMARK(BM_AppMemory_ListAndResultsForA)->Iterations(1)->Unit(benchmark::kMillisecond);

// ---- fill and first paint ---------------------------------------------------

void BM_AppFill_TMemo(benchmark::State& state) {
    App();
    const std::string path = ListPath();
    quorvel::TMemo memo;
    QImage image;
    Prepare(memo, image);
    Timed(state, "fill_tmemo", [&] {
        memo.LoadFromFile(path);
        memo.render(&image);
        return 0.0;
    });
    state.counters["lines"] = memo.LineCount();
}
BENCHMARK(BM_AppFill_TMemo)->UseManualTime()->Repetitions(5)->Unit(benchmark::kMillisecond);

void BM_AppFill_QPlainTextEdit(benchmark::State& state) {
    App();
    QFile file(QString::fromStdString(ListPath()));
    if (!file.open(QIODevice::ReadOnly)) {
        state.SkipWithError("cannot read the list");
        return;
    }
    const QString text = QString::fromUtf8(file.readAll());
    QPlainTextEdit edit;
    edit.setReadOnly(true);
    edit.setLineWrapMode(QPlainTextEdit::NoWrap);
    QImage image;
    Prepare(edit, image);
    Timed(state, "fill_qplaintextedit", [&] {
        edit.setPlainText(text);
        edit.render(&image);
        return 0.0;
    });
}
BENCHMARK(BM_AppFill_QPlainTextEdit)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(5)
    ->Unit(benchmark::kMillisecond);

// ---- search -------------------------------------------------------------------

void BM_AppSearch_TMemo(benchmark::State& state, const char* term) {
    App();
    static quorvel::TMemo* list = [] {
        auto* memo = new quorvel::TMemo;
        memo->LoadFromFile(ListPath());
        return memo;
    }();
    quorvel::TMemo results;
    QImage image;
    Prepare(results, image);
    const QString searchText = QString::fromLatin1(term);
    Timed(state, std::string("search_tmemo_") + term, [&] {
        quorvel::SearchMemo(*list, searchText, results);
        results.render(&image);
        return 0.0;
    });
    state.counters["results"] = results.LineCount();
}
BENCHMARK_CAPTURE(BM_AppSearch_TMemo, house, "house")
    ->UseManualTime()
    ->Repetitions(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AppSearch_TMemo, zzzzq, "zzzzq")
    ->UseManualTime()
    ->Repetitions(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AppSearch_TMemo, a, "a")->UseManualTime()->Repetitions(5)->Unit(benchmark::kMillisecond);

// grep prints the matching lines into a pipe we drain, as our search fills the
// result view. With its output on /dev/null GNU grep stops at the first match.
void BM_AppSearch_Grep(benchmark::State& state, const char* term) {
    const std::vector<std::string> args{"grep", "-F", term, ListPath()};
    Timed(state, std::string("search_grep_") + term, [&] {
        double childCpu = 0;
        if (!Run(args, childCpu, quorvel::bench::ChildOutput::Drain))
            state.SkipWithError("grep failed");
        return childCpu;
    });
}
BENCHMARK_CAPTURE(BM_AppSearch_Grep, house, "house")
    ->UseManualTime()
    ->Repetitions(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AppSearch_Grep, zzzzq, "zzzzq")
    ->UseManualTime()
    ->Repetitions(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AppSearch_Grep, a, "a")->UseManualTime()->Repetitions(5)->Unit(benchmark::kMillisecond);

// ---- the load cycle ---------------------------------------------------------

void BM_AppLoadCycle_Quorvel(benchmark::State& state) {
    App();
    quorvel::BlowfishReset();
    const fs::path dir = WorkDir() / "cycle";
    fs::create_directories(dir);
    const std::string text = (dir / "engger.txt").string();
    const std::string container = (dir / "engger.BFH").string();
    fs::remove(container);
    fs::copy_file(ListPath(), text, fs::copy_options::overwrite_existing);
    quorvel::TBFH bfh;
    bfh.EncryptFile(text);
    quorvel::TMemo memo;
    QImage image;
    Prepare(memo, image);
    Timed(state, "cycle_quorvel", [&] {
        bfh.DecryptFile(container);
        memo.LoadFromFile(text);
        memo.render(&image);
        bfh.EncryptFile(text);
        return 0.0;
    });
    state.counters["lines"] = memo.LineCount();
}
BENCHMARK(BM_AppLoadCycle_Quorvel)->UseManualTime()->Repetitions(5)->Unit(benchmark::kMillisecond);

// The whole load as the window runs it (LoadPairList: the checks of the pair's
// files before the container is restored) against the bare steps above, one of
// each per round, so both see the same machine.
void BM_AppLoadCycle_PairChecks(benchmark::State& state) {
    App();
    quorvel::BlowfishReset();
    const fs::path dir = WorkDir() / "cycle-checks";
    fs::create_directories(dir);
    fs::remove(dir / "engger.BFH");
    fs::copy_file(ListPath(), dir / "engger.txt", fs::copy_options::overwrite_existing);
    const fs::path back = fs::current_path();
    fs::current_path(dir);
    quorvel::TBFH bfh;
    bfh.EncryptFile("engger.txt");
    quorvel::TMemo memo;
    QImage image;
    Prepare(memo, image);
    const quorvel::LanguagePair& pair = quorvel::kLanguagePairs[3];
    const auto once = [](const std::string& name, const auto& body) {
        const auto start = Clock::now();
        body();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        Samples()[name].push_back(seconds);
        return seconds;
    };
    const auto bare = [&] {
        return once("cycle_bare", [&] {
            bfh.DecryptFile("engger.BFH");
            memo.LoadFromFile("engger.txt");
            memo.render(&image);
            bfh.EncryptFile("engger.txt");
        });
    };
    const auto checked = [&] {
        return once("cycle_load_pair_list", [&] {
            quorvel::LoadPairList(bfh, memo, pair);
            memo.render(&image);
        });
    };
    // Each goes first every other round: whatever the first of two pays, both pay alike.
    bool bareFirst = true;
    for (auto _ : state) {
        const double seconds = bareFirst ? bare() + checked() : checked() + bare();
        state.SetIterationTime(seconds);
        bareFirst = !bareFirst;
    }
    fs::current_path(back);
    const double bareMedian = Median("cycle_bare");
    const double checkedMedian = Median("cycle_load_pair_list");
    state.counters["bare_ms"] = bareMedian * 1000;
    state.counters["load_pair_list_ms"] = checkedMedian * 1000;
    state.counters["ratio"] = checkedMedian / bareMedian;
}
BENCHMARK(BM_AppLoadCycle_PairChecks)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

void BM_AppLoadCycle_OpenSSL(benchmark::State& state) {
    const fs::path dir = WorkDir() / "openssl";
    fs::create_directories(dir);
    const std::string plain = (dir / "engger.txt").string();
    const std::string sealed = (dir / "engger.enc").string();
    const auto with = [](const std::vector<std::string>& extra) {
        return quorvel::bench::OpenSslBlowfishCbc(extra);
    };
    double setupCpu = 0;
    if (!Run(with({"-in", ListPath(), "-out", sealed}), setupCpu)) {
        state.SkipWithError("openssl enc -bf-cbc is not available");
        return;
    }
    const auto decrypt = with({"-d", "-in", sealed, "-out", plain});
    const auto encrypt = with({"-in", plain, "-out", sealed});
    Timed(state, "cycle_openssl", [&] {
        double childCpu = 0;
        if (!Run(decrypt, childCpu) || !Run(encrypt, childCpu))
            state.SkipWithError("openssl failed");
        return childCpu;
    });
}
BENCHMARK(BM_AppLoadCycle_OpenSSL)->UseManualTime()->Repetitions(5)->Unit(benchmark::kMillisecond);

// ---- medians and ratios -----------------------------------------------------

void BM_AppSummary(benchmark::State& state) {
    for (auto _ : state) {
    }
    // For each pair: our median and the peer's in milliseconds and their ratio,
    // by wall time and by CPU time.
    auto pair = [&](const std::string& label, const std::string& ours, const std::string& peer) {
        for (const char* kind : {"", "_cpu"}) {
            const double mine = Median(ours + kind);
            const double theirs = Median(peer + kind);
            state.counters[label + kind + "_ms"] = mine * 1000;
            state.counters[label + kind + "_peer_ms"] = theirs * 1000;
            state.counters[label + kind + "_ratio"] = theirs > 0 ? mine / theirs : 0.0;
            if (theirs > 0)
                std::fprintf(stderr, "  %-14s %-4s median %9.2f ms   peer %9.2f ms   ratio %.3f\n",
                             label.c_str(), *kind ? "cpu" : "wall", mine * 1000, theirs * 1000,
                             mine / theirs);
        }
    };
    std::fprintf(stderr, "Word-list view against its peers (%s, %.1f MiB):\n", ListPath().c_str(), FileMiB());
    pair("fill", "fill_tmemo", "fill_qplaintextedit");
    for (const char* term : {"house", "zzzzq", "a"})
        pair(std::string("search_") + term, std::string("search_tmemo_") + term,
             std::string("search_grep_") + term);
    pair("cycle", "cycle_quorvel", "cycle_openssl");
    state.counters["memory_added_per_file"] = Median("memory_added_per_file");
    if (Median("memory_added_per_file") > 0)
        std::fprintf(stderr, "  memory added by the list and the results for \"a\": %.2f x the file size\n",
                     Median("memory_added_per_file"));
}
BENCHMARK(BM_AppSummary)->Iterations(1);

} // namespace
