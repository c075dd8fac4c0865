// The word lists the window benchmarks load and search.
#pragma once

#include <filesystem>
#include <string>

namespace quorvel::bench {

// The English - German list: $QUORVEL_BENCH_LIST when set, else the one this
// build made (<build>/wordlists/engger.txt), else a generated list of its size
// and shape.
const std::string& EnglishGermanList();

// `times` times the English - German list, with the same line lengths: its lines
// `times` times over, each copy starting at a different line. 1 is the list itself.
const std::string& ScaledList(int times);

} // namespace quorvel::bench
