// The dictionary forms of a word: loading one language's analyser from
// Debian's data (at most 50 ms), and one word's look-up once it is loaded.
// Medians of repeated runs; a language whose data is missing is skipped.
//
// Run on their own:  quorvel-bench --benchmark_filter=Forms

#include "tools/forms/form_finder.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using quorvel::forms::FormFinder;
using quorvel::forms::FormLanguage;

struct Sample {
    FormLanguage language;
    const char* word;
};

// A position in this list is the benchmark argument, so reordering entries changes which language
// a numbered result means. Being a function-local static, the list is ready when the registrations
// below ask for its size during static initialisation.
const std::vector<Sample>& Samples() {
    static const std::vector<Sample> samples = {
        {FormLanguage::English, "went"},   {FormLanguage::Spanish, "tengo"},
        {FormLanguage::French, "maisons"}, {FormLanguage::Italian, "case"},
        {FormLanguage::German, "Häuser"},  {FormLanguage::Swedish, "husen"},
        {FormLanguage::Norwegian, "gikk"}, {FormLanguage::Danish, "huse"},
        {FormLanguage::Finnish, "taloja"}, {FormLanguage::Czech, "domy"},
        {FormLanguage::Dutch, "huizen"},
    };
    return samples;
}

void BM_FormsLoad(benchmark::State& state) {
    const Sample& sample = Samples()[static_cast<size_t>(state.range(0))];
    state.SetLabel(quorvel::forms::FormLanguageName(sample.language));
    for (auto _ : state) {
        // A new finder per iteration makes every pass a full load; its construction and
        // destruction are timed too.
        FormFinder finder(sample.language);
        if (!finder.Load()) {
            state.SkipWithError(finder.MissingData().c_str());
            break;
        }
        benchmark::DoNotOptimize(finder);
    }
}

// Loading happens before the timed loop, so only DictionaryForms is measured.
void BM_FormsOfOneWord(benchmark::State& state) {
    const Sample& sample = Samples()[static_cast<size_t>(state.range(0))];
    state.SetLabel(std::string(quorvel::forms::FormLanguageName(sample.language)) + " " + sample.word);
    FormFinder finder(sample.language);
    if (!finder.Load()) {
        state.SkipWithError(finder.MissingData().c_str());
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(finder.DictionaryForms(sample.word));
    }
}

// Registers one argument per sample, 0 to 10 for the eleven above; a new sample joins both
// benchmarks by itself.
void EachLanguage(benchmark::internal::Benchmark* b) {
    for (size_t i = 0; i < Samples().size(); ++i) {
        b->Arg(static_cast<int64_t>(i));
    }
}

} // namespace

// Three loads in seven repetitions give 21 loads per language. The look-up below sets no iteration
// count and lets the library choose one.
BENCHMARK(BM_FormsLoad)
    ->Apply(EachLanguage)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_FormsOfOneWord)
    ->Apply(EachLanguage)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
