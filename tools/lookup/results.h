// The search as the dictionary's window runs it, and the lines it finds
// written out as UTF-8.
#pragma once

#include "text/line_list.h"

#include <cstddef>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace quorvel::lookup_tool {

// The lines written so far, by their place in the list.
using ShownLines = std::unordered_set<LineRef>;

struct ResultShape {
    bool firstOnly = false;                // only the lines that begin with the term
    std::optional<std::size_t> max;        // at most this many lines
    std::vector<std::string_view> heading; // lines before the results, when any are found
    ShownLines* shown = nullptr;           // when set: these lines are left out, and those written added
};

// Searches list for the search box text term (trimmed as the window trims it)
// and writes the lines found to out, one a line, in UTF-8. Returns how many.
std::size_t WriteResults(std::FILE* out, const LineList& list, std::u16string_view term,
                         const ResultShape& shape);

} // namespace quorvel::lookup_tool
