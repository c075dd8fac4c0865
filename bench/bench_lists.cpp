/*
 * Settles on one base word list per process and derives longer lists from it on request. Both
 * public functions return references to strings held in function-local statics, so a path stays
 * valid for callers that keep it. A scaled list is built from whichever base list was chosen
 * first, and its path is remembered, so each size is written once per run.
 */
#include "bench_lists.h"

#include "work_folder.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <vector>

namespace quorvel::bench {

namespace fs = std::filesystem;

namespace {

// 460,000 lines, about 22 MB, "headword - translation, translation", UTF-8 with
// some umlauts; "house" in about one line in 480, "zzzzq" nowhere.
void GenerateList(const fs::path& path) {
    static const char* const kSyllables[] = {"ka",  "be",  "ro",  "ti", "mu",  "sel", "dor",  "fin",
                                             "gre", "lo",  "nus", "pi", "ver", "ta",  "chen", "ig",
                                             "ost", "rum", "wel", "ba", "ne",  "ku",  "stra", "on"};
    static const char* const kGerman[] = {"\xC3\xA4", "\xC3\xB6", "\xC3\xBC", "\xC3\x9F",
                                          "ei",       "sch",      "en",       "er"};
    std::uint32_t seed = 12345;
    auto next = [&](std::uint32_t n) {
        // The product wraps modulo 2^32 and the seed is fixed, so runs generate the same list. An
        // added or reordered draw changes everything after it.
        seed = seed * 1664525u + 1013904223u;
        // The low bits of such a generator repeat after short cycles, so the lowest eight are
        // dropped.
        return (seed >> 8) % n;
    };
    auto word = [&](bool german) {
        std::string w;
        for (int k = 2 + static_cast<int>(next(2)); k > 0; --k)
            w += german && next(3) == 0 ? kGerman[next(8)] : kSyllables[next(24)];
        return w;
    };
    std::string out;
    out.reserve(23u << 20);
    for (int line = 0; line < 460000; ++line) {
        out += word(false);
        // Half of the hits glue "house" to the headword, the other half make it a word of its own.
        if (next(480) == 0)
            out += next(2) ? "house" : " house";
        for (int k = static_cast<int>(next(3)); k > 0; --k) {
            out += ' ';
            out += word(false);
        }
        out += " - ";
        for (int k = 2 + static_cast<int>(next(5)); k > 0; --k) {
            out += word(true);
            out += k > 1 ? ", " : "";
        }
        out += "\n";
    }
    std::ofstream(path, std::ios::binary) << out;
}

std::vector<std::string> ReadLines(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(std::move(line));
    return lines;
}

} // namespace

const std::string& EnglishGermanList() {
    static const std::string path = [] {
        // A variable that is set but empty counts as unset.
        if (const char* given = std::getenv("QUORVEL_BENCH_LIST"); given && *given)
            return std::string(given);
#ifdef QUORVEL_WORDLIST_DIR
        if (const fs::path built = fs::path(QUORVEL_WORDLIST_DIR) / "engger.txt"; fs::is_regular_file(built))
            return built.string();
#endif
        const fs::path generated = BenchWorkDir() / "generated-list.txt";
        GenerateList(generated);
        return generated.string();
    }();
    return path;
}

const std::string& ScaledList(int times) {
    static std::map<int, std::string> made;
    if (times <= 1)
        return EnglishGermanList();
    if (auto found = made.find(times); found != made.end())
        return found->second;
    const std::vector<std::string> lines = ReadLines(EnglishGermanList());
    const fs::path path = BenchWorkDir() / ("list-x" + std::to_string(times) + ".txt");
    {
        std::ofstream out(path, std::ios::binary);
        for (int copy = 0; copy < times; ++copy) {
            const size_t first = lines.size() * static_cast<size_t>(copy) / static_cast<size_t>(times);
            for (size_t i = 0; i < lines.size(); ++i)
                out << lines[(first + i) % lines.size()] << '\n';
        }
    }
    // Map entries do not move when others are added, so references returned earlier remain good.
    return made.emplace(times, path.string()).first->second;
}

} // namespace quorvel::bench
