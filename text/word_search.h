// The search behind "Search": the lines of a list that contain a term, those that
// begin with it first. Qt-free.
#pragma once

#include "text/line_list.h"

#include <string>
#include <string_view>
#include <vector>

namespace quorvel {

// The search box text without the characters of code 32 or less (blanks and
// control characters) at either end; inner ones stay.
std::u16string_view TrimTerm(std::u16string_view text);

// True when the processor has 32-byte vector compares (AVX2).
bool CpuHasWideCompare();

// Keeps its scratch space between searches, so repeated searches reuse memory.
class WordSearch {
public:
    // wide: scan with 32-byte compares instead of 16-byte ones; only where the
    // processor has them.
    explicit WordSearch(bool wide = CpuHasWideCompare()) : FWide(wide && CpuHasWideCompare()) {}

    // Replaces the contents of out (keeping its capacity) with the lines of list
    // that contain term, compared byte by byte: first the lines that begin with it,
    // then those that contain it further on, each group in list order and each line
    // once. An empty term matches nothing.
    void Find(const LineList& list, std::string_view term, LineRefs& out);

    // The search box text trimmed, encoded in the list's encoding and found. A term
    // the encoding cannot represent matches nothing.
    void Search(const LineList& list, std::u16string_view searchText, LineRefs& out);

    // The byte length of the longest line the last search found.
    std::size_t LongestBytes() const { return FLongest; }

private:
    bool FWide;
    std::size_t FLongest = 0;
    LineRefs FLater;
    std::string FTerm;
};

// The first occurrence of needle (at least one byte) in [from, end), or nullptr;
// with 32-byte compares if wide (and the processor has them).
const char* FindBytes(const char* from, const char* end, std::string_view needle, bool wide = false);

} // namespace quorvel
